#include "App.h"

#include "AppStyle.h"
#include "BuildInfo.h"
#include "MenuBar1.h"
#include "Translations.h"
#include "TrayIcon.h"
#include "platform/DesktopPreviewLauncher.h"
#include "platform/DesktopSystemTray.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/LazySoundOutput.h"
#include "platform/SingleInstance.h"
#include "platform/UnixSignalWatcher.h"
#include "platform/XdgLoginItems.h"
#include "storage/AppPaths.h"
#include "storage/AutoBackup.h"
#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "storage/HistoryRecorder.h"
#include "storage/SupMisc.h"
#include "storage/SupPrefs.h"
#include "storage/VerdictHistory.h"
#include "ui/Services.h"
#include "ui/commands/DataCommands.h"
#include "ui/commands/DecisionHistory.h"
#include "ui/commands/EditorCommands.h"
#include "ui/controls/SoundPlayer.h"
#include "ui/dialogs/AboutWindow.h"
#include "ui/dialogs/FirstLaunchWindow.h"
#include "ui/dialogs/Messages.h"
#include "ui/dialogs/PrefsWindow.h"
#include "ui/dialogs/UserManual.h"
#include "ui/dialogs/VerdictHistoryWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/overview/DecisionsOverviewWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

namespace {

QString databaseFileName()
{
    return QString::fromLatin1(BuildInfo::DisplayName) + QStringLiteral(".db");
}

} // namespace

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QString::fromLatin1(BuildInfo::ExecutableName));
    setApplicationDisplayName(QString::fromLatin1(BuildInfo::DisplayName));
    setApplicationVersion(QStringLiteral("%1.%2.%3")
                              .arg(BuildInfo::VersionMajor)
                              .arg(BuildInfo::VersionMinor)
                              .arg(BuildInfo::VersionPatch));
    setDesktopFileName(QString::fromLatin1(BuildInfo::AppId));
    // Before any window exists: every text is translated when it is made.
    Translations::Install(*this, QLocale());
    // Hiding the main window must never end the program.
    setQuitOnLastWindowClosed(false);
}

App::~App()
{
    Close();
}

int App::Run()
{
    // One copy per user: a second launch hands a reopen request to the
    // running copy instead of opening the same database twice.
    SingleInstance instance(AppPaths::CacheFolder());
    switch (instance.Start()) {
    case SingleInstance::Role::RequestSent:
        return 0;
    case SingleInstance::Role::NoAnswer:
        std::fprintf(stderr, "%s is already running but does not answer.\n",
                     BuildInfo::DisplayName);
        return 1;
    case SingleInstance::Role::Unavailable:
        // Without the lock nothing keeps a second copy off the same
        // database: the database is not touched.
        std::fprintf(stderr,
                     "%s cannot start: no private folder for its lock "
                     "(tried XDG_RUNTIME_DIR and \"%s\").\n",
                     BuildInfo::DisplayName, AppPaths::CacheFolder().toLocal8Bit().constData());
        return 1;
    case SingleInstance::Role::Primary:
        break;
    }

    // Before any window exists, so every widget is made with it.
    setStyle(new AppStyle);

    LazySoundOutput audio;
    SoundPlayer sound(audio);
    DesktopUrlOpener urls;
    DesktopPreviewLauncher preview;
    XdgLoginItems loginItems;
    DesktopSystemTray systemTray;
    Services services{sound, urls, preview, loginItems, systemTray};

    // A logout or Ctrl+C quits exactly like the Quit command.
    UnixSignalWatcher signalWatcher;
    connect(&signalWatcher, &UnixSignalWatcher::QuitRequested, this, &App::Quit);
    connect(this, &QGuiApplication::commitDataRequest, this, [this] {
        if (mMainWindow)
            mMainWindow->SaveSettings();
    });

    TrayIcon tray;
    connect(&tray, &TrayIcon::QuitRequested, this, &App::Quit);
    auto reopen = [this] {
        HandleAppleEvent(nullptr, QStringLiteral("aevt"), QStringLiteral("rapp"));
    };
    connect(&tray, &TrayIcon::ShowRequested, this, reopen);
    connect(&instance, &SingleInstance::ReopenRequested, this, reopen);

    if (!Start(services)) {
        Close();
        DiscardMainWindow();
        return 1;
    }
    tray.Install();
    // A quit asked for during start-up (a signal while the first-launch note
    // was up) ended that note's event loop only; the quit itself happens in
    // the main loop, in the same order as every other quit.
    if (mQuitting)
        QMetaObject::invokeMethod(
            this, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    mInMainLoop = true;
    const int result = exec();
    mInMainLoop = false;
    Close();
    DiscardMainWindow();
    return result;
}

bool App::Start(Services &services)
{
    mServices = &services;
    Globals::EditRecNo = -1;
    mMainWindow = std::make_unique<MainWindow>(services);
    auto *menuBar = new MenuBar1(mMainWindow.get());
    mMainWindow->InstallMenuBar(menuBar);
    MainWindow *window = mMainWindow.get();
    // Owned by the window: the steps name its decisions' rows.
    auto *history = new DecisionHistory(window);
    history->SetWindow(window);
    menuBar->SetHistory(history);
    // Owned by the window, so the commands live exactly as long as it does.
    window->SetCommands(new EditorCommands(*window, services, window));
    connect(window, &MainWindow::PreferencesRequested, window,
            [&services] { PrefsWindow::ShowModal(services.loginItems); });
    connect(window, &MainWindow::AboutRequested, window,
            [&services, window] { AboutWindow::ShowModal(services.urls, window); });
    connect(window, &MainWindow::HelpRequested, window,
            [&services] { UserManual::DoHelp(services.urls, services.preview); });
    auto *data = new DataCommands(*window, window);
    connect(window, &MainWindow::ExportDecisionRequested, data, &DataCommands::ExportDecision);
    connect(window, &MainWindow::PrintRequested, data, &DataCommands::Print);
    connect(window, &MainWindow::ExportAllRequested, data, &DataCommands::ExportAll);
    connect(window, &MainWindow::ImportRequested, data, &DataCommands::Import);
    connect(window, &MainWindow::RestoreRequested, data, &DataCommands::RestoreFromBackup);
    // The history kept in this run, if any: read at each use, since a
    // restore or a damaged file may replace it.
    data->SetHistorySource([](qint64 decisionId) {
        const VerdictHistory *kept = VerdictHistory::Active();
        return kept ? kept->Days(decisionId) : HistoryDays();
    });
    auto *verdictHistory = new VerdictHistoryWindow(*window, *data, window);
    mVerdictHistoryWindow = verdictHistory;
    connect(window, &MainWindow::VerdictHistoryRequested, verdictHistory,
            &VerdictHistoryWindow::ShowForSelection);
    mMainWindow->show();
    Open();
    if (!Globals::DB)
        return false;
    openVerdictHistory();
    data->SetHistoryRecorder(mHistoryRecorder.get());
    // The daily backup starts once the event loop runs, after the window's
    // first paint; the copy itself runs on a worker thread. It belongs to the
    // window, as the commands that report its failures do.
    auto *backup = new AutoBackup(Globals::DB->Path(), window);
    data->SetAutomaticBackup(backup);
    QTimer::singleShot(0, backup, [backup] { backup->Start(); });
    return true;
}

void App::Open()
{
    if (SupPrefs::PrefFileName().isEmpty())
        SupPrefs::PutFirstRunDefaults();

    // Volume 0 opens and starts the sound without it being heard, so the
    // first audible pop does not wait for the audio system to wake up.
    mServices->sound.PlaySound(QStringLiteral("Pop"), 0);

    if (!OpenDatabase())
        return;
    // Once per database file; a read-only one is read without it.
    DecisionTable::AddNameIndex(*Globals::DB);

    mMainWindow->hide();
    mMainWindow->DoTitle();
    // Choosing the stored decision fills both lists; with none chosen they
    // stay empty. Filling them again would read a long decision twice.
    mMainWindow->PopulateDecisions(SupPrefs::GetIntPref(IntPref::Decision));
    mMainWindow->ShowResult();

    if (SupPrefs::GetBoolPref(BoolPref::ShowOnStart))
        mMainWindow->show();

    if (SupPrefs::GetBoolPref(BoolPref::FirstLaunch)) {
        FirstLaunchWindow::ShowModal(mServices->urls, mServices->preview, mMainWindow.get());
        SupPrefs::PutBoolPref(BoolPref::FirstLaunch, false);
    }
}

bool App::OpenDatabase()
{
    const QString folder = AppPaths::DataFolder();
    // Neither HOME nor the account names a home folder: nothing is made at
    // the top of the file system instead.
    if (folder.isEmpty()) {
        Messages::ErrorBox(tr("There is no home folder to keep the decisions in."));
        return false;
    }
    if (!AppPaths::MakePrivateFolder(folder)) {
        Messages::ErrorBox(tr("Unable to create folder \"%1\"").arg(QDir(folder).absolutePath()));
        return false;
    }

    const QString path = QDir(folder).filePath(databaseFileName());
    const QFileInfo file(path);
    // A zero-byte file is an empty SQLite database (an interrupted first run
    // leaves one): it gets the table like a new file, or the application
    // could never store anything in it.
    if (!file.exists() || (file.isFile() && file.size() == 0))
        return CreateDatabaseFile();

    Globals::DB = Database::Connect(path);
    if (Globals::DB->Error()) {
        Messages::DisplayDatabaseError(false);
        Globals::DB.reset();
        return false;
    }
    return true;
}

bool App::CreateDatabaseFile()
{
    const QString path = QDir(AppPaths::DataFolder()).filePath(databaseFileName());
    Globals::DB = Database::Create(path);
    if (!Globals::DB->IsOpen()) {
        Messages::ErrorBox(tr("There was an error when creating the database."));
        Globals::DB.reset();
        return false;
    }
    // Without its table the file could never store a decision: the engine's
    // reason is shown, and the next start tries again on the empty file.
    if (!DecisionTable::CreateTable(*Globals::DB) || !Globals::DB->Commit()) {
        Messages::DisplayDatabaseError(true);
        Globals::DB.reset();
        return false;
    }
    return true;
}

namespace {

// What the user is told once about a history that could not be used as found.
QString historyNotice(VerdictHistory::State state, const VerdictHistory &history)
{
    switch (state) {
    case VerdictHistory::State::Ready:
        break;
    case VerdictHistory::State::SetAside:
        return App::tr("The verdict history could not be read, so a new one was started. The old "
                       "file was kept as \"%1\".")
            .arg(QDir::toNativeSeparators(history.SetAsidePath()));
    case VerdictHistory::State::Off:
        return App::tr("The verdict history cannot be kept in \"%1\", so no history is kept "
                       "until the next start.")
            .arg(QDir::toNativeSeparators(history.Path()));
    }
    return {};
}

} // namespace

void App::openVerdictHistory()
{
    closeVerdictHistory();
    auto history =
        std::make_unique<VerdictHistory>(VerdictHistory::PathBeside(Globals::DB->Path()));
    const QString notice = historyNotice(history->Open(), *history);
    if (history->IsOn()) {
        mVerdictHistory = std::move(history);
        VerdictHistory::SetActive(mVerdictHistory.get());
        mHistoryRecorder = std::make_unique<HistoryRecorder>(*mVerdictHistory);
        connect(mHistoryRecorder.get(), &HistoryRecorder::Damaged, this, &App::renewVerdictHistory);
        // What was written shows in the windows that show history.
        connect(mHistoryRecorder.get(), &HistoryRecorder::Written, this, [this] {
            if (mVerdictHistoryWindow)
                mVerdictHistoryWindow->Refresh();
            if (DecisionsOverviewWindow *overview = DecisionsOverviewWindow::Instance())
                overview->Reload();
        });
    }
    // Once the window is up: the notice is no reason to hold the start-up.
    if (!notice.isEmpty())
        QTimer::singleShot(0, mMainWindow.get(), [notice] { Messages::InfoMsg(notice); });
}

void App::renewVerdictHistory()
{
    if (!mVerdictHistory || !mHistoryRecorder)
        return;
    // No write may be under way while the file is moved.
    mHistoryRecorder->Wait();
    // Off, the recorder stays and notes nothing more.
    Messages::InfoMsg(historyNotice(mVerdictHistory->Renew(), *mVerdictHistory));
}

void App::closeVerdictHistory()
{
    // Writes and waits for what was noted last.
    mHistoryRecorder.reset();
    if (mVerdictHistory && Globals::DB && Globals::DB->IsOpen()) {
        // Only when every ID was read: a failed read must not empty the history.
        if (const std::optional<DecisionTable::Names> names =
                DecisionTable::ReadNames(*Globals::DB))
            mVerdictHistory->KeepOnly(QSet<qint64>(names->ids.cbegin(), names->ids.cend()));
    }
    VerdictHistory::SetActive(nullptr);
    mVerdictHistory.reset();
}

bool App::HandleAppleEvent(QEvent *event, const QString &eventClass, const QString &eventID)
{
    Q_UNUSED(event)
    if (eventClass.compare(QLatin1String("aevt"), Qt::CaseInsensitive) != 0 ||
        eventID.compare(QLatin1String("rapp"), Qt::CaseInsensitive) != 0 || !mMainWindow)
        return false;

    mMainWindow->show();
    mMainWindow->pmDecisions->setCurrentIndex(SupPrefs::GetIntPref(IntPref::Decision));
    mMainWindow->UpdateProList(SupPrefs::GetIntPref(IntPref::ProIdx));
    mMainWindow->UpdateConList(SupPrefs::GetIntPref(IntPref::ConIdx));
    // The desktop's equivalent of bringing the process to the front.
    mMainWindow->raise();
    mMainWindow->activateWindow();
    mMainWindow->pmDecisions->setFocus(Qt::ActiveWindowFocusReason);
    return true;
}

void App::Quit()
{
    if (mQuitting)
        return;
    mQuitting = true;
    if (!mInMainLoop) {
        // quit() does nothing before the main loop runs, so a signal during a
        // start-up dialog would be lost: end the dialog's loop (and any other
        // start-up loop) instead; Run then quits as below.
        exit(0);
        return;
    }
    // The same path as the Quit command: the framework closes every window
    // (the main window sees the quit and saves its settings instead of just
    // hiding), then the event loop ends and Run closes the database.
    quit();
}

void App::DiscardMainWindow()
{
    mMainWindow.reset();
    mServices = nullptr;
}

void App::Close()
{
    closeVerdictHistory();
    if (Globals::DB) {
        Globals::DB->Close();
        Globals::DB.reset();
    }
}
