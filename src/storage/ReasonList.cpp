#include "ReasonList.h"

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
    Side kept;
    for (const Reason &reason : ReadSide(side)) {
        const bool isOld =
            reason.text.compare(oldText, Qt::CaseInsensitive) == 0 && reason.rating == oldRating;
        if (!isOld)
            kept = Append(kept, reason.text, reason.rating);
    }
    return Append(kept, newText, newRating);
}

Side Rewrite(const QList<Reason> &reasons)
{
    Side side;
    for (const Reason &reason : reasons)
        side = Append(side, reason.text, reason.rating);
    return side;
}

} // namespace ReasonList
