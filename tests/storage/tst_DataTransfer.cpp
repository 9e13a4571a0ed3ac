#include "TestMain.h"

#include "StorageFixture.h"

#include "storage/DataTransfer.h"
#include "storage/Globals.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

QList<DecisionRecord> stored()
{
    return DecisionRecord::ReadAll(*Globals::DB).value_or(QList<DecisionRecord>());
}

QStringList storedNames()
{
    QStringList names;
    for (const DecisionRecord &record : stored())
        names << record.name;
    return names;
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
};

TALLYRA_TEST_MAIN(TestDataTransfer)
#include "tst_DataTransfer.moc"
