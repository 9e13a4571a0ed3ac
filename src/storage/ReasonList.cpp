#include "ReasonList.h"

#include "SupMisc.h"

#include <cstring>

namespace {

// One line of a list text from position at: its length up to the next
// separator or the end. Lines are short and there may be a great many, so
// the search is memchr over the text's bytes (the fastest search the C
// library has) for the separator's low byte; a hit inside another
// character, whichever byte order, is passed over.
qsizetype lineLength(const QString &text, qsizetype at)
{
    static_assert(ReasonList::Separator < 0x100);
    const auto *bytes = reinterpret_cast<const char *>(text.constData());
    const size_t total = size_t(text.size()) * sizeof(QChar);
    size_t from = size_t(at) * sizeof(QChar);
    while (from < total) {
        const void *hit = std::memchr(bytes + from, ReasonList::Separator, total - from);
        if (!hit)
            break;
        const auto offset = size_t(static_cast<const char *>(hit) - bytes);
        const auto character = qsizetype(offset / sizeof(QChar));
        if (text.at(character) == QChar(ReasonList::Separator))
            return character - at;
        from = offset + 1;
    }
    return text.size() - at;
}

// Adds entry n (counted from 0) to a list text. Every entry after the first
// gets its separator, even after empty ones: a ratings list that starts with
// an unrated reason keeps it in its place, where joining with
// AppendReasonEntry would let the empty entry vanish and pair every later
// rating with the reason before its own. Appending in place grows the text
// geometrically, where building a new text each time would copy it over and
// over.
void appendEntry(QString &listText, qsizetype n, QStringView entry)
{
    if (n > 0)
        listText += QChar(ReasonList::Separator);
    listText += entry;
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

std::vector<EntryPlace> Places(const Side &side)
{
    std::vector<EntryPlace> places;
    if (side.reasons.isEmpty())
        return places;
    // The ratings list, far shorter than the reasons, usually has as many
    // entries: counting them is a cheap guess of the size. The reasons text
    // bounds it, whatever a stored ratings text holds.
    const qsizetype guess = qMin(side.ratings.count(QChar(Separator)), side.reasons.size()) + 1;
    places.reserve(static_cast<size_t>(guess));
    // A cursor past the end of the ratings text means the ratings list has
    // run out; the empty ratings text has no entries at all.
    qsizetype ratingAt = side.ratings.isEmpty() ? side.ratings.size() + 1 : 0;
    qsizetype reasonAt = 0;
    for (;;) {
        EntryPlace place;
        place.reasonAt = reasonAt;
        place.reasonLength = lineLength(side.reasons, reasonAt);
        if (ratingAt <= side.ratings.size()) {
            place.ratingAt = ratingAt;
            place.ratingLength = lineLength(side.ratings, ratingAt);
            ratingAt += place.ratingLength + 1;
        }
        places.push_back(place);
        reasonAt += place.reasonLength + 1;
        if (reasonAt > side.reasons.size())
            return places;
    }
}

Tally TallyOf(const Side &side)
{
    // Paired as Places pairs them: the reasons decide how many there are, a
    // reason past the end of the ratings counts 0, surplus ratings nothing.
    Tally tally;
    tally.count = ReasonEntryCount(side.reasons);
    qsizetype ratingAt = 0;
    for (int n = 0; n < tally.count && !side.ratings.isEmpty() && ratingAt <= side.ratings.size();
         ++n) {
        const qsizetype length = lineLength(side.ratings, ratingAt);
        tally.total += SupMisc::LeadingInt(QStringView(side.ratings).mid(ratingAt, length));
        ratingAt += length + 1;
    }
    return tally;
}

QList<Reason> ReadSide(const Side &side)
{
    QList<Reason> result;
    const std::vector<EntryPlace> places = Places(side);
    result.reserve(static_cast<qsizetype>(places.size()));
    for (const EntryPlace &place : places)
        result.append(Reason{side.reasons.mid(place.reasonAt, place.reasonLength),
                             side.ratings.mid(place.ratingAt, place.ratingLength)});
    return result;
}

Side Append(const Side &side, const QString &text, const QString &rating)
{
    // Rebuilt pair by pair: appended to a ratings list shorter or longer than
    // the reasons (unrated reasons, another program's lists), the rating
    // would belong to some other reason.
    QList<Reason> reasons = ReadSide(side);
    reasons.append(Reason{text, rating});
    return Rewrite(reasons);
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
    SideWriter writer;
    for (const Reason &reason : reasons)
        writer.Add(reason.text, reason.rating);
    return writer.Take();
}

void SideWriter::Reserve(qsizetype entries, qsizetype textLength, qsizetype ratingLength)
{
    // One separator between each two entries.
    mSide.reasons.reserve(mSide.reasons.size() + textLength + entries);
    mSide.ratings.reserve(mSide.ratings.size() + ratingLength + entries);
}

void SideWriter::Add(QStringView text, QStringView rating)
{
    appendEntry(mSide.reasons, mCount, text);
    appendEntry(mSide.ratings, mCount, rating);
    ++mCount;
}

} // namespace ReasonList
