#include "TestMain.h"

#include "CpuTime.h"
#include "FifoWatchdog.h"
#include "StorageFixture.h"

#include "storage/DataTransfer.h"
#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "storage/JobControl.h"
#include "storage/SupMisc.h"
#include "storage/VerdictHistory.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <optional>

#include <sqlite3.h>

namespace {

QList<DecisionRecord> stored()
{
    return DecisionRecord::ReadAll(*Globals::DB).value_or(QList<DecisionRecord>());
}

// n reasons rated 1 to 10 in turn, so that the shown order differs from the
// stored one.
StorageFixture::Reasons manyReasons(int n)
{
    StorageFixture::Reasons reasons;
    for (int i = 0; i < n; ++i)
        reasons.append({QStringLiteral("Reason %1 é").arg(i), QString::number(i % 10 + 1)});
    return reasons;
}

// What Export All writes of the open database.
QByteArray exported(const VerdictHistory &history)
{
    QBuffer out;
    QString error;
    if (!out.open(QIODevice::WriteOnly) ||
        !DataTransfer::WriteAll(*Globals::DB, &history, out, &error))
        return {};
    return out.data();
}

QStringList storedNames()
{
    QStringList names;
    for (const DecisionRecord &record : stored())
        names << record.name;
    return names;
}

// Each reason as "reason=rating", in the order the lists show them.
QStringList pairs(const QList<Verdict::Entry> &entries)
{
    QStringList result;
    for (const Verdict::Entry &entry : entries)
        result << entry.reason + QLatin1Char('=') + entry.rating;
    return result;
}

// n copies of one decision, with `reasons` pros each, all of one name: the
// worst case for numbering names.
QList<DecisionRecord> copies(int n, int reasons)
{
    DecisionRecord record{QStringLiteral("Move"), {}, {}, {}};
    for (int i = 0; i < reasons; ++i)
        record.pros.append({QStringLiteral("Reason %1").arg(i), QString::number(i % 10 + 1)});
    return QList<DecisionRecord>(n, record);
}

// The least CPU time of five imports of the records into a database holding
// one decision of their name.
double importSeconds(const QList<DecisionRecord> &records)
{
    double least = 0;
    for (int run = 0; run < 5; ++run) {
        StorageFixture::OpenFreshDatabase();
        StorageFixture::AddDecision(QStringLiteral("move"));
        // The disk's flushes cost CPU time that grows with what the tests
        // beside this one write, not with the import.
        sqlite3_exec(Globals::DB->Handle(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
        QString error;
        const double start = CpuTime::ThreadSeconds();
        const int added = DataTransfer::Import(*Globals::DB, records, &error);
        const double spent = CpuTime::ThreadSeconds() - start;
        if (added != records.size())
            qFatal("the import failed: %s", qPrintable(error));
        least = run == 0 ? spent : std::min(least, spent);
    }
    return least;
}

// The document as Qt's own JSON classes write it, indented: the form the
// export has always had.
QByteArray qtDocument(const QList<DecisionRecord> &records)
{
    const auto side = [](const QList<Verdict::Entry> &entries) {
        QJsonArray array;
        for (const Verdict::Entry &entry : entries)
            array.append(QJsonObject{{"reason", entry.reason}, {"rating", entry.rating}});
        return array;
    };
    QJsonArray decisions;
    for (const DecisionRecord &record : records)
        decisions.append(QJsonObject{{"name", record.name},
                                     {"notes", record.notes},
                                     {"pros", side(record.pros)},
                                     {"cons", side(record.cons)}});
    return QJsonDocument(QJsonObject{{"format", 1}, {"decisions", decisions}})
        .toJson(QJsonDocument::Indented);
}

QByteArray document(const QByteArray &decisions)
{
    return "{\"format\": 1, \"decisions\": " + decisions + "}";
}

} // namespace

// All decisions out as one JSON document and back in.
class TestDataTransfer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        TestMain::Environment().ResetFolders();
        StorageFixture::OpenFreshDatabase();
    }
    void cleanup() { StorageFixture::CloseDatabase(); }

    void roundTripGivesTheIdenticalDocument()
    {
        // Stored out of order and with a missing rating: the document holds
        // the lists' order and an empty text.
        StorageFixture::AddDecision(QStringLiteral("Move 🏠"),
                                    {{"Sun", "3"}, {"Pay, \"more\"", "7"}, {"View", "3"}},
                                    {{"Far", "6"}, {"No rating", ""}}, QStringLiteral("a\nb\\c"));
        StorageFixture::AddDecision(QStringLiteral("Empty"));
        const QByteArray first = DataTransfer::ToJson(stored());
        QVERIFY(first.contains("\"format\": 1"));

        StorageFixture::OpenFreshDatabase();
        QString error;
        const QList<DecisionRecord> read = DataTransfer::FromJson(first, &error);
        QCOMPARE(error, QString());
        QCOMPARE(DataTransfer::Import(*Globals::DB, read, &error), 2);
        QCOMPARE(DataTransfer::ToJson(stored()), first);

        const DecisionRecord move = stored().first();
        QCOMPARE(move.pros.first().reason, QStringLiteral("Pay, \"more\""));
        QCOMPARE(move.cons.last().rating, QString());
    }

    // The history travels with each decision and lands under the decision's
    // new ID; a document without it is read as before.
    void historyTravelsWithTheDecisions()
    {
        VerdictHistory history(VerdictHistory::PathBeside(Globals::DB->Path()));
        QCOMPARE(history.Open(), VerdictHistory::State::Ready);
        StorageFixture::AddDecision(QStringLiteral("Move"), {{"Sun", "7"}});
        StorageFixture::AddDecision(QStringLiteral("Stay"));
        const HistoryDays moved{{QDate(2026, 12, 1), 3, 9, 67, Verdict::Leaning::Against},
                                {QDate(2026, 12, 13), 7, 0, 100, Verdict::Leaning::InFavour}};
        QVERIFY(history.Write({{1, moved.first()}, {1, moved.last()}}));
        const QByteArray json = exported(history);
        QVERIFY(json.contains(R"("history": [)"));
        QCOMPARE(json.count("\"history\""), 1); // none for a decision without one

        // Into a database whose IDs are taken: the history follows the decision.
        QVERIFY(history.KeepOnly({}));
        StorageFixture::OpenFreshDatabase();
        StorageFixture::AddDecision(QStringLiteral("Already here"));
        QString error;
        const QList<DecisionRecord> read = DataTransfer::FromJson(json, &error);
        QCOMPARE(error, QString());
        QCOMPARE(read.first().history, moved);
        QCOMPARE(DataTransfer::Import(*Globals::DB, read, &error, &history), 2);
        QCOMPARE(history.AllDays(), (QHash<qint64, HistoryDays>{{2, moved}}));

        // The document of a database without history says nothing of it.
        QVERIFY(history.KeepOnly({}));
        QVERIFY(!exported(history).contains("history"));
    }

    // Written to a device as the table is read, the document is the one the
    // records give, however the pieces fall: none, several decisions with a
    // history, and one side longer than a piece.
    void writeAllWritesTheRecordsDocument_data()
    {
        QTest::addColumn<int>("decisions");
        QTest::addColumn<int>("pros");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("several") << 3 << 5;
        QTest::newRow("a side over a piece") << 1 << 20000;
    }
    void writeAllWritesTheRecordsDocument()
    {
        QFETCH(int, decisions);
        QFETCH(int, pros);
        VerdictHistory history(VerdictHistory::PathBeside(Globals::DB->Path()));
        QCOMPARE(history.Open(), VerdictHistory::State::Ready);
        for (int d = 0; d < decisions; ++d)
            StorageFixture::AddDecision(QStringLiteral("Decision %1").arg(d), manyReasons(pros),
                                        {{"Far", "6"}, {"Unrated", ""}},
                                        QStringLiteral("Notes \"%1\"").arg(d));
        if (decisions > 0)
            QVERIFY(
                history.Write({{1, {QDate(2026, 12, 1), 3, 9, 67, Verdict::Leaning::Against}}}));
        QList<DecisionRecord> records = stored();
        for (DecisionRecord &record : records)
            record.history = history.AllDays().value(record.id);

        QBuffer out;
        QVERIFY(out.open(QIODevice::WriteOnly));
        QString error = QStringLiteral("not set");
        QVERIFY(DataTransfer::WriteAll(*Globals::DB, &history, out, &error));
        QCOMPARE(error, QString());
        QCOMPARE(out.data(), DataTransfer::ToJson(records));
    }

    // A device that takes no more, or a cancel, stops the writing: the one
    // says why, the other nothing.
    void writeAllStops()
    {
        StorageFixture::AddDecision(QStringLiteral("Long"), manyReasons(20000));
        QFile full(QStringLiteral("/dev/full"));
        QVERIFY(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        QString error;
        QVERIFY(!DataTransfer::WriteAll(*Globals::DB, nullptr, full, &error));
        QVERIFY(!error.isEmpty());

        QBuffer out;
        QVERIFY(out.open(QIODevice::WriteOnly));
        JobControl control;
        control.Cancel();
        QVERIFY(!DataTransfer::WriteAll(*Globals::DB, nullptr, out, &error, &control));
        QCOMPARE(error, QString());
    }

    // The document is written directly, byte for byte as Qt's JSON classes
    // write it: every escape, every character outside ASCII, empty lists.
    void writesWhatQtsJsonClassesWrite_data()
    {
        QTest::addColumn<QList<DecisionRecord>>("records");
        QTest::newRow("none") << QList<DecisionRecord>();
        QTest::newRow("empty lists") << QList<DecisionRecord>{{"A", "", {}, {}}, {"B", "", {}, {}}};
        const QString controls = QString::fromUtf16(u"q\"b\\s/\b\f\n\r\t\u0001\u001f\u007f");
        const QString beyondAscii = QString::fromUtf16(u"é ß € \u07ff \u0800 \uffff 🏠 \U0010ffff");
        QString lone = QStringLiteral("a");
        lone += QChar(0xd800);
        lone += QStringLiteral("b");
        lone += QChar(0xdc00);
        lone += QChar(0xd83d);
        QTest::newRow("escapes and characters") << QList<DecisionRecord>{
            {controls, beyondAscii, {{controls, "10"}, {beyondAscii, ""}}, {{lone, "1"}}}};
    }
    void writesWhatQtsJsonClassesWrite()
    {
        QFETCH(QList<DecisionRecord>, records);
        QCOMPARE(DataTransfer::ToJson(records), qtDocument(records));
    }

    // Written straight from the records, the document costs well under what
    // building Qt's tree of it first and writing that costs (a fifth here,
    // more under the sanitizers, whose checks cover only the program's code).
    void writingCostsLessThanQtsJsonClasses()
    {
        DecisionRecord record{QStringLiteral("Move"), QStringLiteral("Notes"), {}, {}};
        for (int i = 0; i < 4; ++i) {
            record.pros.append({QStringLiteral("Better pay %1").arg(i), QString::number(i + 1)});
            record.cons.append({QStringLiteral("Far from home %1").arg(i), QString::number(i + 5)});
        }
        const QList<DecisionRecord> records(20000, record);
        const double direct = CpuTime::LeastOfThree([&records] { DataTransfer::ToJson(records); });
        const double qt = CpuTime::LeastOfThree([&records] { qtDocument(records); });
        QVERIFY2(direct < 0.7 * qt,
                 qPrintable(QStringLiteral("direct %1 s, Qt's %2 s").arg(direct).arg(qt)));
    }

    // A document may list unrated reasons first: every rating must still be
    // stored with its own reason.
    void unratedReasonsKeepTheirPlaces()
    {
        QString error;
        const QList<DecisionRecord> read =
            DataTransfer::FromJson(document(R"([{"name": "Move", "notes": "",
                          "pros": [{"reason": "Sun", "rating": ""}, {"reason": "Pay", "rating": "7"}],
                          "cons": [{"reason": "Far", "rating": ""}, {"reason": "Rain", "rating": ""},
                                   {"reason": "Cost", "rating": "4"}]}])"),
                                   &error);
        QCOMPARE(error, QString());
        QCOMPARE(DataTransfer::Import(*Globals::DB, read, &error), 1);
        const DecisionRecord move = stored().first();
        QCOMPARE(pairs(move.pros), (QStringList{"Pay=7", "Sun="}));
        QCOMPARE(pairs(move.cons), (QStringList{"Cost=4", "Far=", "Rain="}));
    }

    void clashingNamesGetANumber()
    {
        StorageFixture::AddDecision(QStringLiteral("Move"));
        StorageFixture::AddDecision(QStringLiteral("move (2)"));
        QString error;
        const QList<DecisionRecord> read = DataTransfer::FromJson(
            document(R"([{"name": "MOVE", "notes": "", "pros": [], "cons": []},
                         {"name": "Move", "notes": "", "pros": [], "cons": []},
                         {"name": "Stay", "notes": "", "pros": [], "cons": []}])"),
            &error);
        QCOMPARE(error, QString());
        QCOMPARE(DataTransfer::Import(*Globals::DB, read, &error), 3);
        QCOMPARE(storedNames(), (QStringList{"Move", "move (2)", "MOVE (3)", "Move (4)", "Stay"}));
    }

    // Four times the input may take about four times the time; growth with
    // its square (sixteen times) fails. CPU time of this thread, least of
    // five, so a busy machine slows both sizes alike; the wide margin is for
    // the tests run beside this one, whose disk and memory traffic once made
    // a doubling of 7 ms cost ×3.4.
    void importGrowsLinearly_data()
    {
        QTest::addColumn<int>("decisions");
        QTest::addColumn<int>("reasons");
        QTest::addColumn<int>("moreDecisions");
        QTest::addColumn<int>("moreReasons");
        QTest::newRow("decisions of one name") << 1500 << 0 << 6000 << 0;
        QTest::newRow("reasons of one decision") << 1 << 20000 << 1 << 80000;
    }
    void importGrowsLinearly()
    {
        QFETCH(int, decisions);
        QFETCH(int, reasons);
        QFETCH(int, moreDecisions);
        QFETCH(int, moreReasons);
        const double once = importSeconds(copies(decisions, reasons));
        const double more = importSeconds(copies(moreDecisions, moreReasons));
        QVERIFY2(more < 8 * once,
                 qPrintable(QStringLiteral("%1 s, four times the input %2 s").arg(once).arg(more)));
    }

    void badDocumentsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        const QByteArray ok = R"("notes": "", "pros": [], "cons": [])";
        QTest::newRow("not JSON") << QByteArray("decisions, please") << "not a JSON document";
        QTest::newRow("array") << QByteArray("[1]") << "not a JSON object";
        QTest::newRow("no format") << QByteArray("{\"decisions\": []}") << "\"format\" is not 1";
        QTest::newRow("format 2") << QByteArray("{\"format\": 2, \"decisions\": []}")
                                  << "\"format\" is not 1";
        QTest::newRow("format as text")
            << QByteArray("{\"format\": \"1\", \"decisions\": []}") << "\"format\" is not 1";
        QTest::newRow("decisions not a list")
            << QByteArray("{\"format\": 1, \"decisions\": {}}") << "\"decisions\" is not a list";
        QTest::newRow("name a number")
            << document("[{\"name\": 5, " + ok + "}]") << "Decision 1 needs a text \"name\"";
        QTest::newRow("empty name")
            << document("[{\"name\": \" \", " + ok + "}]") << "Decision 1 has an empty name";
        QTest::newRow("pros not a list")
            << document(R"([{"name": "A", "notes": "", "pros": "x", "cons": []}])")
            << "Decision 1 \"A\", pros is not a list";
        QTest::newRow("rating a number")
            << document(
                   R"([{"name": "A", "notes": "", "pros": [{"reason": "r", "rating": 5}], "cons": []}])")
            << "pros, reason 1 needs a text \"reason\" and a text \"rating\"";
        // The name is quoted as typed, its "%2" not taken for the reason's number.
        QTest::newRow("marker in the name")
            << document(
                   R"([{"name": "50%2 off", "notes": "", "pros": [], "cons": [{"reason": " ", "rating": "5"}]}])")
            << "Decision 1 \"50%2 off\", cons, reason 1 is empty";
        QTest::newRow("empty reason")
            << document(
                   R"([{"name": "A", "notes": "", "pros": [], "cons": [{"reason": " ", "rating": "5"}]}])")
            << "cons, reason 1 is empty";
        QTest::newRow("line break in reason")
            << document(
                   R"([{"name": "A", "notes": "", "pros": [{"reason": "a\nb", "rating": "5"}], "cons": []}])")
            << "pros, reason 1 holds a line break";
        for (const char *rating : {"0", "11", "07", "+5", " 5", "5.0", "five"}) {
            QTest::addRow("rating \"%s\"", rating)
                << document(R"([{"name": "A", "notes": "", "pros": [{"reason": "r", "rating": ")" +
                            QByteArray(rating) + R"("}], "cons": []}])")
                << "a rating is empty or a whole number from 1 to 10";
        }
        // A lone surrogate cannot be stored; the message names decision and field.
        QTest::newRow("lone surrogate in name")
            << document("[{\"name\": \"A\\ud800\", " + ok + "}]")
            << "Decision 1 has an invalid character (a lone surrogate) in its \"name\"";
        QTest::newRow("lone surrogate in notes")
            << document(R"([{"name": "A", "notes": "x\udc00", "pros": [], "cons": []}])")
            << "Decision 1 \"A\" has an invalid character (a lone surrogate) in its \"notes\"";
        QTest::newRow("pair reversed in reason")
            << document(
                   R"([{"name": "A", "notes": "", "pros": [], "cons": [{"reason": "\udc00\ud800", "rating": "5"}]}])")
            << "Decision 1 \"A\", cons, reason 1 has an invalid character (a lone surrogate) in "
               "its \"reason\"";
        QTest::newRow("lone surrogate in rating")
            << document(
                   R"([{"name": "A", "notes": "", "pros": [{"reason": "r", "rating": "\ud800"}], "cons": []}])")
            << "pros, reason 1 has an invalid character (a lone surrogate) in its \"rating\"";
        const auto withHistory = [](const QByteArray &history) {
            return document(R"([{"name": "A", "notes": "", "pros": [], "cons": [], "history": )" +
                            history + "}]");
        };
        QTest::newRow("history not a list")
            << withHistory("{}") << "Decision 1 \"A\", history is not a list";
        QTest::newRow("day without margin")
            << withHistory(R"([{"day": "2026-12-13", "pros": 1, "cons": 2}])")
            << "history, day 1 needs a text \"day\" and the numbers";
        QTest::newRow("day as a number")
            << withHistory(R"([{"day": 20261213, "pros": 1, "cons": 2, "margin": 50}])")
            << "history, day 1 needs a text \"day\"";
        for (const char *day : {"2026-13-01", "2026-02-30", "2026-2-3", "13.12.2026", ""}) {
            QTest::addRow("day \"%s\"", day)
                << withHistory(R"([{"day": ")" + QByteArray(day) +
                               R"(", "pros": 1, "cons": 2, "margin": 50}])")
                << "a day is written YYYY-MM-DD";
        }
        QTest::newRow("days out of order")
            << withHistory(R"([{"day": "2026-12-13", "pros": 1, "cons": 2, "margin": 50},
                               {"day": "2026-12-12", "pros": 1, "cons": 2, "margin": 50}])")
            << "history, day 2 is not later than the day before it";
        QTest::newRow("a day twice")
            << withHistory(R"([{"day": "2026-12-13", "pros": 1, "cons": 2, "margin": 50},
                               {"day": "2026-12-13", "pros": 1, "cons": 2, "margin": 50}])")
            << "history, day 2 is not later";
        for (const char *total : {"-1", "2.5", "1e300"}) {
            QTest::addRow("total %s", total)
                << withHistory(R"([{"day": "2026-12-13", "pros": )" + QByteArray(total) +
                               R"(, "cons": 2, "margin": 50}])")
                << "has a total that is not a whole number from 0 up";
        }
        for (const char *margin : {"-1", "101", "50.5"}) {
            QTest::addRow("margin %s", margin)
                << withHistory(R"([{"day": "2026-12-13", "pros": 1, "cons": 2, "margin": )" +
                               QByteArray(margin) + "}]")
                << "has a margin that is not a whole number from 0 to 100";
        }
        QTest::newRow("the second decision is bad")
            << document("[{\"name\": \"A\", " + ok + "}, {\"name\": \"B\", \"notes\": []}]")
            << "Decision 2 needs";
    }
    void badDocumentsAreRefused()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        StorageFixture::AddDecision(QStringLiteral("Kept"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
        file.close();

        QString error;
        QVERIFY(DataTransfer::ReadFile(path, &error).isEmpty());
        QVERIFY2(error.contains(message), qPrintable(error));
        QCOMPARE(storedNames(), QStringList{"Kept"});
    }

    // A surrogate pair written as two escapes is one character, not an error.
    void escapedSurrogatePairIsRead()
    {
        QString error;
        const QList<DecisionRecord> read = DataTransfer::FromJson(
            document(R"([{"name": "Move \ud83c\udfe0", "notes": "", "pros": [], "cons": []}])"),
            &error);
        QCOMPARE(error, QString());
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.first().name, QStringLiteral("Move 🏠"));
    }

    // A huge value is quoted by its start alone: the message stays short.
    void longValuesAreQuotedShort_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        const QByteArray huge(100000, 'x');
        QTest::newRow("name")
            << document(R"([{"name": ")" + huge +
                        R"(", "notes": "", "pros": [{"reason": " ", "rating": "1"}], "cons": []}])")
            << "\", pros, reason 1 is empty.";
        QTest::newRow("rating")
            << document(R"([{"name": "A", "notes": "", "pros": [{"reason": "r", "rating": ")" +
                        huge + R"("}], "cons": []}])")
            << "\"; a rating is empty or a whole number from 1 to 10.";
    }
    void longValuesAreQuotedShort()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        QString error;
        QVERIFY(DataTransfer::FromJson(json, &error).isEmpty());
        QVERIFY2(error.endsWith(message), qPrintable(error));
        QVERIFY2(error.contains(QString(SupMisc::QuoteLimit - 1, QLatin1Char('x')) + QChar(0x2026)),
                 qPrintable(error));
        QVERIFY2(error.size() < SupMisc::QuoteLimit + 100, qPrintable(error.left(400)));
    }

    void fileOverTheLimitIsRefusedUnread()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("huge.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Sparse: no disk space is used.
        QVERIFY(file.resize(DataTransfer::MaximumDocumentBytes + 1));
        file.close();
        QString error;
        QVERIFY(DataTransfer::ReadFile(path, &error).isEmpty());
        QCOMPARE(error, QStringLiteral("The file is larger than 100 MiB."));
    }

    void failedImportStoresNothing()
    {
        StorageFixture::AddDecision(QStringLiteral("Kept"));
        // A database that refuses the third row: the first two must go too.
        QVERIFY(Globals::DB->Execute(QStringLiteral(
            "CREATE TEMP TRIGGER refuse BEFORE INSERT ON Decisions WHEN NEW.Decision = 'C' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        QVERIFY(Globals::DB->Commit());
        QList<DecisionRecord> records;
        for (const char *name : {"A", "B", "C", "D"})
            records.append({QString::fromLatin1(name), {}, {{"r", "1"}}, {}});
        QString error;
        QCOMPARE(DataTransfer::Import(*Globals::DB, records, &error), 0);
        QVERIFY2(error.contains(QStringLiteral("refused")), qPrintable(error));
        QCOMPARE(storedNames(), QStringList{"Kept"});
    }

    // Cancelled between two rows, the import takes back the rows it wrote.
    void cancelledImportStoresNothing()
    {
        StorageFixture::AddDecision(QStringLiteral("Kept"));
        JobControl control;
        // Told of each row as it is written: the second one cancels.
        struct Canceller : DecisionTable::Observer
        {
            JobControl *control = nullptr;
            int rows = 0;
            void RowChanged(Database &, const std::optional<DecisionTable::Row> &,
                            const std::optional<DecisionTable::Row> &) override
            {
                if (++rows == 2)
                    control->Cancel();
            }
        } canceller;
        canceller.control = &control;
        DecisionTable::AddObserver(&canceller);
        const auto remove =
            qScopeGuard([&canceller] { DecisionTable::RemoveObserver(&canceller); });
        QList<DecisionRecord> records;
        for (const char *name : {"A", "B", "C", "D"})
            records.append({QString::fromLatin1(name), {}, {{"r", "1"}}, {}});
        QString error = QStringLiteral("unchanged");
        QList<DecisionTable::Row> added;
        QCOMPARE(DataTransfer::Import(*Globals::DB, records, &error, nullptr, &control, &added),
                 -1);
        QCOMPARE(canceller.rows, 2);
        QCOMPARE(error, QString());
        QVERIFY(added.isEmpty());
        QCOMPARE(storedNames(), QStringList{"Kept"});
    }

    // What another thread's observers are told of: every row as stored.
    void importHandsBackTheStoredRows()
    {
        StorageFixture::AddDecision(QStringLiteral("Move"));
        const QList<DecisionRecord> records{{"Move", "n", {{"Near", "3"}}, {{"Dear", "8"}}},
                                            {"Stay", "", {}, {}}};
        QString error;
        JobControl control;
        QList<DecisionTable::Row> added;
        QCOMPARE(DataTransfer::Import(*Globals::DB, records, &error, nullptr, &control, &added), 2);
        QCOMPARE(control.Done(), JobControl::Whole);
        QCOMPARE(added.size(), 2);
        for (const DecisionTable::Row &row : std::as_const(added)) {
            std::optional<DecisionTable::Row> stored;
            QVERIFY(DecisionTable::ReadRow(*Globals::DB, row.id, &stored));
            QCOMPARE(stored, std::optional<DecisionTable::Row>(row));
        }
        QCOMPARE(added.first().decision, QStringLiteral("Move (2)"));
    }

    // Whatever is not a file is refused unread; a FIFO would hold the
    // reader in open() for ever.
    void onlyFilesAreRead_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("folder") << false;
        QTest::newRow("FIFO") << true;
    }
    void onlyFilesAreRead()
    {
        QFETCH(bool, fifo);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("decisions.json"));
        std::optional<FifoWatchdog> watchdog;
        if (fifo) {
            watchdog.emplace(path);
            QVERIFY(watchdog->Made());
        } else {
            QVERIFY(QDir().mkdir(path));
        }
        QString error;
        QVERIFY(DataTransfer::ReadFile(path, &error).isEmpty());
        QCOMPARE(error, QStringLiteral("It is a folder, a pipe or a device, not a file."));
        if (watchdog)
            QVERIFY2(!watchdog->Released(), "waited on the FIFO");
    }
};

TALLYRA_TEST_MAIN(TestDataTransfer)
#include "tst_DataTransfer.moc"
