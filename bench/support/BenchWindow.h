#pragma once

#include "BenchMain.h"

#include "ui/main/MainWindow.h"

#include <memory>

class EditorCommands;

// The main window as the application sets it up (menu bar, the real
// decision and reason commands), shown, over Globals::DB.
class BenchWindow
{
public:
    BenchWindow();
    ~BenchWindow();
    BenchWindow(const BenchWindow &) = delete;
    BenchWindow &operator=(const BenchWindow &) = delete;

    MainWindow &window() { return *mWindow; }
    // Lets the window handle what is pending (layout, paint).
    static void Settle();

private:
    BenchMain::BenchServices mServices;
    std::unique_ptr<MainWindow> mWindow;
};
