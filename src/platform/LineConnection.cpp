#include "LineConnection.h"

#include <QSocketNotifier>
#include <QTimer>

#include <utility>

#include <cerrno>
#include <sys/socket.h>

LineConnection::LineConnection(FileDescriptor fd, qsizetype maxLineLength, int timeoutMs,
                               QObject *parent)
    : QObject(parent)
    , mFd(std::move(fd))
    , mMaxLineLength(maxLineLength)
{
    mReader = new QSocketNotifier(mFd.Get(), QSocketNotifier::Read, this);
    connect(mReader, &QSocketNotifier::activated, this, &LineConnection::OnReadable);
    // Bounds how long a stuck or idle peer can hold a descriptor and memory.
    QTimer::singleShot(timeoutMs, this, &LineConnection::Close);
}

LineConnection::~LineConnection()
{
    // As in Close(): the notifiers go quiet before the descriptor is closed.
    mReader->setEnabled(false);
    if (mWriter)
        mWriter->setEnabled(false);
}

void LineConnection::Answer(const QByteArray &answer)
{
    if (!mFd.IsValid())
        return;
    mReader->setEnabled(false);
    mUnsent = answer;
    OnWritable();
}

void LineConnection::Close()
{
    if (!mFd.IsValid())
        return;
    // The notifiers go quiet before their descriptor is closed, so that they
    // never watch a number the next accepted connection may get. The object
    // itself goes later: this may run inside one of its notifiers' signals.
    mReader->setEnabled(false);
    if (mWriter)
        mWriter->setEnabled(false);
    mFd.Reset();
    deleteLater();
}

void LineConnection::OnReadable()
{
    char buffer[256];
    while (mFd.IsValid()) {
        // Never more than the bound: a peer cannot make us hold more.
        const size_t room =
            size_t(qMin<qsizetype>(qsizetype(sizeof buffer), mMaxLineLength - mReceived.size()));
        const ssize_t count = ::recv(mFd.Get(), buffer, room, 0);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                Close();
            return;
        }
        if (count == 0) {
            // Hung up before a whole line.
            Close();
            return;
        }
        const qsizetype start = mReceived.size();
        mReceived.append(buffer, count);
        const qsizetype end = mReceived.indexOf('\n', start);
        if (end >= 0) {
            mReader->setEnabled(false);
            Q_EMIT LineReceived(mReceived.left(end));
            return;
        }
        if (mReceived.size() >= mMaxLineLength) {
            Close();
            return;
        }
    }
}

void LineConnection::OnWritable()
{
    while (mFd.IsValid() && !mUnsent.isEmpty()) {
        // MSG_NOSIGNAL: a peer that left early must not raise SIGPIPE, which
        // would end this whole process.
        const ssize_t count =
            ::send(mFd.Get(), mUnsent.constData(), size_t(mUnsent.size()), MSG_NOSIGNAL);
        if (count >= 0) {
            mUnsent.remove(0, count);
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            Close();
            return;
        }
        // The rest when the peer has made room.
        if (!mWriter) {
            mWriter = new QSocketNotifier(mFd.Get(), QSocketNotifier::Write, this);
            connect(mWriter, &QSocketNotifier::activated, this, &LineConnection::OnWritable);
        }
        mWriter->setEnabled(true);
        return;
    }
    Close();
}
