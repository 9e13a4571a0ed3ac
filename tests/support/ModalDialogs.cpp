#include "ModalDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QQueue>
#include <QTest>
#include <QTimer>

namespace {

struct Armed
{
    ModalDialogs::Action action;
    QDeadlineTimer deadline;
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

void poll()
{
    if (queue().isEmpty())
        return;
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != lastHandled() && modal->isVisible()) {
        lastHandled() = modal;
        const Armed armed = queue().dequeue();
        armed.action(modal);
    } else if (queue().head().deadline.hasExpired()) {
        queue().dequeue();
        timedOut() = true;
    }
    if (!queue().isEmpty())
        QTimer::singleShot(10, qApp, poll);
}

} // namespace

namespace ModalDialogs {

void WhenModalShown(Action action, int timeoutMs)
{
    const bool idle = queue().isEmpty();
    queue().enqueue(Armed{std::move(action), QDeadlineTimer(timeoutMs)});
    if (idle)
        QTimer::singleShot(10, qApp, poll);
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

} // namespace ModalDialogs
