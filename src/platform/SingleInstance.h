#pragma once

#include "FileDescriptor.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class LineConnection;
class QLockFile;
class QSocketNotifier;

// Keeps one running instance per user. The first launch takes a lock file
// and listens on a local socket beside it; a later launch finds the lock
// taken, connects, hands over a reopen request and is told to exit.
//
// Both files live in $XDG_RUNTIME_DIR when that is a private folder (this
// user's, writable by nobody else), else in a fallback folder of the user's
// own (the application's cache folder), made private when missing. A lock left behind by a crashed
// instance is taken over (the lock file names the dead process), and the
// stale socket is removed only while holding the lock.
//
// Plain Unix-domain sockets rather than Qt Network: that module costs
// start-up time and brings its own libraries to every launch.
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
        // No lock could be had in any of the folders (none is a private
        // folder of this user, or the socket's path there is too long for a
        // socket address): do not start, since nothing would keep a second
        // copy off the same data; exit with an error.
        Unavailable,
    };
    Q_ENUM(Role)

    static constexpr int DefaultTimeoutMs = 5000;

    // The application's own lock and socket in DefaultFolders(fallbackFolder).
    explicit SingleInstance(const QString &fallbackFolder, QObject *parent = nullptr);
    // Lock "<folder>/<name>.lock" and socket "<folder>/<name>.socket" in the
    // first of folders where a lock can be had. A missing folder is made,
    // private; an existing one is used only when it is private.
    SingleInstance(const QStringList &folders, const QString &name, QObject *parent = nullptr);
    SingleInstance(const QString &folder, const QString &name, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Decides the role of this process. As a later launch it tries to reach
    // the running instance until timeoutMs have passed (the first may be
    // still starting), passing on the desktop's activation token
    // (XDG_ACTIVATION_TOKEN) where there is one. Call once.
    Role Start(int timeoutMs = DefaultTimeoutMs);

    // Where the application's lock is looked for, in this order:
    // $XDG_RUNTIME_DIR when it is a private folder of this user, then
    // fallbackFolder (unless empty). Every launch of one user in one session
    // computes the same list, so they all meet at one lock.
    static QStringList DefaultFolders(const QString &fallbackFolder);

    // Removes the lock file at path when fd is an open descriptor of that
    // very file (same device and inode) and no one holds its flock(). A file
    // that replaced it at the path since fd was opened is left alone.
    static bool RemoveUnheldLock(int fd, const QString &path);

    // In the folder that Start chose (before Start, the first one).
    QString LockPath() const;
    QString SocketPath() const;

Q_SIGNALS:
    // A later launch asked for the application (event class "aevt", event ID
    // "rapp"). When the launch brought an activation token, it is in
    // XDG_ACTIVATION_TOKEN while the signal is delivered, where the Wayland
    // platform takes it on the next requestActivate(); connect directly.
    void ReopenRequested();

private:
    Role StartIn(const QString &folder, int timeoutMs);
    bool Listen();
    void OnNewConnection();
    void OnRequest(LineConnection &connection, const QByteArray &line);
    void DeliverRequest(const QByteArray &token);

    QStringList mFolders;
    QString mFolder;
    QString mName;
    std::unique_ptr<QLockFile> mLock;
    FileDescriptor mListener;
    QSocketNotifier *mAcceptor = nullptr;
};
