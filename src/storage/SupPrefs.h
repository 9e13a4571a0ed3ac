#pragma once

#include "PrefKeys.h"

#include <QString>

// The preferences file: lines of key=value in
// <config>/Quorvane/<executable name>.prefs. Nothing is cached; every read
// opens the file and every write replaces it, so the file is the one store.
// None of these routines reports an error.
namespace SupPrefs {

// Where the preferences file is, whether or not it exists; empty when there is
// no folder for it. Makes nothing.
QString PrefsPath();

// Absolute path of the preferences file when it exists, else the empty text.
// Creates the folder when it is missing.
QString PrefFileName();

// Value of the first line whose key matches (letter case ignored); empty when
// the file or the key is missing or the file cannot be read.
QString GetPref(const QString &key);

// Sets key to value, keeping every other line; creates the file when needed.
// The file is replaced atomically, so a crash leaves the old or the new file.
void PutPref(const QString &key, const QString &value);

// The one conversion between Booleans and their stored words.
QString BoolText(bool value);
bool IsTrueText(const QString &text);

// Convenience readers and writers built on the conversions above.
bool GetBoolPref(const QString &key);
void PutBoolPref(const QString &key, bool value);
int GetIntPref(const QString &key);
void PutIntPref(const QString &key, int value);

// The same for the program's own preferences (see PrefKeys); GetPref gives
// the stored text as is, empty when it is missing.
QString GetPref(IntPref pref);
int GetIntPref(IntPref pref);
void PutIntPref(IntPref pref, int value);
bool GetBoolPref(BoolPref pref);
void PutBoolPref(BoolPref pref, bool value);

// Writes every preference's first-run value, one key at a time in the order
// of PrefKeys::Table, leaving out the keys written only on change.
void PutFirstRunDefaults();

} // namespace SupPrefs
