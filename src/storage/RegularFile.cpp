/*
 * Opens a path for reading only once fstat on the already opened descriptor shows a regular file,
 * then hands that descriptor to a QFile that closes it. Size and Read both start with Open. Read
 * then goes on to ReadRest, which caps the bytes kept at maxSize even when the file grows while it
 * is being read.
 */
#include "RegularFile.h"

#include <QFile>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

bool Open(const QString &path, QFile *file)
{
    // O_NONBLOCK lets opening a FIFO that has no writer return at once instead of waiting for one.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info = {};
    // Until file->open succeeds, nothing else closes the descriptor, so every failing branch
    // closes it here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        !file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

std::optional<qint64> Size(const QString &path)
{
    QFile file;
    if (!Open(path, &file))
        return std::nullopt;
    return file.size();
}

std::optional<QByteArray> Read(const QString &path, qint64 maxSize)
{
    QFile file;
    if (!Open(path, &file))
        return std::nullopt;
    return ReadRest(&file, maxSize);
}

std::optional<QByteArray> ReadRest(QFile *file, qint64 maxSize)
{
    const qint64 expected = file->size() - file->pos();
    if (expected > maxSize)
        return std::nullopt;
    // One byte past the expected size tells whether the file has grown since;
    // then the rest in steps, never past one byte over maxSize.
    qint64 want = expected + 1;
    QByteArray bytes;
    for (;;) {
        const QByteArray part = file->read(want);
        if (file->error() != QFileDevice::NoError)
            return std::nullopt;
        bytes += part;
        if (bytes.size() > maxSize)
            return std::nullopt;
        if (part.size() < want)
            return bytes;
        // With maxSize 100 and 10 bytes expected, the first read asks for 11. If all 11 arrive,
        // the next read asks for min(89, 65535) + 1 = 90, and a full 90 makes 101 bytes, which
        // fails the check above.
        want = std::min<qint64>(maxSize - bytes.size(), 64 * 1024 - 1) + 1;
    }
}

} // namespace RegularFile
