#include "DataCommands.h"

#include "BuildInfo.h"
#include "storage/AutoBackup.h"
#include "storage/Backups.h"
#include "storage/DataTransfer.h"
#include "storage/DecisionExport.h"
#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "storage/HistoryRecorder.h"
#include "storage/JobControl.h"
#include "storage/SupMisc.h"
#include "storage/VerdictHistory.h"
#include "ui/commands/DecisionHistory.h"
#include "ui/dialogs/Messages.h"
#include "ui/dialogs/RestoreWindow.h"
#include "ui/main/DecisionPrinter.h"
#include "ui/main/MainWindow.h"
#include "ui/overview/DecisionsOverviewWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace {

// Functions, not constants: the texts are translated when they are shown.
QString PdfFilter()
{
    return QCoreApplication::translate("DataCommands", "PDF document (*.pdf)");
}
QString MarkdownFilter()
{
    return QCoreApplication::translate("DataCommands", "Markdown (*.md)");
}
QString CsvFilter()
{
    return QCoreApplication::translate("DataCommands", "CSV spreadsheet (*.csv)");
}
QString JsonFilter()
{
    return QCoreApplication::translate("DataCommands", "%1 export (*.json)")
        .arg(QString::fromLatin1(BuildInfo::DisplayName));
}

bool databaseOpen()
{
    return Globals::DB && Globals::DB->IsOpen();
}

// A folder that does not exist would reach the dialog as a file name
// ("Documents" in the home folder).
QString documentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

// The ending a filter such as "Markdown (*.md)" stands for.
QString suffixOf(const QString &filter)
{
    const qsizetype dot = filter.lastIndexOf(QStringLiteral("*."));
    return dot < 0 ? QString() : filter.mid(dot + 2).chopped(1);
}

// A path the user typed without a known ending gets the chosen type's.
QString withSuffix(const QString &path, const QStringList &known, const QString &fallback)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (known.contains(suffix))
        return path;
    return path + QLatin1Char('.') + fallback;
}

} // namespace

DataCommands::DataCommands(MainWindow &window, QObject *parent)
    : QObject(parent)
    , mWindow(window)
    , mWork(window)
{}

DataCommands::~DataCommands() = default;

void DataCommands::SetSaveAsker(SaveAsker asker)
{
    mSaveAsker = std::move(asker);
}

void DataCommands::SetOpenAsker(OpenAsker asker)
{
    mOpenAsker = std::move(asker);
}

void DataCommands::SetHistorySource(HistorySource source)
{
    mHistorySource = std::move(source);
}

void DataCommands::SetHistoryRecorder(HistoryRecorder *recorder)
{
    mRecorder = recorder;
}

HistoryDays DataCommands::HistoryOf(qint64 decisionId) const
{
    return mHistorySource ? mHistorySource(decisionId) : HistoryDays();
}

QString DataCommands::startFolder() const
{
    return !mLastFolder.isEmpty() && QFileInfo(mLastFolder).isDir() ? mLastFolder
                                                                    : documentsFolder();
}

void DataCommands::remember(const QString &path)
{
    if (!path.isEmpty())
        mLastFolder = QFileInfo(path).absolutePath();
}

QString DataCommands::askSave(const QString &caption, const QString &proposed,
                              const QString &filters, QString *selectedFilter)
{
    const QString path = mSaveAsker ? mSaveAsker(caption, proposed, filters, selectedFilter)
                                    : QFileDialog::getSaveFileName(&mWindow, caption, proposed,
                                                                   filters, selectedFilter);
    remember(path);
    return path;
}

QString DataCommands::askOpen(const QString &caption, const QString &filters)
{
    const QString folder = startFolder();
    const QString path = mOpenAsker
                             ? mOpenAsker(caption, folder, filters)
                             : QFileDialog::getOpenFileName(&mWindow, caption, folder, filters);
    remember(path);
    return path;
}

QString DataCommands::AskSavePath(const QString &caption, const QString &fileName,
                                  const QString &filters, QString *selectedFilter)
{
    return askSave(caption, QDir(startFolder()).filePath(fileName), filters, selectedFilter);
}

DecisionRecord DataCommands::SelectedDecision() const
{
    DecisionRecord record;
    if (!mWindow.DecisionSelected())
        return record;
    record.name = mWindow.pmDecisions->currentText();
    if (databaseOpen()) {
        std::optional<ResultSet> row =
            DecisionTable::SelectNotesById(*Globals::DB, mWindow.SelectedDecisionId());
        if (row && !row->AtEnd())
            record.notes = row->Text(DecisionTable::NotesColumn());
    }
    // The lists as shown, so the file says what the window says.
    record.pros = mWindow.ShownReasons(true);
    record.cons = mWindow.ShownReasons(false);
    return record;
}

void DataCommands::ExportDecision()
{
    if (!mWindow.DecisionSelected())
        return;
    QString filter = PdfFilter();
    const QString proposed =
        QDir(startFolder())
            .filePath(DecisionExport::SuggestedFileName(mWindow.pmDecisions->currentText()) +
                      QStringLiteral(".pdf"));
    const QString path =
        askSave(tr("Export Decision"), proposed,
                QStringList{PdfFilter(), MarkdownFilter(), CsvFilter()}.join(QStringLiteral(";;")),
                &filter);
    if (path.isEmpty())
        return;
    ExportDecisionTo(
        withSuffix(path, {QStringLiteral("pdf"), QStringLiteral("md"), QStringLiteral("csv")},
                   suffixOf(filter.isEmpty() ? PdfFilter() : filter)));
}

bool DataCommands::ExportDecisionTo(const QString &path)
{
    const DecisionRecord record = SelectedDecision();
    const QString suffix = QFileInfo(path).suffix().toLower();
    const QDate today = QDate::currentDate();
    QByteArray bytes;
    if (suffix == QLatin1String("md"))
        bytes = DecisionExport::ToMarkdown(record, today);
    else if (suffix == QLatin1String("csv"))
        bytes = DecisionExport::ToCsv(record);
    else
        bytes = DecisionPrinter::ToPdf(record, today, HistoryOf(mWindow.SelectedDecisionId()));
    QString error;
    if (!DecisionExport::WriteAtomically(path, bytes, &error)) {
        Messages::ErrorMsg(tr("The decision could not be exported to \"%1\".\n%2")
                               .arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    return true;
}

void DataCommands::Print()
{
    if (!mWindow.DecisionSelected())
        return;
    QPrinter printer;
    printer.setDocName(mWindow.pmDecisions->currentText());
    QPrintDialog dialog(&printer, &mWindow);
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(printer);
}

void DataCommands::PrintTo(QPrinter &printer) const
{
    DecisionPrinter::Print(SelectedDecision(), QDate::currentDate(), printer,
                           HistoryOf(mWindow.SelectedDecisionId()));
}

void DataCommands::ExportAll()
{
    if (!databaseOpen() || mWork.Busy())
        return;
    QString filter = JsonFilter();
    const QString path = askSave(tr("Export All Decisions"),
                                 QDir(startFolder())
                                     .filePath(QString::fromLatin1(BuildInfo::DisplayName) +
                                               QStringLiteral(" decisions.json")),
                                 JsonFilter(), &filter);
    if (path.isEmpty())
        return;
    ExportAllTo(withSuffix(path, {QStringLiteral("json")}, QStringLiteral("json")));
}

bool DataCommands::ExportAllTo(const QString &path)
{
    struct Outcome
    {
        bool written = false;
        QString error;
    };
    if (mWork.Busy())
        return false;
    const auto outcome = std::make_shared<Outcome>();
    outcome->error = tr("No database.");
    // Read on the worker too; each of its reads opens a connection of its own.
    const VerdictHistory *history = VerdictHistory::Active();
    // The notes of the last second are written first, so that the document
    // carries today's history as the decisions are now; the worker waits for
    // the writer.
    HistoryRecorder *recorder = history ? mRecorder.data() : nullptr;
    if (recorder)
        recorder->Flush();
    mWork.Run(tr("Exporting all decisions…"), &mWindow,
              [outcome, path, history, recorder](Database &db, JobControl &control) {
                  if (recorder)
                      recorder->Wait();
                  if (!db.IsOpen()) {
                      outcome->error = db.ErrorMessage();
                      return;
                  }
                  // Each decision goes to the file as it is read.
                  const auto write = [&db, history, &control](QIODevice &file, QString *error) {
                      return DataTransfer::WriteAll(db, history, file, error, &control);
                  };
                  outcome->written =
                      DecisionExport::WriteAtomically(path, write, &outcome->error, &control);
              });
    if (outcome->written)
        return true;
    // Cancelled: the user knows, and no file was left.
    if (mWork.Cancelled())
        return false;
    Messages::ErrorMsg(tr("The decisions could not be exported to \"%1\".\n%2")
                           .arg(QDir::toNativeSeparators(path), outcome->error));
    return false;
}

void DataCommands::Import()
{
    if (!databaseOpen() || mWork.Busy())
        return;
    const QString path =
        askOpen(tr("Import Decisions"), JsonFilter() + QStringLiteral(";;") + tr("All files (*)"));
    if (!path.isEmpty())
        ImportFrom(path);
}

bool DataCommands::ImportFrom(const QString &path)
{
    if (!databaseOpen() || mWork.Busy())
        return false;
    struct Outcome
    {
        QString refusal; // what is wrong with the document
        QString error;   // why it could not be stored
        int added = 0;
        QList<DecisionTable::Row> rows;
    };
    const auto outcome = std::make_shared<Outcome>();
    // Every writer commits at once; anything still pending on the window's
    // connection is a failed change, and would hold the worker's writes back.
    Globals::DB->Rollback();
    // A count is given only once committed: a stop asked for after that
    // (Cancel a moment too late, or quitting) leaves the rows stored.
    const auto stored = [outcome] {
        return outcome->refusal.isEmpty() && outcome->error.isEmpty() && outcome->added >= 0;
    };
    const VerdictHistory *history = VerdictHistory::Active();
    mWork.Run(tr("Importing decisions…"), &mWindow,
              [outcome, path, history](Database &db, JobControl &control) {
                  if (!db.IsOpen()) {
                      outcome->error = db.ErrorMessage();
                      return;
                  }
                  control.SetPart(0, 100);
                  const QList<DecisionRecord> records =
                      DataTransfer::ReadFile(path, &outcome->refusal);
                  if (!outcome->refusal.isEmpty())
                      return;
                  control.SetPart(100, JobControl::Whole);
                  outcome->added = DataTransfer::Import(db, records, &outcome->error, history,
                                                        &control, &outcome->rows);
              },
              {[outcome, stored] {
                   if (!stored())
                       return;
                   // The worker's connection told nobody: this thread's observers
                   // hear of the rows now, the history among them, which makes
                   // them one step.
                   DecisionHistory::Recording step(DecisionHistory::ImportName());
                   for (const DecisionTable::Row &row : std::as_const(outcome->rows))
                       DecisionTable::TellWritten(*Globals::DB, std::nullopt, row);
                   Globals::DB->Commit();
                   step.Keep();
               },
               [this, stored] {
                   if (stored())
                       refillWindow();
               }});
    if (!outcome->refusal.isEmpty()) {
        Messages::ErrorMsg(
            tr("\"%1\" cannot be imported.\n%2\nNothing was imported.")
                .arg(SupMisc::Excerpt(QFileInfo(path).fileName()), outcome->refusal));
        return false;
    }
    // Cancelled: rolled back, as the user asked, or else stored too late to
    // stop and already in the window. Either way there is nothing to say.
    if (outcome->added < 0 || mWork.Cancelled())
        return false;
    if (!outcome->error.isEmpty()) {
        Messages::ErrorMsg(tr("The decisions could not be stored.\n%1\nNothing was imported.")
                               .arg(outcome->error));
        return false;
    }
    const int added = outcome->added;
    Messages::InfoMsg(tr("%n decision(s) imported.", nullptr, added));
    return true;
}

void DataCommands::RestoreFromBackup()
{
    if (!databaseOpen() || mWork.Busy())
        return;
    const QString folder = Backups::FolderFor(Globals::DB->Path());
    const QString failure = mBackup ? mBackup->LastFailure() : QString();
    RestoreWindow::ShowModal(&mWindow, folder, failure, [this, folder](const QString &path) {
        struct Outcome
        {
            bool restored = false;
            QString error;
        };
        const auto outcome = std::make_shared<Outcome>();
        outcome->error = tr("No database.");
        if (databaseOpen()) {
            // As for the import: nothing may be pending on this connection.
            Globals::DB->Rollback();
            const QDateTime now = QDateTime::currentDateTime();
            // Over the restore window, which must not take a second click.
            QWidget *over = QApplication::activeModalWidget();
            // The verdict history's notes belong to the decisions as they
            // are now: written after the restore they would carry the
            // restored rows' totals, or be lost with a decision the restore
            // removes. The copy of what is replaced takes them along. The
            // writer is waited for on the worker; the recorder outlives the
            // work, which ends before the program closes its history.
            HistoryRecorder *recorder = mRecorder;
            if (recorder)
                recorder->Flush();
            mWork.Run(tr("Restoring the backup…"), over ? over : &mWindow,
                      [outcome, path, folder, now, recorder](Database &db, JobControl &control) {
                          if (recorder)
                              recorder->Wait();
                          outcome->error = db.ErrorMessage();
                          outcome->restored =
                              db.IsOpen() &&
                              Backups::Restore(db, path, folder, now, &outcome->error, &control);
                      },
                      {[this, outcome] {
                          if (!outcome->restored)
                              return;
                          // The steps recorded before would now be refused one by
                          // one; the restore keeps its own copy of what it
                          // replaced instead.
                          if (DecisionHistory *history = DecisionHistory::Active())
                              history->Clear();
                          // The window's connection reads the replaced file afresh.
                          refillWindow();
                      }});
        }
        if (!outcome->restored) {
            // Cancelled: nothing was replaced, and the window stays.
            if (!mWork.Cancelled())
                Messages::ErrorMsg(tr("The backup was not restored.\n%1").arg(outcome->error));
            return false;
        }
        return true;
    });
}

void DataCommands::refillWindow()
{
    mWindow.PopulateDecisions(mWindow.pmDecisions->currentIndex());
    if (!mWindow.DecisionSelected() && mWindow.pmDecisions->count() > 0)
        mWindow.pmDecisions->setCurrentIndex(0);
    // A restore replaced the file under the connection without a word to
    // the table's observers: the overview reads it all again.
    if (DecisionsOverviewWindow *overview = DecisionsOverviewWindow::Instance())
        overview->Reload();
}
