// Arbitrary bytes as the preferences file, then a series of reads and writes
// through SupPrefs, each checked against an independent reading of the file.
//
// Input: the file's bytes, then optionally the marker "\xFF\xFE" and the
// operations as UTF-8 lines: "key=value" writes (PutPref), a line without "="
// reads that key (GetPref). An empty file part means no file at all.

#include "FuzzCheck.h"
#include "FuzzEnvironment.h"

#include "storage/SupPrefs.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace {

struct Entry
{
    QString key;
    QString value;
};

// The file as the program must see it: lines end at CR, LF or CRLF; a line
// with "=" holds a key and the value up to a second "="; any other line makes
// the file one that writes leave alone.
struct Model
{
    QStringList lines;
    bool writable = true;

    explicit Model(const QByteArray &bytes)
    {
        QString text = QString::fromUtf8(bytes);
        text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
        lines = text.split(u'\n');
        if (lines.constLast().isEmpty())
            lines.removeLast();
        for (const QString &line : std::as_const(lines))
            writable = writable && line.contains(u'=');
    }

    QString Get(const QString &key) const
    {
        for (const QString &line : lines) {
            const qsizetype eq = line.indexOf(u'=');
            if (eq < 0) {
                if (line.compare(key, Qt::CaseInsensitive) == 0)
                    return {};
                continue;
            }
            if (line.left(eq).compare(key, Qt::CaseInsensitive) == 0)
                return line.mid(eq + 1).section(u'=', 0, 0);
        }
        return {};
    }

    // The exact bytes a write of key=value leaves.
    QByteArray Put(const QString &key, const QString &value) const
    {
        QByteArray out;
        bool found = false;
        for (const QString &line : lines) {
            const qsizetype eq = line.indexOf(u'=');
            const QString name = line.left(eq);
            QString current = line.mid(eq + 1).section(u'=', 0, 0);
            if (!found && name.compare(key, Qt::CaseInsensitive) == 0) {
                current = value;
                found = true;
            }
            out += name.toUtf8() + '=' + current.toUtf8() + '\n';
        }
        if (!found)
            out += key.toUtf8() + '=' + value.toUtf8() + '\n';
        return out;
    }
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keys and values as the program writes them: no "=" and no line break.
QString plain(QString text)
{
    text.remove(u'=');
    text.remove(u'\n');
    text.remove(u'\r');
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzEnvironment::Folder();
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype marker = input.indexOf("\xFF\xFE");
    const QByteArray initial = marker < 0 ? input : input.left(marker);
    const QString ops = marker < 0 ? QString() : QString::fromUtf8(input.mid(marker + 2));

    // The first write makes the folder and tells where the file lives.
    SupPrefs::PutPref(QStringLiteral("Probe"), QStringLiteral("1"));
    const QString path = SupPrefs::PrefFileName();
    FUZZ_CHECK(!path.isEmpty());
    QFile::remove(path);
    if (!initial.isEmpty()) {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write(initial) == initial.size());
    }

    QStringList steps = ops.split(u'\n', Qt::SkipEmptyParts);
    // Reading every key of the file is always a step, so files alone get checked.
    steps.prepend(QString());
    for (const QString &line : Model(initial).lines)
        steps.prepend(plain(line.section(u'=', 0, 0)));

    for (const QString &step : std::as_const(steps).mid(0, 64)) {
        const QByteArray before = fileBytes(path);
        const Model model(before);
        const qsizetype eq = step.indexOf(u'=');
        if (eq < 0) {
            FUZZ_CHECK(SupPrefs::GetPref(step) == model.Get(step));
            continue;
        }
        const QString key = plain(step.left(eq));
        const QString value = plain(step.mid(eq + 1));
        SupPrefs::PutPref(key, value);
        const QByteArray after = fileBytes(path);
        if (!model.writable) {
            FUZZ_CHECK(after == before);
            continue;
        }
        FUZZ_CHECK(after == model.Put(key, value));
        FUZZ_CHECK(SupPrefs::GetPref(key) == value);
        // Every other key reads as before.
        const Model written(after);
        for (const QString &line : written.lines) {
            const QString other = line.section(u'=', 0, 0);
            if (other.compare(key, Qt::CaseInsensitive) != 0)
                FUZZ_CHECK(written.Get(other) == model.Get(other));
        }
    }
    return 0;
}
