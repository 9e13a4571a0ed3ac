#pragma once

#include <QString>

// Where the application's files live. Every lookup of the resources folder,
// the preferences folder and the data folder goes through here.
namespace AppPaths {

// The "Quorvane" sub-folder of the per-user configuration folder
// (~/.config/Quorvane on Linux). Empty when the platform offers none.
QString PrefsFolder();

// The "Quorvane" sub-folder of the per-user data folder
// (~/.local/share/Quorvane on Linux). Empty when the platform offers none.
QString DataFolder();

// Makes the folder when it is missing, readable by this user alone (0700);
// its missing parents get the usual modes. An existing folder keeps its
// mode. False when there is no folder at that path afterwards.
bool MakePrivateFolder(const QString &folder);

// The application's resources folder: <folder of the executable>/../share/quorvane-tallyra,
// the same relative place in the build tree and in an installed prefix.
QString ResourcesFolder();

// Lets tests point the resources lookup somewhere else; an empty text restores
// the default.
void SetResourcesFolderOverride(const QString &folder);

// Name of the running executable without the folder.
QString ExecutableName();

} // namespace AppPaths
