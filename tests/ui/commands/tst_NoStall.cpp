#include "TestMain.h"

#include "DecisionFixture.h"
#include "EditingMainWindow.h"
#include "EditorFixture.h"
#include "ModalDialogs.h"
#include "StallProbe.h"
#include "support/BenchDatabase.h"

#include "storage/AppPaths.h"
#include "storage/Backups.h"
#include "storage/DataTransfer.h"
#include "storage/DecisionRecord.h"
#include "storage/Globals.h"
#include "storage/HistoryRecorder.h"
#include "storage/VerdictHistory.h"
#include "ui/commands/DataCommands.h"
#include "ui/main/ReasonListView.h"
#include "ui/overview/DecisionsOverviewSource.h"
#include "ui/overview/DecisionsOverviewWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

#include <stdlib.h>
#include <unistd.h>

namespace {

// A tenth of the data under the sanitizers, which slow the work tenfold but
// the window's thread as much: the bound stays the same.
#if defined(__SANITIZE_ADDRESS__)
constexpr int Scale = 10;
#else
constexpr int Scale = 1;
#endif
// The work's size: 10,000 decisions of 2 + 2 reasons imported, exported,
// and the import undone and redone, and a backup of 10,000 decisions of 20 + 20 (about 40 MB)
// restored.
const BenchDatabase::Shape Documents{10000 / Scale, 2, 2};
const BenchDatabase::Shape Backup{BenchDatabase::Heavy.decisions / Scale,
                                  BenchDatabase::Heavy.reasonsPerSide,
                                  BenchDatabase::Heavy.firstDecisionReasons / Scale};
constexpr qint64 LongestGapMs = 100;

// The bound on the time between two events, as the clock on the wall
// measures it: on a machine whose cores run more than one process each (a
// shared build machine), every process gets its share of the time and the
// bound grows by as much. The time the window's thread itself worked between
// two events is bound alike everywhere.
qint64 wallBoundMs()
{
    double load = 0;
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    const double share = getloadavg(&load, 1) == 1 && cores > 0 ? load / double(cores) : 1.0;
    return qint64(double(LongestGapMs) * std::max(1.0, share));
}

// When the window answered a key and painted, on the probe's clock.
class Answers : public QObject
{
public:
    Answers(const StallProbe &probe, QWidget &window)
        : mProbe(probe)
        , mWindow(window)
    {
        qApp->installEventFilter(this);
    }
    ~Answers() override { qApp->removeEventFilter(this); }

    qint64 keyAt = -1;
    qint64 paintAt = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() != &mWindow)
            return false;
        if (event->type() == QEvent::KeyPress && keyAt < 0)
            keyAt = mProbe.Now();
        else if (event->type() == QEvent::Paint && paintAt < 0)
            paintAt = mProbe.Now();
        return false;
    }

private:
    const StallProbe &mProbe;
    QWidget &mWindow;
};

QString databasePath()
{
    return QDir(AppPaths::DataFolder()).filePath(QStringLiteral("Quorvane Tallyra.db"));
}

} // namespace

// While long work runs, the window's event loop never waits: the probe timer
// keeps its beat, the window repaints and answers the keyboard. Timed from
// the moment the work starts until the command has returned, the window
// refilled and its message answered.
class TestNoStall : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(mData.isValid());
        const QString documents = mData.filePath(QStringLiteral("documents.db"));
        QVERIFY(BenchDatabase::Write(documents, Documents));
        {
            // The document to import: these decisions as Export All writes them.
            const std::unique_ptr<Database> db = Database::Connect(documents);
            const std::optional<QList<DecisionRecord>> records = DecisionRecord::ReadAll(*db);
            QVERIFY(records);
            QFile json(mData.filePath(QStringLiteral("decisions.json")));
            QVERIFY(json.open(QIODevice::WriteOnly));
            json.write(DataTransfer::ToJson(*records));
        }
        QVERIFY(BenchDatabase::Write(mData.filePath(QStringLiteral("backup.db")), Backup));
    }

    void init()
    {
        TestMain::Environment().ResetFolders();
        DecisionFixture::OpenFreshDatabase();
        ModalDialogs::Reset();
    }
    void cleanup()
    {
        QVERIFY(ModalDialogs::Ran());
        DecisionFixture::CloseDatabase();
    }

    void windowNeverWaits_data()
    {
        QTest::addColumn<QString>("work");
        QTest::addColumn<int>("decisionsAfter");
        QTest::newRow("import") << "import" << Documents.decisions;
        QTest::newRow("export all") << "export all" << Documents.decisions;
        QTest::newRow("restore") << "restore" << Backup.decisions;
        QTest::newRow("undo import") << "undo import" << 0;
        QTest::newRow("redo import") << "redo import" << Documents.decisions;
    }
    void windowNeverWaits()
    {
        QFETCH(QString, work);
        QFETCH(int, decisionsAfter);
        if (work == QLatin1String("export all")) {
            DecisionFixture::CloseDatabase();
            QVERIFY(QFile::remove(databasePath()));
            QVERIFY(QFile::copy(mData.filePath(QStringLiteral("documents.db")), databasePath()));
            Globals::DB = Database::Connect(databasePath());
            QVERIFY(Globals::DB->IsOpen());
        } else if (work == QLatin1String("restore")) {
            const QString folder = Backups::FolderFor(databasePath());
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::copy(mData.filePath(QStringLiteral("backup.db")),
                                QDir(folder).filePath(Backups::FileName(
                                    QDateTime(QDate(2026, 12, 1), QTime(9, 0)), false))));
        }
        // Every observer of the decisions the program has: the verdict
        // history's recorder, and the overview with its sorted table.
        VerdictHistory verdicts(VerdictHistory::PathBeside(databasePath()));
        QCOMPARE(verdicts.Open(), VerdictHistory::State::Ready);
        VerdictHistory::SetActive(&verdicts);
        const auto inactive = qScopeGuard([] { VerdictHistory::SetActive(nullptr); });
        HistoryRecorder recorder(verdicts);
        EditingMainWindow app;
        MainWindow &window = app.window;
        DecisionsOverviewWindow *overview = DecisionsOverviewWindow::ShowFor(&window);
        // The overview reads its rows on a worker: settled before anything
        // is measured.
        if (overview->Source()->Loading()) {
            QSignalSpy loaded(overview->Source(), &DecisionsOverviewSource::Loaded);
            QVERIFY(loaded.wait(60000));
        }
        DataCommands commands(window);
        commands.SetHistoryRecorder(&recorder);
        // The floor beside the figure: the same window with nothing to do.
        const qint64 idleGap = StallProbe::IdleGap();
        QList<EditorFixture::Message> messages;
        const bool undoing = work.endsWith(QLatin1String(" import"));
        if (undoing) {
            ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages), 120000);
            QVERIFY(commands.ImportFrom(mData.filePath(QStringLiteral("decisions.json"))));
            if (work == QLatin1String("redo import"))
                QVERIFY(app.history.Undo());
        }
        BackgroundWork &longWork = undoing ? *app.history.Work() : commands.Work();
        window.pmDecisions->setFocus();

        StallProbe probe;
        Answers answers(probe, window);
        qint64 askedAt = -1;
        bool busyWhenAsked = false;
        connect(&longWork, &BackgroundWork::Started, this, [&] {
            probe.Start();
            // Once the work is under way: a key (Tab, from the selector to
            // the pro list) and a repaint, both through the event loop.
            QTimer::singleShot(2 * StallProbe::IntervalMs, this, [&] {
                askedAt = probe.Now();
                busyWhenAsked = longWork.Busy() && window.Busy();
                QCoreApplication::postEvent(
                    window.pmDecisions,
                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
                QCoreApplication::postEvent(
                    window.pmDecisions,
                    new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier));
                answers.keyAt = answers.paintAt = -1;
                window.update();
            });
        });

        if (work == QLatin1String("import")) {
            ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages), 120000);
            QVERIFY(commands.ImportFrom(mData.filePath(QStringLiteral("decisions.json"))));
        } else if (work == QLatin1String("export all")) {
            QVERIFY(commands.ExportAllTo(mData.filePath(QStringLiteral("all.json"))));
        } else if (work == QLatin1String("undo import")) {
            QVERIFY(app.history.Undo());
        } else if (work == QLatin1String("redo import")) {
            QVERIFY(app.history.Redo());
        } else {
            ModalDialogs::WhenModalShown([](QWidget *dialog) {
                auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("lstBackups"));
                list->setCurrentItem(list->topLevelItem(0));
                ModalDialogs::ClickButton(dialog, QStringLiteral("btnRestore"));
            });
            ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages));
            commands.RestoreFromBackup();
        }
        probe.Stop();
        QVERIFY(ModalDialogs::Ran());

        QCOMPARE(window.pmDecisions->count(), decisionsAfter);
        QVERIFY2(busyWhenAsked, "the work was over before the window was asked anything");
        QVERIFY2(
            answers.keyAt >= askedAt && answers.keyAt - askedAt <= LongestGapMs,
            qPrintable(QStringLiteral("key answered %1 ms after").arg(answers.keyAt - askedAt)));
        QVERIFY2(answers.paintAt >= askedAt && answers.paintAt - askedAt <= wallBoundMs(),
                 qPrintable(QStringLiteral("painted %1 ms after").arg(answers.paintAt - askedAt)));
        QCOMPARE(window.focusWidget(), window.ProList);
        const qint64 wallBound = wallBoundMs();
        probe.Report(qPrintable(work), idleGap);
        QVERIFY2(probe.LongestWork() <= LongestGapMs,
                 qPrintable(QStringLiteral("the window worked %1 ms between two events")
                                .arg(probe.LongestWork())));
        QVERIFY2(probe.LongestGap() <= wallBound,
                 qPrintable(QStringLiteral("the window waited %1 ms").arg(probe.LongestGap())));
    }

private:
    QTemporaryDir mData;
};

TALLYRA_TEST_MAIN(TestNoStall)
#include "tst_NoStall.moc"
