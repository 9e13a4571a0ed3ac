// Takes the pictures of the application's windows for the user manual.
//
//     tallyra-screenshots [--locale <name>] <output folder> [name ...]
//
// The windows speak the locale's language (e.g. "de_DE"; default: the
// session's), as the program does for its user; the build takes each
// manual's pictures in the manual's language this way.
// Each window is built by the application's own code, shown on the current
// platform (normally offscreen) and saved as <name>.png at twice the screen
// density, with that density recorded in the file. The run uses a temporary
// home folder holding the first-run options and a database with the sample
// decisions, so the pictures show what a user sees and the developer's own
// files are never read or changed. No verdict history is kept: the history
// window is given sample days instead.

#include "app/MenuBar1.h"
#include "app/Translations.h"
#include "platform/LoginItems.h"
#include "platform/PreviewLauncher.h"
#include "platform/SoundOutput.h"
#include "platform/SystemTray.h"
#include "platform/UrlOpener.h"
#include "storage/AppPaths.h"
#include "storage/Backups.h"
#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "storage/HistoryDay.h"
#include "storage/ReasonList.h"
#include "storage/SupPrefs.h"
#include "ui/Services.h"
#include "ui/commands/DataCommands.h"
#include "ui/commands/DecisionHistory.h"
#include "ui/commands/EditorCommands.h"
#include "ui/controls/SoundPlayer.h"
#include "ui/controls/VerdictChart.h"
#include "ui/dialogs/AboutWindow.h"
#include "ui/dialogs/FirstLaunchWindow.h"
#include "ui/dialogs/PrefsWindow.h"
#include "ui/dialogs/RestoreWindow.h"
#include "ui/dialogs/VerdictHistoryWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReasonListView.h"
#include "ui/main/ReasonRow.h"
#include "ui/overview/DecisionsOverviewSource.h"
#include "ui/overview/DecisionsOverviewWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

// The windows are only drawn, never pressed: these refuse everything.
class UnusedLoginItems : public LoginItems
{
public:
    bool Contains(const QString &) const override { return false; }
    bool Add(const QString &) override { return false; }
    bool Remove(const QString &) override { return false; }
};

// A tray is there, as on the desktops the pictures show.
class PresentTray : public SystemTray
{
public:
    bool IsAvailable() const override { return true; }
};

class UnusedUrlOpener : public UrlOpener
{
public:
    bool OpenUrl(const QUrl &) override { return false; }
};

class UnusedPreviewLauncher : public PreviewLauncher
{
public:
    QString FindPreview() const override { return {}; }
    void OpenWith(const QString &, const QString &) override {}
};

// A picture makes no sound.
class SilentSoundOutput : public SoundOutput
{
public:
    void Play(const QString &, std::optional<qreal>) override {}
    void Beep() override {}
};

// The decision the main window and the editors show. The reasons are short
// enough for the lists' default width, and the ratings differ so that the
// sorting and the verdict's margin can be seen.
const QString SampleDecision = QStringLiteral("Move to the coast");
const QString SampleNotes = QStringLiteral("The job offer in the harbour town stands until May.\n"
                                           "Visit the town once more in winter before deciding.");
const QList<ReasonList::Reason> SamplePros = {
    {QStringLiteral("Sunshine most of the year"), QStringLiteral("8")},
    {QStringLiteral("Walks along the beach"), QStringLiteral("7")},
    {QStringLiteral("Lower rent than in the city"), QStringLiteral("9")},
    {QStringLiteral("A garden of my own"), QStringLiteral("6")},
    {QStringLiteral("Fresh fish at the market"), QStringLiteral("5")},
    {QStringLiteral("Quieter streets at night"), QStringLiteral("4")},
};
const QList<ReasonList::Reason> SampleCons = {
    {QStringLiteral("Moving costs"), QStringLiteral("5")},
    {QStringLiteral("Far from family and friends"), QStringLiteral("9")},
    {QStringLiteral("Stormy winters"), QStringLiteral("4")},
    {QStringLiteral("Fewer jobs in my field"), QStringLiteral("6")},
    {QStringLiteral("Fewer cafés and cinemas"), QStringLiteral("3")},
};
// The reason the reason editor shows.
const ReasonList::Reason &EditedReason = SamplePros.first();

// The other decisions the overview lists after the sample, one of each
// verdict: name, pros, cons.
struct OtherDecision
{
    QString name;
    QList<ReasonList::Reason> pros;
    QList<ReasonList::Reason> cons;
};
const QList<OtherDecision> OtherDecisions = {
    {QStringLiteral("Buy an electric car"),
     {{QStringLiteral("Cheaper to run"), QStringLiteral("6")},
      {QStringLiteral("Quiet in town"), QStringLiteral("4")}},
     {{QStringLiteral("High price"), QStringLiteral("8")},
      {QStringLiteral("Few chargers nearby"), QStringLiteral("7")}}},
    {QStringLiteral("Learn the piano"),
     {{QStringLiteral("Relaxing evenings"), QStringLiteral("7")},
      {QStringLiteral("Music with friends"), QStringLiteral("8")}},
     {{QStringLiteral("Lessons cost money"), QStringLiteral("4")}}},
    {QStringLiteral("Change teams at work"),
     {{QStringLiteral("New colleagues"), QStringLiteral("5")}},
     {{QStringLiteral("Leaving my mentor"), QStringLiteral("5")}}},
};

// The sample decision's verdict history: the totals at the end of each day
// on which it changed, ending with the totals it has now.
HistoryDays sampleHistory()
{
    const QDate first(2026, 11, 16);
    const struct
    {
        int offset;
        qint64 pros;
        qint64 cons;
    } changes[] = {{0, 15, 5},   {2, 15, 14},  {5, 24, 14}, {9, 24, 30},
                   {13, 30, 27}, {18, 35, 27}, {23, 39, 27}};
    HistoryDays days;
    for (const auto &change : changes) {
        const Verdict::Summary verdict = Verdict::Weigh(change.pros, change.cons, true);
        days.append({first.addDays(change.offset), verdict.pros, verdict.cons, verdict.margin,
                     verdict.leaning});
    }
    return days;
}

// Stores a decision with its reasons.
bool storeDecision(Database &db, qint64 id, const QList<ReasonList::Reason> &pros,
                   const QList<ReasonList::Reason> &cons)
{
    const ReasonList::Side proSide = ReasonList::Rewrite(pros);
    const ReasonList::Side conSide = ReasonList::Rewrite(cons);
    return DecisionTable::UpdateSide(db, id, true, proSide.reasons, proSide.ratings) &&
           DecisionTable::UpdateSide(db, id, false, conSide.reasons, conSide.ratings);
}

// Creates the database at path as the application does and stores the
// sample decision in it; Globals::DB stays connected to it.
bool createSampleDatabase(const QString &path)
{
    Globals::DB = Database::Create(path);
    Database &db = *Globals::DB;
    if (!db.IsOpen() || !db.Execute(QString::fromLatin1(DecisionTable::CreateStatement)) ||
        !DecisionTable::Insert(db, SampleDecision, SampleNotes))
        return false;
    for (const OtherDecision &other : OtherDecisions) {
        if (!DecisionTable::Insert(db, other.name, QString()))
            return false;
    }
    // The rows come in the order of their IDs, the sample's first.
    std::optional<DecisionTable::Names> stored = DecisionTable::ReadNames(db);
    if (!stored || stored->ids.size() != 1 + OtherDecisions.size())
        return false;
    if (!storeDecision(db, stored->ids.at(0), SamplePros, SampleCons))
        return false;
    for (qsizetype i = 0; i < OtherDecisions.size(); ++i) {
        const OtherDecision &other = OtherDecisions.at(i);
        if (!storeDecision(db, stored->ids.at(i + 1), other.pros, other.cons))
            return false;
    }
    return db.Commit();
}

// The main window as start-up leaves it, with its menu bar and its commands,
// showing the sample decision and its verdict.
std::unique_ptr<MainWindow> sampleMainWindow(Services &services)
{
    Globals::EditRecNo = -1;
    auto window = std::make_unique<MainWindow>(services);
    window->InstallMenuBar(new MenuBar1(window.get()));
    window->SetCommands(new EditorCommands(*window, services, window.get()));
    window->DoTitle();
    window->PopulateDecisions(0);
    window->UpdateProList(-1);
    window->UpdateConList(-1);
    window->ShowResult();
    return window;
}

// Takes the picture of a window that is on screen; false when it failed.
using Shoot = std::function<bool(QWidget &)>;
// Builds one window, shows it and hands it to shoot; false when the window
// could not be made or shot.
using Maker = std::function<bool(const Shoot &)>;

bool shootShown(QWidget &window, const Shoot &shoot)
{
    window.show();
    QApplication::processEvents();
    const bool taken = shoot(window);
    window.close();
    return taken;
}

// The editors are opened by the sample main window's commands, which return
// only once the editor has closed: it is shot and closed from its own event
// loop. The timer lives no longer than the command, so a command that opens
// no editor leaves nothing behind and reports no picture.
bool shootEditor(Services &services, const std::function<void(MainWindow &)> &command,
                 const Shoot &shoot)
{
    const std::unique_ptr<MainWindow> window = sampleMainWindow(services);
    window->show();
    bool taken = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *editor = QApplication::activeModalWidget();
        if (!editor)
            return;
        poll.stop();
        taken = shoot(*editor);
        editor->close();
    });
    poll.start(0);
    command(*window);
    window->close();
    return taken;
}

// Selects the edited reason in the pro list, as a click on it would.
bool selectEditedReason(MainWindow &window)
{
    ReasonListView *list = window.ProList;
    for (int row = 0; row < list->RowCount(); ++row) {
        if (list->Cell(row, ReasonRow::ReasonText) == EditedReason.text) {
            list->SelectOnly(row);
            return true;
        }
    }
    return false;
}

// Three daily backups of the sample database and one made before a
// restore, beside it as the application keeps them.
QString sampleBackups()
{
    const QString folder = Backups::FolderFor(Globals::DB->Path());
    const QDateTime first(QDate(2026, 12, 10), QTime(9, 30, 12));
    QString error;
    for (const auto &[when, beforeRestore] :
         {std::pair{first, false}, std::pair{first.addDays(1).addSecs(3605), false},
          std::pair{first.addDays(2).addSecs(-1800), true},
          std::pair{first.addDays(3).addSecs(640), false}}) {
        if (Backups::Write(Globals::DB->Handle(), folder, when, beforeRestore, &error).isEmpty())
            return {};
    }
    return folder;
}

std::map<QString, Maker> windows(Services &services)
{
    return {
        {QStringLiteral("decisions-overview"),
         [&](const Shoot &shoot) {
             const std::unique_ptr<MainWindow> window = sampleMainWindow(services);
             window->show();
             // Closing deletes the overview; the main window outlives it.
             DecisionsOverviewWindow *overview = DecisionsOverviewWindow::ShowFor(window.get());
             // The rows come from a worker: the picture shows them all.
             while (overview->Source()->Loading())
                 QApplication::processEvents(QEventLoop::WaitForMoreEvents);
             const HistoryDays days = sampleHistory();
             overview->SetLastChanged({{window->SelectedDecisionId(), days.last().day}});
             overview->Table()->selectRow(0);
             // Wide enough for every column and the names beside them.
             overview->resize(900, 300);
             const bool taken =
                 overview->Table()->model()->rowCount() > 1 && shootShown(*overview, shoot);
             window->close();
             return taken;
         }},
        {QStringLiteral("verdict-history"),
         [&](const Shoot &shoot) {
             const std::unique_ptr<MainWindow> window = sampleMainWindow(services);
             window->show();
             DataCommands data(*window);
             const qint64 sample = window->SelectedDecisionId();
             data.SetHistorySource(
                 [sample](qint64 id) { return id == sample ? sampleHistory() : HistoryDays(); });
             VerdictHistoryWindow history(*window, data);
             history.ShowForSelection();
             // The size one would drag it to beside the main window.
             history.resize(560, 380);
             QApplication::processEvents();
             const bool taken = history.Chart->isVisible() && shoot(history);
             history.close();
             window->close();
             return taken;
         }},
        {QStringLiteral("details-pane"),
         [&](const Shoot &shoot) {
             // Shown for the picture only: the option itself stays off.
             const std::unique_ptr<MainWindow> window = sampleMainWindow(services);
             window->SetDetailsShown(true);
             return shootShown(*window, shoot);
         }},
        {QStringLiteral("first-launch"),
         [&](const Shoot &shoot) {
             FirstLaunchWindow window(services.urls, services.preview, nullptr);
             return shootShown(window, shoot);
         }},
        {QStringLiteral("preferences"),
         [&](const Shoot &shoot) {
             PrefsWindow window(services.loginItems, QDir::tempPath());
             return shootShown(window, shoot);
         }},
        {QStringLiteral("about"),
         [&](const Shoot &shoot) {
             AboutWindow window(services.urls, nullptr);
             return shootShown(window, shoot);
         }},
        {QStringLiteral("main-window"),
         [&](const Shoot &shoot) {
             const std::unique_ptr<MainWindow> window = sampleMainWindow(services);
             return !window->lblResult->text().isEmpty() && shootShown(*window, shoot);
         }},
        {QStringLiteral("keyboard"),
         [&](const Shoot &shoot) {
             // The pro list with the keyboard focus: its second row chosen by
             // the keys, outlined as the current row.
             const std::unique_ptr<MainWindow> window = sampleMainWindow(services);
             window->show();
             window->activateWindow();
             QApplication::processEvents();
             window->ProList->setFocus();
             window->ProList->SelectOnly(1);
             QApplication::processEvents();
             return window->ProList->hasFocus() && shootShown(*window, shoot);
         }},
        {QStringLiteral("file-menu"),
         [&](const Shoot &shoot) {
             const std::unique_ptr<MainWindow> window = sampleMainWindow(services);
             window->show();
             auto *menu = window->menuBar()->findChild<QMenu *>(QStringLiteral("FileMenu"));
             if (!menu)
                 return false;
             menu->popup(window->mapToGlobal(QPoint(0, 0)));
             QApplication::processEvents();
             const bool taken = shoot(*menu);
             menu->close();
             window->close();
             return taken;
         }},
        {QStringLiteral("edit-menu"),
         [&](const Shoot &shoot) {
             const std::unique_ptr<MainWindow> window = sampleMainWindow(services);
             DecisionHistory history;
             history.SetWindow(window.get());
             auto *bar = qobject_cast<MenuBar1 *>(window->menuBar());
             auto *menu = window->menuBar()->findChild<QMenu *>(QStringLiteral("EditMenu"));
             if (!bar || !menu)
                 return false;
             bar->SetHistory(&history);
             window->show();
             // Two cons deleted at once: the step the menu offers to undo.
             window->ConList->SelectRows({0, 1});
             window->ReasonDelete(false);
             if (!history.CanUndo())
                 return false;
             menu->popup(window->mapToGlobal(QPoint(0, 0)));
             QApplication::processEvents();
             const bool taken = shoot(*menu);
             menu->close();
             // The sample stays whole for the pictures after this one.
             const bool undone = history.Undo();
             window->close();
             return taken && undone;
         }},
        {QStringLiteral("restore-window"),
         [&](const Shoot &shoot) {
             const QString folder = sampleBackups();
             if (folder.isEmpty())
                 return false;
             RestoreWindow window(folder, QString(), [](const QString &) { return false; });
             // The counts come from a worker: the picture shows them all.
             while (window.Counting())
                 QApplication::processEvents(QEventLoop::WaitForMoreEvents);
             window.lstBackups->setCurrentItem(window.lstBackups->topLevelItem(1));
             return shootShown(window, shoot);
         }},
        {QStringLiteral("decision-editor"),
         [&](const Shoot &shoot) {
             return shootEditor(
                 services, [](MainWindow &window) { window.DecisionEdit(); }, shoot);
         }},
        {QStringLiteral("reason-editor"),
         [&](const Shoot &shoot) {
             const auto editReason = [](MainWindow &window) {
                 if (selectEditedReason(window))
                     window.ReasonEdit(true);
             };
             return shootEditor(services, editReason, shoot);
         }},
    };
}

// The window's content with a thin grey edge, so it stands out on the page.
QImage picture(QWidget &window)
{
    const QPixmap content = window.grab();
    const qreal ratio = content.devicePixelRatio();
    QImage image(content.size() + QSize(2, 2) * int(ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(0x99, 0x99, 0x99));
    QPainter painter(&image);
    painter.drawPixmap(QPoint(1, 1), content);
    painter.end();
    const int dotsPerMeter = qRound(96.0 * ratio / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

void setEnv(const char *name, const QString &value)
{
    qputenv(name, QFile::encodeName(value));
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    // A desktop theme asked for by the caller (scripts/dark-screenshots.sh:
    // qt6ct's darker scheme) keeps its settings in the fresh config folder.
    const QString callerConfig =
        qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
    setEnv("HOME", home.path());
    setEnv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")));
    if (qEnvironmentVariable("QT_QPA_PLATFORMTHEME") == QLatin1String("qt6ct")) {
        QDir().mkpath(home.filePath(QStringLiteral(".config/qt6ct")));
        QFile::copy(callerConfig + QStringLiteral("/qt6ct/qt6ct.conf"),
                    home.filePath(QStringLiteral(".config/qt6ct/qt6ct.conf")));
    }
    setEnv("XDG_DATA_HOME", home.filePath(QStringLiteral(".local/share")));
    setEnv("XDG_CACHE_HOME", home.filePath(QStringLiteral(".cache")));
    setEnv("XDG_STATE_HOME", home.filePath(QStringLiteral(".local/state")));
    setEnv("XDG_RUNTIME_DIR", home.path());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");

    QApplication app(argc, argv);
    // The tool is not in the program's bin folder; the pictures are where the
    // build put them.
    AppPaths::SetResourcesFolderOverride(QStringLiteral(TALLYRA_RESOURCES_DIR));
    QStringList args = app.arguments().mid(1);
    if (args.size() >= 2 && args.first() == QLatin1String("--locale")) {
        args.removeFirst();
        QLocale::setDefault(QLocale(args.takeFirst()));
    }
    if (args.isEmpty()) {
        std::fprintf(stderr,
                     "usage: tallyra-screenshots [--locale <name>] <output folder> [name ...]\n");
        return 2;
    }
    // The windows in the language asked for, or the session's, as the program
    // shows them.
    Translations::Install(app, QLocale());
    const QDir output(args.takeFirst());
    QDir().mkpath(output.path());

    // The options as the first run leaves them.
    for (const BoolPref option : {BoolPref::ShowOnStart, BoolPref::AutoStart,
                                  BoolPref::ConfirmDeletes, BoolPref::RatingSound})
        SupPrefs::PutBoolPref(option, true);
    if (!createSampleDatabase(home.filePath(QStringLiteral("sample.db")))) {
        std::fprintf(stderr, "tallyra-screenshots: cannot create the sample database\n");
        return 1;
    }

    SilentSoundOutput silence;
    SoundPlayer sound(silence);
    UnusedUrlOpener urls;
    UnusedPreviewLauncher preview;
    UnusedLoginItems loginItems;
    PresentTray tray;
    Services services{sound, urls, preview, loginItems, tray};
    const std::map<QString, Maker> makers = windows(services);
    if (args.isEmpty()) {
        for (const auto &entry : makers)
            args.append(entry.first);
    }
    int status = 0;
    for (const QString &name : args) {
        const auto maker = makers.find(name);
        if (maker == makers.end()) {
            std::fprintf(stderr, "tallyra-screenshots: no window named %s\n", qPrintable(name));
            status = 1;
            continue;
        }
        const QString file = output.filePath(name + QStringLiteral(".png"));
        const bool taken =
            maker->second([&](QWidget &window) { return picture(window).save(file); });
        if (!taken) {
            std::fprintf(stderr, "tallyra-screenshots: cannot take %s\n", qPrintable(file));
            status = 1;
        }
    }
    Globals::DB->Close();
    Globals::DB.reset();
    return status;
}
