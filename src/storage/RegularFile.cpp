#include "RegularFile.h"

#include <QFile>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

namespace {

// Opens path into file, which then owns the descriptor; info is what fstat
// saw on the opened file.
bool open(const QString &path, QFile *file, struct stat *info)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::fstat(fd, info) != 0 || !S_ISREG(info->st_mode) ||
        !file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace

std::optional<qint64> Size(const QString &path)
{
    QFile file;
    struct stat info = {};
    if (!open(path, &file, &info))
        return std::nullopt;
    return static_cast<qint64>(info.st_size);
}

std::optional<QByteArray> Read(const QString &path, qint64 maxSize)
{
    QFile file;
    struct stat info = {};
    if (!open(path, &file, &info) || info.st_size > maxSize)
        return std::nullopt;
    // One byte past what fstat saw tells whether the file has grown since;
    // then the rest in steps, never past one byte over maxSize.
    qint64 want = static_cast<qint64>(info.st_size) + 1;
    QByteArray bytes;
    for (;;) {
        const QByteArray part = file.read(want);
        if (file.error() != QFileDevice::NoError)
            return std::nullopt;
        bytes += part;
        if (bytes.size() > maxSize)
            return std::nullopt;
        if (part.size() < want)
            return bytes;
        want = std::min<qint64>(maxSize - bytes.size(), 64 * 1024 - 1) + 1;
    }
}

} // namespace RegularFile
