#pragma once

#include <QApplication>

// The application object: brings the system up, answers reopen requests and
// closes the database when the application quits.
class App : public QApplication
{
    Q_OBJECT

public:
    App(int &argc, char **argv);
    ~App() override;

    int Run();
};
