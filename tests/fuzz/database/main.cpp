// Arbitrary bytes as the decisions database, then the application's own
// queries and writes on it: list every decision, read each by its ID with
// both sides, add a reason, rename, add and delete a decision, each committed.
// Nothing may crash; on a file with the program's own table (and nothing that
// rewrites rows behind its back) every committed write must read back exactly.

#include "FuzzCheck.h"
#include "FuzzEnvironment.h"

#include "storage/Database.h"
#include "storage/DecisionTable.h"
#include "storage/ReasonList.h"

#include <QFile>

#include <cstdint>

namespace {

// The ID when it survives the 32-bit result-set reading; IDs beyond that are
// left out of the write checks here.
std::optional<int> smallId(const ResultSet &row)
{
    const int id = row.Integer(QStringLiteral("ID"));
    if (row.Text(QStringLiteral("ID")) != QString::number(id))
        return std::nullopt;
    return id;
}

bool ownTable(Database &db)
{
    const std::optional<ResultSet> schema =
        db.Query(QStringLiteral("SELECT type, name, sql FROM sqlite_master"));
    if (!schema || schema->RowCount() != 1)
        return false;
    return schema->Text(QStringLiteral("name")) == QLatin1String("Decisions") &&
           schema->Text(QStringLiteral("sql")) == QLatin1String(DecisionTable::CreateStatement);
}

ReasonList::Side readSide(const ResultSet &row, bool pro)
{
    return {row.Text(DecisionTable::ReasonColumn(pro)), row.Text(DecisionTable::RatingColumn(pro))};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzEnvironment::Folder() + QStringLiteral("/fuzz.db");
    // A journal left by an earlier input would be rolled into this one.
    QFile::remove(path + QStringLiteral("-journal"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size)) ==
                   static_cast<qint64>(size));
    }

    std::unique_ptr<Database> db = Database::Connect(path);
    if (!db->IsOpen())
        return 0;
    const bool own = ownTable(*db);

    std::optional<ResultSet> all = DecisionTable::SelectAll(*db);
    if (!all)
        return 0;
    QList<int> ids;
    int decisions = 0;
    for (; !all->AtEnd() && decisions < 16; all->MoveNext(), ++decisions) {
        if (const std::optional<int> id = smallId(*all))
            ids << *id;
    }

    for (const int id : std::as_const(ids)) {
        std::optional<ResultSet> row = DecisionTable::SelectById(*db, id);
        if (!row || row->AtEnd())
            continue;
        const ReasonList::Side pro = readSide(*row, true);
        ReasonList::ReadSide(pro);
        ReasonList::ReadSide(readSide(*row, false));

        const ReasonList::Side added =
            ReasonList::Append(pro, QStringLiteral("fuzz 'x'"), QStringLiteral("7"));
        const bool wrote = DecisionTable::UpdateSide(*db, id, true, added.reasons, added.ratings) &&
                           DecisionTable::UpdateDecision(*db, id, QStringLiteral("n\"; DROP"),
                                                         QStringLiteral("%")) &&
                           db->Commit();
        if (!wrote) {
            db->Rollback();
            continue;
        }
        if (!own)
            continue;
        row = DecisionTable::SelectById(*db, id);
        FUZZ_CHECK(row && !row->AtEnd());
        const ReasonList::Side stored = readSide(*row, true);
        FUZZ_CHECK(stored.reasons == added.reasons && stored.ratings == added.ratings);
        FUZZ_CHECK(row->Text(QStringLiteral("Decision")) == QLatin1String("n\"; DROP"));
    }

    if (DecisionTable::Insert(*db, QStringLiteral("new"), QString()) && db->Commit() && own) {
        std::optional<ResultSet> rows = db->Query(
            QStringLiteral("SELECT * FROM Decisions WHERE Decision = 'new' ORDER BY ID DESC"));
        FUZZ_CHECK(rows && !rows->AtEnd());
        FUZZ_CHECK(rows->Text(QStringLiteral("Pros")).isEmpty());
    } else {
        db->Rollback();
    }
    if (!ids.isEmpty()) {
        if (DecisionTable::DeleteById(*db, ids.first()) && db->Commit() && own) {
            std::optional<ResultSet> gone = DecisionTable::SelectById(*db, ids.first());
            FUZZ_CHECK(gone && gone->AtEnd());
        } else {
            db->Rollback();
        }
    }
    db->Query(QStringLiteral("PRAGMA quick_check"));
    db->Close();
    return 0;
}
