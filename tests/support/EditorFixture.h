#pragma once

#include "ModalDialogs.h"

#include <QString>
#include <QWidget>

#include <functional>

class EditorWindow;

// Helpers for the editor tests: reading back what a decision holds, making
// the database refuse one kind of write, and recording the message dialogs
// that appear on the way.
namespace EditorFixture {

// What a stored decision holds; all empty when there is no such row.
struct Stored
{
    QString name;
    QString notes;
    QString pros;
    QString proRatings;
    QString cons;
    QString conRatings;
};
Stored Read(qint64 id);

// Names of all stored decisions in table order.
QStringList StoredNames();

// From now on every statement of this kind ("INSERT", "UPDATE" or "DELETE")
// on Decisions fails with an engine error, until AllowWrites.
void FailWrites(const QString &statement);
void AllowWrites();

// Leaves a change pending (not committed) in a table of its own, so a test
// can tell afterwards whether the connection was rolled back.
void StartPendingChange();
bool PendingChangeKept();

// One message dialog as it was shown.
struct Message
{
    QString window; // class name: AskWindow, NotifyWindow, NotifyBoxWindow
    QString text;
};

// An action for ModalDialogs that records the message into `into` and
// dismisses it: OK for a notice, Yes or No (per `yes`) for a question.
ModalDialogs::Action Answer(QList<Message> *into, bool yes = true);

// An action for a dialog of class Editor. Any other dialog is closed
// instead, with a warning, so that a test waiting on it does not hang.
template<class Editor> ModalDialogs::Action OnEditor(std::function<void(Editor &)> then)
{
    return [then](QWidget *dialog) {
        auto *editor = qobject_cast<Editor *>(dialog);
        if (!editor) {
            qWarning("EditorFixture: unexpected dialog %s", dialog->metaObject()->className());
            dialog->close();
            return;
        }
        then(*editor);
    };
}

// Runs the commands and tells whether none of them opened a dialog (one
// that opens anyway is closed again).
bool OpensNoDialog(const std::function<void()> &commands);

// Shows the editor as its command would and runs action on it once it is up;
// returns when the editor has closed.
void ShowAndRun(EditorWindow &window, const ModalDialogs::Action &action);

// Leaves an open editor without saving: how is "Escape" (pressed in the
// focused field), "Cancel" (clicked) or "close box".
void CloseWithout(EditorWindow &window, const QString &how);

// Moves the pointer to a point of a shown window, as the mouse would.
void PointAt(QWidget &window, const QPoint &at);

// Brings the pointer into a freshly shown window, at a point clear of any
// star. The test platform takes the first move into a new window as entering
// the window alone, so a path over the stars starts with two moves here.
void PointerIn(QWidget &window, const QPoint &clear = QPoint(200, 160));

} // namespace EditorFixture
