#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class BackupCounter;
class QLabel;
class QPushButton;
class QTreeWidget;

// File > Restore from Backup…: the backups beside the database, newest
// first, with their date and time, number of decisions and size. The list
// comes from the folder at once; each count follows from a worker thread as
// it is read, so a folder of large backups never holds the window. Restore
// asks first and hands the chosen file to the restorer; the window closes
// when that succeeds and stays (list refreshed) when it does not.
class RestoreWindow : public QDialog
{
    Q_OBJECT

public:
    // Restores the backup at path; false when it was refused or failed
    // (the restorer has told the user why).
    using Restorer = std::function<bool(const QString &path)>;

    RestoreWindow(const QString &folder, const QString &lastFailure, Restorer restorer,
                  QWidget *parent = nullptr);
    ~RestoreWindow() override;

    static void ShowModal(QWidget *parent, const QString &folder, const QString &lastFailure,
                          Restorer restorer);

    // Refills the list from the folder and starts counting anew.
    void Reload();
    // True until every listed backup's count has arrived.
    bool Counting() const;

    QTreeWidget *lstBackups = nullptr;
    QLabel *lblFailure = nullptr;
    QPushButton *btnRestore = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void btnRestore_Action();
    void showCount(int row, int count);

    QString mFolder;
    Restorer mRestorer;
    std::unique_ptr<BackupCounter> mCounter;
    int mPending = 0;
};
