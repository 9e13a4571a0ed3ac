/*
 * Sets up a real decisions database file for tests and fills it through DecisionTable, the same
 * calls the application makes. OpenFreshDatabase must run before the other functions, since they
 * all go through Globals::DB. AddDecision inserts a row, finds its ID and writes both reason
 * lists; StoredSide reads those lists back as stored text. Any storage failure stops the test run
 * through fail.
 */
#include "DecisionFixture.h"

#include "storage/AppPaths.h"
#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "storage/ReasonList.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

// Feeds each pair to a SideWriter in list order and returns the encoded reason and rating texts.
ReasonList::Side encode(const DecisionFixture::Reasons &reasons)
{
    ReasonList::SideWriter writer;
    for (const auto &[text, rating] : reasons)
        writer.Add(text, rating);
    return writer.Take();
}

void fail(const char *what)
{
    // Appends the database's last error when one is open, so a fatal stop shows why storage
    // failed.
    qFatal("DecisionFixture: %s: %s", what,
           Globals::DB ? qPrintable(Globals::DB->ErrorMessage()) : "no database");
}

} // namespace

namespace DecisionFixture {

void OpenFreshDatabase()
{
    CloseDatabase();
    const QString folder = AppPaths::DataFolder();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("Quorvane Tallyra.db"));
    // Removing the old file first means each test starts with an empty Decisions table.
    QFile::remove(path);
    Globals::DB = Database::Create(path);
    if (!Globals::DB->IsOpen() || !Globals::DB->Execute(DecisionTable::CreateStatement) ||
        !Globals::DB->Commit())
        fail("cannot create the database");
}

void CloseDatabase()
{
    if (Globals::DB)
        Globals::DB->Close();
    Globals::DB.reset();
}

qint64 AddDecision(const QString &name, const Reasons &pros, const Reasons &cons)
{
    Database &db = *Globals::DB;
    if (!DecisionTable::Insert(db, name, QString()))
        fail("insert");
    std::optional<ResultSet> rows = DecisionTable::SelectAll(db);
    if (!rows || rows->RowCount() == 0)
        fail("select");
    qint64 id = 0;
    // The new row is taken to be the one with the largest ID among all rows.
    for (; !rows->AtEnd(); rows->MoveNext())
        id = std::max<qint64>(id, rows->Integer(QStringLiteral("ID")));
    const ReasonList::Side proSide = encode(pros);
    const ReasonList::Side conSide = encode(cons);
    if (!DecisionTable::UpdateSide(db, id, true, proSide.reasons, proSide.ratings) ||
        !DecisionTable::UpdateSide(db, id, false, conSide.reasons, conSide.ratings) || !db.Commit())
        fail("update");
    return id;
}

QPair<QString, QString> StoredSide(qint64 id, bool pro)
{
    std::optional<ResultSet> row = DecisionTable::SelectById(*Globals::DB, id);
    // A missing row gives a pair of empty strings.
    if (!row || row->AtEnd())
        return {};
    return {row->Text(DecisionTable::ReasonColumn(pro)),
            row->Text(DecisionTable::RatingColumn(pro))};
}

Reasons Numbered(const QString &prefix, int n)
{
    Reasons reasons;
    for (int i = 1; i <= n; ++i)
        reasons.append(
            {prefix + QLatin1Char(' ') + QString::number(i), QString::number((i - 1) % 10 + 1)});
    return reasons;
}

} // namespace DecisionFixture
