#pragma once

#include "FakeLoginItems.h"
#include "FakePreviewLauncher.h"
#include "FakeSoundOutput.h"
#include "FakeSystemTray.h"
#include "FakeUrlOpener.h"

#include "ui/Services.h"
#include "ui/controls/SoundPlayer.h"

#include <memory>

// The services a window needs, all of them fakes: a silent sound player,
// recording URL opener, document viewer and login items, and a tray that
// is there.
class TestServices
{
public:
    TestServices();
    ~TestServices();
    TestServices(const TestServices &) = delete;
    TestServices &operator=(const TestServices &) = delete;

    Services &services() { return *mServices; }

    FakeUrlOpener urls;
    FakePreviewLauncher preview;
    FakeLoginItems loginItems;
    FakeSoundOutput soundOutput;
    FakeSystemTray tray;

private:
    std::unique_ptr<SoundPlayer> mSound;
    std::unique_ptr<Services> mServices;
};
