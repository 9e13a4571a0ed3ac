/*
 * Answers whether the desktop has a system tray by asking Qt's QSystemTrayIcon.
 */
#include "DesktopSystemTray.h"

#include <QSystemTrayIcon>

bool DesktopSystemTray::IsAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}
