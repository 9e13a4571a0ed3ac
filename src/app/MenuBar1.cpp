/*
 * Builds the File, Edit, View and Help menus and gives every menu, item and separator an object
 * name. Edit items are stored with their text-field command in mEditItems and wired to
 * runEditCommand. EnableEditItems recomputes their enabled state and the Undo and Redo captions in
 * four cases: when Edit is about to show, when the focus changes, when the history reports a
 * change, and after each Edit command. Undo and Redo go to the DecisionHistory only while
 * historyServes holds. Every other case goes to TextFieldCommands on the target stored at the last
 * refresh.
 */
#include "MenuBar1.h"

#include <QApplication>
#include <QMenu>

MenuBar1::MenuBar1(QWidget *parent)
    : QMenuBar(parent)
{
    setObjectName(QStringLiteral("MenuBar1"));

    // Qt's Ctrl is the Command key on macOS and Control elsewhere.
    QMenu *file = addNamedMenu("FileMenu", tr("&File"));
    // Quit and Preferences are each built once here; HasApplicationMenu decides which menus they
    // are added to below.
    const auto addQuit = [this](QMenu *menu) {
        addItem(menu, MenuCommand::Quit, tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q),
                QAction::QuitRole);
    };
    const auto addPrefs = [this](QMenu *menu) {
        addItem(menu, MenuCommand::Preferences, tr("Preferences"),
                QKeySequence(Qt::CTRL | Qt::Key_Comma), QAction::PreferencesRole);
    };
    if (HasApplicationMenu) {
        // Declared first in File; the platform moves both to its application menu.
        addQuit(file);
        addPrefs(file);
    }
    addItem(file, MenuCommand::NewDecision, tr("New decision"), QKeySequence(Qt::CTRL | Qt::Key_N));
    addItem(file, MenuCommand::EditDecision, tr("Edit decision"));
    addItem(file, MenuCommand::DeleteDecision, tr("Delete decision"));
    addSeparator(file, "UntitledSeparator");
    addItem(file, MenuCommand::NewPro, tr("New pro reason"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    addItem(file, MenuCommand::EditPro, tr("Edit pro reason"));
    addItem(file, MenuCommand::DeletePro, tr("Delete pro reason"));
    addSeparator(file, "UntitledSeparator0");
    addItem(file, MenuCommand::NewCon, tr("New con reason"), QKeySequence(Qt::CTRL | Qt::Key_K));
    addItem(file, MenuCommand::EditCon, tr("Edit con reason"));
    addItem(file, MenuCommand::DeleteCon, tr("Delete con reason"));
    addSeparator(file, "DataSeparator");
    addItem(file, MenuCommand::ExportDecision, tr("Export Decision…"),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    addItem(file, MenuCommand::Print, tr("Print…"), QKeySequence(Qt::CTRL | Qt::Key_P));
    addItem(file, MenuCommand::ExportAll, tr("Export All…"));
    addItem(file, MenuCommand::Import, tr("Import…"));
    addItem(file, MenuCommand::Restore, tr("Restore from Backup…"));
    if (!HasApplicationMenu) {
        // Where users of these desktops look for them: Quit ends File.
        addSeparator(file, "QuitSeparator");
        addQuit(file);
    }

    using Command = TextFieldCommands::Command;
    QMenu *edit = addNamedMenu("EditMenu", tr("&Edit"));
    // Undo and Redo start with the plain captions; EnableEditItems replaces them with the
    // history's own texts when it serves.
    addEditItem(edit, "EditUndo", undoCaption(), QKeySequence(Qt::CTRL | Qt::Key_Z), Command::Undo);
    addEditItem(edit, "EditRedo", redoCaption(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                Command::Redo);
    addSeparator(edit, "UntitledMenu1");
    addEditItem(edit, "EditCut", tr("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X), Command::Cut);
    addEditItem(edit, "EditCopy", tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), Command::Copy);
    addEditItem(edit, "EditPaste", tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V),
                Command::Paste);
    // An empty key sequence leaves Delete without a shortcut.
    addEditItem(edit, "EditClear", tr("&Delete"), QKeySequence(), Command::Delete);
    addSeparator(edit, "UntitledMenu0");
    addEditItem(edit, "EditSelectAll", tr("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A),
                Command::SelectAll);
    if (!HasApplicationMenu) {
        // Preferences ends Edit, below the text commands.
        addSeparator(edit, "PrefsSeparator");
        addPrefs(edit);
    }
    // Refreshes on opening, so the items match the current focus even without a focus change.
    connect(edit, &QMenu::aboutToShow, this, &MenuBar1::EnableEditItems);
    // Keeps the Edit shortcuts in step with the field that has the focus.
    connect(qApp, &QApplication::focusChanged, this, &MenuBar1::EnableEditItems);

    QMenu *view = addNamedMenu("ViewMenu", tr("&View"));
    addItem(view, MenuCommand::DecisionsOverview, tr("Decisions Overview…"),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    addItem(view, MenuCommand::VerdictHistory, tr("Verdict History…"));
    // The window's parts below the other views; a menu collapses a separator
    // with nothing above it.
    addSeparator(view, "ViewSeparator");
    // Show Details is a toggle; its checked state is kept by the action itself.
    QAction *details = addItem(view, MenuCommand::ShowDetails, tr("Show Details"));
    details->setCheckable(true);

    QMenu *help = addNamedMenu("HelpMenu", tr("Help"));
    addItem(help, MenuCommand::Help, tr("Help"), QKeySequence(Qt::Key_F1));
    addItem(help, MenuCommand::Website, tr("Website"));
    addItem(help, MenuCommand::About, tr("About"), QKeySequence(), QAction::AboutRole);

    // No history is set yet, so Undo and Redo follow the focused text field at first.
    EnableEditItems();
}

// Functions rather than stored strings, so tr is called each time and a reset always gets the
// current translation.
QString MenuBar1::undoCaption()
{
    return tr("&Undo");
}

QString MenuBar1::redoCaption()
{
    return tr("&Redo");
}

void MenuBar1::SetHistory(DecisionHistory *history)
{
    // Cuts every connection from the old history to this bar, so its Changed signal no longer
    // refreshes the items. A history already destroyed reads null here and needs no disconnect.
    if (mHistory)
        disconnect(mHistory, nullptr, this, nullptr);
    mHistory = history;
    if (history)
        connect(history, &DecisionHistory::Changed, this, &MenuBar1::EnableEditItems);
    EnableEditItems();
}

// True only with a history set, no text field holding the focus and no modal dialog open.
bool MenuBar1::historyServes() const
{
    // Not while a dialog is open over the window: an editor works on the
    // decision that was selected when it opened.
    return mHistory && !TextFieldCommands::IsTextField(mEditTarget) &&
           !QApplication::activeModalWidget();
}

void MenuBar1::EnableEditItems()
{
    // Stored for runEditCommand; as a QPointer it reads null once the widget is destroyed.
    mEditTarget = QApplication::focusWidget();
    const bool history = historyServes();
    // Example: the focus is on a list, and the history can undo with the text "Undo Delete
    // decision"; Undo then takes that caption and is enabled. An empty text falls back to "&Undo".
    // When the history does not serve, the text is empty, so the plain caption returns and the
    // field's own state decides.
    for (const auto &[action, command] : std::as_const(mEditItems)) {
        bool enabled = TextFieldCommands::IsEnabled(mEditTarget, command);
        if (command == TextFieldCommands::Command::Undo) {
            enabled = history ? mHistory->CanUndo() : enabled;
            const QString text = history ? mHistory->UndoText() : QString();
            action->setText(text.isEmpty() ? undoCaption() : text);
        } else if (command == TextFieldCommands::Command::Redo) {
            enabled = history ? mHistory->CanRedo() : enabled;
            const QString text = history ? mHistory->RedoText() : QString();
            action->setText(text.isEmpty() ? redoCaption() : text);
        }
        action->setEnabled(enabled);
    }
}

// Uses the target stored at the last refresh, not the focus at the moment of the call. Cut, Copy,
// Paste, Delete and Select All always go to the text field, even while the history serves.
void MenuBar1::runEditCommand(TextFieldCommands::Command command)
{
    if (!historyServes()) {
        TextFieldCommands::Run(mEditTarget, command);
    } else if (command == TextFieldCommands::Command::Undo) {
        mHistory->Undo();
    } else if (command == TextFieldCommands::Command::Redo) {
        mHistory->Redo();
    } else {
        TextFieldCommands::Run(mEditTarget, command);
    }
    EnableEditItems();
}

QMenu *MenuBar1::addNamedMenu(const char *name, const QString &caption)
{
    QMenu *menu = addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction *MenuBar1::addItem(QMenu *menu, MenuCommand command, const QString &caption,
                           const QKeySequence &shortcut, QAction::MenuRole role)
{
    // The object name comes from MenuCommands::ItemName, which lets the main window find the item
    // by its command.
    return addItem(menu, MenuCommands::ItemName(command), caption, shortcut, role);
}

QAction *MenuBar1::addItem(QMenu *menu, const char *name, const QString &caption,
                           const QKeySequence &shortcut, QAction::MenuRole role)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // Explicit roles: only Quit, Preferences and About may move to the
    // application menu on macOS; the text heuristic must not move others.
    action->setMenuRole(role);
    return action;
}

void MenuBar1::addSeparator(QMenu *menu, const char *name)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    // NoRole keeps the separator from being moved by the menu-role handling.
    separator->setMenuRole(QAction::NoRole);
}

void MenuBar1::addEditItem(QMenu *menu, const char *name, const QString &caption,
                           const QKeySequence &shortcut, TextFieldCommands::Command command)
{
    QAction *action = addItem(menu, name, caption, shortcut);
    mEditItems.append({action, command});
    // The command is captured by value; with this as the context, the connection ends when the bar
    // is destroyed.
    connect(action, &QAction::triggered, this, [this, command] { runEditCommand(command); });
}
