/*
 * Maps the standard editing commands onto Qt's three text widgets. Each public function finds the
 * widget's kind by cast, condenses it into a FieldState and decides enablement from that state
 * alone. Run applies the same rule before acting, so a command never runs while it would show as
 * disabled. The kinds differ only in how their state is read and how a selection is deleted;
 * everything else goes through shared templates.
 */
#include "TextFieldCommands.h"

#include "ui/controls/PlainTextField.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

using Command = TextFieldCommands::Command;

// The same check the text areas make before they paste, so Paste is enabled
// exactly when it would insert something.
bool clipboardHasText()
{
    return PlainTextField::ClipboardHasText();
}

// What the commands need to know of a field, the same for every kind.
struct FieldState
{
    bool readOnly = true;
    bool undoAvailable = false;
    bool redoAvailable = false;
    bool hasSelection = false;
    bool mayCopy = false;
    bool empty = true;
};

FieldState stateOf(const QLineEdit *field)
{
    // A password field never hands its text out.
    const bool plain = field->echoMode() == QLineEdit::Normal;
    // Cut and Copy need mayCopy, so in a password field they stay disabled while Delete still
    // removes the selection.
    return {field->isReadOnly(),      field->isUndoAvailable(),          field->isRedoAvailable(),
            field->hasSelectedText(), plain && field->hasSelectedText(), field->text().isEmpty()};
}

// Serves QTextEdit and QPlainTextEdit alike, since both keep undo history and emptiness on their
// document.
template<typename Area> FieldState stateOf(const Area *field)
{
    const bool selection = field->textCursor().hasSelection();
    return {field->isReadOnly(),
            field->document()->isUndoAvailable(),
            field->document()->isRedoAvailable(),
            selection,
            selection,
            field->document()->isEmpty()};
}

bool enabled(const FieldState &state, Command command)
{
    switch (command) {
    case Command::Undo:
        // Read-only disables every command that changes the text; Copy and Select All still work
        // there.
        return !state.readOnly && state.undoAvailable;
    case Command::Redo:
        return !state.readOnly && state.redoAvailable;
    case Command::Cut:
        return !state.readOnly && state.mayCopy;
    case Command::Copy:
        return state.mayCopy;
    case Command::Paste:
        return !state.readOnly && clipboardHasText();
    case Command::Delete:
        return !state.readOnly && state.hasSelection;
    case Command::SelectAll:
        return !state.empty;
    }
    return false;
}

void deleteSelection(QLineEdit *field)
{
    // With no selection, del would remove the character after the cursor. Run only gets here when
    // Delete is enabled, which needs a selection.
    field->del();
}

template<typename Area> void deleteSelection(Area *field)
{
    QTextCursor cursor = field->textCursor();
    cursor.removeSelectedText();
    // The cursor is a copy; setting it back places the widget's cursor where the removed text was.
    field->setTextCursor(cursor);
}

template<typename Field> void run(Field *field, Command command)
{
    switch (command) {
    case Command::Undo:
        field->undo();
        break;
    case Command::Redo:
        field->redo();
        break;
    case Command::Cut:
        field->cut();
        break;
    case Command::Copy:
        field->copy();
        break;
    case Command::Paste:
        field->paste();
        break;
    case Command::Delete:
        deleteSelection(field);
        break;
    case Command::SelectAll:
        field->selectAll();
        break;
    }
}

} // namespace

namespace TextFieldCommands {

bool IsTextField(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget) ||
           qobject_cast<const QPlainTextEdit *>(widget);
}

bool IsEnabled(const QWidget *field, Command command)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return enabled(stateOf(line), command);
    if (const auto *area = qobject_cast<const QTextEdit *>(field))
        return enabled(stateOf(area), command);
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return enabled(stateOf(plain), command);
    return false;
}

void Run(QWidget *field, Command command)
{
    // Calling Run directly for a disabled command, for instance Paste into a read-only field, does
    // nothing.
    if (!IsEnabled(field, command))
        return;
    if (auto *line = qobject_cast<QLineEdit *>(field))
        run(line, command);
    else if (auto *area = qobject_cast<QTextEdit *>(field))
        run(area, command);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        run(plain, command);
}

} // namespace TextFieldCommands
