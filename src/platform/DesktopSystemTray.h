#pragma once

#include "SystemTray.h"

// The desktop's tray as Qt sees it, asked afresh on every call: a tray
// started or ended while the program runs is followed.
class DesktopSystemTray : public SystemTray
{
public:
    bool IsAvailable() const override;
};
