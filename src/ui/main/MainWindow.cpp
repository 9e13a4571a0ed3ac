#include "MainWindow.h"

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainWindow"));
    DoTitle();
}

void MainWindow::DoTitle()
{
    setWindowTitle(QStringLiteral("Quorvane Tallyra"));
}

void MainWindow::PopulateDecisions(int) {}
void MainWindow::UpdateProList(int) {}
void MainWindow::UpdateConList(int) {}
void MainWindow::ShowResult() {}
