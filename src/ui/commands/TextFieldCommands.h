#pragma once

class QWidget;

// The standard editing commands on a text field: a one-line field
// (QLineEdit) or a text area (QTextEdit, QPlainTextEdit). Any other widget,
// or none, has every command disabled.
namespace TextFieldCommands {

enum class Command
{
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    Delete,
    SelectAll
};

// Whether the widget is a field these commands serve.
bool IsTextField(const QWidget *widget);

// Whether the command would do something on this field now.
bool IsEnabled(const QWidget *field, Command command);

// Runs the command on the field; does nothing when it is not enabled.
void Run(QWidget *field, Command command);

} // namespace TextFieldCommands
