#pragma once

#include "BackgroundWork.h"
#include "storage/DecisionRecord.h"
#include "storage/HistoryDay.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class AutoBackup;
class HistoryRecorder;
class MainWindow;
class QPrinter;

// The File menu's commands that take decisions out of the program and back
// in: export and print the selected decision, export all decisions, import
// them, and restore a backup. It also runs the automatic backup.
class DataCommands : public QObject
{
    Q_OBJECT

public:
    // Asks for a file to write: caption, proposed path, filters and the
    // filter chosen (in: proposed, out: chosen). Empty when cancelled.
    using SaveAsker = std::function<QString(const QString &caption, const QString &proposed,
                                            const QString &filters, QString *selectedFilter)>;
    // Asks for a file to read, starting in folder; empty when cancelled.
    using OpenAsker = std::function<QString(const QString &caption, const QString &folder,
                                            const QString &filters)>;

    explicit DataCommands(MainWindow &window, QObject *parent = nullptr);
    ~DataCommands() override;

    // A decision's verdict history, oldest day first; empty when it has none.
    using HistorySource = std::function<HistoryDays(qint64 decisionId)>;

    // Replace the file dialogs (tests answer them without a dialog).
    void SetSaveAsker(SaveAsker asker);
    void SetOpenAsker(OpenAsker asker);
    // Where the verdict history comes from; without one no decision has any.
    void SetHistorySource(HistorySource source);
    HistoryDays HistoryOf(qint64 decisionId) const;

    // Asks for a file to write, proposing fileName in the folder where the
    // last file was saved or opened; empty when cancelled.
    QString AskSavePath(const QString &caption, const QString &fileName, const QString &filters,
                        QString *selectedFilter);

    // The selected decision as the window shows it; empty name when none.
    DecisionRecord SelectedDecision() const;

    // Writes the selected decision to path; .md, .csv or .pdf by its ending.
    // False (after a message) when it failed; no partial file is left.
    bool ExportDecisionTo(const QString &path);
    void PrintTo(QPrinter &printer) const;
    // Export All, import and restore run on a worker (see BackgroundWork)
    // and return once it is done; false after a message when they failed,
    // without one when the user cancelled them.
    bool ExportAllTo(const QString &path);
    // Adds the decisions of the document at path, as one step of the
    // history; false when the document was refused or could not be stored.
    bool ImportFrom(const QString &path);
    // The long work, for tests that watch the window meanwhile.
    BackgroundWork &Work() { return mWork; }

    // The recorder of the verdict history, whose notes a restore writes
    // first: taken after it, they would be written with the restored rows.
    void SetHistoryRecorder(HistoryRecorder *recorder);

    // The daily backup of the open database, whose last failure the restore
    // window reports.
    void SetAutomaticBackup(AutoBackup *backup) { mBackup = backup; }
    AutoBackup *Backup() const { return mBackup; }

public Q_SLOTS:
    void ExportDecision();
    void Print();
    void ExportAll();
    void Import();
    void RestoreFromBackup();

private:
    QString askSave(const QString &caption, const QString &proposed, const QString &filters,
                    QString *selectedFilter);
    QString askOpen(const QString &caption, const QString &filters);
    void refillWindow();
    // Where a file dialog opens: the folder of the file last saved or opened
    // since the start, else the documents folder, else the home folder;
    // never the folder the program was started from.
    QString startFolder() const;
    // Remembers the folder of a chosen file; an empty path (cancelled) changes nothing.
    void remember(const QString &path);

    MainWindow &mWindow;
    SaveAsker mSaveAsker;
    OpenAsker mOpenAsker;
    HistorySource mHistorySource;
    AutoBackup *mBackup = nullptr;
    QPointer<HistoryRecorder> mRecorder;
    QString mLastFolder;
    BackgroundWork mWork;
};
