#pragma once

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <optional>

#include "MenuCommand.h"
#include "storage/PrefKeys.h"
#include "storage/Verdict.h"
#include "ui/dialogs/TextFit.h"

class AddRemoveButtons;
class DetailsPane;
class DecisionListModel;
class EditButton;
class MainWindowCommands;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenuBar;
class ReasonListView;
struct Services;

// The application's one main window: decision selector, the pro and con
// lists and the verdict line. Closing it only hides it, where the desktop
// has a tray to bring it back by (elsewhere it quits); it lives until the
// application quits.
//
// Every size and place of the layout belongs to the content area. Where the
// menu bar sits inside the window (Linux, Windows) the window is taller by
// the bar's height, so the content keeps its 451 × 484 layout and the stored
// IntPref::W and IntPref::H are the content's size on every platform.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int LayoutWidth = PrefKeys::LayoutWidth;
    static constexpr int LayoutHeight = PrefKeys::LayoutHeight;
    static constexpr int MaximumSide = 32000;
    // The verdict line as laid out, its bottom edge and the gap above it to
    // the lists; at most VerdictLines lines of its designed font before the
    // font steps down, to no less than VerdictFloorPixels.
    static constexpr int VerdictHeight = 33;
    static constexpr int VerdictBottom = 444 + VerdictHeight;
    static constexpr int VerdictGap = 12;
    static constexpr int VerdictLines = 3;
    static constexpr int VerdictFloorPixels = 12;
    // Below the details pane, when it is shown.
    static constexpr int DetailsMargin = 8;

    explicit MainWindow(Services &services, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Makes the bar this window's menu bar (the window owns it from then on)
    // and registers the window's command handlers by the items' object
    // names. The content area keeps its size.
    void InstallMenuBar(QMenuBar *menuBar);
    // Where the decision and reason commands go; null (the default) runs nothing.
    void SetCommands(MainWindowCommands *commands);

    void SetWindowPos();
    void SaveSettings();
    void DoTitle();
    void ResizeControls();

    // Refills the selector from the database and selects row index (-1: none).
    void PopulateDecisions(int index);
    // Refill a list from the selected decision and select row index (-1: none).
    void UpdateProList(int index);
    void UpdateConList(int index);

    void ShowResult();
    // The reasons of one list as shown, for the verdict and the exports.
    QList<Verdict::Entry> ShownReasons(bool pro) const;
    // a as a percentage of b, rounded half away from zero, limited to 0…100.
    static int ToPer(qint64 a, qint64 b);

    void HandleMenuStatus();
    // The menu-enabling step run before a menu opens and whenever the
    // window is shown, hidden, blocked or unblocked by a modal dialog.
    void EnableMenuItems();

    // View > Show Details: the pane under the verdict line. The window grows
    // by the pane's height and shrinks back without it; the size it stores
    // is the size without the pane.
    void SetDetailsShown(bool shown);
    bool DetailsShown() const { return mDetailsShown; }

    // While long work runs on a worker (see BackgroundWork), every command
    // that would change the decisions, or start such work of its own, is off.
    void SetBusy(bool busy);
    bool Busy() const { return mBusy; }

    bool DecisionSelected() const;
    // ID of the selected decision; meaningful only while one is selected.
    qint64 SelectedDecisionId() const;
    // Size of the content area below the menu bar.
    QSize ContentSize() const;

    // The controls, by their layout names.
    QComboBox *pmDecisions = nullptr;
    AddRemoveButtons *btnDecision = nullptr;
    EditButton *btnEdit = nullptr;
    QLabel *Canvas1 = nullptr;
    QFrame *Separator1 = nullptr;
    QLabel *lblPro = nullptr;
    QLabel *lblCon = nullptr;
    ReasonListView *ProList = nullptr;
    ReasonListView *ConList = nullptr;
    AddRemoveButtons *btnPro = nullptr;
    QLabel *lblResult = nullptr;
    AddRemoveButtons *btnCon = nullptr;
    DetailsPane *Details = nullptr;

public Q_SLOTS:
    void DecisionAdd();
    void DecisionEdit();
    void DecisionDelete();
    void ReasonAdd(bool pro);
    void ReasonEdit(bool pro);
    void ReasonDelete(bool pro);

Q_SIGNALS:
    // Commands that other windows answer.
    void PreferencesRequested();
    void AboutRequested();
    void HelpRequested();
    void ExportDecisionRequested();
    void PrintRequested();
    void ExportAllRequested();
    void ImportRequested();
    void RestoreRequested();
    void VerdictHistoryRequested();
    // A command-state pass (HandleMenuStatus) has just run.
    void CommandStateUpdated();
    void BusyChanged(bool busy);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void Open();
    void pmDecisions_Open();
    void pmDecisions_Change();
    void layoutContent();
    void updateList(ReasonListView *list, bool pro, int index);
    // Lays out the verdict line for its text and width.
    void fitVerdict();
    // The command-state pass, or a note that it is owed while a change of
    // decision refills both lists.
    void commandStateChanged();
    // Gives the window the room the details pane needs (none while hidden).
    void updateDetailsRoom();
    void refreshDetails();
    void applySizeLimits();
    // Place (the frame's top-left corner) and content size that SaveSettings
    // stores: those of the normal window, also while maximized.
    QRect placeToStore() const;
    void resizeContent(int width, int height);
    int menuBarHeight() const;
    bool commandsReachable() const;
    void registerMenuHandlers();
    void keepDialogOver(QObject *shown);

    // What each menu command runs and when it is enabled.
    struct CommandRow
    {
        MenuCommand command;
        void (*run)(MainWindow &window);
        // The window's own rule; every command but Quit is also off while
        // the window cannot be reached (hidden, or behind a modal dialog).
        bool (*enabled)(const MainWindow &window);
        bool evenUnreachable;
        // Off while the window is busy: the command changes the decisions or
        // starts long work of its own.
        bool offWhileBusy = false;
    };
    using CommandTable = std::array<CommandRow, MenuCommands::Count>;
    static const CommandTable &commandTable();

    void FileQuit_Action();
    void miWebsite_Action();
    void miShowDetails_Action();

    Services &mServices;
    MainWindowCommands *mCommands = nullptr;
    QWidget *mContent = nullptr;
    // The selector's rows, owned by the selector.
    DecisionListModel *mDecisionRows = nullptr;
    std::array<QPointer<QAction>, MenuCommands::Count> mMenuItems;
    // The verdict as last worked out, laid out again on every resize.
    Verdict::Summary mVerdict;
    QString mVerdictName;
    QString mTippingText;
    // The verdict line as last laid out, and for which line, name and room.
    struct VerdictFit
    {
        QString line;
        QString name;
        QSize room;
        TextFit::WrappedText fitted;
    };
    VerdictFit mVerdictFit;
    bool mHoldCommandState = false;
    bool mCommandStateOwed = false;
    bool mDetailsShown = false;
    // The height the window has been given for the details pane.
    int mDetailsRoom = 0;
    // Where the area inside the frame begins, seen from the frame's corner,
    // when the window last left the normal state.
    std::optional<QPoint> mNormalFrame;
    // The two documented window properties keep their documented names.
    bool FirstTimeShow = true;
    bool FirstTimeOpenFilter = true;
    bool mQuitting = false;
    bool mBlocked = false;
    bool mBusy = false;
};
