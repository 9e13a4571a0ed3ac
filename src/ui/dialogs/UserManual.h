#pragma once

#include <QString>

class PreviewLauncher;
class UrlOpener;

// The user manual "help.pdf" in the resources folder, and the way it is opened.
namespace UserManual {

// Opens the manual, or tells the user with an error notice why it cannot:
// "User manual was not found, it is missing." when the file is not there,
// "Unable to open the user manual." when the resources folder cannot be had or
// the document could not be handed to any viewer. Looks the file up afresh
// on every call.
void DoHelp(UrlOpener &urls);
void DoHelp(UrlOpener &urls, PreviewLauncher &preview);

// Opens file in the preferred viewer when the system has one (whatever that
// viewer then does), else with the desktop's default application for it.
// False only when the default application could not be started.
bool OpenWithPreview(const QString &file, PreviewLauncher &preview, UrlOpener &urls);

} // namespace UserManual
