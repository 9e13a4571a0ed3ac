#pragma once

#include "MessageWindow.h"
#include "SharedInstance.h"

// A notice with an OK button, designed as a sheet. There is at most one at a
// time: Current() is the one that is open, and closing it ends it.
class NotifyWindow : public MessageWindow, public SharedInstance<NotifyWindow>
{
    Q_OBJECT

public:
    explicit NotifyWindow(QWidget *parent = nullptr);
};
