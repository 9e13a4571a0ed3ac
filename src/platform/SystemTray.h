#pragma once

// Whether the desktop shows a system tray at this moment. Where it does not,
// a hidden main window would leave the program running with nothing on
// screen, so the windows ask before they hide.
class SystemTray
{
public:
    virtual ~SystemTray() = default;
    virtual bool IsAvailable() const = 0;
};
