// Importing a document's decisions into a database that already holds as
// many of the same names (every imported name gets a number), against
// inserting the same rows with SQLite alone in one transaction.
#include "support/BenchDatabase.h"
#include "support/BenchMain.h"

#include "storage/DataTransfer.h"
#include "storage/Database.h"
#include "storage/DecisionTable.h"
#include "storage/ReasonList.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Two reasons per side in the benchmarks that grow the number of decisions.
constexpr int ReasonsPerSide = 2;

// n entries from consecutive seeds, with the reason and the rating taken from the same seed:
// entries(2, 3000) uses seeds 3000 and 3001.
QList<Verdict::Entry> entries(int n, int seed)
{
    QList<Verdict::Entry> list;
    list.reserve(n);
    for (int i = 0; i < n; ++i)
        list.append({BenchDatabase::ReasonText(seed + i), BenchDatabase::RatingText(seed + i)});
    return list;
}

// Decision d takes its pros from seed d*1000 and its cons from d*1000+500. For d = 2 with two per
// side, that is pros 2000 and 2001 and cons 2500 and 2501.
QList<DecisionRecord> records(int decisions, int reasonsPerSide)
{
    QList<DecisionRecord> list;
    list.reserve(decisions);
    for (int d = 0; d < decisions; ++d)
        list.append({QStringLiteral("Decision %1").arg(d + 1),
                     QStringLiteral("Notes on ") + BenchDatabase::ReasonText(d),
                     entries(reasonsPerSide, d * 1000), entries(reasonsPerSide, d * 1000 + 500)});
    return list;
}

// A database holding the records once, as the program stores them.
QString prepare(const QList<DecisionRecord> &list)
{
    const QString path = QDir(BenchMain::DataFolder()).filePath(QStringLiteral("import.db"));
    // The old file is removed so that no rows from an earlier run are left in it.
    QFile::remove(path);
    std::unique_ptr<Database> db = Database::Create(path);
    QString error;
    // An import that stores fewer rows than the list holds counts as a failure and yields an empty
    // path.
    if (!db->IsOpen() || !DecisionTable::CreateTable(*db) || !DecisionTable::AddNameIndex(*db) ||
        DataTransfer::Import(*db, list, &error) != list.size())
        return {};
    return path;
}

// Both benchmarks take the imported rows away again untimed, so that every
// iteration imports into the same database, and start from fresh memory.
void Import(benchmark::State &state, const QList<DecisionRecord> &list)
{
    const QString path = prepare(list);
    // An empty path from prepare leaves db null, which the check below reports.
    std::unique_ptr<Database> db = path.isEmpty() ? nullptr : Database::Connect(path);
    if (!db || db->Error()) {
        state.SkipWithError("could not write the database");
        return;
    }
    // The prepared table holds rows 1 to list.size(), so any row above that came from the timed
    // import. With 1000 decisions, rows 1001 to 2000 are deleted.
    const qint64 stored = list.size();
    QString error;
    for (auto _ : state) {
        if (DataTransfer::Import(*db, list, &error) != list.size()) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
        state.PauseTiming();
        const bool removed =
            db->Execute(QStringLiteral("DELETE FROM Decisions WHERE ID > ?"), {stored}) &&
            db->Commit();
        BenchMain::ReturnFreeMemory();
        state.ResumeTiming();
        // The check comes after ResumeTiming, so the loop never leaves with timing paused.
        if (!removed) {
            state.SkipWithError("could not remove the imported rows");
            return;
        }
    }
}

// The same rows, names numbered, texts joined and encoded beforehand: what
// is left is SQLite's part.
void SqliteFloor(benchmark::State &state, const QList<DecisionRecord> &list)
{
    const QString path = prepare(list);
    sqlite3 *db = nullptr;
    // The file is opened without SQLITE_OPEN_CREATE, so it must already exist, as prepare made it.
    // On failure the handle sqlite3_open_v2 may still have set is closed.
    if (path.isEmpty() || sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                                          nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        state.SkipWithError("could not write the database");
        return;
    }
    // As the program's own connection is set up.
    sqlite3_exec(db, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL", nullptr, nullptr,
                 nullptr);
    // Six UTF-8 byte arrays per decision, in the order of the insert's columns, all encoded before
    // timing starts.
    QList<QList<QByteArray>> rows;
    for (const DecisionRecord &record : list) {
        ReasonList::SideWriter pros;
        for (const Verdict::Entry &entry : record.pros)
            pros.Add(entry.reason, entry.rating);
        ReasonList::SideWriter cons;
        for (const Verdict::Entry &entry : record.cons)
            cons.Add(entry.reason, entry.rating);
        const ReasonList::Side pro = pros.Take();
        const ReasonList::Side con = cons.Take();
        // The " (2)" is added here, beforehand, because the database already holds every name
        // once.
        rows.append({(record.name + QStringLiteral(" (2)")).toUtf8(), record.notes.toUtf8(),
                     pro.reasons.toUtf8(), con.reasons.toUtf8(), pro.ratings.toUtf8(),
                     con.ratings.toUtf8()});
    }
    // Both statements are prepared once and reused across all iterations.
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Decisions (Decision, Notes, Pros, Cons, ProRatings, "
                       "ConRatings) VALUES (?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    sqlite3_stmt *remove = nullptr;
    sqlite3_prepare_v2(db, "DELETE FROM Decisions WHERE ID > ?", -1, &remove, nullptr);
    for (auto _ : state) {
        // One transaction per iteration, so all rows are written with a single commit.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const QList<QByteArray> &row : rows) {
            // Bind indexes start at 1. SQLITE_STATIC is possible because rows lives until the
            // function returns, longer than every step.
            for (int column = 0; column < 6; ++column)
                sqlite3_bind_text(insert, column + 1, row.at(column).constData(),
                                  static_cast<int>(row.at(column).size()), SQLITE_STATIC);
            if (sqlite3_step(insert) != SQLITE_DONE)
                state.SkipWithError(sqlite3_errmsg(db));
            // Reset lets the same statement run again with the next row's bindings.
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        // Deleting rows with an ID above list.size() brings the table back to its prepared rows,
        // untimed.
        sqlite3_bind_int64(remove, 1, list.size());
        sqlite3_step(remove);
        sqlite3_reset(remove);
        BenchMain::ReturnFreeMemory();
        state.ResumeTiming();
    }
    // The statements are finalized before the connection that owns them is closed.
    sqlite3_finalize(insert);
    sqlite3_finalize(remove);
    sqlite3_close_v2(db);
}

// n decisions of 2 + 2 reasons.
void Import_Decisions(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    Import(state, records(n, ReasonsPerSide));
    state.SetComplexityN(n);
}

void Import_Decisions_SqliteFloor(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    SqliteFloor(state, records(n, ReasonsPerSide));
    state.SetComplexityN(n);
}

// One decision of n pros.
QList<DecisionRecord> longDecision(int n)
{
    // One decision with no notes, n pros from seeds 0 to n-1, and no cons.
    return {{QStringLiteral("Decision 1"), QString(), entries(n, 0), {}}};
}

void Import_Reasons(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    Import(state, longDecision(n));
    state.SetComplexityN(n);
}

void Import_Reasons_SqliteFloor(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    SqliteFloor(state, longDecision(n));
    state.SetComplexityN(n);
}

void registerAll()
{
    // The sizes double at each step, so the time per step shows how the import grows.
    const std::vector<int64_t> decisions{1000, 2000, 4000, 8000, 16000};
    const std::vector<int64_t> reasons{10000, 20000, 40000, 80000, 160000};
    BenchMain::Register("Import_Decisions", &Import_Decisions, decisions, 1000);
    BenchMain::Register("Import_Decisions_SqliteFloor", &Import_Decisions_SqliteFloor, decisions,
                        1000);
    BenchMain::Register("Import_Reasons", &Import_Reasons, reasons, 10000);
    BenchMain::Register("Import_Reasons_SqliteFloor", &Import_Reasons_SqliteFloor, reasons, 10000);
}

} // namespace

int main(int argc, char **argv)
{
    return BenchMain::Run(argc, argv, registerAll);
}
