#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

// Reading files that someone else may have put at a path. The path is opened
// without blocking and used only when fstat on the opened file shows a
// regular file (a symbolic link to one included), so a FIFO or device found
// there, or put there after any earlier look, is neither waited on nor read.
namespace RegularFile {

// Opens the file for reading into file, which then owns the descriptor;
// false when it is not a regular file or cannot be opened.
bool Open(const QString &path, QFile *file);

// The file's size in bytes; nothing when Open fails.
std::optional<qint64> Size(const QString &path);

// The file's bytes when there are at most maxSize of them, checked again
// while reading since the file may grow; nothing otherwise.
std::optional<QByteArray> Read(const QString &path, qint64 maxSize);

// The same for what is left of a file Open opened, from where it stands.
std::optional<QByteArray> ReadRest(QFile *file, qint64 maxSize);

} // namespace RegularFile
