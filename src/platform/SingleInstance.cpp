#include "SingleInstance.h"

#include "BuildInfo.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The request a later launch sends, and the running instance's answer. The
// codes are those of the reopen request; an activation token may follow,
// percent-encoded, after one space.
const QByteArray requestClass = "aevt";
const QByteArray requestId = "rapp";
const QByteArray answerOk = "ok\n";
constexpr qsizetype maxRequestLength = 1024;
// A connection that has not sent a whole request by then is dropped, so a
// stuck client cannot hold the running instance's resources.
constexpr int connectionTimeoutMs = 5000;
constexpr int retryIntervalMs = 50;
// A lock file younger than this may still be being written by its owner.
constexpr qint64 unnamedLockGraceMs = 2000;
const char activationTokenVariable[] = "XDG_ACTIVATION_TOKEN";

// A folder only this user can enter: the lock and the socket in it can be
// neither replaced nor reached by another user.
bool isPrivateFolder(const QString &path)
{
    if (!QDir::isAbsolutePath(path))
        return false;
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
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

} // namespace

SingleInstance::SingleInstance(QObject *parent)
    : SingleInstance(DefaultFolder(), QString::fromLatin1(BuildInfo::AppId), parent)
{}

SingleInstance::SingleInstance(const QString &folder, const QString &name, QObject *parent)
    : QObject(parent)
    , mFolder(folder)
    , mName(name)
{}

SingleInstance::~SingleInstance()
{
    // The socket goes before the lock: once the lock is free a new instance
    // may listen at the same path, and closing our server afterwards would
    // delete its socket.
    if (mServer)
        mServer->close();
    if (mLock)
        mLock->unlock();
}

QString SingleInstance::DefaultFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return runtime;
    const QString fallback =
        QDir(QDir::tempPath())
            .filePath(QStringLiteral("%1-%2").arg(QString::fromLatin1(BuildInfo::ExecutableName),
                                                  QString::number(::getuid())));
    // Made with its final mode at once; an existing one is used only when it
    // is ours and private, since anyone can create names in /tmp.
    ::mkdir(QFile::encodeName(fallback).constData(), 0700);
    return isPrivateFolder(fallback) ? fallback : QString();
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
    if (mFolder.isEmpty() || mName.isEmpty())
        return Role::Unavailable;

    mLock = std::make_unique<QLockFile>(LockPath());
    // The lock is held for the whole run: it must never go stale with age,
    // only when its owner is gone.
    mLock->setStaleLockTime(0);

    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (mLock->tryLock(0)) {
            Listen();
            return Role::Primary;
        }
        if (mLock->error() != QLockFile::LockFailedError)
            return Role::Unavailable;
        if (removeUnnamedStaleLock(*mLock, LockPath()))
            continue;

        QLocalSocket socket;
        socket.connectToServer(SocketPath());
        if (socket.waitForConnected(int(qMax<qint64>(deadline.remainingTime(), 1)))) {
            // Connected: whatever happens now, do not retry, or the running
            // instance could get the request twice.
            return SendRequest(socket, deadline) ? Role::RequestSent : Role::NoAnswer;
        }
        // Not listening yet (still starting), or gone with its lock left
        // behind: try the lock again shortly.
        if (deadline.hasExpired())
            return Role::NoAnswer;
        QThread::msleep(retryIntervalMs);
    }
}

bool SingleInstance::SendRequest(QLocalSocket &socket, const QDeadlineTimer &deadline)
{
    QByteArray request = requestClass + ' ' + requestId;
    const QByteArray token = qgetenv(activationTokenVariable);
    if (isUsableToken(token))
        request += ' ' + token.toPercentEncoding();
    request += '\n';

    const auto remaining = [&deadline] { return int(qMax<qint64>(deadline.remainingTime(), 1)); };
    socket.write(request);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remaining()))
            return false;
    }
    QByteArray answer;
    while (!answer.endsWith('\n') && answer.size() < maxRequestLength) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(remaining()))
            return false;
        answer += socket.readAll();
    }
    return answer == answerOk;
}

bool SingleInstance::Listen()
{
    mServer = new QLocalServer(this);
    mServer->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket file still there belongs to an instance
    // that is gone.
    QLocalServer::removeServer(SocketPath());
    connect(mServer, &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    return mServer->listen(SocketPath());
}

void SingleInstance::OnNewConnection()
{
    while (QLocalSocket *socket = mServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(connectionTimeoutMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        // Data may have come with the connection already.
        if (socket->bytesAvailable() > 0)
            OnReadyRead(socket);
    }
}

void SingleInstance::OnReadyRead(QLocalSocket *socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > maxRequestLength) {
            socket->abort();
            socket->deleteLater();
        }
        return;
    }
    const QList<QByteArray> parts = socket->readLine(maxRequestLength + 1).trimmed().split(' ');
    const bool reopen = parts.size() >= 2 &&
                        parts.at(0).compare(requestClass, Qt::CaseInsensitive) == 0 &&
                        parts.at(1).compare(requestId, Qt::CaseInsensitive) == 0;
    if (!reopen) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // Answer first, so the later launch can exit however long showing the
    // window takes.
    socket->write(answerOk);
    socket->flush();
    socket->disconnectFromServer();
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
