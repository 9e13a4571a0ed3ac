#pragma once

#include "FileDescriptor.h"

#include <QObject>
#include <QString>

#include <memory>

class LineConnection;
class QLockFile;
class QSocketNotifier;

// Keeps one running instance per user. The first launch takes a lock file
// and listens on a local socket beside it; a later launch finds the lock
// taken, connects, hands over a reopen request and is told to exit.
//
// Both files live in $XDG_RUNTIME_DIR, or in a private per-user folder in
// the temporary folder when that is not set. A lock left behind by a crashed
// instance is taken over (the lock file names the dead process), and the
// stale socket is removed only while holding the lock.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Role
    {
        // This process is the running instance: ReopenRequested() follows
        // every later launch. Keep this object alive for the whole run.
        Primary,
        // The running instance took the reopen request: exit with code 0.
        RequestSent,
        // Another instance holds the lock but did not take the request in
        // time (it hangs or is stopped). Do not start a second copy on the
        // same data: exit with an error.
        NoAnswer,
        // No private folder for the lock could be had, or the socket's path
        // there is too long for a socket address: run without the
        // single-instance guard.
        Unavailable,
    };
    Q_ENUM(Role)

    static constexpr int DefaultTimeoutMs = 5000;

    // The application's own lock and socket in the default folder.
    explicit SingleInstance(QObject *parent = nullptr);
    // Lock "<folder>/<name>.lock" and socket "<folder>/<name>.socket".
    SingleInstance(const QString &folder, const QString &name, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Decides the role of this process. As a later launch it tries to reach
    // the running instance until timeoutMs have passed (the first may be
    // still starting), passing on the desktop's activation token
    // (XDG_ACTIVATION_TOKEN) where there is one. Call once.
    Role Start(int timeoutMs = DefaultTimeoutMs);

    // $XDG_RUNTIME_DIR, or <temp>/quorvane-tallyra-<uid> (created private).
    // Empty when neither is a private folder of this user.
    static QString DefaultFolder();

    // Removes the lock file at path when fd is an open descriptor of that
    // very file (same device and inode) and no one holds its flock(). A file
    // that replaced it at the path since fd was opened is left alone.
    static bool RemoveUnheldLock(int fd, const QString &path);

    QString LockPath() const;
    QString SocketPath() const;

Q_SIGNALS:
    // A later launch asked for the application (event class "aevt", event ID
    // "rapp"). When the launch brought an activation token, it is in
    // XDG_ACTIVATION_TOKEN while the signal is delivered, where the Wayland
    // platform takes it on the next requestActivate(); connect directly.
    void ReopenRequested();

private:
    bool Listen();
    void OnNewConnection();
    void OnRequest(LineConnection &connection, const QByteArray &line);
    void DeliverRequest(const QByteArray &token);

    QString mFolder;
    QString mName;
    std::unique_ptr<QLockFile> mLock;
    FileDescriptor mListener;
    QSocketNotifier *mAcceptor = nullptr;
};
