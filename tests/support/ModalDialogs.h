#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// Drives modal dialogs in tests. A modal dialog blocks the code that opens it,
// so the action is armed first: once QApplication::activeModalWidget() is a
// new modal widget, the action runs on it. Use WhenModalShown just before the
// call that opens the dialog, then check Ran() afterwards.
//
//     ModalDialogs::WhenModalShown([](QWidget *dialog) {
//         ModalDialogs::ClickButton(dialog, "btnYes");
//     });
//     const bool answer = Messages::AskUser("Sure?");
//     QVERIFY(ModalDialogs::Ran());
namespace ModalDialogs {

using Action = std::function<void(QWidget *dialog)>;

// Arms one action for the next modal widget to appear (within timeoutMs);
// a progress window is passed over.
// A second call queues another action for the modal widget after that.
void WhenModalShown(Action action, int timeoutMs = 5000);

// Like WhenModalShown, but the action may also run on the modal widget that
// an earlier action already handled: for a dialog that is filled again and
// waited on while it is still open, where no new modal widget appears.
void WhenModalActive(Action action, int timeoutMs = 5000);

// True when every armed action has run; false when one timed out.
bool Ran();

// Forgets armed actions and the outcome.
void Reset();

// Clicks the button with this object name inside the widget (a real mouse click).
void ClickButton(QWidget *dialog, const QString &objectName);

// Presses and releases a key in the dialog the way the keyboard would: the
// event goes to the dialog's focus widget (the dialog itself when nothing in
// it has the focus) and travels up to the dialog when that widget ignores it.
void PressKey(QWidget *dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace ModalDialogs
