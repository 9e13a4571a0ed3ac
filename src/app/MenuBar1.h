#pragma once

#include "ui/commands/DecisionHistory.h"
#include "ui/commands/TextFieldCommands.h"
#include "ui/main/MenuCommand.h"

#include <QAction>
#include <QList>
#include <QMenuBar>
#include <QPair>
#include <QPointer>

class DecisionHistory;
class QMenu;

// The application's menu bar: File, Edit, View and Help. Every menu and item
// carries its name as object name, so the main window finds the items it
// handles by name. The Edit menu serves whichever text field has the keyboard
// focus and enables itself from that field's state; outside a text field its
// Undo and Redo act on the history of the decisions.
class MenuBar1 : public QMenuBar
{
    Q_OBJECT

public:
    // macOS shows Quit, Preferences and About in its application menu. Other
    // desktops have none: there Quit goes last in File and Preferences last
    // in Edit, each after a separator; About is last in Help everywhere.
#ifdef Q_OS_MACOS
    static constexpr bool HasApplicationMenu = true;
#else
    static constexpr bool HasApplicationMenu = false;
#endif

    explicit MenuBar1(QWidget *parent = nullptr);

    // Takes the focused widget as the Edit menu's target and enables the
    // Edit items from its state (all off when it is not a text field).
    void EnableEditItems();
    // The history Undo and Redo serve when no text field has the focus.
    void SetHistory(DecisionHistory *history);

private:
    QMenu *addNamedMenu(const char *name, const QString &caption);
    // A command the main window answers, named after its command.
    QAction *addItem(QMenu *menu, MenuCommand command, const QString &caption,
                     const QKeySequence &shortcut = {}, QAction::MenuRole role = QAction::NoRole);
    QAction *addItem(QMenu *menu, const char *name, const QString &caption,
                     const QKeySequence &shortcut = {}, QAction::MenuRole role = QAction::NoRole);
    void addSeparator(QMenu *menu, const char *name);
    void addEditItem(QMenu *menu, const char *name, const QString &caption,
                     const QKeySequence &shortcut, TextFieldCommands::Command command);
    static QString undoCaption();
    static QString redoCaption();
    bool historyServes() const;
    void runEditCommand(TextFieldCommands::Command command);

    QList<QPair<QAction *, TextFieldCommands::Command>> mEditItems;
    QPointer<QWidget> mEditTarget;
    QPointer<DecisionHistory> mHistory;
};
