#include "AppPaths.h"

#include "BuildInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace {

QString &resourcesOverride()
{
    static QString folder;
    return folder;
}

// A home or base folder that is the root folder would put folders such as
// /.config at the top of the file system (as root with HOME unset).
bool isUsableBase(const QString &path)
{
    return QDir::isAbsolutePath(path) && !QDir(path).isRoot();
}

QString passwordDatabaseHome()
{
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? size_t(suggested) : size_t(1024));
    for (;;) {
        passwd entry = {};
        passwd *found = nullptr;
        const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE && buffer.size() < size_t(1) << 20) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || !found || !found->pw_dir)
            return {};
        return QFile::decodeName(found->pw_dir);
    }
}

QString homeFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    if (isUsableBase(home))
        return QDir::cleanPath(home);
    const QString fromAccount = passwordDatabaseHome();
    return isUsableBase(fromAccount) ? QDir::cleanPath(fromAccount) : QString();
}

// $variable when it holds an absolute path, else <home>/defaultInHome. The
// XDG base directory rules say a relative value is to be ignored: taken as
// it is, it would follow the current folder.
QString baseFolder(const char *variable, const char *defaultInHome)
{
    const QString value = qEnvironmentVariable(variable);
    if (isUsableBase(value))
        return QDir::cleanPath(value);
    const QString home = homeFolder();
    if (home.isEmpty())
        return {};
    return QDir(home).filePath(QString::fromLatin1(defaultInHome));
}

QString quorvaneSubFolder(const char *variable, const char *defaultInHome)
{
    const QString base = baseFolder(variable, defaultInHome);
    if (base.isEmpty())
        return {};
    return QDir(base).filePath(QStringLiteral("Quorvane"));
}

} // namespace

namespace AppPaths {

QString PrefsFolder()
{
    return quorvaneSubFolder("XDG_CONFIG_HOME", ".config");
}

QString DataFolder()
{
    return quorvaneSubFolder("XDG_DATA_HOME", ".local/share");
}

QString CacheFolder()
{
    return quorvaneSubFolder("XDG_CACHE_HOME", ".cache");
}

QString ResourcesFolder()
{
    if (!resourcesOverride().isEmpty())
        return resourcesOverride();
    const QString binFolder = QCoreApplication::applicationDirPath();
    if (binFolder.isEmpty())
        return {};
    return QDir::cleanPath(
        QDir(binFolder).filePath(QString::fromLatin1(BuildInfo::ResourcesRelativeToBin)));
}

bool MakePrivateFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    const QString parent = info.absolutePath();
    if (!QDir().mkpath(parent))
        return false;
    // The decisions and preferences are personal: made with the owner-only
    // mode at once, so there is no moment in which others may enter.
    QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QFileInfo(folder).isDir();
}

void SetResourcesFolderOverride(const QString &folder)
{
    resourcesOverride() = folder;
}

QString ExecutableName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

} // namespace AppPaths
