#include "AppPaths.h"

#include "BuildInfo.h"

#include <QCoreApplication>
#include <QDir>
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

void SetResourcesFolderOverride(const QString &folder)
{
    resourcesOverride() = folder;
}

QString ExecutableName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

} // namespace AppPaths
