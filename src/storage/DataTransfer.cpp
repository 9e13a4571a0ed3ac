#include "DataTransfer.h"

#include "Database.h"
#include "DecisionNames.h"
#include "DecisionTable.h"
#include "ReasonList.h"
#include "SupMisc.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

// The document as QJsonDocument writes it indented, byte for byte (keys in
// its sorted order), but straight from the records: building the document's
// tree first cost several times the writing, in allocations whose cost per
// decision grew with the number of decisions.
class JsonWriter
{
public:
    QByteArray Take() { return std::move(mOut); }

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
        mOut += QByteArray(key.data(), key.size());
        mOut += "\": ";
    }
    // Ends an item: a comma unless it was the last of its list or object.
    void End(bool last) { mOut += last ? "\n" : ",\n"; }
    void Item() { indent(); }
    void Number(int value) { mOut += QByteArray::number(value); }

    // Quotes, backslashes and control characters escaped, the rest as UTF-8;
    // a lone surrogate, which has no UTF-8, as \u escape.
    void String(const QString &text)
    {
        static constexpr char Hex[] = "0123456789abcdef";
        // Room for the worst case, every unit a \u escape, written through a
        // pointer and cut to length after: no check of the room per byte.
        const qsizetype start = mOut.size();
        mOut.resize(start + 2 + 6 * text.size());
        char *out = mOut.data() + start;
        const auto put = [&out](auto byte) { *out++ = static_cast<char>(byte); };
        put('"');
        const char16_t *at = reinterpret_cast<const char16_t *>(text.constData());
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
    void indent() { mOut.append(4 * mLevel, ' '); }

    QByteArray mOut;
    int mLevel = 0;
};

void sideToJson(JsonWriter &json, const QList<Verdict::Entry> &entries)
{
    json.Open('[');
    for (qsizetype i = 0; i < entries.size(); ++i) {
        json.Item();
        json.Open('{');
        json.Key(RatingKey);
        json.String(entries.at(i).rating);
        json.End(false);
        json.Key(ReasonKey);
        json.String(entries.at(i).reason);
        json.End(true);
        json.Close('}');
        json.End(i + 1 == entries.size());
    }
    json.Close(']');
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

// Both columns of a side, written so that each rating stays with its reason
// even where a document's first reasons have none.
ReasonList::Side side(const QList<Verdict::Entry> &entries)
{
    ReasonList::SideWriter writer;
    for (const Verdict::Entry &entry : entries)
        writer.Add(entry.reason, entry.rating);
    return writer.Take();
}

} // namespace

QByteArray ToJson(const QList<DecisionRecord> &records)
{
    JsonWriter json;
    json.Open('{');
    json.Key(DecisionsKey);
    json.Open('[');
    for (qsizetype i = 0; i < records.size(); ++i) {
        const DecisionRecord &record = records.at(i);
        json.Item();
        json.Open('{');
        json.Key(ConsKey);
        sideToJson(json, record.cons);
        json.End(false);
        json.Key(NameKey);
        json.String(record.name);
        json.End(false);
        json.Key(NotesKey);
        json.String(record.notes);
        json.End(false);
        json.Key(ProsKey);
        sideToJson(json, record.pros);
        json.End(true);
        json.Close('}');
        json.End(i + 1 == records.size());
    }
    json.Close(']');
    json.End(false);
    json.Key(FormatKey);
    json.Number(FormatVersion);
    json.End(true);
    json.Close('}');
    json.End(true);
    return json.Take();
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
        records.append(std::move(record));
    }
    error->clear();
    return records;
}

QList<DecisionRecord> ReadFile(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (info.size() > MaximumDocumentBytes) {
        *error = QCoreApplication::translate("DataTransfer", "The file is larger than 100 MiB.");
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QCoreApplication::translate("DataTransfer", "The file cannot be read: %1")
                     .arg(file.errorString());
        return {};
    }
    // Read at most one byte past the limit: the file may have grown.
    const QByteArray bytes = file.read(MaximumDocumentBytes + 1);
    if (bytes.size() > MaximumDocumentBytes) {
        *error = QCoreApplication::translate("DataTransfer", "The file is larger than 100 MiB.");
        return {};
    }
    return FromJson(bytes, error);
}

int Import(Database &db, const QList<DecisionRecord> &records, QString *error)
{
    DecisionNames::Taken taken;
    {
        std::optional<ResultSet> names = DecisionTable::SelectNames(db);
        if (!names) {
            *error = db.ErrorMessage();
            return 0;
        }
        for (; !names->AtEnd(); names->MoveNext())
            taken.Add(names->Text(DecisionTable::NameColumn()));
    }

    // Database opens one transaction with the first write and keeps it until
    // the commit, so every row lands or none.
    for (const DecisionRecord &record : records) {
        const ReasonList::Side pros = side(record.pros);
        const ReasonList::Side cons = side(record.cons);
        DecisionTable::Row row;
        row.decision = taken.TakeFree(record.name);
        row.notes = record.notes;
        row.pros = pros.reasons;
        row.proRatings = pros.ratings;
        row.cons = cons.reasons;
        row.conRatings = cons.ratings;
        if (!DecisionTable::Insert(db, row)) {
            *error = db.ErrorMessage();
            db.Rollback();
            return 0;
        }
    }
    if (!db.Commit()) {
        *error = db.ErrorMessage();
        db.Rollback();
        return 0;
    }
    error->clear();
    return static_cast<int>(records.size());
}

} // namespace DataTransfer
