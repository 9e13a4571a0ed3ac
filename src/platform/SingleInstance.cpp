#include "SingleInstance.h"

#include "BuildInfo.h"
#include "LineConnection.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The request a later launch sends, and the running instance's answer. The
// codes are those of the reopen request; an activation token may follow,
// percent-encoded, after one space.
constexpr char requestClass[] = "aevt";
constexpr char requestId[] = "rapp";
constexpr char answerOk[] = "ok\n";
constexpr qsizetype maxRequestLength = 1024;
// A connection that has not sent a whole request by then is dropped, so a
// stuck client cannot hold the running instance's resources.
constexpr int connectionTimeoutMs = 5000;
constexpr int retryIntervalMs = 50;
// How long accepting pauses when no descriptor is left for a new connection.
constexpr int acceptPauseMs = 100;
// A lock file younger than this may still be being written by its owner.
constexpr qint64 unnamedLockGraceMs = 2000;
const char activationTokenVariable[] = "XDG_ACTIVATION_TOKEN";

// A folder of this user's that nobody else can write to: the lock and the
// socket in it can be neither made first, replaced nor removed by another
// user (the socket itself is owner-only).
bool isPrivateFolder(const QString &path)
{
    if (!QDir::isAbsolutePath(path))
        return false;
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 022) == 0;
}

// Makes a missing folder with its final mode at once (its missing parents
// get the usual ones); an existing one is only checked.
bool makePrivateFolder(const QString &path)
{
    if (!QDir::isAbsolutePath(path))
        return false;
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info = {};
    if (::lstat(encoded.constData(), &info) != 0 && errno == ENOENT &&
        QDir().mkpath(QFileInfo(path).absolutePath()))
        ::mkdir(encoded.constData(), 0700);
    return isPrivateFolder(path);
}

// Qt takes a lock over when the file names a process that is gone. A crash
// between creating the file and writing it leaves one that names nobody and
// would block every later start; it is stale when nobody holds its flock(),
// which the owner of a QLockFile keeps for as long as it holds the lock.
bool removeUnnamedStaleLock(const QLockFile &lock, const QString &path)
{
    qint64 pid = 0;
    QString hostName;
    QString appName;
    if (lock.getLockInfo(&pid, &hostName, &appName))
        return false;
    const QFileInfo info(path);
    if (!info.exists() ||
        info.lastModified().msecsTo(QDateTime::currentDateTime()) < unnamedLockGraceMs)
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool removed = SingleInstance::RemoveUnheldLock(fd, path);
    ::close(fd);
    return removed;
}

// The socket's address for path. False when the path does not fit whole: a
// shortened one would name another file.
bool socketAddress(const QString &path, sockaddr_un *address)
{
    const QByteArray encoded = QFile::encodeName(path);
    *address = {};
    address->sun_family = AF_UNIX;
    // Room for the terminating zero too, which the kernel does not need but
    // everything that prints the address does.
    if (encoded.isEmpty() || size_t(encoded.size()) >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, encoded.constData(), size_t(encoded.size()));
    return true;
}

int remainingMs(const QDeadlineTimer &deadline)
{
    if (deadline.isForever())
        return -1;
    return int(qBound(qint64(0), deadline.remainingTime(), qint64(INT_MAX)));
}

// Waits until fd is ready for events (or has failed, which the next call on
// it reports). False when the deadline passes first.
bool waitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    for (;;) {
        pollfd watched = {fd, events, 0};
        const int ready = ::poll(&watched, 1, remainingMs(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// A connected non-blocking socket, or none when nobody listens at address
// (yet, or any more) or its queue is full.
FileDescriptor connectTo(const sockaddr_un &address)
{
    FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.IsValid())
        return {};
    for (;;) {
        // A local connect completes at once or fails; it never stays in
        // progress. Interrupted, it may have completed all the same.
        if (::connect(socket.Get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) ==
            0)
            return socket;
        if (errno == EISCONN)
            return socket;
        if (errno != EINTR)
            return {};
    }
}

bool sendAll(int fd, const QByteArray &data, const QDeadlineTimer &deadline)
{
    qsizetype sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL: a peer gone meanwhile is a failed request, not a
        // SIGPIPE that ends this process.
        const ssize_t count =
            ::send(fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (count >= 0) {
            sent += count;
            continue;
        }
        if (errno == EINTR)
            continue;
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || !waitFor(fd, POLLOUT, deadline))
            return false;
    }
    return true;
}

// Tokens are opaque printable text; anything else is not passed on.
bool isUsableToken(const QByteArray &token)
{
    if (token.isEmpty() || token.size() > 512)
        return false;
    for (const char c : token) {
        if (c < 0x21 || c > 0x7e)
            return false;
    }
    return true;
}

bool sendRequest(int fd, const QDeadlineTimer &deadline)
{
    QByteArray request = QByteArray(requestClass) + ' ' + requestId;
    const QByteArray token = qgetenv(activationTokenVariable);
    if (isUsableToken(token))
        request += ' ' + token.toPercentEncoding();
    request += '\n';
    if (!sendAll(fd, request, deadline))
        return false;

    QByteArray answer;
    char buffer[64];
    while (!answer.endsWith('\n') && answer.size() < maxRequestLength) {
        const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
        if (count > 0) {
            answer.append(buffer, count);
            continue;
        }
        // Hung up before a whole answer.
        if (count == 0)
            return false;
        if (errno == EINTR)
            continue;
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || !waitFor(fd, POLLIN, deadline))
            return false;
    }
    return answer == answerOk;
}

} // namespace

SingleInstance::SingleInstance(const QString &fallbackFolder, QObject *parent)
    : SingleInstance(DefaultFolders(fallbackFolder), QString::fromLatin1(BuildInfo::AppId), parent)
{}

SingleInstance::SingleInstance(const QStringList &folders, const QString &name, QObject *parent)
    : QObject(parent)
    , mFolders(folders)
    , mFolder(folders.value(0))
    , mName(name)
{}

SingleInstance::SingleInstance(const QString &folder, const QString &name, QObject *parent)
    : SingleInstance(QStringList{folder}, name, parent)
{}

SingleInstance::~SingleInstance()
{
    // The socket goes before the lock: once the lock is free a new instance
    // may listen at the same path, and closing our server afterwards would
    // delete its socket.
    if (mListener.IsValid()) {
        delete mAcceptor;
        mAcceptor = nullptr;
        mListener.Reset();
        ::unlink(QFile::encodeName(SocketPath()).constData());
    }
    if (mLock)
        mLock->unlock();
}

QStringList SingleInstance::DefaultFolders(const QString &fallbackFolder)
{
    QStringList folders;
    // A runtime folder others can write to (0777 under su, in some
    // containers) would let them take the lock first, or replace it.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        folders.append(runtime);
    if (!fallbackFolder.isEmpty())
        folders.append(fallbackFolder);
    return folders;
}

bool SingleInstance::RemoveUnheldLock(int fd, const QString &path)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    // Another launch may have removed the stale file and made its own lock
    // since fd was opened: only the very file fd is may go. While we hold its
    // flock() nobody else can remove or replace it (that takes the flock
    // too), so the path still names it when unlink runs.
    const QByteArray encoded = QFile::encodeName(path);
    struct stat opened = {};
    struct stat atPath = {};
    const bool same = ::fstat(fd, &opened) == 0 && ::lstat(encoded.constData(), &atPath) == 0 &&
                      opened.st_dev == atPath.st_dev && opened.st_ino == atPath.st_ino;
    const bool removed = same && ::unlink(encoded.constData()) == 0;
    ::flock(fd, LOCK_UN);
    return removed;
}

QString SingleInstance::LockPath() const
{
    return QDir(mFolder).filePath(mName + QStringLiteral(".lock"));
}

QString SingleInstance::SocketPath() const
{
    return QDir(mFolder).filePath(mName + QStringLiteral(".socket"));
}

SingleInstance::Role SingleInstance::Start(int timeoutMs)
{
    Q_ASSERT(!mLock);
    for (const QString &folder : std::as_const(mFolders)) {
        const Role role = StartIn(folder, timeoutMs);
        if (role != Role::Unavailable)
            return role;
    }
    return Role::Unavailable;
}

SingleInstance::Role SingleInstance::StartIn(const QString &folder, int timeoutMs)
{
    mLock.reset();
    mFolder = folder;
    if (mName.isEmpty() || !makePrivateFolder(folder))
        return Role::Unavailable;
    // Decided before the lock, so that every launch agrees: a running
    // instance that could not listen would leave later ones waiting for an
    // answer that never comes.
    sockaddr_un address;
    if (!socketAddress(SocketPath(), &address))
        return Role::Unavailable;

    mLock = std::make_unique<QLockFile>(LockPath());
    // The lock is held for the whole run: it must never go stale with age,
    // only when its owner is gone.
    mLock->setStaleLockTime(0);

    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (mLock->tryLock(0)) {
            // Platform failures are silent. Without a socket the lock alone
            // still keeps a second copy off the same data.
            Listen();
            return Role::Primary;
        }
        if (mLock->error() != QLockFile::LockFailedError)
            return Role::Unavailable;
        if (removeUnnamedStaleLock(*mLock, LockPath()))
            continue;

        const FileDescriptor socket = connectTo(address);
        if (socket.IsValid()) {
            // Connected: whatever happens now, do not retry, or the running
            // instance could get the request twice.
            return sendRequest(socket.Get(), deadline) ? Role::RequestSent : Role::NoAnswer;
        }
        // Not listening yet (still starting), or gone with its lock left
        // behind: try the lock again shortly.
        if (deadline.hasExpired())
            return Role::NoAnswer;
        QThread::msleep(retryIntervalMs);
    }
}

bool SingleInstance::Listen()
{
    sockaddr_un address;
    if (!socketAddress(SocketPath(), &address))
        return false;
    const QByteArray path = QFile::encodeName(SocketPath());
    FileDescriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listener.IsValid())
        return false;
    // We hold the lock, so a socket file still there belongs to an instance
    // that is gone.
    ::unlink(path.constData());
    if (::bind(listener.Get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return false;
    // Owner-only. bind() makes the file with the umask's mode, and changing
    // the umask would affect every thread of the process; the mode is narrowed
    // right after instead. Until listen() nobody can connect, whatever the
    // mode, and the folder is private anyway.
    if (::chmod(path.constData(), 0600) != 0 || ::listen(listener.Get(), SOMAXCONN) != 0) {
        const int error = errno;
        ::unlink(path.constData());
        errno = error;
        return false;
    }
    mListener = std::move(listener);
    mAcceptor = new QSocketNotifier(mListener.Get(), QSocketNotifier::Read, this);
    connect(mAcceptor, &QSocketNotifier::activated, this, &SingleInstance::OnNewConnection);
    return true;
}

void SingleInstance::OnNewConnection()
{
    for (;;) {
        const int fd = ::accept4(mListener.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return;
            // Out of descriptors or memory: the connection stays queued and
            // would wake us again at once. Pause, so that connections closing
            // meanwhile make room, instead of spinning.
            mAcceptor->setEnabled(false);
            QTimer::singleShot(acceptPauseMs, mAcceptor,
                               [acceptor = mAcceptor] { acceptor->setEnabled(true); });
            return;
        }
        auto *connection =
            new LineConnection(FileDescriptor(fd), maxRequestLength, connectionTimeoutMs, this);
        connect(connection, &LineConnection::LineReceived, this,
                [this, connection](const QByteArray &line) { OnRequest(*connection, line); });
    }
}

void SingleInstance::OnRequest(LineConnection &connection, const QByteArray &line)
{
    const QList<QByteArray> parts = line.trimmed().split(' ');
    const bool reopen = parts.size() >= 2 &&
                        parts.at(0).compare(requestClass, Qt::CaseInsensitive) == 0 &&
                        parts.at(1).compare(requestId, Qt::CaseInsensitive) == 0;
    if (!reopen) {
        connection.Close();
        return;
    }
    // Answer first, so the later launch can exit however long showing the
    // window takes.
    connection.Answer(answerOk);
    DeliverRequest(parts.size() > 2 ? QByteArray::fromPercentEncoding(parts.at(2)) : QByteArray());
}

void SingleInstance::DeliverRequest(const QByteArray &token)
{
    if (!isUsableToken(token)) {
        Q_EMIT ReopenRequested();
        return;
    }
    // A token allows one activation: it is offered for the activation that
    // the signal's receiver makes, then withdrawn so that no later window or
    // child process presents it again.
    const bool hadToken = qEnvironmentVariableIsSet(activationTokenVariable);
    const QByteArray previous = qgetenv(activationTokenVariable);
    qputenv(activationTokenVariable, token);
    Q_EMIT ReopenRequested();
    if (hadToken)
        qputenv(activationTokenVariable, previous);
    else
        qunsetenv(activationTokenVariable);
}
