#include "DataTransfer.h"

#include "Database.h"
#include "DecisionNames.h"
#include "DecisionTable.h"
#include "JobControl.h"
#include "ReasonList.h"
#include "RegularFile.h"
#include "SupMisc.h"
#include "VerdictHistory.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <utility>

namespace DataTransfer {

namespace {

constexpr QLatin1String FormatKey("format");
constexpr QLatin1String DecisionsKey("decisions");
constexpr QLatin1String NameKey("name");
constexpr QLatin1String NotesKey("notes");
constexpr QLatin1String ProsKey("pros");
constexpr QLatin1String ConsKey("cons");
constexpr QLatin1String ReasonKey("reason");
constexpr QLatin1String RatingKey("rating");
constexpr QLatin1String HistoryKey("history");
constexpr QLatin1String DayKey("day");
constexpr QLatin1String MarginKey("margin");
// Totals beyond this are not whole numbers a JSON reader keeps exactly.
constexpr double LargestTotal = 9007199254740992.0; // 2^53

// The document as QJsonDocument writes it indented, byte for byte (keys in
// its sorted order), but straight from the records: building the document's
// tree first cost several times the writing, in allocations whose cost per
// decision grew with the number of decisions.
//
// Given a device, it hands the bytes to it a piece at a time and starts
// again in the same room, so that a long document, or one long list, passes
// through one piece of memory that stays in the caches; a piece the device
// does not take is noted (Failed) and the rest is not written.
class JsonWriter
{
public:
    explicit JsonWriter(QIODevice *device = nullptr)
        : mDevice(device)
    {}

    // What is not yet handed to the device.
    QByteArray Take() { return std::move(mOut); }
    bool Failed() const { return mFailed; }

    // Between items: hands a full piece to the device.
    void Spill()
    {
        if (mDevice && mOut.size() >= Piece)
            writeOut();
    }
    // The end: hands all the rest to the device.
    bool Flush()
    {
        if (mDevice)
            writeOut();
        return !mFailed;
    }

    void Open(char bracket)
    {
        mOut += bracket;
        mOut += '\n';
        ++mLevel;
    }
    void Close(char bracket)
    {
        --mLevel;
        indent();
        mOut += bracket;
    }
    // A key at the current level, ready for its value.
    void Key(QLatin1String key)
    {
        indent();
        mOut += '"';
        mOut.append(key.data(), key.size());
        mOut += "\": ";
    }
    // Ends an item: a comma unless it was the last of its list or object.
    void End(bool last) { mOut += last ? "\n" : ",\n"; }
    void Item() { indent(); }
    void Number(qint64 value) { mOut += QByteArray::number(value); }

    // Quotes, backslashes and control characters escaped, the rest as UTF-8;
    // a lone surrogate, which has no UTF-8, as \u escape.
    void String(QStringView text)
    {
        static constexpr char Hex[] = "0123456789abcdef";
        // Room for the worst case, every unit a \u escape, written through a
        // pointer and cut to length after: no check of the room per byte.
        const qsizetype start = mOut.size();
        mOut.resize(start + 2 + 6 * text.size());
        char *out = mOut.data() + start;
        const auto put = [&out](auto byte) { *out++ = static_cast<char>(byte); };
        put('"');
        const char16_t *at = text.utf16();
        const char16_t *const end = at + text.size();
        while (at != end) {
            const char16_t u = *at++;
            if (u < 0x80) {
                if (u >= 0x20 && u != u'"' && u != u'\\') {
                    put(u);
                    continue;
                }
                put('\\');
                switch (u) {
                case u'"':
                    put('"');
                    break;
                case u'\\':
                    put('\\');
                    break;
                case u'\b':
                    put('b');
                    break;
                case u'\f':
                    put('f');
                    break;
                case u'\n':
                    put('n');
                    break;
                case u'\r':
                    put('r');
                    break;
                case u'\t':
                    put('t');
                    break;
                default:
                    put('u');
                    put('0');
                    put('0');
                    put(Hex[u >> 4]);
                    put(Hex[u & 0xf]);
                }
            } else if (u < 0x800) {
                put(0xc0 | (u >> 6));
                put(0x80 | (u & 0x3f));
            } else if (!QChar::isSurrogate(u)) {
                put(0xe0 | (u >> 12));
                put(0x80 | ((u >> 6) & 0x3f));
                put(0x80 | (u & 0x3f));
            } else if (QChar::isHighSurrogate(u) && at != end && QChar::isLowSurrogate(*at)) {
                const char32_t c = QChar::surrogateToUcs4(u, *at++);
                put(0xf0 | (c >> 18));
                put(0x80 | ((c >> 12) & 0x3f));
                put(0x80 | ((c >> 6) & 0x3f));
                put(0x80 | (c & 0x3f));
            } else {
                put('\\');
                put('u');
                for (int shift = 12; shift >= 0; shift -= 4)
                    put(Hex[(u >> shift) & 0xf]);
            }
        }
        put('"');
        mOut.truncate(out - mOut.constData());
    }

private:
    static constexpr qsizetype Piece = 256 * 1024;

    void indent() { mOut.append(4 * mLevel, ' '); }
    void writeOut()
    {
        if (!mFailed && mDevice->write(mOut) != mOut.size())
            mFailed = true;
        mOut.truncate(0);
    }

    QIODevice *mDevice;
    bool mFailed = false;
    QByteArray mOut;
    int mLevel = 0;
};

// One side's entries in shown order, entryAt(i) giving the reason and rating
// of the i-th.
template<typename EntryAt> void sideToJson(JsonWriter &json, qsizetype count, EntryAt entryAt)
{
    json.Open('[');
    for (qsizetype i = 0; i < count; ++i) {
        const std::pair<QStringView, QStringView> entry = entryAt(i);
        json.Item();
        json.Open('{');
        json.Key(RatingKey);
        json.String(entry.second);
        json.End(false);
        json.Key(ReasonKey);
        json.String(entry.first);
        json.End(true);
        json.Close('}');
        json.End(i + 1 == count);
        json.Spill();
    }
    json.Close(']');
}

void sideToJson(JsonWriter &json, const QList<Verdict::Entry> &entries)
{
    sideToJson(json, entries.size(), [&entries](qsizetype i) {
        return std::pair<QStringView, QStringView>(entries.at(i).reason, entries.at(i).rating);
    });
}

// A stored side written from its texts: a long side costs no text per reason.
void sideToJson(JsonWriter &json, const QString &reasons, const QString &ratings)
{
    const DecisionRecord::ShownRows shown = DecisionRecord::ShownPlaces({reasons, ratings});
    const std::vector<ReasonList::EntryPlace> &places = shown.places;
    const std::vector<int> &storedRow = shown.storedRow;
    const auto placeOf = [&](qsizetype i) -> const ReasonList::EntryPlace & {
        return places[static_cast<size_t>(storedRow[static_cast<size_t>(i)])];
    };
    const qsizetype count = static_cast<qsizetype>(storedRow.size());
    sideToJson(json, count, [&](qsizetype i) {
        // Shown order jumps about the places and the texts, which a long side
        // holds in more than the caches: what a few rows ahead need is asked
        // for early, so that writing them does not wait on memory.
        constexpr qsizetype Ahead = 16;
        if (i + 2 * Ahead < count)
            __builtin_prefetch(&placeOf(i + 2 * Ahead));
        if (i + Ahead < count)
            __builtin_prefetch(reasons.constData() + placeOf(i + Ahead).reasonAt);
        const ReasonList::EntryPlace &place = placeOf(i);
        return std::pair<QStringView, QStringView>(
            QStringView(reasons).mid(place.reasonAt, place.reasonLength),
            QStringView(ratings).mid(place.ratingAt, place.ratingLength));
    });
}

bool validRating(const QString &rating)
{
    if (rating.isEmpty())
        return true;
    // Exactly the stored form: "1" … "10", no sign, blanks or leading zeros.
    for (int value = 1; value <= 10; ++value) {
        if (rating == QString::number(value))
            return true;
    }
    return false;
}

// A \ud800 escape without its partner reads as a lone surrogate, which no
// encoding can store: written out it would silently become "?".
bool validText(const QString &text, const QString &where, const QString &key, QString *error)
{
    if (text.isValidUtf16())
        return true;
    *error = QCoreApplication::translate(
                 "DataTransfer", "%1 has an invalid character (a lone surrogate) in its \"%2\".")
                 .arg(where, key);
    return false;
}

bool readSide(const QJsonValue &value, const QString &where, QList<Verdict::Entry> *entries,
              QString *error)
{
    if (!value.isArray()) {
        *error = QCoreApplication::translate("DataTransfer", "%1 is not a list.").arg(where);
        return false;
    }
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        // One pass: a marker such as %2 in the decision's name stays as typed.
        const QString item = QCoreApplication::translate("DataTransfer", "%1, reason %2")
                                 .arg(where, QString::number(i + 1));
        const QJsonObject object = array.at(i).toObject();
        if (!array.at(i).isObject() || !object.value(ReasonKey).isString() ||
            !object.value(RatingKey).isString()) {
            *error = QCoreApplication::translate(
                         "DataTransfer", "%1 needs a text \"reason\" and a text \"rating\".")
                         .arg(item);
            return false;
        }
        const QString reason = object.value(ReasonKey).toString();
        const QString rating = object.value(RatingKey).toString();
        if (!validText(reason, item, ReasonKey, error) ||
            !validText(rating, item, RatingKey, error))
            return false;
        if (reason.trimmed().isEmpty()) {
            *error = QCoreApplication::translate("DataTransfer", "%1 is empty.").arg(item);
            return false;
        }
        if (reason.contains(QLatin1Char('\n')) || reason.contains(QLatin1Char('\r'))) {
            *error =
                QCoreApplication::translate("DataTransfer", "%1 holds a line break.").arg(item);
            return false;
        }
        if (!validRating(rating)) {
            *error = QCoreApplication::translate(
                         "DataTransfer", "%1 has the rating \"%2\"; a rating is empty or a whole "
                                         "number from 1 to 10.")
                         .arg(item, SupMisc::Excerpt(rating));
            return false;
        }
        entries->append({reason, rating});
    }
    return true;
}

void historyToJson(JsonWriter &json, const HistoryDays &days)
{
    json.Open('[');
    for (qsizetype i = 0; i < days.size(); ++i) {
        const HistoryDay &day = days.at(i);
        json.Item();
        json.Open('{');
        json.Key(ConsKey);
        json.Number(day.cons);
        json.End(false);
        json.Key(DayKey);
        json.String(day.day.toString(Qt::ISODate));
        json.End(false);
        json.Key(MarginKey);
        json.Number(day.margin);
        json.End(false);
        json.Key(ProsKey);
        json.Number(day.pros);
        json.End(true);
        json.Close('}');
        json.End(i + 1 == days.size());
    }
    json.Close(']');
}

// A whole number from low to high, as JSON writes it.
bool wholeNumber(const QJsonValue &value, double low, double high)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    return number >= low && number <= high && number == static_cast<double>(qint64(number));
}

// The leaning a day's totals stand for: a day whose totals are both 0 is
// read as one without a verdict line.
Verdict::Leaning leaningOf(qint64 pros, qint64 cons)
{
    if (pros > cons)
        return Verdict::Leaning::InFavour;
    if (pros < cons)
        return Verdict::Leaning::Against;
    return pros == 0 ? Verdict::Leaning::None : Verdict::Leaning::Undecided;
}

bool readHistory(const QJsonValue &value, const QString &where, HistoryDays *days, QString *error)
{
    if (!value.isArray()) {
        *error = QCoreApplication::translate("DataTransfer", "%1 is not a list.").arg(where);
        return false;
    }
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString item = QCoreApplication::translate("DataTransfer", "%1, day %2")
                                 .arg(where, QString::number(i + 1));
        const QJsonObject object = array.at(i).toObject();
        if (!array.at(i).isObject() || !object.value(DayKey).isString() ||
            !object.value(ProsKey).isDouble() || !object.value(ConsKey).isDouble() ||
            !object.value(MarginKey).isDouble()) {
            *error = QCoreApplication::translate(
                         "DataTransfer",
                         "%1 needs a text \"day\" and the numbers \"pros\", \"cons\" and "
                         "\"margin\".")
                         .arg(item);
            return false;
        }
        const QString text = object.value(DayKey).toString();
        const QDate date = QDate::fromString(text, Qt::ISODate);
        // Exactly YYYY-MM-DD: the form read back is the form written.
        if (!date.isValid() || date.toString(Qt::ISODate) != text) {
            *error = QCoreApplication::translate(
                         "DataTransfer", "%1 has the day \"%2\"; a day is written YYYY-MM-DD.")
                         .arg(item, SupMisc::Excerpt(text));
            return false;
        }
        if (!days->isEmpty() && days->last().day >= date) {
            *error = QCoreApplication::translate("DataTransfer",
                                                 "%1 is not later than the day before it.")
                         .arg(item);
            return false;
        }
        if (!wholeNumber(object.value(ProsKey), 0, LargestTotal) ||
            !wholeNumber(object.value(ConsKey), 0, LargestTotal)) {
            *error = QCoreApplication::translate(
                         "DataTransfer", "%1 has a total that is not a whole number from 0 up.")
                         .arg(item);
            return false;
        }
        if (!wholeNumber(object.value(MarginKey), 0, 100)) {
            *error =
                QCoreApplication::translate(
                    "DataTransfer", "%1 has a margin that is not a whole number from 0 to 100.")
                    .arg(item);
            return false;
        }
        HistoryDay day;
        day.day = date;
        day.pros = static_cast<qint64>(object.value(ProsKey).toDouble());
        day.cons = static_cast<qint64>(object.value(ConsKey).toDouble());
        day.margin = object.value(MarginKey).toInt();
        day.leaning = leaningOf(day.pros, day.cons);
        days->append(day);
    }
    return true;
}

// The document one decision at a time, so that a reader of the table can
// write each decision as it comes and hold none of them after: begun at
// construction, ended by Finish, which gives whatever did not go to the
// device.
class DocumentWriter
{
public:
    explicit DocumentWriter(QIODevice *device = nullptr)
        : mJson(device)
    {
        mJson.Open('{');
        mJson.Key(DecisionsKey);
        mJson.Open('[');
    }

    void Add(const DecisionRecord &record)
    {
        add(record.name, record.notes, record.history, [&record](JsonWriter &json, bool pro) {
            sideToJson(json, pro ? record.pros : record.cons);
        });
    }

    // A stored decision, written from its row's texts: a side is read only
    // when it is written, and gone before the other is read.
    void Add(const DecisionTable::CurrentRow &row, const HistoryDays &history)
    {
        add(row.Decision(), row.Notes(), history, [&row](JsonWriter &json, bool pro) {
            sideToJson(json, row.Reasons(pro), row.Ratings(pro));
        });
    }

    bool Failed() const { return mJson.Failed(); }

    QByteArray Finish()
    {
        if (mDecisions > 0)
            mJson.End(true);
        mJson.Close(']');
        mJson.End(false);
        mJson.Key(FormatKey);
        mJson.Number(FormatVersion);
        mJson.End(true);
        mJson.Close('}');
        mJson.End(true);
        mJson.Flush();
        return mJson.Take();
    }

private:
    template<typename WriteSide>
    void add(const QString &name, const QString &notes, const HistoryDays &history,
             WriteSide writeSide)
    {
        // The comma goes with the next decision: the last is known only at
        // the end.
        if (mDecisions++ > 0)
            mJson.End(false);
        mJson.Item();
        mJson.Open('{');
        mJson.Key(ConsKey);
        writeSide(mJson, false);
        mJson.End(false);
        if (!history.isEmpty()) {
            mJson.Key(HistoryKey);
            historyToJson(mJson, history);
            mJson.End(false);
        }
        mJson.Key(NameKey);
        mJson.String(name);
        mJson.End(false);
        mJson.Key(NotesKey);
        mJson.String(notes);
        mJson.End(false);
        mJson.Key(ProsKey);
        writeSide(mJson, true);
        mJson.End(true);
        mJson.Close('}');
        mJson.Spill();
    }

    JsonWriter mJson;
    qsizetype mDecisions = 0;
};

// Both columns of a side, written so that each rating stays with its reason
// even where a document's first reasons have none.
ReasonList::Side side(const QList<Verdict::Entry> &entries)
{
    ReasonList::SideWriter writer;
    qsizetype textLength = 0;
    qsizetype ratingLength = 0;
    for (const Verdict::Entry &entry : entries) {
        textLength += entry.reason.size();
        ratingLength += entry.rating.size();
    }
    writer.Reserve(entries.size(), textLength, ratingLength);
    for (const Verdict::Entry &entry : entries)
        writer.Add(entry.reason, entry.rating);
    return writer.Take();
}

} // namespace

QByteArray ToJson(const QList<DecisionRecord> &records)
{
    DocumentWriter document;
    for (const DecisionRecord &record : records)
        document.Add(record);
    return document.Finish();
}

bool WriteAll(Database &db, const VerdictHistory *history, QIODevice &out, QString *error,
              JobControl *control)
{
    const std::optional<qint64> total = DecisionTable::Count(db);
    QHash<qint64, HistoryDays> days;
    if (history)
        days = history->AllDays();
    DocumentWriter document(&out);
    qint64 done = 0;
    bool stopped = false; // the rest of the rows are stepped over unread
    const auto each = [&](const DecisionTable::CurrentRow &row) {
        if (stopped)
            return;
        document.Add(row, days.value(row.Id()));
        if (control)
            control->Report(++done, *total);
        stopped = document.Failed() || (control && control->Cancelled());
    };
    const bool read = total && DecisionTable::ReadEach(db, each);
    if (!read) {
        *error = db.ErrorMessage();
        return false;
    }
    if (!stopped)
        document.Finish();
    if (document.Failed()) {
        *error = out.errorString();
        return false;
    }
    // Cancelled: nothing to say.
    error->clear();
    return !stopped;
}

QList<DecisionRecord> FromJson(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QCoreApplication::translate("DataTransfer",
                                             "The file is not a JSON document (%1 at byte %2).")
                     .arg(parseError.errorString())
                     .arg(parseError.offset);
        return {};
    }
    const QJsonObject root = document.object();
    if (!document.isObject()) {
        *error = QCoreApplication::translate("DataTransfer", "The document is not a JSON object.");
        return {};
    }
    const QJsonValue format = root.value(FormatKey);
    if (!format.isDouble() || format.toDouble() != FormatVersion) {
        *error = QCoreApplication::translate(
                     "DataTransfer", "The document's \"format\" is not %1; this version reads only "
                                     "format %1.")
                     .arg(FormatVersion);
        return {};
    }
    if (!root.value(DecisionsKey).isArray()) {
        *error = QCoreApplication::translate("DataTransfer",
                                             "The document's \"decisions\" is not a list.");
        return {};
    }
    const QJsonArray decisions = root.value(DecisionsKey).toArray();
    QList<DecisionRecord> records;
    for (qsizetype i = 0; i < decisions.size(); ++i) {
        const QString where = QCoreApplication::translate("DataTransfer", "Decision %1").arg(i + 1);
        const QJsonObject object = decisions.at(i).toObject();
        if (!decisions.at(i).isObject() || !object.value(NameKey).isString() ||
            !object.value(NotesKey).isString()) {
            *error = QCoreApplication::translate("DataTransfer",
                                                 "%1 needs a text \"name\" and a text \"notes\".")
                         .arg(where);
            return {};
        }
        DecisionRecord record;
        record.name = object.value(NameKey).toString().trimmed();
        record.notes = object.value(NotesKey).toString();
        if (!validText(record.name, where, NameKey, error))
            return {};
        if (record.name.isEmpty()) {
            *error =
                QCoreApplication::translate("DataTransfer", "%1 has an empty name.").arg(where);
            return {};
        }
        const QString named = QCoreApplication::translate("DataTransfer", "%1 \"%2\"")
                                  .arg(where, SupMisc::Excerpt(record.name));
        if (!validText(record.notes, named, NotesKey, error))
            return {};
        if (!readSide(object.value(ProsKey),
                      QCoreApplication::translate("DataTransfer", "%1, pros").arg(named),
                      &record.pros, error) ||
            !readSide(object.value(ConsKey),
                      QCoreApplication::translate("DataTransfer", "%1, cons").arg(named),
                      &record.cons, error))
            return {};
        if (object.contains(HistoryKey) &&
            !readHistory(object.value(HistoryKey),
                         QCoreApplication::translate("DataTransfer", "%1, history").arg(named),
                         &record.history, error))
            return {};
        records.append(std::move(record));
    }
    error->clear();
    return records;
}

QList<DecisionRecord> ReadFile(const QString &path, QString *error)
{
    const QString tooLarge =
        QCoreApplication::translate("DataTransfer", "The file is larger than 100 MiB.");
    // Opened without waiting: a FIFO or device at the path would hold the
    // reader for ever.
    QFile file;
    if (!RegularFile::Open(path, &file)) {
        const int failure = errno;
        const QFileInfo info(path);
        *error = info.exists() && !info.isFile()
                     ? QCoreApplication::translate(
                           "DataTransfer", "It is a folder, a pipe or a device, not a file.")
                     : QCoreApplication::translate("DataTransfer", "The file cannot be read: %1")
                           .arg(qt_error_string(failure));
        return {};
    }
    if (file.size() > MaximumDocumentBytes) {
        *error = tooLarge;
        return {};
    }
    // Checked again while reading: the file may have grown.
    const std::optional<QByteArray> bytes = RegularFile::ReadRest(&file, MaximumDocumentBytes);
    if (!bytes) {
        *error = file.error() != QFileDevice::NoError
                     ? QCoreApplication::translate("DataTransfer", "The file cannot be read: %1")
                           .arg(file.errorString())
                     : tooLarge;
        return {};
    }
    return FromJson(*bytes, error);
}

int Import(Database &db, const QList<DecisionRecord> &records, QString *error,
           const VerdictHistory *history, JobControl *control, QList<DecisionTable::Row> *added)
{
    DecisionNames::Taken taken;
    {
        const std::optional<DecisionTable::Names> stored = DecisionTable::ReadNames(db);
        if (!stored) {
            *error = db.ErrorMessage();
            return 0;
        }
        taken.Reserve(stored->names.size(), records.size());
        for (const QString &name : stored->names)
            taken.Add(name);
    }
    // Nothing stays of a failed or cancelled import, in the table or in added.
    const auto undone = [&db, error, added](bool cancelled) {
        *error = cancelled ? QString() : db.ErrorMessage();
        db.Rollback();
        if (added)
            added->clear();
        return cancelled ? -1 : 0;
    };
    const auto cancelled = [control] { return control && control->Cancelled(); };

    // Database opens one transaction with the first write and keeps it until
    // the commit, so every row lands or none.
    QList<QPair<qint64, HistoryDay>> days;
    const qsizetype total = records.size();
    for (qsizetype i = 0; i < total; ++i) {
        if (cancelled())
            return undone(true);
        const DecisionRecord &record = records.at(i);
        const ReasonList::Side pros = side(record.pros);
        const ReasonList::Side cons = side(record.cons);
        DecisionTable::Row row;
        row.decision = taken.TakeFree(record.name);
        row.notes = record.notes;
        row.pros = pros.reasons;
        row.proRatings = pros.ratings;
        row.cons = cons.reasons;
        row.conRatings = cons.ratings;
        if (!DecisionTable::Insert(db, row))
            return undone(false);
        if (added) {
            row.id = db.LastInsertId();
            added->append(std::move(row));
        }
        const qint64 id = db.LastInsertId();
        for (const HistoryDay &day : record.history)
            days.append({id, day});
        if (control)
            control->Report(i + 1, total);
    }
    if (cancelled())
        return undone(true);
    if (!db.Commit())
        return undone(false);
    // The history is a file of its own: the decisions stand without it.
    if (history)
        history->Write(days);
    error->clear();
    return static_cast<int>(total);
}

} // namespace DataTransfer
