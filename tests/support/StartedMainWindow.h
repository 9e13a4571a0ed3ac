#pragma once

#include "RecordingCommands.h"
#include "TestServices.h"

#include "ui/main/MainWindow.h"

// A main window brought up the way start-up brings it up: made (its own Open
// runs), then the selector filled with the stored "Decision" row, both lists
// refilled with no row selected and the verdict shown. Its commands go to a
// recorder. The window is hidden again when this goes away.
class StartedMainWindow
{
public:
    StartedMainWindow();
    ~StartedMainWindow();
    StartedMainWindow(const StartedMainWindow &) = delete;
    StartedMainWindow &operator=(const StartedMainWindow &) = delete;

    TestServices services;
    RecordingCommands commands;
    MainWindow window;
};
