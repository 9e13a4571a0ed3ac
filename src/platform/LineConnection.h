#pragma once

#include "FileDescriptor.h"

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

// An accepted stream socket that carries one request line and at most one
// answer, served from the event loop. It reads until the first newline and
// reports that line; the receiver then answers or closes it. The connection
// closes by itself when the peer hangs up or fails, when maxLineLength bytes
// came without a newline, when timeoutMs have passed, and once its answer is
// written; it then deletes itself from the event loop.
class LineConnection : public QObject
{
    Q_OBJECT

public:
    // fd must be non-blocking.
    LineConnection(FileDescriptor fd, qsizetype maxLineLength, int timeoutMs, QObject *parent);
    ~LineConnection() override;

    LineConnection(const LineConnection &) = delete;
    LineConnection &operator=(const LineConnection &) = delete;

    // Writes answer as far as the peer takes it, then closes.
    void Answer(const QByteArray &answer);
    // Hangs up now. Safe to call more than once and from LineReceived().
    void Close();

Q_SIGNALS:
    // The first line, without its newline. At most once.
    void LineReceived(const QByteArray &line);

private:
    void OnReadable();
    void OnWritable();

    FileDescriptor mFd;
    const qsizetype mMaxLineLength;
    QByteArray mReceived;
    QByteArray mUnsent;
    QSocketNotifier *mReader = nullptr;
    QSocketNotifier *mWriter = nullptr;
};
