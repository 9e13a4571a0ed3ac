#pragma once

#include <QString>

#include <array>

// Every preference the program keeps, one enumeration per type. Keys are
// named only in PrefKeys::Table, so a misspelt key does not compile (instead
// of reading back empty) and a Boolean option cannot be read as a number.
enum class IntPref
{
    X,
    Y,
    W,
    H,
    ProIdx,
    ConIdx,
    Decision
};

enum class BoolPref
{
    ShowOnStart,
    AutoStart,
    ConfirmDeletes,
    RatingSound,
    FirstLaunch,
    ShowDetails
};

namespace PrefKeys {

// The main window's designed content size: the numbers its layout is drawn
// for, and the size the first run stores.
inline constexpr int LayoutWidth = 451;
inline constexpr int LayoutHeight = 484;

enum class Type
{
    Int,
    Bool
};

// One preference: its key in the file, its type, its enumerator (an IntPref
// or a BoolPref, by type) and the value the first run writes (for a Boolean:
// 0 or 1). A key the first run leaves out is written only once the user
// changes it; until then it reads as missing (false, 0).
struct Entry
{
    const char *key;
    Type type;
    int pref;
    int firstRunDefault;
    bool writtenAtFirstRun = true;
};

// All preferences, in the order the first run writes them. Every enumerator
// has exactly one row and no two keys differ only in letter case (the file's
// keys ignore it); PrefKeys.cpp checks both when it compiles.
inline constexpr std::array<Entry, 13> Table = {{
    {"X", Type::Int, int(IntPref::X), -1},
    {"Y", Type::Int, int(IntPref::Y), -1},
    {"W", Type::Int, int(IntPref::W), LayoutWidth},
    {"H", Type::Int, int(IntPref::H), LayoutHeight},
    {"ShowOnStart", Type::Bool, int(BoolPref::ShowOnStart), 1},
    {"AutoStart", Type::Bool, int(BoolPref::AutoStart), 1},
    {"ProIdx", Type::Int, int(IntPref::ProIdx), -1},
    {"ConIdx", Type::Int, int(IntPref::ConIdx), -1},
    {"Decision", Type::Int, int(IntPref::Decision), 0},
    {"ConfirmDeletes", Type::Bool, int(BoolPref::ConfirmDeletes), 1},
    {"RatingSound", Type::Bool, int(BoolPref::RatingSound), 1},
    {"FirstLaunch", Type::Bool, int(BoolPref::FirstLaunch), 1},
    // The main window's details pane: off unless the user turns it on, so a
    // first run still writes only the twelve keys above.
    {"ShowDetails", Type::Bool, int(BoolPref::ShowDetails), 0, false},
}};

// The key under which the preference is stored.
QString Key(IntPref pref);
QString Key(BoolPref pref);

} // namespace PrefKeys
