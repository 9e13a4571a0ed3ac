#pragma once

#include "MessageWindow.h"
#include "SharedInstance.h"

// The same notice as NotifyWindow, designed as a movable modal box (two
// pixels taller). At most one at a time: Current() is the one that is open,
// and closing it ends it.
class NotifyBoxWindow : public MessageWindow, public SharedInstance<NotifyBoxWindow>
{
    Q_OBJECT

public:
    explicit NotifyBoxWindow(QWidget *parent = nullptr);
};
