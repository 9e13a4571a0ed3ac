/*
 * Tests VerdictHistoryWindow over a started main window, with DataCommands reading history from an
 * in-memory hash instead of the database. Each test adds decisions through DecisionFixture, fills
 * mHistory by decision ID, and installs the fake source on its DataCommands before building the
 * window. mAsked records every ID the source is asked for, so tests can check when the window
 * reads and when it doesn't. init gives each test fresh folders, a fresh database and cleared
 * modal handlers, and cleanup checks ModalDialogs::Ran() before closing the database.
 */
#include "TestMain.h"

#include "DecisionFixture.h"
#include "HistoryFixture.h"
#include "ModalDialogs.h"
#include "StartedMainWindow.h"

#include "ui/commands/DataCommands.h"
#include "ui/controls/VerdictChart.h"
#include "ui/dialogs/VerdictHistoryWindow.h"
#include "ui/style/Colours.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Days two apart from 20 November 2026.
HistoryDays daysOf(const QList<int> &margins)
{
    // Each margin becomes one day, so {20, -5} gives two days and {} gives none.
    return HistoryFixture::Days(margins, QDate(2026, 11, 20), 2);
}

} // namespace

// View > Verdict History…: the window over a real main window, with the
// history read from a fake source.
class TestVerdictHistoryWindow : public QObject
{
    Q_OBJECT

private:
    // Days by decision ID, as the history would give them.
    QHash<qint64, HistoryDays> mHistory;
    // IDs in the order they were asked for, one entry per read. Tests clear it to count only the
    // reads after a given step.
    QList<qint64> mAsked;

    void useFakeHistory(DataCommands &commands)
    {
        // An ID that is not in mHistory gets a default, empty HistoryDays from QHash::value, which
        // the window shows as "no history".
        commands.SetHistorySource([this](qint64 id) {
            mAsked.append(id);
            return mHistory.value(id);
        });
    }

private Q_SLOTS:
    void init()
    {
        // Each test starts from the same folders and an empty database, so the first decision
        // added sits at index 0.
        TestMain::Environment().ResetFolders();
        DecisionFixture::OpenFreshDatabase();
        ModalDialogs::Reset();
        mHistory.clear();
        mAsked.clear();
    }
    void cleanup()
    {
        // Every test must leave ModalDialogs::Ran() true.
        QVERIFY(ModalDialogs::Ran());
        DecisionFixture::CloseDatabase();
    }

    void sentenceInsteadOfAnEmptyChart_data()
    {
        // selected says whether the main window has a decision chosen. sentence is the expected
        // start of the label shown instead of a chart, or empty when a chart is expected.
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QList<int>>("margins");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("no decision selected")
            << false << QList<int>{} << "Choose a decision to see how its verdict moved.";
        QTest::newRow("no history") << true << QList<int>{} << "\"Move\" has no history yet.";
        // A single day is not enough for a chart, while two days are, as the next row shows.
        QTest::newRow("one day") << true << QList<int>{20}
                                 << "\"Move\" has a history of one day so far";
        QTest::newRow("two days") << true << QList<int>{20, -5} << QString();
        QTest::newRow("many days") << true << QList<int>{-20, -5, 0, 10, 30, 25} << QString();
    }
    void sentenceInsteadOfAnEmptyChart()
    {
        QFETCH(bool, selected);
        QFETCH(QList<int>, margins);
        QFETCH(QString, sentence);
        // The only decision, so index 0 selects it and -1 leaves nothing selected.
        const qint64 id = DecisionFixture::AddDecision(QStringLiteral("Move"));
        mHistory.insert(id, daysOf(margins));
        StartedMainWindow started;
        started.window.pmDecisions->setCurrentIndex(selected ? 0 : -1);
        DataCommands commands(started.window);
        useFakeHistory(commands);
        VerdictHistoryWindow window(started.window, commands);
        // Shows the window and reads the history of whatever is selected now.
        window.ShowForSelection();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Opens big enough to read a chart, not at its parts' least size.
        QVERIFY2(window.width() >= 480 && window.height() >= 320,
                 qPrintable(QStringLiteral("%1×%2").arg(window.width()).arg(window.height())));

        // The chart and the sentence are never shown together, and export is enabled only while
        // the chart is shown.
        QCOMPARE(window.Chart->isVisible(), sentence.isEmpty());
        QCOMPARE(window.lblNoChart->isVisible(), !sentence.isEmpty());
        QCOMPARE(window.btnExport->isEnabled(), sentence.isEmpty());
        // startsWith is used because the label text can go on past the expected sentence.
        if (!sentence.isEmpty())
            QVERIFY2(window.lblNoChart->text().startsWith(sentence),
                     qPrintable(window.lblNoChart->text()));
        else
            QCOMPARE(window.Chart->Days(), daysOf(margins));
        // The title carries the decision's name only while a decision is selected.
        QCOMPARE(window.windowTitle(), selected ? QStringLiteral("Verdict History — Move")
                                                : QStringLiteral("Verdict History"));
    }

    void followsTheSelection()
    {
        const qint64 first = DecisionFixture::AddDecision(QStringLiteral("First"));
        const qint64 second = DecisionFixture::AddDecision(QStringLiteral("Second"));
        // As the checks below show, index 0 is First and index 1 is Second.
        mHistory.insert(first, daysOf({10, 20}));
        mHistory.insert(second, daysOf({-30, -10, 5}));
        StartedMainWindow started;
        started.window.pmDecisions->setCurrentIndex(0);
        DataCommands commands(started.window);
        useFakeHistory(commands);
        VerdictHistoryWindow window(started.window, commands);

        // Hidden, it reads nothing however the selection changes.
        started.window.pmDecisions->setCurrentIndex(1);
        // While the window is hidden, a change of selection triggers no read.
        QVERIFY(mAsked.isEmpty());

        window.ShowForSelection();
        // Showing the window reads the selection current at that moment, which is Second.
        QCOMPARE(window.Chart->Days(), mHistory.value(second));
        // While the window is shown, a change of selection alone refreshes the chart and the
        // title.
        started.window.pmDecisions->setCurrentIndex(0);
        QCOMPARE(window.Chart->Days(), mHistory.value(first));
        QCOMPARE(window.windowTitle(), QStringLiteral("Verdict History — First"));
        // A command-state pass without a change of decision reads nothing again.
        mAsked.clear();
        // Runs a command-state pass on the main window with the same decision still selected.
        started.window.HandleMenuStatus();
        QVERIFY(mAsked.isEmpty());

        // Clearing the selection while the window is shown brings back the sentence and disables
        // export.
        started.window.pmDecisions->setCurrentIndex(-1);
        QVERIFY(window.lblNoChart->isVisible());
        QVERIFY(!window.btnExport->isEnabled());
        window.close();
    }

    void exportsThePngAtomically_data()
    {
        // typed is what the fake save dialog returns. written is the file expected on disk: ".png"
        // is added when no ending is typed, and a typed ".PNG" is kept in its case.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("with its ending") << "chart.PNG"
                                         << "chart.PNG";
        QTest::newRow("without") << "chart"
                                 << "chart.png";
    }
    void exportsThePngAtomically()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        // The slash in the name checks the suggested file name: "Move/.." becomes "Move_.." plus
        // ".png", which is "Move_...png".
        const qint64 id = DecisionFixture::AddDecision(QStringLiteral("Move/.."));
        mHistory.insert(id, daysOf({-20, 10, 35}));
        StartedMainWindow started;
        started.window.pmDecisions->setCurrentIndex(0);
        DataCommands commands(started.window);
        useFakeHistory(commands);
        QTemporaryDir dir;
        QString proposed;
        QString filters;
        // Stands in for the save dialog: it records the suggested name and the filters, then
        // returns a path in the temporary folder without showing anything.
        commands.SetSaveAsker(
            [&](const QString &, const QString &suggested, const QString &offered, QString *) {
                proposed = suggested;
                filters = offered;
                return dir.filePath(typed);
            });
        VerdictHistoryWindow window(started.window, commands);
        window.ShowForSelection();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Clicking the button runs the whole export through the commands' save asker.
        ModalDialogs::ClickButton(&window, QStringLiteral("btnExport"));

        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("Move_...png"));
        QCOMPARE(filters, QStringLiteral("PNG image (*.png)"));
        // Nothing beside the picture: it was written whole, under its name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
        const QImage image(dir.filePath(written), "PNG");
        // The PNG is written at the fixed export size, whatever size the window has.
        QCOMPARE(image.size(),
                 QSize(VerdictHistoryWindow::PngWidth, VerdictHistoryWindow::PngHeight));
        // On paper's white, whatever the theme, with both sides of the line.
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
        // More than 500 pixels near each designed colour show that both the pro part and the con
        // part of the line were drawn.
        QVERIFY(HistoryFixture::PixelsNear(image, Colours::Designed(Colours::Role::Pro)) > 500);
        QVERIFY(HistoryFixture::PixelsNear(image, Colours::Designed(Colours::Role::Con)) > 500);
        window.close();
    }

    void failedPngExportSaysSo()
    {
        const qint64 id = DecisionFixture::AddDecision(QStringLiteral("Move"));
        mHistory.insert(id, daysOf({10, 20}));
        StartedMainWindow started;
        started.window.pmDecisions->setCurrentIndex(0);
        DataCommands commands(started.window);
        useFakeHistory(commands);
        VerdictHistoryWindow window(started.window, commands);
        // Loads the chart without showing the window. ExportPngTo is then called directly, which
        // skips the save asker.
        window.Refresh();
        QTemporaryDir dir;
        QString message;
        // The failure notice is modal. The handler keeps its message and clicks OK so ExportPngTo
        // can return.
        ModalDialogs::WhenModalShown([&message](QWidget *dialog) {
            if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("stMsg")))
                message = label->text();
            ModalDialogs::ClickButton(dialog, QStringLiteral("btnOk"));
        });
        // The "missing" folder is never created, so the write must fail, return false and show the
        // notice.
        QVERIFY(!window.ExportPngTo(dir.filePath(QStringLiteral("missing/chart.png"))));
        QVERIFY2(message.startsWith(QStringLiteral("The chart could not be exported to")),
                 qPrintable(message));
    }
};

TALLYRA_TEST_MAIN(TestVerdictHistoryWindow)
#include "tst_VerdictHistoryWindow.moc"
