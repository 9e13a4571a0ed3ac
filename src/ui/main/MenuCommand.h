#pragma once

#include <array>
#include <cstddef>

// The commands of the menu bar that the main window answers. The menu bar
// names each item after its command, the main window runs and enables it from
// one table indexed by this enumeration (see MainWindow::commandTable), so a
// command without a name, a handler or an enabling rule does not compile.
enum class MenuCommand
{
    NewDecision,
    EditDecision,
    DeleteDecision,
    NewPro,
    EditPro,
    DeletePro,
    NewCon,
    EditCon,
    DeleteCon,
    ExportDecision,
    Print,
    ExportAll,
    Import,
    Restore,
    DecisionsOverview,
    VerdictHistory,
    Quit,
    Preferences,
    ShowDetails,
    Help,
    Website,
    About
};

namespace MenuCommands {

inline constexpr std::size_t Count = std::size_t(MenuCommand::About) + 1;

// Every command in enumeration order.
template<typename Row> constexpr bool InOrder(const std::array<Row, Count> &rows)
{
    for (std::size_t i = 0; i < Count; ++i) {
        if (std::size_t(rows[i].command) != i)
            return false;
    }
    return true;
}

struct Name
{
    MenuCommand command;
    const char *itemName; // the menu item's object name
};

inline constexpr std::array<Name, Count> Names = {{
    {MenuCommand::NewDecision, "miNewDecision"},
    {MenuCommand::EditDecision, "miEditDecision"},
    {MenuCommand::DeleteDecision, "miDelDecision"},
    {MenuCommand::NewPro, "miNewPro"},
    {MenuCommand::EditPro, "miEditPro"},
    {MenuCommand::DeletePro, "miDelPro"},
    {MenuCommand::NewCon, "miNewCon"},
    {MenuCommand::EditCon, "miEditCon"},
    {MenuCommand::DeleteCon, "miDelCon"},
    {MenuCommand::ExportDecision, "miExportDecision"},
    {MenuCommand::Print, "miPrint"},
    {MenuCommand::ExportAll, "miExportAll"},
    {MenuCommand::Import, "miImport"},
    {MenuCommand::Restore, "miRestore"},
    {MenuCommand::DecisionsOverview, "miDecisionsOverview"},
    {MenuCommand::VerdictHistory, "miVerdictHistory"},
    {MenuCommand::Quit, "FileQuit"},
    {MenuCommand::Preferences, "miPrefs"},
    {MenuCommand::ShowDetails, "miShowDetails"},
    {MenuCommand::Help, "miHelp"},
    {MenuCommand::Website, "miWebsite"},
    {MenuCommand::About, "miAbout"},
}};
static_assert(InOrder(Names), "one name per command, in enumeration order");

constexpr const char *ItemName(MenuCommand command)
{
    return Names[std::size_t(command)].itemName;
}

} // namespace MenuCommands
