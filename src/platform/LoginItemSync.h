#pragma once

#include "BuildInfo.h"

#include <QString>

class LoginItems;

// Keeps the user's login items in line with the start-at-login option.
namespace LoginItemSync {

// The application's file item: the executable named quorvane-tallyra in
// executableFolder, as an absolute path. Empty when no file of exactly that
// name is there, e.g. when the program was renamed or runs from elsewhere.
QString AppFileItem(const QString &executableFolder);

// The name under which the application appears in the login items.
inline constexpr const char *ItemName = BuildInfo::DisplayName;

// Removes the application from the login items, then adds it again when
// startAtLogin is set, so there is never more than one entry. An empty file
// item (the program is not in its expected place under its expected name)
// leaves the login items alone. Outcomes are not reported.
void Sync(LoginItems &loginItems, const QString &appFileItem, bool startAtLogin);

} // namespace LoginItemSync
