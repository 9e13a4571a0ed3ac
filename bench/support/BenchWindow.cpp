/*
 * Builds the application's main window with its menu bar and commands over services that do
 * nothing, then shows it and lets it settle.
 */
#include "BenchWindow.h"

#include "app/MenuBar1.h"
#include "ui/commands/EditorCommands.h"

#include <QCoreApplication>

// mServices is declared before mWindow, so the services exist when the window takes them.
BenchWindow::BenchWindow()
    : mWindow(std::make_unique<MainWindow>(mServices.services))
{
    mWindow->InstallMenuBar(new MenuBar1(mWindow.get()));
    mWindow->SetCommands(new EditorCommands(*mWindow, mServices.services, mWindow.get()));
    mWindow->show();
    Settle();
}

BenchWindow::~BenchWindow()
{
    mWindow->hide();
}

void BenchWindow::Settle()
{
    // Three passes let events posted while handling earlier ones run too.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
