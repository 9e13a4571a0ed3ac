/*
 * The sheet notice: 123 pixels high, with a 57-pixel message and OK at 83.
 */
#include "NotifyWindow.h"

NotifyWindow::NotifyWindow(QWidget *parent)
    : MessageWindow(123, 57, parent)
{
    AddOkButton(83);
}
