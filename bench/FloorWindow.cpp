// The start-up floor: a bare Qt Widgets program that shows one 451 x 484
// main window and waits, as the application does once it is up.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(451, 484);
    window.show();
    return app.exec();
}
