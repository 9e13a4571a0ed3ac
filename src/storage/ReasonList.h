#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

// A side's reasons are kept as two parallel list texts (reasons and ratings),
// each the entries joined by a line feed, with no separator before the first
// entry or after the last.
namespace ReasonList {

inline constexpr char16_t Separator = u'\n';

// 0 for the empty text, otherwise the number of separators plus one.
int ReasonEntryCount(const QString &listText);

// Entry n, counted from 1; empty when n is outside 1…count.
QString ReasonEntryAt(const QString &listText, int n);

// listText + separator + entry, or the entry alone when listText is empty.
QString AppendReasonEntry(const QString &listText, const QString &entry);

struct Reason
{
    QString text;
    QString rating; // as stored; empty when the ratings list is shorter
};

// One side, both columns of it.
struct Side
{
    QString reasons;
    QString ratings;
};

// Where one entry lies in a side's two texts. A reason whose ratings list
// is shorter has an empty rating (length 0).
struct EntryPlace
{
    qsizetype reasonAt = 0;
    qsizetype reasonLength = 0;
    qsizetype ratingAt = 0;
    qsizetype ratingLength = 0;
};

// The entries ReadSide gives, as places in the side's texts: nothing is
// copied, so a side of any length costs one small record per entry.
std::vector<EntryPlace> Places(const Side &side);

// A side's number of reasons and the sum of their ratings' values (as the
// verdict reads them), straight from its texts: nothing is split or copied.
struct Tally
{
    int count = 0;
    qint64 total = 0;
};
Tally TallyOf(const Side &side);

// Pairs in stored order. The reasons column alone decides how many there are.
QList<Reason> ReadSide(const Side &side);

// Builds a side entry by entry, in time linear in the entries. Entry n of
// the ratings list is always the rating of reason n, empty ratings included:
// unlike joining with AppendReasonEntry, an empty first rating keeps its place.
class SideWriter
{
public:
    // Room for entries whose texts and ratings come to these many
    // characters: a long side is then built without being moved as it grows.
    void Reserve(qsizetype entries, qsizetype textLength, qsizetype ratingLength);
    void Add(QStringView text, QStringView rating);
    Side Take() { return std::move(mSide); }

private:
    Side mSide;
    qsizetype mCount = 0;
};

// A new reason always goes last, paired with its rating whatever the
// lengths of the stored lists.
Side Append(const Side &side, const QString &text, const QString &rating);

// Drops every entry equal to the old one (text ignoring case, rating exactly)
// and appends the edited reason at the end.
Side Replace(const Side &side, const QString &oldText, const QString &oldRating,
             const QString &newText, const QString &newRating);

// Both lists rebuilt from the given reasons, in the given order.
Side Rewrite(const QList<Reason> &reasons);

} // namespace ReasonList
