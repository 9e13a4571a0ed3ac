#include "WindowSystem.h"

#include <QGuiApplication>

namespace WindowSystem {

bool ReportsWindowPositions()
{
    // "wayland", "wayland-egl", …: every Wayland platform plugin.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool DocksTrayIconLater()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace WindowSystem
