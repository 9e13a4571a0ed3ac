#pragma once

#include <QList>
#include <QObject>

#include <csignal>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into the Qt signal QuitRequested(), sent
// in this object's thread (make it on the main thread), so that a logout, a
// kill or Ctrl+C can quit in order like the Quit command. The signal handler
// only writes the signal number into a socket pair (async-signal-safe); a
// socket notifier reads it in the event loop.
//
// One watcher at a time: while one is active, another stays inactive. The
// previous handlers are restored when the watcher is destroyed.
class UnixSignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit UnixSignalWatcher(QObject *parent = nullptr);
    ~UnixSignalWatcher() override;

    UnixSignalWatcher(const UnixSignalWatcher &) = delete;
    UnixSignalWatcher &operator=(const UnixSignalWatcher &) = delete;

    // False when the handlers could not be installed (another watcher is
    // active, or no socket pair could be made).
    bool IsActive() const;

    static QList<int> WatchedSignals();

Q_SIGNALS:
    // Once for every signal received.
    void QuitRequested(int signalNumber);

private:
    void OnReadable();

    bool mActive = false;
    int mFds[2] = {-1, -1};
    QSocketNotifier *mNotifier = nullptr;
    QList<struct sigaction> mPreviousActions;
};
