#include "TestMain.h"

#include "DecisionFixture.h"
#include "EditorFixture.h"
#include "FifoWatchdog.h"
#include "ModalDialogs.h"
#include "StartedMainWindow.h"

#include "app/MenuBar1.h"
#include "storage/Backups.h"
#include "storage/DataTransfer.h"
#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "storage/SupMisc.h"
#include "ui/commands/DataCommands.h"
#include "ui/commands/DecisionHistory.h"
#include "ui/dialogs/RestoreWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// The text of a PDF as poppler's pdftotext extracts it, blanks folded.
QString pdfText(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral(PDFTOTEXT), {path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + process.errorString();
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Text of the next message dialog, then OK.
void dismissAndRecord(QString *text)
{
    ModalDialogs::WhenModalShown([text](QWidget *dialog) {
        if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("stMsg")))
            *text = label->text();
        ModalDialogs::ClickButton(dialog, QStringLiteral("btnOk"));
    });
}

QStringList selectorNames(const MainWindow &window)
{
    QStringList names;
    for (int i = 0; i < window.pmDecisions->count(); ++i)
        names << window.pmDecisions->itemText(i);
    return names;
}

const DecisionFixture::Reasons Pros{{"Better pay", "5"}, {"Garden & <b>trees</b>", "5"}};
const DecisionFixture::Reasons Cons{{"Far from family", "6"}, {"Rain", ""}};

} // namespace

// The File menu's export, print, import and restore commands on a real
// window and database.
class TestDataCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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

    void menuItemsFollowTheCommandState()
    {
        DecisionFixture::AddDecision(QStringLiteral("A"));
        StartedMainWindow started;
        MainWindow &window = started.window;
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
        QCOMPARE(enabled(), (QStringList{"miExportDecision", "miPrint", "miExportAll", "miImport",
                                         "miRestore"}));
        window.pmDecisions->setCurrentIndex(-1);
        window.HandleMenuStatus();
        QCOMPARE(enabled(), (QStringList{"miExportAll", "miImport", "miRestore"}));
        DecisionFixture::CloseDatabase();
        window.HandleMenuStatus();
        QCOMPARE(enabled(), QStringList());
        window.hide();
        DecisionFixture::OpenFreshDatabase();
    }

    void pdfAndPrintHoldEveryReasonAndTheVerdict_data()
    {
        QTest::addColumn<bool>("print");
        QTest::newRow("exported PDF") << false;
        QTest::newRow("printed to a PDF printer") << true;
    }
    void pdfAndPrintHoldEveryReasonAndTheVerdict()
    {
        QFETCH(bool, print);
        const int id = DecisionFixture::AddDecision(QStringLiteral("Move to Lisbon"), Pros, Cons);
        QVERIFY(Globals::DB->UpdateRow(QStringLiteral("Decisions"), QStringLiteral("ID"), id,
                                       {{QStringLiteral("Notes"), QStringLiteral("Ask Ana.")}}));
        QVERIFY(Globals::DB->Commit());
        StartedMainWindow started;
        DataCommands commands(started.window);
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
        QVERIFY(readAll(path).startsWith("%PDF"));
        const QString text = pdfText(path);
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

    void fileTypeComesFromTheNameOrTheChosenFilter_data()
    {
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
        QTest::newRow("name says csv") << "out.CSV"
                                       << "PDF document (*.pdf)"
                                       << "out.CSV" << QByteArray("Decision,Notes");
        QTest::newRow("pdf") << "out"
                             << "PDF document (*.pdf)"
                             << "out.pdf" << QByteArray("%PDF");
    }
    void fileTypeComesFromTheNameOrTheChosenFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        QFETCH(QByteArray, start);
        DecisionFixture::AddDecision(QStringLiteral("Move/.."), Pros, Cons);
        StartedMainWindow started;
        DataCommands commands(started.window);
        QTemporaryDir dir;
        QString proposed;
        commands.SetSaveAsker([&](const QString &, const QString &suggested, const QString &filters,
                                  QString *selected) {
            proposed = suggested;
            if (!filters.contains(filter))
                return QString();
            *selected = filter;
            return dir.filePath(typed);
        });
        commands.ExportDecision();
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("Move_...pdf"));
        QVERIFY(readAll(dir.filePath(written)).startsWith(start));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
    }

    void fileDialogsStartWhereTheLastFileWas_data()
    {
        QTest::addColumn<bool>("documents");
        QTest::newRow("with a documents folder") << true;
        // A missing folder would reach the dialog as the file name "Documents".
        QTest::newRow("without one") << false;
    }
    void fileDialogsStartWhereTheLastFileWas()
    {
        QFETCH(bool, documents);
        const QString documentsPath = QDir::home().filePath(QStringLiteral("Documents"));
        QVERIFY(documents ? QDir().mkpath(documentsPath) : QDir(documentsPath).removeRecursively());
        DecisionFixture::AddDecision(QStringLiteral("Move"), Pros);
        StartedMainWindow started;
        DataCommands commands(started.window);
        QString openFolder;
        QString proposed;
        QString answer;
        commands.SetOpenAsker([&](const QString &, const QString &folder, const QString &) {
            openFolder = folder;
            return answer;
        });
        commands.SetSaveAsker(
            [&](const QString &, const QString &suggested, const QString &, QString *) {
                proposed = suggested;
                return answer;
            });
        const QString first = documents ? documentsPath : QDir::homePath();
        commands.Import();
        QCOMPARE(openFolder, first);
        commands.ExportAll();
        QCOMPARE(QFileInfo(proposed).absolutePath(), first);

        // A file saved elsewhere: every dialog opens there from then on.
        QTemporaryDir elsewhere;
        answer = elsewhere.filePath(QStringLiteral("out.md"));
        commands.ExportDecision();
        answer.clear();
        commands.Import();
        QCOMPARE(openFolder, elsewhere.path());
        commands.ExportDecision();
        QCOMPARE(QFileInfo(proposed).absolutePath(), elsewhere.path());
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("Move.pdf"));
    }

    void failedExportSaysSo()
    {
        DecisionFixture::AddDecision(QStringLiteral("Move"), Pros);
        StartedMainWindow started;
        DataCommands commands(started.window);
        QTemporaryDir dir;
        QString message;
        dismissAndRecord(&message);
        QVERIFY(!commands.ExportDecisionTo(dir.filePath(QStringLiteral("missing/out.md"))));
        QVERIFY2(message.startsWith(QStringLiteral("The decision could not be exported to")),
                 qPrintable(message));
        dismissAndRecord(&message);
        QVERIFY(!commands.ExportAllTo(dir.filePath(QStringLiteral("missing/all.json"))));
        QVERIFY2(message.startsWith(QStringLiteral("The decisions could not be exported to")),
                 qPrintable(message));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    void importAddsAndRefillsTheSelector()
    {
        DecisionFixture::AddDecision(QStringLiteral("Move"), Pros, Cons);
        StartedMainWindow started;
        MainWindow &window = started.window;
        DataCommands commands(window);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("all.json"));
        QVERIFY(commands.ExportAllTo(path));

        QString message;
        dismissAndRecord(&message);
        commands.SetOpenAsker(
            [&path](const QString &, const QString &, const QString &) { return path; });
        commands.Import();
        QCOMPARE(message, QStringLiteral("1 decision imported."));
        QCOMPARE(selectorNames(window), (QStringList{"Move", "Move (2)"}));
        window.pmDecisions->setCurrentIndex(1);
        QCOMPARE(window.lblResult->text(),
                 QStringLiteral("In favour of \"Move (2)\" by a margin of 40%"));
    }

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
        file.write(R"({"format": 2, "decisions": []})");
        file.close();
        QString message;
        dismissAndRecord(&message);
        QVERIFY(!commands.ImportFrom(path));
        QVERIFY2(message.startsWith("\"" + quoted + "\" cannot be imported.\n"),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("\"format\" is not 1")), qPrintable(message));
        QVERIFY(message.endsWith(QStringLiteral("Nothing was imported.")));
        QCOMPARE(selectorNames(started.window), QStringList{"Move"});
    }

    void restoreWindowListsAndRestores()
    {
        DecisionFixture::AddDecision(QStringLiteral("Old"));
        const QString folder = Backups::FolderFor(Globals::DB->Path());
        const QDateTime day(QDate(2026, 12, 1), QTime(9, 30, 12));
        QString error;
        QVERIFY(!Backups::Write(Globals::DB->Handle(), folder, day, false, &error).isEmpty());
        DecisionFixture::AddDecision(QStringLiteral("Newer"));
        QVERIFY(!Backups::Write(Globals::DB->Handle(), folder, day.addDays(1), false, &error)
                     .isEmpty());
        const qint64 newest = DecisionFixture::AddDecision(QStringLiteral("Newest"));
        StartedMainWindow started;
        MainWindow &window = started.window;
        DataCommands commands(window);
        QCOMPARE(selectorNames(window), (QStringList{"Old", "Newer", "Newest"}));
        // A step to undo: the restore clears it, and its question says so.
        DecisionHistory history;
        {
            DecisionHistory::Recording step(DecisionHistory::EditDecisionName());
            QVERIFY(DecisionTable::UpdateDecision(*Globals::DB, newest, QStringLiteral("Newest"),
                                                  QStringLiteral("notes")));
            QVERIFY(Globals::DB->Commit());
            step.Keep();
        }
        QVERIFY(history.CanUndo());

        QStringList rows;
        ModalDialogs::WhenModalShown([&rows](QWidget *dialog) {
            QTRY_VERIFY(!qobject_cast<RestoreWindow *>(dialog)->Counting());
            auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("lstBackups"));
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                rows << list->topLevelItem(i)->text(1);
            QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("btnRestore"))->isEnabled());
            // The older backup, with one decision.
            list->setCurrentItem(list->topLevelItem(1));
            ModalDialogs::ClickButton(dialog, QStringLiteral("btnRestore"));
        });
        QList<EditorFixture::Message> asked;
        ModalDialogs::WhenModalShown(EditorFixture::Answer(&asked, true));
        commands.RestoreFromBackup();
        QVERIFY(ModalDialogs::Ran());
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.first().text.endsWith(
                     QLatin1String("the changes made so far can no longer be undone.")),
                 qPrintable(asked.first().text));
        QVERIFY(!history.CanUndo());
        // Newest first: two decisions, then one.
        QCOMPARE(rows, (QStringList{"2", "1"}));
        QCOMPARE(selectorNames(window), QStringList{"Old"});
        const QList<Backups::Entry> entries = Backups::List(folder);
        QCOMPARE(entries.size(), 3);
        QVERIFY(entries.first().beforeRestore);
        QCOMPARE(Backups::CountDecisions(entries.first().path), 3);
    }

    void damagedBackupIsRefusedAndTheWindowStays()
    {
        DecisionFixture::AddDecision(QStringLiteral("Live"));
        const QString folder = Backups::FolderFor(Globals::DB->Path());
        QVERIFY(QDir().mkpath(folder));
        QFile junk(QDir(folder).filePath(
            Backups::FileName(QDateTime(QDate(2026, 12, 1), QTime(8, 0)), false)));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(2048, 'j'));
        junk.close();
        StartedMainWindow started;
        DataCommands commands(started.window);

        QString count;
        QString message;
        bool stillOpen = false;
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
        QCOMPARE(count, QStringLiteral("unreadable"));
        QVERIFY2(message.startsWith(QStringLiteral("The backup was not restored.")) &&
                     message.contains(QStringLiteral("is not a database.")),
                 qPrintable(message));
        QVERIFY(stillOpen);
        QCOMPARE(selectorNames(started.window), QStringList{"Live"});
        QCOMPARE(Backups::List(folder).size(), 1);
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
        const FifoWatchdog fifo(elsewhere.filePath(QStringLiteral("fifo")));
        QVERIFY(fifo.Made());
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("fifo")),
                            QDir(folder).filePath(Backups::FileName(day.addDays(1), false))));

        RestoreWindow window(folder, QString(), [](const QString &) { return false; });
        QVERIFY2(!fifo.Released(), "the window waited on the FIFO");
        QCOMPARE(window.lstBackups->topLevelItemCount(), 1);
        QTRY_COMPARE(window.lstBackups->topLevelItem(0)->text(1), QStringLiteral("1"));
    }

    void restoreWindowRows_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("English") << "en_US";
        QTest::newRow("German") << "de_DE";
        QTest::newRow("French") << "fr_FR";
    }
    void restoreWindowRows()
    {
        QFETCH(QString, locale);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const auto restoreLocale = qScopeGuard([&before] { QLocale::setDefault(before); });
        DecisionFixture::AddDecision(QStringLiteral("Live"));
        const QString folder = Backups::FolderFor(Globals::DB->Path());
        const QDateTime day(QDate(2026, 12, 1), QTime(9, 30, 12));
        QString error;
        QVERIFY(!Backups::Write(Globals::DB->Handle(), folder, day, false, &error).isEmpty());
        QVERIFY(
            !Backups::Write(Globals::DB->Handle(), folder, day.addSecs(1), true, &error).isEmpty());

        RestoreWindow window(folder, QString(), [](const QString &) { return false; });
        QStringList dates;
        for (int row = 0; row < window.lstBackups->topLevelItemCount(); ++row)
            dates.append(window.lstBackups->topLevelItem(row)->text(0));
        dates.sort();
        QCOMPARE(dates,
                 (QStringList{"2026-12-01 09:30:12", "2026-12-01 09:30:13 (before restore)"}));
        // The count's and the size's headings align with their numbers.
        for (int column : {1, 2})
            QCOMPARE(window.lstBackups->headerItem()->textAlignment(column),
                     window.lstBackups->topLevelItem(0)->textAlignment(column));
    }

    void restoreWindowShowsTheLastFailure()
    {
        RestoreWindow window(QStringLiteral("/nonexistent"), QStringLiteral("Disk full."),
                             [](const QString &) { return true; });
        QCOMPARE(window.lblFailure->text(),
                 QStringLiteral("The last automatic backup failed: Disk full."));
        QCOMPARE(window.lstBackups->topLevelItem(0)->text(0), QStringLiteral("No backups yet."));
    }
};

TALLYRA_TEST_MAIN(TestDataCommands)
#include "tst_DataCommands.moc"
