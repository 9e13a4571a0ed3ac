#pragma once

#include "FakeLoginItems.h"
#include "FakeSoundOutput.h"
#include "FakeSystemTray.h"
#include "FakeUrlOpener.h"

#include "ui/Services.h"
#include "ui/controls/SoundPlayer.h"
#include "ui/controls/ThemeColors.h"

#include <QColor>
#include <memory>

// The services a window needs, all of them fakes: theme colours with two
// fixed, easily told apart row colours, a silent sound player and recording
// URL opener and login items, and a tray that is there.
class TestServices
{
public:
    // Colours the fake theme gives for the list row brushes.
    static QColor EvenRowColour() { return QColor(0xFF, 0xFF, 0x00); }
    static QColor OddRowColour() { return QColor(0x00, 0xFF, 0xFF); }

    TestServices();
    ~TestServices();
    TestServices(const TestServices &) = delete;
    TestServices &operator=(const TestServices &) = delete;

    Services &services() { return *mServices; }

    FakeUrlOpener urls;
    FakeLoginItems loginItems;
    FakeSoundOutput soundOutput;
    ThemeColors theme;
    FakeSystemTray tray;

private:
    std::unique_ptr<SoundPlayer> mSound;
    std::unique_ptr<Services> mServices;
};
