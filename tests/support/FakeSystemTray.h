#pragma once

#include "platform/SystemTray.h"

// A tray that is there or not as the test says; there unless told otherwise,
// so the close box hides as on a desktop with a tray.
class FakeSystemTray : public SystemTray
{
public:
    bool available = true;

    bool IsAvailable() const override { return available; }
};
