#pragma once

#include <QApplication>
#include <QPointer>

#include <memory>

class HistoryRecorder;
class MainWindow;
class VerdictHistory;
class VerdictHistoryWindow;
struct Services;

// The application object: brings the system up, answers reopen requests and
// closes the database when the application quits. It owns no window of its
// own; the main window carries the user's work.
class App : public QApplication
{
    Q_OBJECT

public:
    App(int &argc, char **argv);
    ~App() override;

    // The whole program: one instance per user, real desktop services, the
    // start-up sequence, the event loop and an orderly shut-down.
    int Run();

    // Makes the main window and runs the start-up sequence with the given
    // services. False when the database could not be opened: the message has
    // been shown and the application must quit.
    bool Start(Services &services);

    // Opens the decisions database, creating it when missing. Shows the
    // failure and returns false when that is impossible.
    bool OpenDatabase();
    bool CreateDatabaseFile();

    // The platform's requests; only the reopen request ("aevt"/"rapp",
    // letter case ignored) is handled here.
    bool HandleAppleEvent(QEvent *event, const QString &eventClass, const QString &eventID);

    // Quits in order, as the Quit command does: the main window saves its
    // settings, then the event loop ends and the database is closed.
    void Quit();

    // Shut-down: writes what the verdict history still holds, forgets the
    // history of decisions deleted in this run (no longer to be undone) and
    // closes the database.
    void Close();

    MainWindow *mainWindow() const { return mMainWindow.get(); }
    // Destroys the main window; it refers to the services it was made with,
    // so it must go before they do.
    void DiscardMainWindow();

private:
    void Open();
    // Opens the verdict history beside the open database and starts keeping
    // it; a file that cannot be used is set aside, or the history is off for
    // this run, with one notice either way. Never stops the start-up.
    void openVerdictHistory();
    void closeVerdictHistory();
    // A history file found damaged while in use is set aside the same way.
    void renewVerdictHistory();

    std::unique_ptr<MainWindow> mMainWindow;
    std::unique_ptr<VerdictHistory> mVerdictHistory;
    std::unique_ptr<HistoryRecorder> mHistoryRecorder;
    QPointer<VerdictHistoryWindow> mVerdictHistoryWindow;
    Services *mServices = nullptr;
    bool mQuitting = false;
    // True while Run's main event loop runs (start-up is over).
    bool mInMainLoop = false;
};
