// The text floor: the least any program that draws a word pays at start-up.
// A main window of the application's size with a three-menu menu bar and one
// line of text, so font discovery, shaping and the menu bar's first paint
// are all paid, and nothing else.
#include "storage/PrefKeys.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char *title : {"&File", "&Edit", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(title));
    window.setCentralWidget(new QLabel(QStringLiteral("One line of text"), &window));
    window.resize(PrefKeys::LayoutWidth, PrefKeys::LayoutHeight);
    window.show();
    return app.exec();
}
