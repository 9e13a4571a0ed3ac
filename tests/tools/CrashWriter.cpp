// The writer of the crash-consistency test:
//     tallyra_crash_writer <seed> <steps>
// makes <steps> seeded random changes (or runs until killed when steps is 0)
// to the decisions database and the preferences file at their real places in
// HOME, through the real storage code, one change per commit. Each change is
// announced before its commit and confirmed after it, each line flushed:
//     begin <step> row <ID> <Decision> <Notes> <Pros> <ProRatings> <Cons> <ConRatings>
//     begin <step> gone <ID>
//     begin <step> pref <key> <value>
//     done <step>
// A change with more than one row write ("move" a reason to the other side)
// announces every row it writes before its one commit. Values are
// percent-encoded. "ready" comes first, once the files are open.
#include "storage/AppPaths.h"
#include "storage/Database.h"
#include "storage/DecisionTable.h"
#include "storage/ReasonList.h"
#include "storage/SupPrefs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>

namespace {

struct Row
{
    qint64 id = 0;
    QString decision, notes;
    ReasonList::Side pro, con;
};

QByteArray encoded(const QString &text)
{
    return text.toUtf8().toPercentEncoding();
}

void say(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void announce(int step, const Row &row)
{
    say("begin " + QByteArray::number(step) + " row " + QByteArray::number(row.id) + ' ' +
        encoded(row.decision) + ' ' + encoded(row.notes) + ' ' + encoded(row.pro.reasons) + ' ' +
        encoded(row.pro.ratings) + ' ' + encoded(row.con.reasons) + ' ' + encoded(row.con.ratings));
}

[[noreturn]] void fail(const char *what, const Database &db)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(db.ErrorMessage()));
    std::exit(1);
}

QList<Row> readAll(Database &db)
{
    std::optional<ResultSet> rows = DecisionTable::SelectAll(db);
    if (!rows)
        fail("select", db);
    QList<Row> all;
    for (; !rows->AtEnd(); rows->MoveNext()) {
        all.append(
            Row{rows->Integer(QStringLiteral("ID")),
                rows->Text(QStringLiteral("Decision")),
                rows->Text(QStringLiteral("Notes")),
                {rows->Text(QStringLiteral("Pros")), rows->Text(QStringLiteral("ProRatings"))},
                {rows->Text(QStringLiteral("Cons")), rows->Text(QStringLiteral("ConRatings"))}});
    }
    return all;
}

// Texts of every kind the editors let through, some long enough that a write
// spans several pages.
QString randomText(QRandomGenerator &random)
{
    static const QStringList pieces = {
        QStringLiteral("cheap"), QStringLiteral("it's \"fine\""),
        QStringLiteral("a\\b"),  QStringLiteral("'; DROP TABLE Decisions; --"),
        QStringLiteral("100%"),  QStringLiteral("😀 Lisboa"),
        QStringLiteral("שלום"),  QStringLiteral("tab\there")};
    QString text = pieces.at(random.bounded(pieces.size()));
    if (random.bounded(8) == 0)
        text += QString(random.bounded(1, 6000), QLatin1Char('x'));
    return text + QLatin1Char(' ') + QString::number(random.bounded(1000));
}

QString randomRating(QRandomGenerator &random)
{
    return QString::number(random.bounded(1, 11));
}

bool writeRow(Database &db, const Row &row)
{
    return DecisionTable::UpdateDecision(db, row.id, row.decision, row.notes) &&
           DecisionTable::UpdateSide(db, row.id, true, row.pro.reasons, row.pro.ratings) &&
           DecisionTable::UpdateSide(db, row.id, false, row.con.reasons, row.con.ratings);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 3)
        return 2;
    QRandomGenerator random(arguments.at(1).toUInt());
    const int steps = arguments.at(2).toInt();

    const QString folder = AppPaths::DataFolder();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("Quorvane Tallyra.db"));
    const bool exists = QFileInfo::exists(path);
    std::unique_ptr<Database> db = exists ? Database::Connect(path) : Database::Create(path);
    if (!db->IsOpen())
        fail("open", *db);
    if (!exists && (!db->Execute(DecisionTable::CreateStatement) || !db->Commit()))
        fail("create", *db);
    say("ready");

    static const QStringList keys = {QStringLiteral("Left"), QStringLiteral("Top"),
                                     QStringLiteral("Width"), QStringLiteral("Decision"),
                                     QStringLiteral("Note")};
    for (int step = 1; steps == 0 || step <= steps; ++step) {
        const QList<Row> rows = readAll(*db);
        // New decisions twice as often as deletions, so the table grows.
        const int kind = rows.isEmpty() ? 0 : random.bounded(9) % 8;
        if (kind == 7) {
            // A preferences write; some values are long, so a torn file would show.
            const QString key = keys.at(random.bounded(keys.size()));
            const QString value = random.bounded(4) == 0 ? QString(random.bounded(1, 20000), u'v')
                                                         : QString::number(random.bounded(5000));
            say("begin " + QByteArray::number(step) + " pref " + encoded(key) + ' ' +
                encoded(value));
            SupPrefs::PutPref(key, value);
            say("done " + QByteArray::number(step));
            continue;
        }

        Row row = rows.isEmpty() ? Row() : rows.at(random.bounded(rows.size()));
        ReasonList::Side &side = random.bounded(2) ? row.pro : row.con;
        QList<ReasonList::Reason> reasons = ReasonList::ReadSide(side);
        QList<Row> written;
        bool ok = true;
        switch (kind) {
        case 0: { // a new decision
            row = Row{0, randomText(random), randomText(random), {}, {}};
            ok = DecisionTable::Insert(*db, row.decision, row.notes);
            const QList<Row> now = ok ? readAll(*db) : QList<Row>();
            for (const Row &each : now)
                row.id = qMax(row.id, each.id);
            written << row;
            break;
        }
        case 1: // renamed, with new notes
            row.decision = randomText(random);
            row.notes = randomText(random);
            ok = DecisionTable::UpdateDecision(*db, row.id, row.decision, row.notes);
            written << row;
            break;
        case 2:
        case 3: // a reason added
            side = ReasonList::Append(side, randomText(random), randomRating(random));
            ok = writeRow(*db, row);
            written << row;
            break;
        case 4: { // a reason edited, or added when there is none
            if (reasons.isEmpty()) {
                side = ReasonList::Append(side, randomText(random), randomRating(random));
            } else {
                const ReasonList::Reason old = reasons.at(random.bounded(reasons.size()));
                side = ReasonList::Replace(side, old.text, old.rating, randomText(random),
                                           randomRating(random));
            }
            ok = writeRow(*db, row);
            written << row;
            break;
        }
        case 5: { // reasons deleted, or one moved to the other side of another decision
            if (random.bounded(2) == 0 || reasons.isEmpty()) {
                QList<ReasonList::Reason> kept;
                for (const ReasonList::Reason &reason : std::as_const(reasons)) {
                    if (random.bounded(3) != 0)
                        kept << reason;
                }
                side = ReasonList::Rewrite(kept);
                ok = writeRow(*db, row);
                written << row;
                break;
            }
            const int at = random.bounded(reasons.size());
            const ReasonList::Reason moved = reasons.takeAt(at);
            side = ReasonList::Rewrite(reasons);
            Row other = rows.at(random.bounded(rows.size()));
            const bool same = other.id == row.id;
            if (same)
                other = row;
            ReasonList::Side &otherSide = &side == &row.pro ? other.con : other.pro;
            otherSide = ReasonList::Append(otherSide, moved.text, moved.rating);
            if (same) {
                ok = writeRow(*db, other);
                written << other;
            } else {
                ok = writeRow(*db, row) && writeRow(*db, other);
                written << row << other;
            }
            break;
        }
        default: // a decision deleted
            ok = DecisionTable::DeleteById(*db, row.id);
            say("begin " + QByteArray::number(step) + " gone " + QByteArray::number(row.id));
            break;
        }
        if (!ok)
            fail("write", *db);
        for (const Row &each : std::as_const(written))
            announce(step, each);
        if (!db->Commit())
            fail("commit", *db);
        say("done " + QByteArray::number(step));
    }
    return 0;
}
