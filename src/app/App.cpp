#include "App.h"

#include "BuildInfo.h"
#include "MenuBar1.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/XdgLoginItems.h"
#include "ui/Services.h"
#include "ui/controls/AudioSinkOutput.h"
#include "ui/controls/SoundPlayer.h"
#include "ui/controls/ThemeColors.h"
#include "ui/editors/EditorCommands.h"
#include "ui/main/MainWindow.h"

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QString::fromLatin1(BuildInfo::ExecutableName));
    setApplicationVersion(QStringLiteral("%1.%2.%3")
                              .arg(BuildInfo::VersionMajor)
                              .arg(BuildInfo::VersionMinor)
                              .arg(BuildInfo::VersionPatch));
}

App::~App() = default;

int App::Run()
{
    AudioSinkOutput output;
    SoundPlayer sound(output);
    ThemeColors theme;
    DesktopUrlOpener urls;
    XdgLoginItems loginItems;
    Services services{sound, theme, urls, loginItems};
    MainWindow window(services);
    window.InstallMenuBar(new MenuBar1);
    EditorCommands commands(window, services);
    window.SetCommands(&commands);
    window.show();
    return exec();
}
