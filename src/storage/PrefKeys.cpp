#include "PrefKeys.h"

namespace PrefKeys {

namespace {

// Counted up to the last enumerator of each type; a new last one must be
// named here, or the row count no longer matches and the check below fails.
constexpr int IntPrefCount = int(IntPref::Decision) + 1;
constexpr int BoolPrefCount = int(BoolPref::ShowDetails) + 1;

// The row of an enumerator; Table.size() when it has none.
constexpr std::size_t rowOf(Type type, int pref)
{
    for (std::size_t row = 0; row < Table.size(); ++row) {
        if (Table[row].type == type && Table[row].pref == pref)
            return row;
    }
    return Table.size();
}

constexpr bool everyPrefHasOneRow()
{
    if (Table.size() != std::size_t(IntPrefCount + BoolPrefCount))
        return false;
    for (int pref = 0; pref < IntPrefCount; ++pref) {
        if (rowOf(Type::Int, pref) == Table.size())
            return false;
    }
    for (int pref = 0; pref < BoolPrefCount; ++pref) {
        if (rowOf(Type::Bool, pref) == Table.size())
            return false;
    }
    return true;
}

constexpr char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

constexpr bool sameKey(const char *a, const char *b)
{
    for (; *a && *b; ++a, ++b) {
        if (lower(*a) != lower(*b))
            return false;
    }
    return *a == *b;
}

constexpr bool keysDistinct()
{
    for (std::size_t a = 0; a < Table.size(); ++a) {
        for (std::size_t b = a + 1; b < Table.size(); ++b) {
            if (sameKey(Table[a].key, Table[b].key))
                return false;
        }
    }
    return true;
}

static_assert(everyPrefHasOneRow(), "every IntPref and BoolPref needs exactly one row");
static_assert(keysDistinct(), "two preferences would share a key in the file");

} // namespace

QString Key(IntPref pref)
{
    return QString::fromLatin1(Table[rowOf(Type::Int, int(pref))].key);
}

QString Key(BoolPref pref)
{
    return QString::fromLatin1(Table[rowOf(Type::Bool, int(pref))].key);
}

} // namespace PrefKeys
