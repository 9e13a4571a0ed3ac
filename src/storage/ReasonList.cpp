#include "ReasonList.h"

namespace {

// The text that appending the entries one by one with AppendReasonEntry would
// give (an entry added to the empty text stands alone, so leading empty
// entries vanish), joined once: appending one by one copies the growing text
// every time, quadratic in the length of the list.
QString joinAsAppended(QStringList entries)
{
    qsizetype first = 0;
    while (first < entries.size() && entries.at(first).isEmpty())
        ++first;
    entries.erase(entries.begin(), entries.begin() + first);
    return entries.join(QChar(ReasonList::Separator));
}

} // namespace

namespace ReasonList {

int ReasonEntryCount(const QString &listText)
{
    if (listText.isEmpty())
        return 0;
    return static_cast<int>(listText.count(QChar(Separator))) + 1;
}

QString ReasonEntryAt(const QString &listText, int n)
{
    if (n < 1 || n > ReasonEntryCount(listText))
        return {};
    return listText.section(QChar(Separator), n - 1, n - 1);
}

QString AppendReasonEntry(const QString &listText, const QString &entry)
{
    if (listText.isEmpty())
        return entry;
    return listText + QChar(Separator) + entry;
}

QList<Reason> ReadSide(const Side &side)
{
    const QStringList reasons =
        side.reasons.isEmpty() ? QStringList() : side.reasons.split(QChar(Separator));
    const QStringList ratings =
        side.ratings.isEmpty() ? QStringList() : side.ratings.split(QChar(Separator));
    QList<Reason> result;
    result.reserve(reasons.size());
    for (qsizetype i = 0; i < reasons.size(); ++i)
        result.append(Reason{reasons.at(i), ratings.value(i)});
    return result;
}

Side Append(const Side &side, const QString &text, const QString &rating)
{
    return Side{AppendReasonEntry(side.reasons, text), AppendReasonEntry(side.ratings, rating)};
}

Side Replace(const Side &side, const QString &oldText, const QString &oldRating,
             const QString &newText, const QString &newRating)
{
    QList<Reason> kept;
    for (const Reason &reason : ReadSide(side)) {
        const bool isOld =
            reason.text.compare(oldText, Qt::CaseInsensitive) == 0 && reason.rating == oldRating;
        if (!isOld)
            kept.append(reason);
    }
    kept.append(Reason{newText, newRating});
    return Rewrite(kept);
}

Side Rewrite(const QList<Reason> &reasons)
{
    QStringList texts;
    QStringList ratings;
    texts.reserve(reasons.size());
    ratings.reserve(reasons.size());
    for (const Reason &reason : reasons) {
        texts.append(reason.text);
        ratings.append(reason.rating);
    }
    return Side{joinAsAppended(texts), joinAsAppended(ratings)};
}

} // namespace ReasonList
