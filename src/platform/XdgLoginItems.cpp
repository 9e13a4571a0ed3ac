#include "XdgLoginItems.h"

#include "BuildInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <optional>

namespace {

constexpr QLatin1String entryGroup("[Desktop Entry]");

// Escapes a value of type string or localestring. Desktop entries cannot
// carry control characters other than the escaped tab, line feed and
// carriage return, so such a value has no valid form.
std::optional<QString> escapeStringValue(const QString &value)
{
    QString escaped;
    escaped.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        switch (c.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        case ' ':
            // A leading space would be taken for the space around "=".
            escaped += i == 0 ? QStringLiteral("\\s") : QStringLiteral(" ");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                return std::nullopt;
            escaped += c;
        }
    }
    return escaped;
}

QString unescapeStringValue(const QString &value)
{
    QString plain;
    plain.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            plain += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's':
            plain += QLatin1Char(' ');
            break;
        case 'n':
            plain += QLatin1Char('\n');
            break;
        case 't':
            plain += QLatin1Char('\t');
            break;
        case 'r':
            plain += QLatin1Char('\r');
            break;
        default:
            plain += next;
        }
    }
    return plain;
}

// One argument of an Exec line, always in double quotes: inside them the
// characters ", `, $ and \ take a backslash, and % is doubled so that it is
// never read as a field code.
QString quotedExecArgument(const QString &argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        switch (c.unicode()) {
        case '"':
        case '`':
        case '$':
        case '\\':
            quoted += QLatin1Char('\\');
            quoted += c;
            break;
        case '%':
            quoted += QStringLiteral("%%");
            break;
        default:
            quoted += c;
        }
    }
    quoted += QLatin1Char('"');
    return quoted;
}

// The keys of the main group, values still escaped.
QHash<QString, QString> readEntryKeys(const QString &path)
{
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    bool inEntryGroup = false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inEntryGroup = line == entryGroup;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inEntryGroup || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (!keys.contains(key))
            keys.insert(key, line.mid(equals + 1).trimmed());
    }
    return keys;
}

QString userAutostartFolder()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        return {};
    return QDir(config).filePath(QStringLiteral("autostart"));
}

} // namespace

XdgLoginItems::XdgLoginItems() = default;

XdgLoginItems::XdgLoginItems(const QString &programPath, const QString &autostartFolder)
    : mProgramPath(QFileInfo(programPath).absoluteFilePath())
    , mAutostartFolder(autostartFolder)
{}

QString XdgLoginItems::ProgramPath() const
{
    if (!mProgramPath.isEmpty())
        return mProgramPath;
    // Looked up on use, since the application object may not exist yet when
    // this object is made.
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QString::fromLatin1(BuildInfo::ExecutableName));
}

QString XdgLoginItems::EntryPath() const
{
    const QString folder = mAutostartFolder.isEmpty() ? userAutostartFolder() : mAutostartFolder;
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QString::fromLatin1(BuildInfo::AppId) +
                                 QStringLiteral(".desktop"));
}

QString XdgLoginItems::ExecValue(const QString &program)
{
    return escapeStringValue(quotedExecArgument(program)).value_or(QString());
}

bool XdgLoginItems::ProgramExists() const
{
    const QString program = ProgramPath();
    return QFileInfo(program).isAbsolute() && QFileInfo(program).isFile();
}

bool XdgLoginItems::Contains(const QString &name) const
{
    const QString entry = EntryPath();
    if (entry.isEmpty())
        return false;
    const QHash<QString, QString> keys = readEntryKeys(entry);
    if (keys.isEmpty())
        return false;
    // Desktops switch an autostart entry off with one of these two keys
    // rather than deleting it.
    if (keys.value(QStringLiteral("Hidden")) == QLatin1String("true") ||
        keys.value(QStringLiteral("X-GNOME-Autostart-enabled")) == QLatin1String("false"))
        return false;
    const QString exec = ExecValue(ProgramPath());
    return !exec.isEmpty() && keys.value(QStringLiteral("Exec")) == exec &&
           unescapeStringValue(keys.value(QStringLiteral("Name"))) == name;
}

bool XdgLoginItems::Add(const QString &name)
{
    if (!ProgramExists())
        return false;
    const QString entry = EntryPath();
    const QString exec = ExecValue(ProgramPath());
    const std::optional<QString> nameValue = escapeStringValue(name);
    if (entry.isEmpty() || exec.isEmpty() || !nameValue || nameValue->isEmpty())
        return false;
    if (!QDir().mkpath(QFileInfo(entry).absolutePath()))
        return false;

    // Never Hidden=true: in an autostart entry it means "deleted".
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=%1\n"
                                        "Exec=%2\n"
                                        "Icon=%3\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(*nameValue, exec, QString::fromLatin1(BuildInfo::AppId));

    // Written beside the entry and renamed over it, so a crash leaves the old
    // entry or the new one, never half a file that the session would skip.
    QSaveFile file(entry);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool XdgLoginItems::Remove(const QString &name)
{
    Q_UNUSED(name) // there is one entry for the application, whatever its name
    if (!ProgramExists())
        return false;
    const QString entry = EntryPath();
    if (entry.isEmpty())
        return false;
    const QFileInfo info(entry);
    if (!info.exists() && !info.isSymLink())
        return true;
    return QFile::remove(entry);
}
