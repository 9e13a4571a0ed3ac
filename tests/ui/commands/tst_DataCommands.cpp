/*
 * Tests the File menu's export, print, import and restore commands of DataCommands against a real
 * main window and a fresh database for each test function. init resets the folders, opens a fresh
 * database and clears the queued dialog handlers; cleanup requires ModalDialogs::Ran() and then
 * closes the database. Every modal dialog a command opens is answered by a handler queued
 * beforehand through ModalDialogs. File dialogs and the verdict-history lookup are replaced
 * through the SetSaveAsker, SetOpenAsker and SetHistorySource hooks, so no real dialog opens.
 * Exported PDFs are read back through the external pdftotext and pdfinfo programs, and the
 * long-work tests hold the database file with a second SQLite connection to force the progress
 * window.
 */
#include "TestMain.h"

#include "DecisionFixture.h"
#include "EditorFixture.h"
#include "EventLoop.h"
#include "FifoWatchdog.h"
#include "HistoryFixture.h"
#include "InstalledCatalogues.h"
#include "ModalDialogs.h"
#include "StartedMainWindow.h"

#include "app/MenuBar1.h"
#include "storage/Backups.h"
#include "storage/DataTransfer.h"
#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "storage/SupMisc.h"
#include "ui/commands/BackgroundWork.h"
#include "ui/commands/DataCommands.h"
#include "ui/commands/DecisionHistory.h"
#include "ui/dialogs/RestoreWindow.h"
#include "ui/main/ReasonListView.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <sqlite3.h>

#include <atomic>

namespace {

// The text of a PDF (or of one of its pages) as poppler's pdftotext
// extracts it, blanks folded.
QString pdfText(const QString &path, int page = 0)
{
    // The "-" output argument makes pdftotext write the text to standard output instead of to a
    // file; with a page above zero, -f and -l both name that page, so page 2 yields "-f 2 -l 2"
    // and only that page is extracted.
    QStringList arguments{path, QStringLiteral("-")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    QProcess process;
    // PDFTOTEXT is a macro that has to expand to the program's path as a string literal; it is not
    // defined in this file.
    process.start(QStringLiteral(PDFTOTEXT), arguments);
    // A program that is missing, hangs past 30 seconds or exits with an error yields a message
    // rather than an empty string, so the contains checks fail and print that message in their
    // output.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + process.errorString();
    // simplified() turns line breaks and runs of blanks into single spaces, so a phrase that the
    // PDF splits over lines, such as "Verdict history 30%", still matches as one string.
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// How many pages poppler's pdfinfo counts.
int pdfPages(const QString &path)
{
    QProcess process;
    // pdfinfo prints a "Pages:" line among its other fields; the argument list is only the path.
    process.start(QStringLiteral(PDFINFO), {path});
    // -1 for a failed or slow run can never equal a real page count, so the QCOMPARE on the count
    // fails.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return -1;
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    // The label is searched in the whole output, so the first "Pages:" wins.
    const qsizetype at = info.indexOf(QStringLiteral("Pages:"));
    // The 6 skips the length of "Pages:"; the rest of that line is trimmed and converted, so
    // "Pages:          2\n" gives 2, while a missing label gives -1.
    return at < 0 ? -1 : info.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}

// Reads a whole file as bytes.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    // An unreadable or missing file gives an empty array, so startsWith and equality checks fail
    // instead of the test crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Text of the next message dialog, then OK.
void dismissAndRecord(QString *text)
{
    // Queues one handler for the next modal dialog; if it has a "stMsg" label its text is stored
    // through the pointer, otherwise the string keeps its old value, and then OK is pressed.
    ModalDialogs::WhenModalShown([text](QWidget *dialog) {
        // The pointer has to stay valid until the dialog appears, which is why callers pass a
        // local declared before the command runs.
        if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("stMsg")))
            *text = label->text();
        ModalDialogs::ClickButton(dialog, QStringLiteral("btnOk"));
    });
}

// Lists the names in the window's decision selector, in its item order, for comparisons after
// imports and restores.
QStringList selectorNames(const MainWindow &window)
{
    QStringList names;
    for (int i = 0; i < window.pmDecisions->count(); ++i)
        names << window.pmDecisions->itemText(i);
    return names;
}

// The tests expect pro totals of 10 (5 + 5) and con totals of 6, since "Rain" has no rating,
// giving a margin of 40%; the markup in the second pro checks that names are printed as text, not
// read as HTML.
const DecisionFixture::Reasons Pros{{"Better pay", "5"}, {"Garden & <b>trees</b>", "5"}};
// The empty rating of "Rain" is the case the Markdown export marks as having no rating.
const DecisionFixture::Reasons Cons{{"Far from family", "6"}, {"Rain", ""}};

} // namespace

// The File menu's export, print, import and restore commands on a real
// window and database.
class TestDataCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function, and before each data row.
    void init()
    {
        // Reset first, so that the database opened next lives in the reset folders.
        TestMain::Environment().ResetFolders();
        DecisionFixture::OpenFreshDatabase();
        // Drops any handlers that a failed earlier test left queued.
        ModalDialogs::Reset();
    }
    // Runs after each test function, and after each data row.
    void cleanup()
    {
        // Makes a test fail when dialogs it expected did not come.
        QVERIFY(ModalDialogs::Ran());
        DecisionFixture::CloseDatabase();
    }

    // The five File actions follow the state of the window: a selected decision, the selector
    // alone, or no database at all.
    void menuItemsFollowTheCommandState()
    {
        DecisionFixture::AddDecision(QStringLiteral("A"));
        StartedMainWindow started;
        MainWindow &window = started.window;
        // The window takes the menu bar by raw pointer; it is not deleted here.
        window.InstallMenuBar(new MenuBar1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto enabled = [&window] {
            QStringList names;
            for (const char *name :
                 {"miExportDecision", "miPrint", "miExportAll", "miImport", "miRestore"}) {
                if (window.menuBar()->findChild<QAction *>(QString::fromLatin1(name))->isEnabled())
                    names << QString::fromLatin1(name);
            }
            return names;
        };
        // With a decision selected and a database open, all five are on.
        QCOMPARE(enabled(), (QStringList{"miExportDecision", "miPrint", "miExportAll", "miImport",
                                         "miRestore"}));
        // With no current item, the two commands that need a decision go off, while the ones that
        // work on the whole database stay on.
        window.pmDecisions->setCurrentIndex(-1);
        // The action states are only refreshed on this call, not by the index change itself.
        window.HandleMenuStatus();
        QCOMPARE(enabled(), (QStringList{"miExportAll", "miImport", "miRestore"}));
        // With the database closed, every data command is off.
        DecisionFixture::CloseDatabase();
        window.HandleMenuStatus();
        QCOMPARE(enabled(), QStringList());
        window.hide();
        // Reopened because cleanup closes the database and expects one to be open.
        DecisionFixture::OpenFreshDatabase();
    }

    // The same content check runs once through the export and once through the printer path.
    void pdfAndPrintHoldEveryReasonAndTheVerdict_data()
    {
        QTest::addColumn<bool>("print");
        QTest::newRow("exported PDF") << false;
        QTest::newRow("printed to a PDF printer") << true;
    }
    // Both routes must render the name, notes, every reason, the totals, the verdict and the
    // "Undecided if" line.
    void pdfAndPrintHoldEveryReasonAndTheVerdict()
    {
        QFETCH(bool, print);
        const int id = DecisionFixture::AddDecision(QStringLiteral("Move to Lisbon"), Pros, Cons);
        // The notes are stored and committed before the window starts, so that the window reads
        // them along with the rest of the row.
        QVERIFY(Globals::DB->UpdateRow(QStringLiteral("Decisions"), QStringLiteral("ID"), id,
                                       {{QStringLiteral("Notes"), QStringLiteral("Ask Ana.")}}));
        QVERIFY(Globals::DB->Commit());
        StartedMainWindow started;
        DataCommands commands(started.window);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        if (print) {
            // A PDF printer writes to a file, so the printed output can be read back like the
            // exported one.
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            commands.PrintTo(printer);
        } else {
            // Here the output kind follows the ".pdf" extension of the path.
            QVERIFY(commands.ExportDecisionTo(path));
        }
        // Every PDF file begins with the bytes "%PDF".
        QVERIFY(readAll(path).startsWith("%PDF"));
        const QString text = pdfText(path);
        // The last three strings hold the totals and margin derived from Pros and Cons, and the
        // con rating that would tie them at 10 each.
        for (const QString &expected :
             {QStringLiteral("Move to Lisbon"), QStringLiteral("Ask Ana."),
              QStringLiteral("Better pay"), QStringLiteral("Garden & <b>trees</b>"),
              QStringLiteral("Far from family"), QStringLiteral("Rain"),
              QStringLiteral("Pros total 10, cons total 6."),
              QStringLiteral("In favour of \"Move to Lisbon\" by a margin of 40%"),
              QStringLiteral("Undecided if \"Far from family\" were rated 10 instead of 6")})
            QVERIFY2(text.contains(expected),
                     qPrintable(expected + QStringLiteral(" in: ") + text));
    }

    // The Markdown file's own words are in the user's language, as the PDF's are.
    void markdownSpeaksTheUsersLanguage()
    {
        // Pros and Cons give the same totals (10 and 6) as in the PDF test, now in German words.
        DecisionFixture::AddDecision(QStringLiteral("Move"), Pros, Cons);
        // Kept alive while the window starts and exports, so that the German catalogue is in
        // effect for both.
        const InstalledCatalogues german(QStringLiteral("de_DE"));
        StartedMainWindow started;
        DataCommands commands(started.window);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("move.md"));
        // The ".md" extension selects the Markdown output.
        QVERIFY(commands.ExportDecisionTo(path));
        const QString text = QString::fromUtf8(readAll(path));
        // German headings, the German marker for an unrated reason, the totals, the verdict with
        // German quotation marks and the date line are all expected in the file.
        for (const QString expected :
             {"## Pro\n", "## Contra\n", "- Rain (keine Bewertung)\n",
              "Pro gesamt 10, Contra gesamt 6.", "**Für „Move“", "Exportiert am "})
            QVERIFY2(text.contains(expected),
                     qPrintable(expected + QStringLiteral(" in: ") + text));
    }

    // Each entry of margins is one day of verdict history; the chart is expected only from two
    // days on.
    void pdfAndPrintCarryTheHistoryChart_data()
    {
        QTest::addColumn<bool>("print");
        QTest::addColumn<QList<int>>("margins");
        QTest::addColumn<int>("reasons");
        QTest::addColumn<bool>("chart");
        // No history at all: no chart and no heading.
        QTest::newRow("no history") << false << QList<int>{} << 2 << false;
        // A single day is not enough for a chart.
        QTest::newRow("one day") << false << QList<int>{-10} << 2 << false;
        QTest::newRow("two days") << false << QList<int>{-10, 30} << 2 << true;
        QTest::newRow("two days, printed") << true << QList<int>{-10, 30} << 2 << true;
        // The first page is nearly full: the chart goes whole to a second,
        // with its heading.
        QTest::newRow("after a long list") << false << QList<int>{-10, 30} << 22 << true;
    }
    // The chart words appear exactly when a chart is drawn, and a chart that no longer fits on the
    // first page moves whole to the next one.
    void pdfAndPrintCarryTheHistoryChart()
    {
        QFETCH(bool, print);
        QFETCH(QList<int>, margins);
        QFETCH(int, reasons);
        QFETCH(bool, chart);
        // Numbered builds that many pro reasons, so 22 of them fill most of the first page.
        const qint64 id = DecisionFixture::AddDecision(
            QStringLiteral("Move"), DecisionFixture::Numbered(QStringLiteral("Pro"), reasons));
        StartedMainWindow started;
        DataCommands commands(started.window);
        QList<qint64> asked;
        // The source records each decision ID it is asked for, so the test can check that only the
        // exported decision's history is fetched, and fetched once.
        commands.SetHistorySource([&](qint64 decision) {
            asked.append(decision);
            // The days end at one fixed date, so the output does not depend on the day the test
            // runs.
            return HistoryFixture::Days(margins, QDate(2026, 11, 20));
        });
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        if (print) {
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            commands.PrintTo(printer);
        } else {
            QVERIFY(commands.ExportDecisionTo(path));
        }
        // Exactly one request, for the exported decision, whether it was printed or exported.
        QCOMPARE(asked, QList<qint64>{id});
        // "30%" is the margin of the last day in the two-day rows; the same words are required to
        // be absent in the rows without a chart.
        const QString text = pdfText(path);
        // The chart's words are text in the PDF: drawn, not pasted in as a picture.
        for (const QString &expected :
             {QStringLiteral("Verdict history"), QStringLiteral("Against"),
              QStringLiteral("Undecided"), QStringLiteral("30%")})
            QVERIFY2(text.contains(expected) == chart,
                     qPrintable(expected + QStringLiteral(" in: ") + text));
        // Only the long-list row has more than two reasons.
        if (reasons > 2) {
            // The chart must not be split: two pages in all.
            QCOMPARE(pdfPages(path), 2);
            // The chart's heading must not be left alone at the foot of page 1.
            QVERIFY(!pdfText(path, 1).contains(QStringLiteral("Verdict history")));
            // Below the page's header: the chart whole, with its heading.
            const QString second = pdfText(path, 2);
            // Page 2 starts with the page header, and the heading is followed directly by the
            // chart's "30%".
            QVERIFY2(second.contains(QStringLiteral("Page 2")) &&
                         second.contains(QStringLiteral("Verdict history 30%")),
                     qPrintable(second));
        }
    }

    // The file type comes from the typed name's extension when there is one, and from the chosen
    // filter otherwise.
    void fileTypeComesFromTheNameOrTheChosenFilter_data()
    {
        // typed is what the asker returns as the file name, filter the filter it reports as
        // chosen, written the file that should then exist, and start its first bytes.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("markdown chosen") << "out"
                                         << "Markdown (*.md)"
                                         << "out.md" << QByteArray("# Move");
        QTest::newRow("csv chosen") << "out"
                                    << "CSV spreadsheet (*.csv)"
                                    << "out.csv" << QByteArray("Decision,Notes");
        // The extension is matched without regard to case and beats the PDF filter; the name keeps
        // its upper-case extension.
        QTest::newRow("name says csv") << "out.CSV"
                                       << "PDF document (*.pdf)"
                                       << "out.CSV" << QByteArray("Decision,Notes");
        // A bare name with the PDF filter gets ".pdf" appended.
        QTest::newRow("pdf") << "out"
                             << "PDF document (*.pdf)"
                             << "out.pdf" << QByteArray("%PDF");
    }
    // The decision name holds a slash and dots, so the suggested file name must stay a single name
    // inside the folder.
    void fileTypeComesFromTheNameOrTheChosenFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        QFETCH(QByteArray, start);
        // The slash and dots check that the suggested name cannot point to another folder.
        DecisionFixture::AddDecision(QStringLiteral("Move/.."), Pros, Cons);
        StartedMainWindow started;
        DataCommands commands(started.window);
        QTemporaryDir dir;
        QString proposed;
        // The asker records the suggested path, cancels (empty string) when the wanted filter is
        // not offered, and otherwise reports that filter as chosen and returns the typed name in
        // the temporary folder.
        commands.SetSaveAsker([&](const QString &, const QString &suggested, const QString &filters,
                                  QString *selected) {
            proposed = suggested;
            if (!filters.contains(filter))
                return QString();
            *selected = filter;
            return dir.filePath(typed);
        });
        // Goes through the asker instead of a direct path, so that the extension logic is tested.
        commands.ExportDecision();
        // "/" became "_" and ".pdf" was added, so "Move/.." gives "Move_...pdf".
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("Move_...pdf"));
        QVERIFY(readAll(dir.filePath(written)).startsWith(start));
        // Exactly one file, under the expected name: there is no second file from the other
        // extension.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
    }

    // The first dialog starts in the home folder's Documents folder if there is one, and in the
    // home folder if not.
    void fileDialogsStartWhereTheLastFileWas_data()
    {
        QTest::addColumn<bool>("documents");
        QTest::newRow("with a documents folder") << true;
        // A missing folder would reach the dialog as the file name "Documents".
        QTest::newRow("without one") << false;
    }
    // Where the file dialogs start: first the documents folder, then the folder of the last file
    // saved.
    void fileDialogsStartWhereTheLastFileWas()
    {
        QFETCH(bool, documents);
        // Relies on init having reset the folders, so the home folder is the test's own and safe
        // to change.
        const QString documentsPath = QDir::home().filePath(QStringLiteral("Documents"));
        // The folder is made or removed to match the data row; either way the result has to be
        // true for the test to go on.
        QVERIFY(documents ? QDir().mkpath(documentsPath) : QDir(documentsPath).removeRecursively());
        DecisionFixture::AddDecision(QStringLiteral("Move"), Pros);
        StartedMainWindow started;
        DataCommands commands(started.window);
        QString openFolder;
        QString proposed;
        QString answer;
        // Both askers return answer; while it is empty every command is cancelled, so only the
        // folders and names offered are observed.
        commands.SetOpenAsker([&](const QString &, const QString &folder, const QString &) {
            openFolder = folder;
            return answer;
        });
        commands.SetSaveAsker(
            [&](const QString &, const QString &suggested, const QString &, QString *) {
                proposed = suggested;
                return answer;
            });
        // The expected first folder, which must never be a path to a missing folder.
        const QString first = documents ? documentsPath : QDir::homePath();
        commands.Import();
        QCOMPARE(openFolder, first);
        // Export All starts in the same folder as Import.
        commands.ExportAll();
        QCOMPARE(QFileInfo(proposed).absolutePath(), first);

        // A file saved elsewhere: every dialog opens there from then on.
        QTemporaryDir elsewhere;
        // The Markdown file saved here changes the folder for every later dialog.
        answer = elsewhere.filePath(QStringLiteral("out.md"));
        commands.ExportDecision();
        // Cleared so the following commands are cancelled again and write nothing.
        answer.clear();
        commands.Import();
        // Import now opens where the decision was last exported.
        QCOMPARE(openFolder, elsewhere.path());
        commands.ExportDecision();
        QCOMPARE(QFileInfo(proposed).absolutePath(), elsewhere.path());
        // The suggested name goes back to the decision's name with ".pdf", even though the last
        // export was Markdown.
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("Move.pdf"));
    }

    // Both direct export calls report failure for a path in a missing subfolder, show a message
    // and create nothing.
    void failedExportSaysSo()
    {
        DecisionFixture::AddDecision(QStringLiteral("Move"), Pros);
        StartedMainWindow started;
        DataCommands commands(started.window);
        QTemporaryDir dir;
        QString message;
        // The handler must be queued before each call, since each one answers a single dialog.
        dismissAndRecord(&message);
        // The subfolder "missing" does not exist, so the write cannot succeed.
        QVERIFY(!commands.ExportDecisionTo(dir.filePath(QStringLiteral("missing/out.md"))));
        QVERIFY2(message.startsWith(QStringLiteral("The decision could not be exported to")),
                 qPrintable(message));
        dismissAndRecord(&message);
        QVERIFY(!commands.ExportAllTo(dir.filePath(QStringLiteral("missing/all.json"))));
        QVERIFY2(message.startsWith(QStringLiteral("The decisions could not be exported to")),
                 qPrintable(message));
        // The subfolder was not created either: the temporary folder is still empty.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Importing the decisions exported from this same database adds a copy under a numbered name,
    // and the selector is refilled.
    void importAddsAndRefillsTheSelector()
    {
        DecisionFixture::AddDecision(QStringLiteral("Move"), Pros, Cons);
        const InstalledCatalogues english(QStringLiteral("en_GB"));
        StartedMainWindow started;
        MainWindow &window = started.window;
        DataCommands commands(window);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("all.json"));
        // The whole database, one decision, is written as the import file.
        QVERIFY(commands.ExportAllTo(path));

        QString message;
        dismissAndRecord(&message);
        commands.SetOpenAsker(
            [&path](const QString &, const QString &, const QString &) { return path; });
        commands.Import();
        // The count message uses the singular form for one decision.
        QCOMPARE(message, QStringLiteral("1 decision imported."));
        // The copy's name has " (2)" added because "Move" already exists.
        QCOMPARE(selectorNames(window), (QStringList{"Move", "Move (2)"}));
        // Selecting the copy shows that its reasons came along, since the verdict is computed from
        // them.
        window.pmDecisions->setCurrentIndex(1);
        QCOMPARE(window.lblResult->text(),
                 QStringLiteral("In favour of \"Move (2)\" by a margin of 40%"));
    }

    // One counted message in every language; a language without a catalogue
    // reads English.
    void importCountsInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("en, one") << "en_GB" << 1 << "1 decision imported.";
        QTest::newRow("en, two") << "en_US" << 2 << "2 decisions imported.";
        QTest::newRow("no catalogue, two") << "es_ES" << 2 << "2 decisions imported.";
        QTest::newRow("de, one") << "de_DE" << 1 << "1 Entscheidung importiert.";
        QTest::newRow("de, two") << "de_DE" << 2 << "2 Entscheidungen importiert.";
        QTest::newRow("fr, one") << "fr_FR" << 1 << "1 décision importée.";
        QTest::newRow("fr, two") << "fr_FR" << 2 << "2 décisions importées.";
    }
    // Counts are exported and imported again, so the message depends only on the locale and the
    // count.
    void importCountsInTheUsersLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(int, count);
        QFETCH(QString, message);
        for (int i = 0; i < count; ++i)
            DecisionFixture::AddDecision(QStringLiteral("Move %1").arg(i), Pros);
        // Set before the window starts, so that the window's strings follow the locale.
        const InstalledCatalogues catalogues(locale);
        StartedMainWindow started;
        DataCommands commands(started.window);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("all.json"));
        QVERIFY(commands.ExportAllTo(path));

        QString shown;
        dismissAndRecord(&shown);
        commands.SetOpenAsker(
            [&path](const QString &, const QString &, const QString &) { return path; });
        commands.Import();
        QCOMPARE(shown, message);
    }

    // Any file with an unsupported format is refused, and the message quotes the file name,
    // shortened if it is long.
    void refusedImportChangesNothing_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("short name") << "bad.json"
                                    << "bad.json";
        // Near the longest name a Linux file system takes: quoted by its start.
        const QString longName = QString(245, QLatin1Char('x')) + QStringLiteral(".json");
        QTest::newRow("long name")
            << longName << longName.left(SupMisc::QuoteLimit - 1) + QChar(0x2026);
    }
    // The message has three parts, name, reason and outcome, and the selector keeps only the
    // decision that was there.
    void refusedImportChangesNothing()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, quoted);
        DecisionFixture::AddDecision(QStringLiteral("Move"));
        StartedMainWindow started;
        DataCommands commands(started.window);
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The document has the right shape but "format" 2, so the refusal comes from the format
        // check alone.
        file.write(R"({"format": 2, "decisions": []})");
        file.close();
        QString message;
        dismissAndRecord(&message);
        // The direct call returns false for a refused file.
        QVERIFY(!commands.ImportFrom(path));
        QVERIFY2(message.startsWith("\"" + quoted + "\" cannot be imported.\n"),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("\"format\" is not 1")), qPrintable(message));
        QVERIFY(message.endsWith(QStringLiteral("Nothing was imported.")));
        QCOMPARE(selectorNames(started.window), QStringList{"Move"});
    }

    // Restores the older of two backups through the restore window, after confirmation, and checks
    // the rows shown, the undo history and the backup made before restoring.
    void restoreWindowListsAndRestores()
    {
        DecisionFixture::AddDecision(QStringLiteral("Old"));
        // The backup folder belongs to the open database's path.
        const QString folder = Backups::FolderFor(Globals::DB->Path());
        const QDateTime day(QDate(2026, 12, 1), QTime(9, 30, 12));
        QString error;
        // The first backup holds "Old" alone; Write returns the written path, empty on failure.
        QVERIFY(!Backups::Write(Globals::DB->Handle(), folder, day, false, &error).isEmpty());
        DecisionFixture::AddDecision(QStringLiteral("Newer"));
        // One day later, with "Old" and "Newer".
        QVERIFY(!Backups::Write(Globals::DB->Handle(), folder, day.addDays(1), false, &error)
                     .isEmpty());
        // "Newest" is never backed up, so after the restore it is gone.
        const qint64 newest = DecisionFixture::AddDecision(QStringLiteral("Newest"));
        StartedMainWindow started;
        MainWindow &window = started.window;
        DataCommands commands(window);
        QCOMPARE(selectorNames(window), (QStringList{"Old", "Newer", "Newest"}));
        // A step to undo: the restore clears it, and its question says so.
        DecisionHistory history;
        {
            // The recorded step gives the history something to undo, which the restore has to
            // clear and to warn about.
            DecisionHistory::Recording step(DecisionHistory::EditDecisionName());
            QVERIFY(DecisionTable::UpdateDecision(*Globals::DB, newest, QStringLiteral("Newest"),
                                                  QStringLiteral("notes")));
            QVERIFY(Globals::DB->Commit());
            // Keep() makes the recorded step stay in the history.
            step.Keep();
        }
        QVERIFY(history.CanUndo());

        QStringList rows;
        // Runs once the restore window opens.
        ModalDialogs::WhenModalShown([&rows](QWidget *dialog) {
            // The counts are filled in while the window shows; the handler waits until counting
            // has ended before it reads them.
            QTRY_VERIFY(!qobject_cast<RestoreWindow *>(dialog)->Counting());
            auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("lstBackups"));
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                rows << list->topLevelItem(i)->text(1);
            // The restore button stays off until a row is selected.
            QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("btnRestore"))->isEnabled());
            // The older backup, with one decision.
            list->setCurrentItem(list->topLevelItem(1));
            ModalDialogs::ClickButton(dialog, QStringLiteral("btnRestore"));
        });
        QList<EditorFixture::Message> asked;
        // Answers the restore question with yes and stores its text for the check below.
        ModalDialogs::WhenModalShown(EditorFixture::Answer(&asked, true));
        commands.RestoreFromBackup();
        QVERIFY(ModalDialogs::Ran());
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.first().text.endsWith(
                     QLatin1String("the changes made so far can no longer be undone.")),
                 qPrintable(asked.first().text));
        // A restore replaces the database, so the recorded steps no longer apply and are dropped.
        QVERIFY(!history.CanUndo());
        // Newest first: two decisions, then one.
        QCOMPARE(rows, (QStringList{"2", "1"}));
        // The older backup held "Old" alone.
        QCOMPARE(selectorNames(window), QStringList{"Old"});
        // The two backups written above plus the one the restore made of the database it replaced.
        const QList<Backups::Entry> entries = Backups::List(folder);
        QCOMPARE(entries.size(), 3);
        // The first entry is the newest, and it is marked as made before a restore.
        QVERIFY(entries.first().beforeRestore);
        // It holds the three decisions the database had before the restore.
        QCOMPARE(Backups::CountDecisions(entries.first().path), 3);
    }

    // A backup file that is not a database is counted as "unreadable", and restoring it fails with
    // a message; the restore window stays open and the database is unchanged.
    void damagedBackupIsRefusedAndTheWindowStays()
    {
        DecisionFixture::AddDecision(QStringLiteral("Live"));
        const QString folder = Backups::FolderFor(Globals::DB->Path());
        QVERIFY(QDir().mkpath(folder));
        // The junk file gets the name of a real backup, so that it is listed like one.
        QFile junk(QDir(folder).filePath(
            Backups::FileName(QDateTime(QDate(2026, 12, 1), QTime(8, 0)), false)));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // 2048 bytes of one repeated letter: not a database file.
        junk.write(QByteArray(2048, 'j'));
        junk.close();
        StartedMainWindow started;
        DataCommands commands(started.window);

        QString count;
        QString message;
        bool stillOpen = false;
        // The handlers run in the order queued: the restore window, the yes to the question, the
        // error message, then the restore window again.
        ModalDialogs::WhenModalShown([&count](QWidget *dialog) {
            QTRY_VERIFY(!qobject_cast<RestoreWindow *>(dialog)->Counting());
            auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("lstBackups"));
            count = list->topLevelItem(0)->text(1);
            list->setCurrentItem(list->topLevelItem(0));
            ModalDialogs::ClickButton(dialog, QStringLiteral("btnRestore"));
        });
        ModalDialogs::WhenModalShown(
            [](QWidget *ask) { ModalDialogs::ClickButton(ask, QStringLiteral("btnYes")); });
        dismissAndRecord(&message);
        // Back in the restore window, which is still there: leave it.
        ModalDialogs::WhenModalActive([&stillOpen](QWidget *dialog) {
            stillOpen = dialog->objectName() == QLatin1String("RestoreWindow");
            ModalDialogs::ClickButton(dialog, QStringLiteral("btnCancel"));
        });
        commands.RestoreFromBackup();
        QVERIFY(ModalDialogs::Ran());
        // The count column shows "unreadable" for the junk file.
        QCOMPARE(count, QStringLiteral("unreadable"));
        QVERIFY2(message.startsWith(QStringLiteral("The backup was not restored.")) &&
                     message.contains(QStringLiteral("is not a database.")),
                 qPrintable(message));
        QVERIFY(stillOpen);
        QCOMPARE(selectorNames(started.window), QStringList{"Live"});
        // Only the junk file is there: the failed restore left no backup made before restoring.
        QCOMPARE(Backups::List(folder).size(), 1);
    }

    // The worker's rows reach the window's observers once stored, each as
    // it is in the table (a verdict history built beside the table needs
    // them), and nothing of them while the worker writes.
    void importedRowsAreToldOnTheWindowsThread()
    {
        DecisionFixture::AddDecision(QStringLiteral("Move"));
        StartedMainWindow started;
        DataCommands commands(started.window);
        // The recorder lives on the stack, so it has to be removed from the observers before it
        // goes.
        struct Recorder : DecisionTable::Observer
        {
            QList<DecisionTable::Row> told;
            bool onThisThread = true;
            void RowChanged(Database &, const std::optional<DecisionTable::Row> &before,
                            const std::optional<DecisionTable::Row> &after) override
            {
                onThisThread =
                    onThisThread && !before && after && QThread::currentThread() == qApp->thread();
                told.append(*after);
            }
        } recorder;
        DecisionTable::AddObserver(&recorder);
        // The scope guard removes the observer even when a QVERIFY leaves the function early.
        const auto remove = qScopeGuard([&recorder] { DecisionTable::RemoveObserver(&recorder); });
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("two.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Two decisions, one of which clashes with the existing "Move".
        file.write(R"({"format": 1, "decisions": [
            {"name": "Move", "notes": "n", "pros": [{"rating": "2", "reason": "Near"}], "cons": []},
            {"name": "Rent", "notes": "", "pros": [], "cons": []}]})");
        file.close();
        QString message;
        dismissAndRecord(&message);
        // ImportFrom runs the import and returns true on success.
        QVERIFY(commands.ImportFrom(path));
        QVERIFY(recorder.onThisThread);
        QCOMPARE(recorder.told.size(), 2);
        // Each reported row is read back from the table and compared as a whole, so the rows told
        // are the rows as stored, with their final IDs and names.
        for (const DecisionTable::Row &row : std::as_const(recorder.told)) {
            std::optional<DecisionTable::Row> stored;
            QVERIFY(DecisionTable::ReadRow(*Globals::DB, row.id, &stored));
            QCOMPARE(stored, std::optional<DecisionTable::Row>(row));
        }
        // The rows arrive in file order, the first with its name already changed to "Move (2)".
        QCOMPARE(recorder.told.first().decision, QStringLiteral("Move (2)"));
    }

    // Quitting while long work runs asks it to stop and waits for it. Work
    // that got through all the same, as an import past its commit, still has
    // its steps run before the program ends, so that the window's observers
    // (the verdict history) hear of what it stored.
    void quittingStillRunsTheStepsOfWorkThatGotThrough()
    {
        StartedMainWindow started;
        DataCommands commands(started.window);
        BackgroundWork &work = commands.Work();
        // Quitting while the work runs is what asks it to stop.
        connect(&work, &BackgroundWork::Started, this, [] { QCoreApplication::quit(); });
        std::atomic<bool> stored{false};
        QStringList ran;
        bool returned = false;
        // Run returns the event loop's exit code; Run and the job both happen inside the loop.
        const int exitCode = EventLoop::Run([&] {
            returned = work.Run(
                QStringLiteral("Working…"), &started.window,
                [&stored](Database &, JobControl &control) {
                    // The stop comes once this thread can no longer heed it.
                    const QDeadlineTimer deadline(5000);
                    while (!control.Cancelled() && !deadline.hasExpired())
                        QThread::yieldCurrentThread();
                    // stored is true only when the stop arrived, so the first step records "told"
                    // only after a stop that the job got through.
                    stored = control.Cancelled();
                },
                {[&] { ran << (stored ? QStringLiteral("told") : QStringLiteral("no stop")); },
                 [&] { ran << QStringLiteral("refilled"); }});
        });
        QCOMPARE(exitCode, 0);
        // The work counts as done even though it was cancelled.
        QVERIFY(returned);
        QCOMPARE(ran, (QStringList{"told", "refilled"}));
        // Cancelled() on the work shows that the quit asked it to stop.
        QVERIFY(work.Cancelled());
        // The window is released once the work and its steps are over.
        QVERIFY(!started.window.Busy());
    }

    // While the import runs on its worker, nothing may change the decisions:
    // menus, the window's own commands (buttons, keys), undo and redo.
    void commandsAreOffWhileLongWorkRuns()
    {
        const qint64 id = DecisionFixture::AddDecision(QStringLiteral("Move"), Pros, Cons);
        StartedMainWindow started;
        MainWindow &window = started.window;
        auto *bar = new MenuBar1;
        window.InstallMenuBar(bar);
        DecisionHistory history;
        history.SetWindow(&window);
        bar->SetHistory(&history);
        {
            // The recorded edit gives Undo something to take back, so the refusal can be observed.
            DecisionHistory::Recording step(DecisionHistory::EditDecisionName());
            QVERIFY(DecisionTable::UpdateDecision(*Globals::DB, id, QStringLiteral("Move"),
                                                  QStringLiteral("notes")));
            QVERIFY(Globals::DB->Commit());
            step.Keep();
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A selected decision and one selected reason on each side, so that every edit and delete
        // action is on before the work starts.
        window.pmDecisions->setCurrentIndex(0);
        window.ProList->SelectOnly(0);
        window.ConList->SelectOnly(0);
        // EnableEditItems refreshes the action states before they are read; only named actions
        // count, and sorting makes the lists comparable.
        const auto enabled = [&window, bar] {
            bar->EnableEditItems();
            QStringList names;
            for (QAction *action : window.menuBar()->findChildren<QAction *>()) {
                if (!action->objectName().isEmpty() && action->isEnabled())
                    names << action->objectName();
            }
            names.sort();
            return names;
        };
        const QStringList before = enabled();
        QStringList during;
        bool undone = true;
        DataCommands commands(window);
        // Called on Started, while the import holds the window: the snapshot is taken and every
        // command is tried.
        connect(&commands.Work(), &BackgroundWork::Started, this, [&] {
            during = enabled();
            window.DecisionAdd();
            window.DecisionEdit();
            window.DecisionDelete();
            for (bool pro : {true, false}) {
                window.ReasonAdd(pro);
                window.ReasonEdit(pro);
                window.ReasonDelete(pro);
            }
            // Undo must refuse and report false while the work runs.
            undone = history.Undo();
        });
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("one.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"format": 1, "decisions": [{"name": "Rent", "notes": "", "pros": [],
                      "cons": []}]})");
        file.close();
        QString message;
        dismissAndRecord(&message);
        // The import itself still succeeds.
        QVERIFY(commands.ImportFrom(path));

        // The actions that change decisions must be on before and off during the work.
        const QStringList changing{"miNewDecision", "miEditDecision", "miDelDecision", "miNewPro",
                                   "miEditPro",     "miDelPro",       "miNewCon",      "miEditCon",
                                   "miDelCon",      "miExportAll",    "miImport",      "miRestore",
                                   "EditUndo"};
        for (const QString &name : changing) {
            QVERIFY2(before.contains(name), qPrintable(name));
            QVERIFY2(!during.contains(name), qPrintable(name));
        }
        // What changes nothing stays on.
        for (const char *name : {"miExportDecision", "miPrint", "FileQuit", "miHelp"})
            QVERIFY2(during.contains(QLatin1String(name)), name);
        // None of the window's commands got through to started.commands.
        QCOMPARE(started.commands.calls, QStringList());
        QVERIFY(!undone);
        // The history still holds two steps, so the refused Undo took none of them away.
        QCOMPARE(history.Count(), 2);
        // After the work everything is back as before.
        QCOMPARE(enabled(), before);
    }

    // Cancel in the progress window (shown after half a second, while another
    // program holds the file and the work waits for it) leaves the database
    // byte for byte as it was, writes no file and leaves no backup behind.
    void cancelLeavesEverythingAsItWas_data()
    {
        QTest::addColumn<QString>("work");
        QTest::newRow("import") << "import";
        QTest::newRow("export all") << "export all";
        QTest::newRow("restore") << "restore";
        QTest::newRow("undo of a large import") << "undo";
    }
    // A second connection's exclusive transaction keeps the work waiting; the cancel is pressed on
    // the progress window and then the lock is released, and everything must be as it was.
    void cancelLeavesEverythingAsItWas()
    {
        QFETCH(QString, work);
        DecisionFixture::AddDecision(QStringLiteral("Live"), Pros);
        const QString folder = Backups::FolderFor(Globals::DB->Path());
        QString error;
        // One backup, holding "Live", so the restore row has something to restore.
        QVERIFY(!Backups::Write(Globals::DB->Handle(), folder,
                                QDateTime(QDate(2026, 12, 1), QTime(9, 0)), false, &error)
                     .isEmpty());
        // "Later" is not in that backup, so a restore that got through would remove it.
        DecisionFixture::AddDecision(QStringLiteral("Later"));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        DataCommands commands(window);
        DecisionHistory history;
        history.SetWindow(&window);
        QTemporaryDir dir;
        const QString document = dir.filePath(QStringLiteral("in.json"));
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (work == QLatin1String("undo")) {
            // A step too large for the window's thread, imported beforehand.
            QByteArray decisions;
            // i runs from 0 to LongStepBeyond, giving LongStepBeyond + 1 decisions, one past the
            // limit, so that undoing the import runs as long work; every entry but the first
            // starts with a comma.
            for (int i = 0; i <= DecisionHistory::LongStepBeyond; ++i)
                decisions += QByteArray(i ? "," : "") + R"({"name": "New", "notes": "",
                                 "pros": [], "cons": []})";
            file.write(R"({"format": 1, "decisions": [)" + decisions + "]}");
            file.close();
            QString message;
            dismissAndRecord(&message);
            // Imported before the lock is taken, so that only the undo is the work to cancel.
            QVERIFY(commands.ImportFrom(document));
            QVERIFY(history.CanUndo());
        } else {
            file.write(R"({"format": 1, "decisions": [{"name": "New", "notes": "", "pros": [],
                          "cons": []}]})");
            file.close();
        }
        const QString exported = dir.filePath(QStringLiteral("out.json"));
        // The database bytes, the names and the backup list are captured before the work, to be
        // compared afterwards.
        const QByteArray stored = readAll(Globals::DB->Path());
        const QStringList names = selectorNames(window);
        const auto backups = [&folder] {
            // Hidden and system entries count too, so a leftover temporary file would show.
            return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        };
        const QStringList backupsBefore = backups();

        sqlite3 *holder = nullptr;
        // A second, separate connection to the same file.
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(Globals::DB->Path()).constData(), &holder,
                                 SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        // The guard closes this connection however the test ends.
        const auto closer = qScopeGuard([holder] { sqlite3_close(holder); });
        // The exclusive lock keeps the work waiting, so the progress window has time to appear.
        QCOMPARE(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        QElapsedTimer clock;
        qint64 shownAfter = -1;
        QTimer watch;
        BackgroundWork &longWork =
            work == QLatin1String("undo") ? *history.Work() : commands.Work();
        // The clock and a 10 ms poll start with the work.
        connect(&longWork, &BackgroundWork::Started, this, [&] {
            clock.start();
            watch.start(10);
        });
        connect(&watch, &QTimer::timeout, this, [&] {
            QProgressDialog *progress = longWork.ProgressWindow();
            // Acts once, on the first poll that finds the progress window visible.
            if (!progress || !progress->isVisible() || shownAfter >= 0)
                return;
            shownAfter = clock.elapsed();
            // The window is busy while the work waits.
            QVERIFY(window.Busy());
            // The progress window's only push button is its cancel button.
            QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
            // The lock is released only after the cancel, so the work goes on only once it has
            // been asked to stop.
            sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        });

        if (work == QLatin1String("import")) {
            // The cancelled import returns false.
            QVERIFY(!commands.ImportFrom(document));
        } else if (work == QLatin1String("export all")) {
            QVERIFY(!commands.ExportAllTo(exported));
        } else if (work == QLatin1String("undo")) {
            // The cancelled undo returns false and leaves the step in place.
            QVERIFY(!history.Undo());
            QVERIFY(history.CanUndo());
        } else {
            ModalDialogs::WhenModalShown([](QWidget *dialog) {
                auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("lstBackups"));
                list->setCurrentItem(list->topLevelItem(0));
                ModalDialogs::ClickButton(dialog, QStringLiteral("btnRestore"));
            });
            ModalDialogs::WhenModalShown(
                [](QWidget *ask) { ModalDialogs::ClickButton(ask, QStringLiteral("btnYes")); });
            // Nothing to tell: the restore window is there again, once the
            // work is over (it takes no click meanwhile).
            QString stillOpen;
            // While the work runs the restore window is disabled, so the handler queues itself
            // again until it is enabled, then records the window's name and cancels.
            ModalDialogs::Action leave = [&stillOpen, &leave](QWidget *dialog) {
                if (!dialog->isEnabled()) {
                    ModalDialogs::WhenModalActive(leave);
                    return;
                }
                stillOpen = dialog->objectName();
                ModalDialogs::ClickButton(dialog, QStringLiteral("btnCancel"));
            };
            ModalDialogs::WhenModalActive(leave);
            commands.RestoreFromBackup();
            QCOMPARE(stillOpen, QStringLiteral("RestoreWindow"));
        }
        // The progress window did not appear before BackgroundWork::ProgressDelayMs milliseconds.
        QVERIFY2(shownAfter >= BackgroundWork::ProgressDelayMs,
                 qPrintable(QString::number(shownAfter)));
        QVERIFY(!window.Busy());
        // The database file is identical byte for byte.
        QCOMPARE(readAll(Globals::DB->Path()), stored);
        QCOMPARE(selectorNames(window), names);
        // Only the input file is there: no output file, complete or partial.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"in.json"});
        // No backup was added, not even the one made before a restore.
        QCOMPARE(backups(), backupsBefore);
    }

    // A FIFO behind a backup's name would block the window in open() for
    // ever: it is passed over, and the real backup listed.
    void restoreWindowPassesOverAFifo()
    {
        DecisionFixture::AddDecision(QStringLiteral("Live"));
        const QString folder = Backups::FolderFor(Globals::DB->Path());
        const QDateTime day(QDate(2026, 12, 1), QTime(9, 30, 12));
        QString error;
        QVERIFY(!Backups::Write(Globals::DB->Handle(), folder, day, false, &error).isEmpty());
        QTemporaryDir elsewhere;
        // A FIFO in another folder; Made() reports whether it was created.
        const FifoWatchdog fifo(elsewhere.filePath(QStringLiteral("fifo")));
        QVERIFY(fifo.Made());
        // A link named like a newer backup points to the FIFO.
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("fifo")),
                            QDir(folder).filePath(Backups::FileName(day.addDays(1), false))));

        // Built directly, with no database attached; the empty string means there is no failure to
        // report.
        RestoreWindow window(folder, QString(), [](const QString &) { return false; });
        // Released() has to stay false, which the test's message reads as the window never having
        // waited on the FIFO.
        QVERIFY2(!fifo.Released(), "the window waited on the FIFO");
        QCOMPARE(window.lstBackups->topLevelItemCount(), 1);
        // QTRY retries until the count of the real backup arrives.
        QTRY_COMPARE(window.lstBackups->topLevelItem(0)->text(1), QStringLiteral("1"));
    }

    // The date column must read the same in every locale.
    void restoreWindowRows_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("English") << "en_US";
        QTest::newRow("German") << "de_DE";
        QTest::newRow("French") << "fr_FR";
    }
    // The date column is not localized, a backup made before a restore carries a marker, and the
    // headings of the number columns are aligned like their numbers.
    void restoreWindowRows()
    {
        QFETCH(QString, locale);
        const QLocale before;
        // The guard sets the earlier default locale back whatever the outcome.
        QLocale::setDefault(QLocale(locale));
        const auto restoreLocale = qScopeGuard([&before] { QLocale::setDefault(before); });
        DecisionFixture::AddDecision(QStringLiteral("Live"));
        const QString folder = Backups::FolderFor(Globals::DB->Path());
        const QDateTime day(QDate(2026, 12, 1), QTime(9, 30, 12));
        QString error;
        QVERIFY(!Backups::Write(Globals::DB->Handle(), folder, day, false, &error).isEmpty());
        // One second later, and flagged as made before a restore.
        QVERIFY(
            !Backups::Write(Globals::DB->Handle(), folder, day.addSecs(1), true, &error).isEmpty());

        RestoreWindow window(folder, QString(), [](const QString &) { return false; });
        QStringList dates;
        for (int row = 0; row < window.lstBackups->topLevelItemCount(); ++row)
            dates.append(window.lstBackups->topLevelItem(row)->text(0));
        // Sorted, so the check does not depend on the list's own order.
        dates.sort();
        QCOMPARE(dates,
                 (QStringList{"2026-12-01 09:30:12", "2026-12-01 09:30:13 (before restore)"}));
        // The count's and the size's headings align with their numbers.
        for (int column : {1, 2})
            QCOMPARE(window.lstBackups->headerItem()->textAlignment(column),
                     window.lstBackups->topLevelItem(0)->textAlignment(column));
    }

    // A given failure text appears in the failure label, and an empty folder gives one placeholder
    // row.
    void restoreWindowShowsTheLastFailure()
    {
        // A folder that does not exist, so there are no backups to list.
        RestoreWindow window(QStringLiteral("/nonexistent"), QStringLiteral("Disk full."),
                             [](const QString &) { return true; });
        QCOMPARE(window.lblFailure->text(),
                 QStringLiteral("The last automatic backup failed: Disk full."));
        // The placeholder takes the first row's first column.
        QCOMPARE(window.lstBackups->topLevelItem(0)->text(0), QStringLiteral("No backups yet."));
    }
};

// TALLYRA_TEST_MAIN supplies main for this test class; the moc include after it provides the
// class's meta-object code.
TALLYRA_TEST_MAIN(TestDataCommands)
#include "tst_DataCommands.moc"
