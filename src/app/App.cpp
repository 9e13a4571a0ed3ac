#include "App.h"

#include "BuildInfo.h"
#include "ui/main/MainWindow.h"

App::App(int &argc, char **argv) : QApplication(argc, argv)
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
    MainWindow window;
    window.show();
    return exec();
}
