#include "Messages.h"

#include "AskWindow.h"
#include "NotifyBoxWindow.h"
#include "NotifyWindow.h"

#include "storage/Globals.h"
#include "storage/SupMisc.h"
#include "ui/style/Pictures.h"

#include <QCoreApplication>
#include <QWidget>

#include <optional>

namespace {

// Fills and shows the one instance of a notice class: the open one when a
// notice is given from within its modal wait, otherwise a new one that ends
// when it is closed.
template<class Window> void giveNotice(const QPixmap &icon, const QString &message)
{
    std::optional<Window> made;
    Window *window = Window::Current();
    if (!window)
        window = &made.emplace();
    window->SetIcon(icon);
    window->SetMessage(message);
    window->ShowModal();
}

// One axis of the centring offset: worked out exactly, then truncated toward
// zero, so when exactly one of the sizes is odd the half pixel is dropped.
int centringOffset(int parentSize, int childSize)
{
    return static_cast<int>(parentSize / 2.0 - childSize / 2.0);
}

} // namespace

namespace Messages {

bool AskUser(const QString &message)
{
    AskWindow window;
    window.SetMessage(message);
    window.ShowModal();
    return window.ButtonPushed() == AskWindow::Yes;
}

void InfoMsg(const QString &message)
{
    giveNotice<NotifyWindow>(Pictures::Exclaim48(), message);
}

void ErrorMsg(const QString &message)
{
    giveNotice<NotifyWindow>(Pictures::Error48(), message);
}

void InfoBox(const QString &message)
{
    giveNotice<NotifyBoxWindow>(Pictures::Exclaim48(), message);
}

void ErrorBox(const QString &message)
{
    giveNotice<NotifyBoxWindow>(Pictures::Error48(), message);
}

// Works on the content areas (geometry()) of both windows. setGeometry()
// places the content area itself, where move() would place the window frame.
void CenterWindow(QWidget *parent, QWidget *child)
{
    if (!parent || !child)
        return;
    const QRect area = parent->geometry();
    const QSize size = child->geometry().size();
    const QPoint topLeft(area.left() + centringOffset(area.width(), size.width()),
                         area.top() + centringOffset(area.height(), size.height()));
    // setGeometry() also marks the size as chosen; a window that has not been
    // sized yet must still size itself when it is shown.
    const bool sized = child->testAttribute(Qt::WA_Resized);
    child->setGeometry(QRect(topLeft, size));
    child->setAttribute(Qt::WA_Resized, sized);
}

void DisplayDatabaseError(bool rollBack)
{
    Database *db = Globals::DB.get();
    if (!db) {
        // Only start-up could get here before the connection exists; there is
        // no engine error to quote, but the failure must still be seen.
        ErrorBox(QCoreApplication::translate("Messages", "Database error: no database is open."));
        return;
    }
    // Taken before the box is shown: nothing run while it waits may replace
    // the error being reported.
    DisplayDatabaseError(db->ErrorCode(), db->ErrorMessage());
    if (rollBack && Globals::DB)
        Globals::DB->Rollback();
}

void DisplayDatabaseError(int code, const QString &message)
{
    ErrorBox(QCoreApplication::translate("Messages", "Database error: %1\n%2")
                 .arg(QString::number(code), message));
}

} // namespace Messages
