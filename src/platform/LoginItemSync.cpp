#include "LoginItemSync.h"

#include "BuildInfo.h"
#include "LoginItems.h"

#include <QDir>
#include <QFileInfo>

namespace LoginItemSync {

QString AppFileItem(const QString &executableFolder)
{
    if (executableFolder.isEmpty())
        return {};
    const QFileInfo item(
        QDir(executableFolder).filePath(QString::fromLatin1(BuildInfo::ExecutableName)));
    // A folder of that name is no program to start at login.
    if (!item.isFile())
        return {};
    return item.absoluteFilePath();
}

void Sync(LoginItems &loginItems, const QString &appFileItem, bool startAtLogin)
{
    if (appFileItem.isEmpty())
        return;
    // The login items may refuse; the option is saved all the same and the
    // user is not told, so the results are deliberately dropped.
    const QString name = QString::fromLatin1(ItemName);
    loginItems.Remove(name);
    if (startAtLogin)
        loginItems.Add(name);
}

} // namespace LoginItemSync
