#include "SupPrefs.h"

#include "AppPaths.h"
#include "RegularFile.h"
#include "SupMisc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QStringList>

#include <optional>

#include <sys/stat.h>

namespace {

// Larger files are not a preferences file this program wrote (a dozen short
// lines); reading one would only cost memory.
constexpr qint64 MaxFileSize = 1024 * 1024;

const QLatin1String TrueWord("True");
const QLatin1String FalseWord("False");

// PrefsPath(), its folder made when missing.
QString prefsPath()
{
    const QString path = SupPrefs::PrefsPath();
    if (!path.isEmpty())
        AppPaths::MakePrivateFolder(QFileInfo(path).path());
    return path;
}

struct Entry
{
    QString name;
    QString value;
};

// Splits one line at "=": the key is before the first "=", the value runs to
// the second "=" or the end. A line without "=" has no entry.
std::optional<Entry> splitLine(const QString &line)
{
    const QStringList parts = line.split(QLatin1Char('='));
    if (parts.size() < 2)
        return std::nullopt;
    return Entry{parts.at(0), parts.at(1)};
}

// Whether anything at all is at the path, a dangling symbolic link included.
bool somethingAt(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// Reads every line of the file; accepts LF, CR or CRLF line ends. Anything
// but a regular file of at most MaxFileSize has no lines to read.
std::optional<QStringList> readLines(const QString &path)
{
    const std::optional<QByteArray> bytes = RegularFile::Read(path, MaxFileSize);
    if (!bytes)
        return std::nullopt;
    QString text = QString::fromUtf8(*bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast(); // the final line end does not start another line
    return lines;
}

} // namespace

namespace SupPrefs {

QString PrefsPath()
{
    const QString folder = AppPaths::PrefsFolder();
    if (folder.isEmpty())
        return {};
    QString name = AppPaths::ExecutableName();
    name.remove(QLatin1String(".EXE"));
    name.remove(QLatin1String(".exe"));
    name.remove(QLatin1String(".Debug"));
    return QDir(folder).filePath(name + QLatin1String(".prefs"));
}

QString PrefFileName()
{
    const QString path = prefsPath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    return QFileInfo(path).absoluteFilePath();
}

QString GetPref(const QString &key)
{
    const QString path = prefsPath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    const std::optional<QStringList> lines = readLines(path);
    if (!lines)
        return {};
    for (const QString &line : *lines) {
        const std::optional<Entry> entry = splitLine(line);
        if (!entry) {
            // A line without "=" that is the key itself ends the read as a
            // failure: empty result. Any other such line (an empty one
            // included) names another key and is passed over.
            if (line.compare(key, Qt::CaseInsensitive) == 0)
                return {};
            continue;
        }
        if (entry->name.compare(key, Qt::CaseInsensitive) == 0)
            return entry->value;
    }
    return {};
}

void PutPref(const QString &key, const QString &value)
{
    const QString path = prefsPath();
    if (path.isEmpty())
        return;

    QList<Entry> entries;
    const bool exists = somethingAt(path);
    if (exists) {
        const std::optional<QStringList> lines = readLines(path);
        if (!lines)
            return;
        for (const QString &line : *lines) {
            const std::optional<Entry> entry = splitLine(line);
            if (!entry)
                return; // a malformed file is left exactly as it is
            entries.append(*entry);
        }
    }

    bool found = false;
    for (Entry &entry : entries) {
        if (entry.name.compare(key, Qt::CaseInsensitive) == 0) {
            entry.value = value;
            found = true;
            break;
        }
    }
    if (!found)
        entries.append(Entry{key, value});

    QByteArray contents;
    for (const Entry &entry : std::as_const(entries))
        contents += entry.name.toUtf8() + '=' + entry.value.toUtf8() + '\n';

    // Write a new file beside the old one and rename it over, so a crash or a
    // full disk never leaves a torn preferences file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // A new file is the user's alone; an existing one keeps its mode.
    if (!exists)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(contents) != contents.size()) {
        file.cancelWriting();
        return;
    }
    file.commit();
}

QString BoolText(bool value)
{
    return value ? QString(TrueWord) : QString(FalseWord);
}

bool IsTrueText(const QString &text)
{
    return text.compare(TrueWord, Qt::CaseInsensitive) == 0;
}

bool GetBoolPref(const QString &key)
{
    return IsTrueText(GetPref(key));
}

void PutBoolPref(const QString &key, bool value)
{
    PutPref(key, BoolText(value));
}

int GetIntPref(const QString &key)
{
    return SupMisc::LeadingInt(GetPref(key));
}

void PutIntPref(const QString &key, int value)
{
    PutPref(key, QString::number(value));
}

QString GetPref(IntPref pref)
{
    return GetPref(PrefKeys::Key(pref));
}

int GetIntPref(IntPref pref)
{
    return GetIntPref(PrefKeys::Key(pref));
}

void PutIntPref(IntPref pref, int value)
{
    PutIntPref(PrefKeys::Key(pref), value);
}

bool GetBoolPref(BoolPref pref)
{
    return GetBoolPref(PrefKeys::Key(pref));
}

void PutBoolPref(BoolPref pref, bool value)
{
    PutBoolPref(PrefKeys::Key(pref), value);
}

void PutFirstRunDefaults()
{
    for (const PrefKeys::Entry &entry : PrefKeys::Table) {
        if (!entry.writtenAtFirstRun)
            continue;
        const QString key = QString::fromLatin1(entry.key);
        if (entry.type == PrefKeys::Type::Bool)
            PutBoolPref(key, entry.firstRunDefault != 0);
        else
            PutIntPref(key, entry.firstRunDefault);
    }
}

} // namespace SupPrefs
