/*
 * Queues first as a zero-delay call and arms a one-shot guard that exits with 7, then blocks in
 * exec until either of them ends the loop.
 */
#include "EventLoop.h"

#include <QCoreApplication>
#include <QTimer>

namespace EventLoop {

int Run(const std::function<void()> &first, int timeoutMs)
{
    QTimer::singleShot(0, QCoreApplication::instance(), first);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, QCoreApplication::instance(),
                     [] { QCoreApplication::exit(7); });
    guard.start(timeoutMs);
    return QCoreApplication::exec();
}

int Quit()
{
    return Run([] { QCoreApplication::quit(); });
}

} // namespace EventLoop
