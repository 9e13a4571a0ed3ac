#pragma once

#include <QMainWindow>

// The application's one main window: decision selector, the pro and con
// lists and the verdict line. Closing it only hides it.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);

    void DoTitle();
    void PopulateDecisions(int decisionId);
    void UpdateProList(int selectRow);
    void UpdateConList(int selectRow);
    void ShowResult();
};
