#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

// The verdict line's arithmetic, kept apart from any window so that the main
// window, the exports and the printout all say exactly the same thing.
namespace Verdict {

// One reason as a list shows it: its text and its rating text as stored.
struct Entry
{
    QString reason;
    QString rating;
};

enum class Leaning
{
    None, // no reasons at all: no verdict line
    InFavour,
    Against,
    Undecided
};

struct Summary
{
    Leaning leaning = Leaning::None;
    qint64 pros = 0;
    qint64 cons = 0;
    int margin = 0; // meaningful only when the totals differ
    QString text;   // empty for Leaning::None
};

// A rating text's value: its leading whole number, 0 when it has none.
qint64 Value(QStringView rating);

// a as a percentage of b, rounded half away from zero, limited to 0…100.
int ToPer(qint64 a, qint64 b);

// One side's rating values in the order shown. The verdict needs nothing
// else of a long list, so a window can hand these over without copying any
// text.
using Values = QList<qint64>;
Values ValuesOf(const QList<Entry> &entries);

// Where each of a side's rows goes when shown: highest value first, equal
// values in stored order. Linear in the rows for the ratings the editors
// write (a counting sort); a comparison sort for anything wider.
std::vector<int> ShownPlaces(const Values &values);

// The verdict for a decision named name with these reasons.
Summary Summarise(const QString &name, const QList<Entry> &pros, const QList<Entry> &cons);
Summary Summarise(const QString &name, const Values &pros, const Values &cons);

// The verdict from the two totals alone, without its text: any says whether
// there is a reason at all (without one there is no verdict).
Summary Weigh(qint64 pros, qint64 cons, bool any);

// The verdict in one word ("In favour", "Against", "Undecided"); empty for
// Leaning::None.
QString Word(Leaning leaning);

// The verdict line of a summary, naming the decision as given: the window
// may have to show a shortened name. Empty for Leaning::None.
QString Line(const Summary &summary, const QString &name);

// One rating change: the reason at index of one side would be rated newRating.
struct Change
{
    bool pro = true;
    int index = 0;
    QString reason;
    QString oldRating;
    int newRating = 0;
};

// The smallest change of one rating (to a whole number from 1 to 10) that
// makes a decided verdict undecided. On a tie the reason with the higher
// rating wins, then the one shown first (pros before cons). None when the
// totals are equal or no single change reaches them.
std::optional<Change> TippingPoint(const QList<Entry> &pros, const QList<Entry> &cons);

// The entry at index of one side; asked only for the reason a change names.
using EntryAt = std::function<Entry(bool pro, int index)>;
std::optional<Change> TippingPoint(const Values &pros, const Values &cons, const EntryAt &entryAt);

// The verdict line's tooltip: the tipping point in words, quoting a long reason
// by its start (SupMisc::Excerpt); empty without reasons.
QString TippingText(const QList<Entry> &pros, const QList<Entry> &cons);
QString TippingText(const Values &pros, const Values &cons, const EntryAt &entryAt);

} // namespace Verdict
