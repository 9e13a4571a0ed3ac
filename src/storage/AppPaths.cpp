#include "AppPaths.h"

#include "BuildInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString &resourcesOverride()
{
    static QString folder;
    return folder;
}

QString quorvaneSubFolder(QStandardPaths::StandardLocation location)
{
    const QString base = QStandardPaths::writableLocation(location);
    if (base.isEmpty())
        return {};
    return QDir(base).filePath(QStringLiteral("Quorvane"));
}

} // namespace

namespace AppPaths {

QString PrefsFolder()
{
    return quorvaneSubFolder(QStandardPaths::GenericConfigLocation);
}

QString DataFolder()
{
    return quorvaneSubFolder(QStandardPaths::GenericDataLocation);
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
