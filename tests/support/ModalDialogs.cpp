#include "ModalDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QQueue>
#include <QTest>
#include <QTimer>

namespace {

struct Armed
{
    ModalDialogs::Action action;
    QDeadlineTimer deadline;
    bool mayRepeat = false; // may run on the widget handled last
};

QQueue<Armed> &queue()
{
    static QQueue<Armed> armed;
    return armed;
}

bool &timedOut()
{
    static bool flag = false;
    return flag;
}

QPointer<QWidget> &lastHandled()
{
    static QPointer<QWidget> widget;
    return widget;
}

bool &pollScheduled()
{
    static bool scheduled = false;
    return scheduled;
}

void poll();

void schedulePoll()
{
    if (pollScheduled() || queue().isEmpty())
        return;
    pollScheduled() = true;
    QTimer::singleShot(10, qApp, poll);
}

void poll()
{
    pollScheduled() = false;
    if (queue().isEmpty())
        return;
    QWidget *modal = QApplication::activeModalWidget();
    // A progress window asks nothing: the actions are for the dialogs that
    // come after it (tests find it through BackgroundWork).
    if (qobject_cast<QProgressDialog *>(modal))
        modal = nullptr;
    const bool fresh = modal != lastHandled() || queue().head().mayRepeat;
    if (modal && fresh && modal->isVisible()) {
        lastHandled() = modal;
        const Armed armed = queue().dequeue();
        // An action may open the next dialog and block in its modal wait, so
        // the watch for that dialog has to be running before the action.
        schedulePoll();
        armed.action(modal);
    } else if (queue().head().deadline.hasExpired()) {
        queue().dequeue();
        timedOut() = true;
    }
    schedulePoll();
}

void arm(ModalDialogs::Action action, int timeoutMs, bool mayRepeat)
{
    queue().enqueue(Armed{std::move(action), QDeadlineTimer(timeoutMs), mayRepeat});
    schedulePoll();
}

} // namespace

namespace ModalDialogs {

void WhenModalShown(Action action, int timeoutMs)
{
    arm(std::move(action), timeoutMs, false);
}

void WhenModalActive(Action action, int timeoutMs)
{
    arm(std::move(action), timeoutMs, true);
}

bool Ran()
{
    return queue().isEmpty() && !timedOut();
}

void Reset()
{
    queue().clear();
    timedOut() = false;
    lastHandled() = nullptr;
}

void ClickButton(QWidget *dialog, const QString &objectName)
{
    auto *button = dialog->findChild<QAbstractButton *>(objectName);
    if (!button) {
        qWarning("ModalDialogs: no button named %s", qPrintable(objectName));
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

void PressKey(QWidget *dialog, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = dialog->focusWidget();
    QTest::keyClick(target ? target : dialog, key, modifiers);
}

} // namespace ModalDialogs
