/*
 * Finds the manual for the current locale and opens it, reporting each failure with an error
 * notice. ManualPath walks the locale's UI languages and stops at the first English or empty one.
 * DoHelp checks in turn that the resources folder is known, that it exists and that the file is
 * there. It then hands the file to OpenWithPreview, which prefers the preview application over the
 * desktop default.
 */
#include "UserManual.h"

#include "Messages.h"
#include "platform/PreviewLauncher.h"
#include "platform/UrlOpener.h"
#include "storage/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace UserManual {

QString ManualPath(const QString &folder, const QLocale &locale)
{
    const QDir dir(folder);
    for (const QString &language : locale.uiLanguages()) {
        // "de-AT" and "de" both mean help.de.pdf; English is help.pdf itself.
        const QString code = language.section(QLatin1Char('-'), 0, 0).toLower();
        // A language list that starts with en-US and then de gives help.pdf even when help.de.pdf
        // exists, because English ranks first.
        if (code.isEmpty() || code == QLatin1String("en"))
            break;
        const QString translated = dir.filePath(QStringLiteral("help.%1.pdf").arg(code));
        if (QFileInfo(translated).isFile())
            return translated;
    }
    return dir.filePath(QStringLiteral("help.pdf"));
}

void DoHelp(UrlOpener &urls, PreviewLauncher &preview)
{
    // Where the manual is (or should be), so the user can open it by hand.
    const auto unable = [](const QString &path) {
        return QCoreApplication::translate(
                   "UserManual", "Unable to open the user manual.\nYou can open it yourself: %1")
            .arg(QDir::toNativeSeparators(path));
    };
    const QString folder = AppPaths::ResourcesFolder();
    // With no resources folder there is no path to point the user to, so the notice shows none.
    if (folder.isEmpty()) {
        Messages::ErrorMsg(
            QCoreApplication::translate("UserManual", "Unable to open the user manual."));
        return;
    }
    const QFileInfo manual(ManualPath(folder, QLocale()));
    // A missing folder still gets the path the manual would have, as built by ManualPath.
    if (!QFileInfo(folder).isDir()) {
        Messages::ErrorMsg(unable(manual.absoluteFilePath()));
        return;
    }
    if (!manual.isFile()) {
        Messages::ErrorMsg(
            QCoreApplication::translate("UserManual", "User manual was not found, it is missing."));
        return;
    }
    if (!OpenWithPreview(manual.absoluteFilePath(), preview, urls))
        Messages::ErrorMsg(unable(manual.absoluteFilePath()));
}

bool OpenWithPreview(const QString &file, PreviewLauncher &preview, UrlOpener &urls)
{
    const QString application = preview.FindPreview();
    if (!application.isEmpty()) {
        // Once the preferred viewer has it there is no second attempt.
        preview.OpenWith(application, file);
        return true;
    }
    return urls.OpenUrl(QUrl::fromLocalFile(file));
}

} // namespace UserManual
