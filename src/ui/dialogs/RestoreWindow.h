#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;

// File > Restore from Backup…: the backups beside the database, newest
// first, with their date and time, number of decisions and size. Restore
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

    static void ShowModal(QWidget *parent, const QString &folder, const QString &lastFailure,
                          Restorer restorer);

    // Refills the list from the folder.
    void Reload();

    QTreeWidget *lstBackups = nullptr;
    QLabel *lblFailure = nullptr;
    QPushButton *btnRestore = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void btnRestore_Action();

    QString mFolder;
    Restorer mRestorer;
};
