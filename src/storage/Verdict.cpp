#include "Verdict.h"

#include "SupMisc.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Verdict {

namespace {

constexpr int LowestRating = 1;
constexpr int HighestRating = 10;
// Ratings the editors write lie in 1…10; a counting sort over a span of
// values this small is linear in the rows. Wider spans (only stored text no
// editor writes) fall back to a comparison sort.
constexpr qint64 CountingSortSpan = 4096;

qint64 total(const Values &values)
{
    // 64-bit: stored ratings are not limited, and a sum must not wrap.
    qint64 sum = 0;
    for (qint64 value : values)
        sum += value;
    return sum;
}

EntryAt entryIn(const QList<Entry> &pros, const QList<Entry> &cons)
{
    return [&pros, &cons](bool pro, int index) { return (pro ? pros : cons).at(index); };
}

} // namespace

qint64 Value(QStringView rating)
{
    return SupMisc::LeadingInt(rating);
}

int ToPer(qint64 a, qint64 b)
{
    // Multiplying first keeps an exact half exact: 23 / 40 * 100 comes out
    // as 57.4999…, which would round down, while 2300 / 40 is 57.5.
    const double percent = static_cast<double>(a) * 100.0 / static_cast<double>(b);
    // 0/0 has no value and x/0 is infinite; both only arise from ratings no
    // editor writes, and end up at the nearest limit.
    if (std::isnan(percent) || percent <= 0.0)
        return 0;
    if (percent >= 100.0)
        return 100;
    // std::llround rounds halves away from zero: 37.5 becomes 38.
    return static_cast<int>(std::llround(percent));
}

Values ValuesOf(const QList<Entry> &entries)
{
    Values values;
    values.reserve(entries.size());
    for (const Entry &entry : entries)
        values.append(Value(entry.rating));
    return values;
}

std::vector<int> ShownPlaces(const Values &values)
{
    std::vector<int> newRowOf(static_cast<size_t>(values.size()));
    if (values.isEmpty())
        return newRowOf;
    const auto [lowest, highest] = std::minmax_element(values.cbegin(), values.cend());
    const qint64 top = *highest;
    const qint64 span = top - qint64(*lowest) + 1;
    if (span <= CountingSortSpan) {
        // Stable counting sort, highest value first: each row goes after the
        // rows of higher values and after the earlier rows of its own.
        std::vector<int> start(static_cast<size_t>(span) + 1, 0);
        const auto slot = [top](qint64 value) { return static_cast<size_t>(top - value); };
        for (qint64 value : values)
            ++start[slot(value) + 1];
        for (size_t i = 1; i < start.size(); ++i)
            start[i] += start[i - 1];
        for (qsizetype row = 0; row < values.size(); ++row)
            newRowOf[static_cast<size_t>(row)] = start[slot(values.at(row))]++;
        return newRowOf;
    }
    std::vector<int> order(newRowOf.size());
    for (size_t row = 0; row < order.size(); ++row)
        order[row] = static_cast<int>(row);
    std::stable_sort(order.begin(), order.end(),
                     [&values](int a, int b) { return values.at(a) > values.at(b); });
    for (size_t to = 0; to < order.size(); ++to)
        newRowOf[static_cast<size_t>(order[to])] = static_cast<int>(to);
    return newRowOf;
}

Summary Summarise(const QString &name, const QList<Entry> &pros, const QList<Entry> &cons)
{
    return Summarise(name, ValuesOf(pros), ValuesOf(cons));
}

Summary Summarise(const QString &name, const Values &pros, const Values &cons)
{
    Summary summary = Weigh(total(pros), total(cons), !pros.isEmpty() || !cons.isEmpty());
    summary.text = Line(summary, name);
    return summary;
}

Summary Weigh(qint64 pros, qint64 cons, bool any)
{
    Summary summary;
    if (!any)
        return summary;
    summary.pros = pros;
    summary.cons = cons;
    if (pros > cons) {
        summary.leaning = Leaning::InFavour;
        summary.margin = 100 - ToPer(cons, pros);
    } else if (pros < cons) {
        summary.leaning = Leaning::Against;
        summary.margin = 100 - ToPer(pros, cons);
    } else {
        summary.leaning = Leaning::Undecided;
    }
    return summary;
}

QString Word(Leaning leaning)
{
    switch (leaning) {
    case Leaning::None:
        break;
    case Leaning::InFavour:
        return QCoreApplication::translate("Verdict", "In favour");
    case Leaning::Against:
        return QCoreApplication::translate("Verdict", "Against");
    case Leaning::Undecided:
        return QCoreApplication::translate("Verdict", "Undecided");
    }
    return {};
}

QString Line(const Summary &summary, const QString &name)
{
    // One pass over the text: a name containing "%2" stays as typed.
    const QString margin = QString::number(summary.margin);
    switch (summary.leaning) {
    case Leaning::None:
        break;
    case Leaning::InFavour:
        return QCoreApplication::translate("Verdict", "In favour of \"%1\" by a margin of %2%")
            .arg(name, margin);
    case Leaning::Against:
        return QCoreApplication::translate("Verdict", "Currently against \"%1\" by a margin of %2%")
            .arg(name, margin);
    case Leaning::Undecided:
        return QCoreApplication::translate("Verdict", "Undecided about \"%1\"").arg(name);
    }
    return {};
}

std::optional<Change> TippingPoint(const QList<Entry> &pros, const QList<Entry> &cons)
{
    return TippingPoint(ValuesOf(pros), ValuesOf(cons), entryIn(pros, cons));
}

std::optional<Change> TippingPoint(const Values &pros, const Values &cons, const EntryAt &entryAt)
{
    const qint64 difference = total(pros) - total(cons);
    if (difference == 0)
        return std::nullopt;

    // One rating changed by d moves the difference by d (pro) or -d (con), so
    // every change that evens the totals has the same size, |difference|:
    // the candidates differ only in whether the new rating lies in 1…10.
    std::optional<Change> best;
    qint64 bestValue = 0;
    const auto consider = [&](const Values &values, bool pro) {
        for (int index = 0; index < values.size(); ++index) {
            const qint64 value = values.at(index);
            const qint64 target = pro ? value - difference : value + difference;
            if (target < LowestRating || target > HighestRating)
                continue;
            // Strictly higher only: an equal rating keeps the one shown first.
            if (best && value <= bestValue)
                continue;
            best = Change{pro, index, QString(), QString(), static_cast<int>(target)};
            bestValue = value;
        }
    };
    consider(pros, true);
    consider(cons, false);
    if (best) {
        const Entry entry = entryAt(best->pro, best->index);
        best->reason = entry.reason;
        best->oldRating = entry.rating;
    }
    return best;
}

QString TippingText(const QList<Entry> &pros, const QList<Entry> &cons)
{
    return TippingText(ValuesOf(pros), ValuesOf(cons), entryIn(pros, cons));
}

QString TippingText(const Values &pros, const Values &cons, const EntryAt &entryAt)
{
    if (pros.isEmpty() && cons.isEmpty())
        return {};
    if (total(pros) == total(cons))
        return QCoreApplication::translate("Verdict", "Any one rating changed would decide this.");
    const std::optional<Change> change = TippingPoint(pros, cons, entryAt);
    if (!change)
        return QCoreApplication::translate("Verdict",
                                           "No single rating change alters this verdict.");
    const QString was = change->oldRating.isEmpty()
                            ? QCoreApplication::translate("Verdict", "having no rating")
                            : QString::number(Value(change->oldRating));
    return QCoreApplication::translate("Verdict", "Undecided if \"%1\" were rated %2 instead of %3")
        .arg(SupMisc::Excerpt(change->reason), QString::number(change->newRating), was);
}

} // namespace Verdict
