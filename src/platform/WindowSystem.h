#pragma once

// What the display server in use tells a program about its windows, and
// what it does with them.
namespace WindowSystem {

// False on Wayland: the compositor places the windows and never says where,
// so a window's x() and y() are not its place on the screen.
bool ReportsWindowPositions();

// True on X11, where a tray icon shown while there is no tray is docked by
// Qt as soon as a tray starts. Elsewhere showing it then only warns.
bool DocksTrayIconLater();

} // namespace WindowSystem
