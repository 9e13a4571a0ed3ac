#pragma once

#include <QLocale>
#include <QString>

class PreviewLauncher;
class UrlOpener;

// The user manual "help.pdf" in the resources folder, and the way it is opened.
// A translated manual "help.<language>.pdf" beside it is opened instead for a
// user of that language.
namespace UserManual {

// The manual for locale in folder: the first of the locale's languages that
// has its own manual there, else help.pdf (whether it exists or not).
QString ManualPath(const QString &folder, const QLocale &locale);

// Opens the manual, or tells the user with an error notice why it cannot:
// "User manual was not found, it is missing." when the file is not there,
// "Unable to open the user manual." when the resources folder cannot be had or
// the document could not be handed to any viewer. Looks the file up afresh
// on every call, for the current default locale.
void DoHelp(UrlOpener &urls, PreviewLauncher &preview);

// Opens file in the preferred viewer when the system has one (whatever that
// viewer then does), else with the desktop's default application for it.
// False only when the default application could not be started.
bool OpenWithPreview(const QString &file, PreviewLauncher &preview, UrlOpener &urls);

} // namespace UserManual
