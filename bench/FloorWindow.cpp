// The start-up floor: a bare Qt Widgets program that shows one main window
// of the application's size and waits, as the application does once it is up.
#include "storage/PrefKeys.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(PrefKeys::LayoutWidth, PrefKeys::LayoutHeight);
    window.show();
    return app.exec();
}
