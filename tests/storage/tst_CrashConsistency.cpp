/*
 * Starts a separate writer process again and again and kills it at a random moment after it prints
 * "ready". From its standard output it rebuilds what the decisions database and the preferences
 * file must hold, then compares that with what is on disk. "begin" lines are folded by apply into
 * a copy of the confirmed State, and a "done" line makes that copy the new confirmed state.
 * storedRows and storedPrefs read the files back, and prefsBytes renders the expected preferences
 * as the file's bytes. The confirmed State carries over from one kill to the next, so later runs
 * work on the files earlier runs left.
 */
#include "TestMain.h"

#include "storage/AppPaths.h"
#include "storage/Database.h"
#include "storage/DecisionTable.h"
#include "storage/ReasonList.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>

#include <optional>

// Kills the writer (tests/tools/CrashWriter.cpp) with SIGKILL at random
// moments while it changes the decisions database and the preferences file,
// and checks after every kill that both files hold exactly the changes it
// confirmed, plus at most the one it had announced but not yet confirmed.
// TALLYRA_CRASH_KILLS sets the number of kills (scripts/crashtest.sh),
// TALLYRA_CRASH_SEED the seed.
class TestCrashConsistency : public QObject
{
    Q_OBJECT

private:
    // One decision row's six text columns, compared field by field so that two Rows maps can be
    // compared with ==.
    struct Row
    {
        QString decision, notes, pros, proRatings, cons, conRatings;
        bool operator==(const Row &other) const
        {
            return decision == other.decision && notes == other.notes && pros == other.pros &&
                   proRatings == other.proRatings && cons == other.cons &&
                   conRatings == other.conRatings;
        }
    };
    using Rows = QMap<qint64, Row>;
    using Prefs = QList<QPair<QString, QString>>;

    // What the files must hold.
    struct State
    {
        Rows rows;
        Prefs prefs;
    };

    // Values arrive percent-encoded, so a space or line break inside a value cannot split the
    // line; the decoded bytes are read as UTF-8.
    static QString text(const QByteArray &encoded)
    {
        return QString::fromUtf8(QByteArray::fromPercentEncoding(encoded));
    }

    // Applies one announced line ("begin <step> …" without its first two words).
    static void apply(State &state, const QList<QByteArray> &words)
    {
        // The code reads words[0] as "begin", words[1] as the step and words[2] as the kind: "row"
        // sets a whole row by ID, "gone" removes one, and anything else sets a preference.
        const QByteArray &what = words.at(2);
        if (what == "row") {
            state.rows[words.at(3).toLongLong()] =
                Row{text(words.at(4)), text(words.at(5)), text(words.at(6)),
                    text(words.at(7)), text(words.at(8)), text(words.at(9))};
        } else if (what == "gone") {
            state.rows.remove(words.at(3).toLongLong());
        } else {
            const QString key = text(words.at(3));
            // value() yields an empty array when the value word is absent, so such a line sets the
            // preference to empty text.
            const QString value = text(words.value(4));
            // Keys match without regard to case; a matched key keeps its first spelling and place,
            // and a new one goes last, the order prefsBytes writes.
            for (auto &entry : state.prefs) {
                if (entry.first.compare(key, Qt::CaseInsensitive) == 0) {
                    entry.second = value;
                    return;
                }
            }
            state.prefs.append({key, value});
        }
    }

    static QString databasePath()
    {
        return QDir(AppPaths::DataFolder()).filePath(QStringLiteral("Quorvane Tallyra.db"));
    }

    static QString prefsPath()
    {
        return QDir(AppPaths::PrefsFolder()).filePath(QStringLiteral("tallyra_crash_writer.prefs"));
    }

    static std::optional<QByteArray> prefsBytes(const Prefs &prefs)
    {
        if (prefs.isEmpty())
            return std::nullopt; // never written: no file
        QByteArray bytes;
        for (const auto &[key, value] : prefs)
            bytes += key.toUtf8() + '=' + value.toUtf8() + '\n';
        return bytes;
    }

    static std::optional<QByteArray> storedPrefs()
    {
        QFile file(prefsPath());
        if (!file.exists())
            return std::nullopt;
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray("<unreadable>");
        return file.readAll();
    }

    // Reads the database after a kill, as the next start would; fails the
    // test when it is damaged or a side is half written.
    static Rows storedRows()
    {
        Rows rows;
        std::unique_ptr<Database> db = Database::Connect(databasePath());
        if (!db->IsOpen()) {
            QTest::qFail(qPrintable("cannot open: " + db->ErrorMessage()), __FILE__, __LINE__);
            return rows;
        }
        std::optional<ResultSet> check = db->Query(QStringLiteral("PRAGMA integrity_check"));
        // SQLite answers a sound file with a single row reading "ok".
        if (!check || check->Text(QStringLiteral("integrity_check")) != QLatin1String("ok")) {
            QTest::qFail("integrity_check is not ok", __FILE__, __LINE__);
            return rows;
        }
        std::optional<ResultSet> all = DecisionTable::SelectAll(*db);
        if (!all)
            return rows;
        for (; !all->AtEnd(); all->MoveNext()) {
            const Row row{all->Text("Decision"),   all->Text("Notes"), all->Text("Pros"),
                          all->Text("ProRatings"), all->Text("Cons"),  all->Text("ConRatings")};
            // Each side's reasons and ratings must count the same entries; a mismatch means only
            // one of the two columns was written.
            if (ReasonList::ReasonEntryCount(row.pros) !=
                    ReasonList::ReasonEntryCount(row.proRatings) ||
                ReasonList::ReasonEntryCount(row.cons) !=
                    ReasonList::ReasonEntryCount(row.conRatings))
                QTest::qFail("a side's reasons and ratings differ in number", __FILE__, __LINE__);
            rows.insert(all->Text("ID").toLongLong(), row);
        }
        return rows;
    }

private Q_SLOTS:
    void killedWriterKeepsEveryConfirmedChange()
    {
        const int kills = qEnvironmentVariableIsSet("TALLYRA_CRASH_KILLS")
                              ? qEnvironmentVariableIntValue("TALLYRA_CRASH_KILLS")
                              : 30;
        const quint32 seed = qEnvironmentVariableIsSet("TALLYRA_CRASH_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("TALLYRA_CRASH_SEED"))
                                 : QRandomGenerator::global()->generate();
        qInfo("seed %u, %d kills (TALLYRA_CRASH_SEED, TALLYRA_CRASH_KILLS)", seed, kills);
        QRandomGenerator random(seed);
        State state;
        int confirmed = 0;
        int caughtMidway = 0;

        for (int kill = 1; kill <= kills; ++kill) {
            const QString where = QStringLiteral("seed %1, kill %2").arg(seed).arg(kill);
            QProcess writer;
            writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // Each writer gets its own seed drawn from the test's generator, so one test seed
            // fixes the whole sequence of runs.
            writer.start(QStringLiteral(CRASH_WRITER),
                         {QString::number(random.generate()), QStringLiteral("0")});
            QVERIFY2(writer.waitForStarted(), qPrintable(where));

            // Let it run for a random moment once its files are open.
            QByteArray output;
            QElapsedTimer timer;
            timer.start();
            const int delayMs = random.bounded(250);
            bool ready = false;
            // The loop polls every 5 ms. The timer first bounds the wait for "ready" at 20 s, then
            // restarts to time the random delay of 0 to 249 ms.
            while (writer.state() == QProcess::Running) {
                writer.waitForReadyRead(5);
                output += writer.readAllStandardOutput();
                if (!ready && output.startsWith("ready\n")) {
                    ready = true;
                    timer.restart();
                }
                if ((ready && timer.elapsed() >= delayMs) || timer.elapsed() > 20000)
                    break;
            }
            // A writer that had already exited was not killed mid-change, so the run proves
            // nothing.
            QVERIFY2(writer.state() == QProcess::Running,
                     qPrintable(where + QStringLiteral(": the writer stopped by itself")));
            writer.kill();
            QVERIFY(writer.waitForFinished());
            // Picks up whatever the writer printed between the last poll and the kill.
            output += writer.readAllStandardOutput();

            // Confirmed changes go into the state; the announced one is the
            // one other state the files may be in.
            State announced;
            bool pending = false;
            QList<QByteArray> lines = output.split('\n');
            // Splitting always leaves a last element after the final '\n': empty when the output
            // ended cleanly, otherwise a line cut short.
            lines.removeLast(); // a line cut short by the kill, or nothing
            for (const QByteArray &line : std::as_const(lines)) {
                const QList<QByteArray> words = line.split(' ');
                if (words.first() == "begin") {
                    // The first "begin" after a "done" copies the confirmed state; further "begin"
                    // lines before the next "done" add to the same announced change.
                    if (!pending)
                        announced = state;
                    pending = true;
                    apply(announced, words);
                } else if (words.first() == "done") {
                    // A "done" with no announced change breaks the line protocol.
                    QVERIFY2(pending, qPrintable(where));
                    state = announced;
                    pending = false;
                    ++confirmed;
                }
            }

            const Rows rows = storedRows();
            // storedRows reports through qFail and still returns, so the failure is checked here
            // to stop with the seed and kill number.
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(where));
            const std::optional<QByteArray> prefs = storedPrefs();
            // Preferences are compared as bytes; nullopt on both sides means no file was expected
            // and none exists.
            const bool asConfirmed = rows == state.rows && prefs == prefsBytes(state.prefs);
            const bool asAnnounced =
                pending && rows == announced.rows && prefs == prefsBytes(announced.prefs);
            QVERIFY2(asConfirmed || asAnnounced,
                     qPrintable(where + QStringLiteral(": the files hold neither the confirmed "
                                                       "changes nor the announced one")));
            // The files hold the announced change, meaning it was committed before the kill cut
            // off its "done". It becomes the baseline for the next run.
            if (!asConfirmed) {
                state = announced;
                ++caughtMidway;
            }
        }
        qInfo("%d changes confirmed, %d kills between a commit and its confirmation, %d rows",
              confirmed, caughtMidway, int(state.rows.size()));
        // With no confirmed change across all kills, the writer never got far enough for the
        // checks to mean anything.
        QVERIFY(confirmed > 0);
    }
};

TALLYRA_TEST_MAIN(TestCrashConsistency)
#include "tst_CrashConsistency.moc"
