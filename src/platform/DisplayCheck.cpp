#include "DisplayCheck.h"

#include "BuildInfo.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QRecursiveMutex>

#include <cstdio>

#include <unistd.h>

namespace {

// What Qt's platform plugins declare as their interface.
const QLatin1String platformInterface("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface");

// Qt's own options that take a value, read as Qt reads them when it picks
// its platform: one after the other, with one or two dashes.
constexpr const char *valueOptions[] = {
    "-platform",     "-platformpluginpath", "-platformtheme", "-qwindowgeometry",
    "-qwindowtitle", "-qwindowicon",        "-plugin",        "-display"};

// The value of the last `option` in arguments; nothing when it is absent.
std::optional<QString> optionValue(const QStringList &arguments, const char *option)
{
    std::optional<QString> value;
    for (int i = 0; i < arguments.size(); ++i) {
        QString argument = arguments.at(i);
        if (argument.startsWith(QLatin1String("--")))
            argument.remove(0, 1);
        for (const char *name : valueOptions) {
            if (argument != QLatin1String(name) || i + 1 >= arguments.size())
                continue;
            ++i;
            if (argument == QLatin1String(option))
                value = arguments.at(i);
            break;
        }
    }
    return value;
}

// The platform names in a request such as "wayland;xcb:option=1".
QStringList platformNames(const QString &request)
{
    QStringList names;
    for (const QString &entry : request.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0).toLower();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

// The folders Qt looks for platform plugins in.
QStringList pluginFolders(const QStringList &arguments)
{
    QStringList folders;
    if (const std::optional<QString> path = optionValue(arguments, "-platformpluginpath"))
        folders.append(*path);
    folders.append(qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"));
    QStringList bases = qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'));
    bases.append(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    for (const QString &base : std::as_const(bases)) {
        if (!base.isEmpty())
            folders.append(QDir(base).filePath(QStringLiteral("platforms")));
    }
    folders.removeAll(QString());
    return folders;
}

// The arguments after the program name.
QStringList argumentList(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void writeLine(const QString &line)
{
    const QByteArray text =
        QByteArray(BuildInfo::ExecutableName) + ": " + line.toLocal8Bit() + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
}

DisplayCheck::StartGuard *activeGuard = nullptr;
// Qt may log from threads of its own (D-Bus) while the object is made; the
// fatal path logs again on its own thread while it looks for the plugins.
// Made on first use, so nothing runs before main.
QRecursiveMutex &guardMutex()
{
    static QRecursiveMutex mutex;
    return mutex;
}

} // namespace

namespace DisplayCheck {

QString RequestedPlatform(const QStringList &arguments)
{
    if (const std::optional<QString> platform = optionValue(arguments, "-platform"))
        return *platform;
    return qEnvironmentVariable("QT_QPA_PLATFORM");
}

QString Problem(const QStringList &arguments)
{
    if (!RequestedPlatform(arguments).isEmpty())
        return {};
    // Qt's own pick is X11, or Wayland first in a Wayland session; either
    // needs a display named in the environment (Wayland may also use its
    // default socket, so a Wayland session is left to Qt).
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || optionValue(arguments, "-display") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET") ||
        qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"))
        return {};
    return QStringLiteral("cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not "
                          "set)");
}

QStringList AvailablePlatforms(const QStringList &arguments)
{
    QStringList names;
    for (const QString &folder : pluginFolders(arguments)) {
        const QDir dir(folder);
        for (const QString &file : dir.entryList(QDir::Files)) {
            // Reads the plugin's metadata from the file, without loading it.
            const QJsonObject metaData = QPluginLoader(dir.filePath(file)).metaData();
            if (!metaData.value(QLatin1String("IID")).toString().startsWith(platformInterface))
                continue;
            const QJsonArray keys = metaData.value(QLatin1String("MetaData"))
                                        .toObject()
                                        .value(QLatin1String("Keys"))
                                        .toArray();
            for (const QJsonValue &key : keys)
                names.append(key.toString().toLower());
        }
    }
    names.removeAll(QString());
    names.sort();
    names.removeDuplicates();
    return names;
}

QString FailureLine(const QStringList &arguments)
{
    const QString request = RequestedPlatform(arguments);
    if (request.isEmpty()) {
        const QString display = optionValue(arguments, "-display")
                                    .value_or(qEnvironmentVariableIsEmpty("DISPLAY")
                                                  ? qEnvironmentVariable("WAYLAND_DISPLAY")
                                                  : qEnvironmentVariable("DISPLAY"));
        return display.isEmpty()
                   ? QStringLiteral("cannot open a window: could not connect to the display")
                   : QStringLiteral("cannot open a window: could not connect to the display '%1'")
                         .arg(display);
    }
    const QStringList available = AvailablePlatforms(arguments);
    bool known = false;
    for (const QString &name : platformNames(request))
        known = known || available.contains(name);
    if (!known && !available.isEmpty())
        return QStringLiteral("cannot open a window: unknown platform '%1' (available: %2)")
            .arg(request, available.join(QLatin1String(", ")));
    return QStringLiteral("cannot open a window: the platform '%1' could not be started")
        .arg(request);
}

std::optional<int> HandleBeforeStart(int argc, const char *const *argv)
{
    const QString problem = Problem(argumentList(argc, argv));
    if (problem.isEmpty())
        return std::nullopt;
    writeLine(problem);
    return 1;
}

StartGuard::StartGuard(int argc, const char *const *argv)
    : mArguments(argumentList(argc, argv))
{
    activeGuard = this;
    mPrevious = qInstallMessageHandler(&StartGuard::Handle);
}

StartGuard::~StartGuard()
{
    qInstallMessageHandler(mPrevious);
    {
        const QMutexLocker locker(&guardMutex());
        activeGuard = nullptr;
    }
    for (const Message &message : std::as_const(mMessages)) {
        const QMessageLogger logger(nullptr, 0, nullptr, message.category.constData());
        switch (message.type) {
        case QtDebugMsg:
            logger.debug("%s", qUtf8Printable(message.text));
            break;
        case QtInfoMsg:
            logger.info("%s", qUtf8Printable(message.text));
            break;
        case QtWarningMsg:
            logger.warning("%s", qUtf8Printable(message.text));
            break;
        case QtCriticalMsg:
        case QtFatalMsg:
            logger.critical("%s", qUtf8Printable(message.text));
            break;
        }
    }
}

void StartGuard::Handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const QMutexLocker locker(&guardMutex());
    if (!activeGuard)
        return;
    if (type != QtFatalMsg) {
        activeGuard->mMessages.append(
            {type, QByteArray(context.category ? context.category : "default"), text});
        return;
    }
    // Qt would abort next; nothing has been written or started that needs
    // an orderly end.
    writeLine(FailureLine(activeGuard->mArguments));
    ::_exit(1);
}

} // namespace DisplayCheck
