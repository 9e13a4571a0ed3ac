// The reason-list rules on arbitrary list texts and on arbitrary series of
// edits. Input: a reasons text and a ratings text (UTF-8, separated by a NUL
// byte), checked as stored lists; then, after a second NUL, bytes that drive
// Append, Replace and Rewrite on a well-formed side, checked after every edit
// against a plain list of pairs.

#include "FuzzCheck.h"

#include "storage/ReasonList.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <cstdint>

namespace ReasonList {
// Found by argument lookup from QList's comparison.
static bool operator==(const Reason &a, const Reason &b)
{
    return a.text == b.text && a.rating == b.rating;
}
} // namespace ReasonList

namespace {

using ReasonList::Reason;
using ReasonList::Side;

// Any stored text: entries counted, read and joined back exactly.
void checkStoredSide(const Side &side)
{
    const int count = ReasonList::ReasonEntryCount(side.reasons);
    const QList<Reason> read = ReasonList::ReadSide(side);
    FUZZ_CHECK(read.size() == count);
    QStringList entries;
    for (int n = 1; n <= count; ++n) {
        const QString entry = ReasonList::ReasonEntryAt(side.reasons, n);
        FUZZ_CHECK(!entry.contains(QChar(ReasonList::Separator)));
        FUZZ_CHECK(read.at(n - 1).text == entry);
        FUZZ_CHECK(read.at(n - 1).rating == ReasonList::ReasonEntryAt(side.ratings, n));
        entries << entry;
    }
    FUZZ_CHECK(entries.join(QChar(ReasonList::Separator)) == side.reasons);
    FUZZ_CHECK(ReasonList::ReasonEntryAt(side.reasons, 0).isEmpty());
    FUZZ_CHECK(ReasonList::ReasonEntryAt(side.reasons, count + 1).isEmpty());
}

// Reads bytes off the input; zeros once it runs out.
struct Reader
{
    QByteArray bytes;
    qsizetype at = 0;

    bool AtEnd() const { return at >= bytes.size(); }
    int Byte() { return AtEnd() ? 0 : static_cast<unsigned char>(bytes.at(at++)); }
    // A reason as the editor leaves it: trimmed, one line, not empty.
    QString Text()
    {
        const int length = Byte() % 12;
        QString text = QString::fromUtf8(bytes.mid(at, length));
        at += length;
        text.replace(QChar(ReasonList::Separator), u' ');
        text = text.trimmed();
        return text.isEmpty() ? QStringLiteral("r") : text;
    }
    QString Rating() { return QString::number(Byte() % 10 + 1); }
};

void checkEdited(const Side &side, const QList<Reason> &model)
{
    FUZZ_CHECK(ReasonList::ReasonEntryCount(side.reasons) == model.size());
    FUZZ_CHECK(ReasonList::ReasonEntryCount(side.ratings) == model.size());
    FUZZ_CHECK(ReasonList::ReadSide(side) == model);
    const Side again = ReasonList::Rewrite(ReasonList::ReadSide(side));
    FUZZ_CHECK(again.reasons == side.reasons && again.ratings == side.ratings);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> parts = input.split('\0');
    const Side stored{QString::fromUtf8(parts.value(0)), QString::fromUtf8(parts.value(1))};
    checkStoredSide(stored);
    checkStoredSide(Side{stored.ratings, stored.reasons});

    Reader reader{parts.mid(2).join('\0')};
    Side side;
    QList<Reason> model;
    for (int step = 0; step < 200 && !reader.AtEnd(); ++step) {
        switch (reader.Byte() % 3) {
        case 0: { // a new reason
            const Reason added{reader.Text(), reader.Rating()};
            side = ReasonList::Append(side, added.text, added.rating);
            model.append(added);
            break;
        }
        case 1: { // an edited reason: the old one is a row of the list
            if (model.isEmpty())
                break;
            const Reason old = model.at(reader.Byte() % model.size());
            const Reason edited{reader.Text(), reader.Rating()};
            side = ReasonList::Replace(side, old.text, old.rating, edited.text, edited.rating);
            QList<Reason> kept;
            for (const Reason &reason : std::as_const(model)) {
                if (reason.text.compare(old.text, Qt::CaseInsensitive) != 0 ||
                    reason.rating != old.rating)
                    kept.append(reason);
            }
            kept.append(edited);
            model = kept;
            break;
        }
        default: { // rows deleted: the rest in any order
            QList<Reason> rest;
            for (const Reason &reason : std::as_const(model)) {
                if (reader.Byte() % 4 != 0)
                    rest.insert(reader.Byte() % (rest.size() + 1), reason);
            }
            side = ReasonList::Rewrite(rest);
            model = rest;
            break;
        }
        }
        checkEdited(side, model);
    }
    return 0;
}
