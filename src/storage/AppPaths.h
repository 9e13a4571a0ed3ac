#pragma once

#include <QString>

// Where the application's files live. Every lookup of the resources folder,
// the preferences folder and the data folder goes through here.
namespace AppPaths {

// The per-user folders follow the XDG base directory rules: a variable that
// is not an absolute path is ignored, and the home folder is $HOME, or the
// account's home in the password database when HOME is unset or not an
// absolute path. A home at the root folder counts as none.

// The "Quorvane" sub-folder of the per-user configuration folder:
// $XDG_CONFIG_HOME/Quorvane, ~/.config/Quorvane by default. Empty when there
// is no home folder to put it in.
QString PrefsFolder();

// The "Quorvane" sub-folder of the per-user data folder: $XDG_DATA_HOME/Quorvane,
// ~/.local/share/Quorvane by default. Empty when there is no home folder.
QString DataFolder();

// The "Quorvane" sub-folder of the per-user cache folder: $XDG_CACHE_HOME/Quorvane,
// ~/.cache/Quorvane by default. Empty when there is no home folder.
QString CacheFolder();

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
