#include "CenteredDialog.h"

#include "Messages.h"

#include <QShowEvent>

CenteredDialog::CenteredDialog(QWidget *mainWindow, QWidget *parent)
    : QDialog(parent)
    , mMainWindow(mainWindow)
{}

void CenteredDialog::keyPressEvent(QKeyEvent *event)
{
    // Skips QDialog's handling, which would close the window on Escape.
    QWidget::keyPressEvent(event);
}

void CenteredDialog::showEvent(QShowEvent *event)
{
    // QDialog places the window in the middle of the screen first; then it
    // moves over the main window.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Messages::CenterWindow(mMainWindow, this);
}
