/*
 * The box notice: 125 pixels high, with a 59-pixel message and OK at 85.
 */
#include "NotifyBoxWindow.h"

NotifyBoxWindow::NotifyBoxWindow(QWidget *parent)
    : MessageWindow(125, 59, parent)
{
    AddOkButton(85);
}
