#pragma once

#include <QByteArray>

class App;

// What the tests of the whole program share: the running application, its
// preferences as an earlier run left them, and its end.
namespace AppFixture {

// The application object every test of the program runs in.
App &Running();

// Writes the preferences file; by default the window shows at start, there
// is no login item and the first run is past, so no note interrupts.
void WritePrefs(
    const QByteArray &contents = "ShowOnStart=True\nAutoStart=False\nFirstLaunch=False\n");

// Closes the program as Quit does and lets its main window go.
void Stop();

} // namespace AppFixture
