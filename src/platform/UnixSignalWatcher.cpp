#include "UnixSignalWatcher.h"

#include <QByteArray>
#include <QPointer>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Read by the signal handler, so a lock-free atomic: the write end of the
// active watcher's socket pair, or -1.
std::atomic<int> signalWriteFd{-1};
std::atomic<bool> watcherActive{false};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void forwardSignal(int signalNumber)
{
    // Only async-signal-safe calls here; errno is kept for the code the
    // signal interrupted.
    const int savedErrno = errno;
    const int fd = signalWriteFd.load();
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        // Non-blocking: when the pair is full, enough is queued already.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

UnixSignalWatcher::UnixSignalWatcher(QObject *parent)
    : QObject(parent)
{
    bool expected = false;
    if (!watcherActive.compare_exchange_strong(expected, true))
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, mFds) != 0) {
        mFds[0] = mFds[1] = -1;
        watcherActive.store(false);
        return;
    }
    signalWriteFd.store(mFds[1]);

    mNotifier = new QSocketNotifier(mFds[0], QSocketNotifier::Read, this);
    connect(mNotifier, &QSocketNotifier::activated, this, &UnixSignalWatcher::OnReadable);

    struct sigaction action = {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    // Restart interrupted system calls, so no code of ours or Qt's sees EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : WatchedSignals()) {
        struct sigaction previous = {};
        ::sigaction(signalNumber, &action, &previous);
        mPreviousActions.append(previous);
    }
    mActive = true;
}

UnixSignalWatcher::~UnixSignalWatcher()
{
    if (!mActive)
        return;
    const QList<int> watched = WatchedSignals();
    for (qsizetype i = 0; i < watched.size(); ++i)
        ::sigaction(watched.at(i), &mPreviousActions.at(i), nullptr);
    signalWriteFd.store(-1);
    delete mNotifier;
    ::close(mFds[0]);
    ::close(mFds[1]);
    watcherActive.store(false);
}

bool UnixSignalWatcher::IsActive() const
{
    return mActive;
}

QList<int> UnixSignalWatcher::WatchedSignals()
{
    return {SIGTERM, SIGINT, SIGHUP};
}

void UnixSignalWatcher::OnReadable()
{
    QByteArray received;
    char bytes[64];
    for (;;) {
        const ssize_t count = ::read(mFds[0], bytes, sizeof bytes);
        if (count <= 0)
            break;
        received.append(bytes, count);
    }
    // A receiver may delete this watcher while handling one of them.
    const QPointer<UnixSignalWatcher> self(this);
    for (const char byte : std::as_const(received)) {
        Q_EMIT QuitRequested(static_cast<unsigned char>(byte));
        if (!self)
            return;
    }
}
