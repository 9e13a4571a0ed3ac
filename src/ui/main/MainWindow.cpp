#include "MainWindow.h"

#include "BuildInfo.h"
#include "DecisionListModel.h"
#include "DetailsPane.h"
#include "ReasonListView.h"
#include "ReasonRow.h"
#include "about/MakerInfo.h"
#include "platform/FontFamilies.h"
#include "platform/SystemTray.h"
#include "platform/UrlOpener.h"
#include "platform/WindowSystem.h"
#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "storage/ReasonList.h"
#include "storage/SupMisc.h"
#include "storage/SupPrefs.h"
#include "storage/Verdict.h"
#include "ui/Services.h"
#include "ui/commands/MainWindowCommands.h"
#include "ui/controls/AddRemoveButtons.h"
#include "ui/controls/EditButton.h"
#include "ui/dialogs/TextFit.h"
#include "ui/overview/DecisionsOverviewWindow.h"
#include "ui/style/Colours.h"
#include "ui/style/Pictures.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTextDocument>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A function, not a constant: the text is translated when it is shown.
QString AddRemoveTip()
{
    return QCoreApplication::translate("MainWindow", "Add/remove entry");
}

// Font sizes of the layout are pixels: the layout's geometry is in pixels,
// and only pixel sizes keep text and boxes in step on every screen density.
// The family is the face the system draws for the designed one, named
// outright so that Qt need not search for it again for every size.
QFont layoutFont(const QString &family, int pixelSize, bool bold)
{
    QFont font(FontFamilies::Drawn(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The verdict line's font as designed; a long line may step it down.
QFont verdictFont()
{
    return layoutFont(QStringLiteral("Helvetica"), 14, false);
}

bool databaseOpen()
{
    return Globals::DB && Globals::DB->IsOpen();
}

// Centre of a span, turned into whole pixels by dropping the fraction.
int centred(int origin, int available, int size)
{
    return origin + static_cast<int>(available / 2.0 - size / 2.0);
}

// One edge of the window's place: the stored one when the window of this
// size lies wholly inside the span there, else centred. A window larger
// than the span keeps its near edge (title bar, menus) inside it.
int placeOnAxis(const QString &stored, int origin, int available, int size)
{
    if (!stored.isEmpty()) {
        const int edge = SupMisc::LeadingInt(stored);
        if (edge >= origin && edge <= origin + available - size)
            return edge;
    }
    return std::max(origin, centred(origin, available, size));
}

// A key with Alt that a selector would take as type-ahead; Alt+Up and
// Alt+Down still open its list.
bool isAltTypeAhead(const QKeyEvent *key)
{
    return (key->modifiers() & Qt::AltModifier) && key->key() != Qt::Key_Up &&
           key->key() != Qt::Key_Down;
}

} // namespace

MainWindow::MainWindow(Services &services, QWidget *parent)
    : QMainWindow(parent)
    , mServices(services)
{
    setObjectName(QStringLiteral("MainWindow"));
    DoTitle();
    buildControls();
    // Off unless the user turned it on: a new user sees the window as designed.
    mDetailsShown = SupPrefs::GetBoolPref(BoolPref::ShowDetails);
    Details->setVisible(mDetailsShown);
    mDetailsRoom = mDetailsShown ? Details->PreferredHeight() + DetailsMargin : 0;
    applySizeLimits();
    resizeContent(LayoutWidth, LayoutHeight + mDetailsRoom);

    // Seeing the application's Quit event tells a real quit from the close box.
    qApp->installEventFilter(this);

    pmDecisions_Open();
    Open();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls()
{
    mContent = new QWidget(this);
    mContent->setObjectName(QStringLiteral("Content"));
    mContent->setMinimumSize(LayoutWidth, LayoutHeight);
    mContent->installEventFilter(this);
    setCentralWidget(mContent);

    pmDecisions = new QComboBox(mContent);
    pmDecisions->setObjectName(QStringLiteral("pmDecisions"));
    mDecisionRows = new DecisionListModel(pmDecisions);
    pmDecisions->setModel(mDecisionRows);
    pmDecisions->installEventFilter(this);

    btnDecision = new AddRemoveButtons(mContent);
    btnDecision->setObjectName(QStringLiteral("btnDecision"));
    btnDecision->setToolTip(AddRemoveTip());

    btnEdit = new EditButton(mContent);
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnEdit->hide();

    Canvas1 = new QLabel(mContent);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setPixmap(Pictures::app32());

    Separator1 = new QFrame(mContent);
    Separator1->setObjectName(QStringLiteral("Separator1"));
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);

    const auto heading = [this](const char *name, const QString &text, Colours::Role colour) {
        auto *label = new QLabel(mContent);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setFont(layoutFont(QStringLiteral("Arial"), 16, true));
        Colours::Apply(label, colour);
        return label;
    };
    lblPro = heading("lblPro", tr("Pros"), Colours::Role::Pro);
    lblCon = heading("lblCon", tr("Cons"), Colours::Role::Con);

    const auto list = [this](const char *name, const QPixmap &picture) {
        auto *view = new ReasonListView(picture, mContent);
        view->setObjectName(QString::fromLatin1(name));
        view->setFont(layoutFont(QStringLiteral("Arial"), 10, false));
        return view;
    };
    ProList = list("ProList", Pictures::checkmark18());
    ConList = list("ConList", Pictures::cross18());
    // A screen reader names each list after the heading above it.
    ProList->setAccessibleName(lblPro->text());
    ConList->setAccessibleName(lblCon->text());

    btnPro = new AddRemoveButtons(mContent);
    btnPro->setObjectName(QStringLiteral("btnPro"));
    btnPro->setToolTip(AddRemoveTip());

    lblResult = new QLabel(mContent);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    // Decision names are the user's text: never read them as markup.
    lblResult->setTextFormat(Qt::PlainText);
    lblResult->setWordWrap(true);
    lblResult->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblResult->setFont(verdictFont());
    Colours::Apply(lblResult, Colours::Role::Undecided);

    btnCon = new AddRemoveButtons(mContent);
    btnCon->setObjectName(QStringLiteral("btnCon"));
    btnCon->setToolTip(AddRemoveTip());

    for (AddRemoveButtons *pair : {btnDecision, btnPro, btnCon})
        pair->setFocusPolicy(Qt::NoFocus);

    Details = new DetailsPane(mContent);
    Details->hide();
    connect(Details, &DetailsPane::EditRequested, this, &MainWindow::DecisionEdit);
    connect(Details, &DetailsPane::PreferredHeightChanged, this, &MainWindow::updateDetailsRoom);

    layoutContent();

    connect(pmDecisions, &QComboBox::currentIndexChanged, this, [this] { pmDecisions_Change(); });
    connect(btnDecision, &AddRemoveButtons::Add, this, &MainWindow::DecisionAdd);
    connect(btnDecision, &AddRemoveButtons::Remove, this, &MainWindow::DecisionDelete);
    connect(btnEdit, &EditButton::Pressed, this, &MainWindow::DecisionEdit);

    const auto wireList = [this](ReasonListView *view, AddRemoveButtons *pair, bool pro) {
        connect(view, &ReasonListView::SelectionChanged, this, &MainWindow::HandleMenuStatus);
        connect(view, &ReasonListView::MenuEnablingRequested, this, &MainWindow::HandleMenuStatus);
        connect(view, &ReasonListView::DoubleClick, this, [this, pro] { ReasonEdit(pro); });
        connect(view, &ReasonListView::EditKeyPressed, this, [this, pro] { ReasonEdit(pro); });
        connect(view, &ReasonListView::RemoveKeyPressed, this, [this, pro] { ReasonDelete(pro); });
        connect(pair, &AddRemoveButtons::Add, this, [this, pro] { ReasonAdd(pro); });
        connect(pair, &AddRemoveButtons::Remove, this, [this, pro] { ReasonDelete(pro); });
    };
    wireList(ProList, btnPro, true);
    wireList(ConList, btnCon, false);

    // Ctrl+W and Ctrl+M hide the window (with or without Shift, as the key
    // is compared upper-cased). Shortcuts, not key presses, so that a focused
    // selector or list cannot swallow them.
    auto *hideKeys = new QShortcut(this);
    hideKeys->setObjectName(QStringLiteral("HideKeys"));
    hideKeys->setKeys({QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_M),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)});
    hideKeys->setContext(Qt::WindowShortcut);
    connect(hideKeys, &QShortcut::activated, this, &QWidget::hide);
}

// Places every control for the content's current size. Controls anchored to
// the right or bottom edge keep their distance to it; the lists' and the
// headings' horizontal place comes from ResizeControls.
void MainWindow::layoutContent()
{
    const int dw = mContent->width() - LayoutWidth;
    const int dh = mContent->height() - mDetailsRoom - LayoutHeight;
    // The selector is in the desktop's font: at a large one it grows
    // downwards into the free strip above the separator.
    pmDecisions->setGeometry(7, 10, 284, 20);
    const int taller = std::min(TextFit::Shortfall(pmDecisions).height(), 50 - 2 - 30);
    if (taller > 0)
        pmDecisions->setGeometry(7, 10, 284, 20 + taller);
    btnDecision->setGeometry(303, 10, 45, 20);
    btnEdit->setGeometry(358, 10, 28, 23);
    Canvas1->setGeometry(409 + dw, 10, 32, 32);
    Separator1->setGeometry(8, 50, 433 + dw, 2);
    lblPro->setGeometry(8, 59, 210 + dw, 20);
    lblCon->setGeometry(231 + dw, 59, 212, 20);
    ProList->setGeometry(7, 84, 211, 348 + dh);
    ConList->setGeometry(232, 84, 211, 348 + dh);
    btnPro->setGeometry(8, 444 + dh, 45, 20);
    lblResult->setGeometry(65, 444 + dh, 321 + dw, VerdictHeight);
    btnCon->setGeometry(398 + dw, 444 + dh, 45, 20);
    // The pane is added below the designed layout, as wide as the separator.
    Details->setGeometry(8, LayoutHeight + dh, 435 + dw, Details->PreferredHeight());
    Details->LayoutParts();
    fitVerdict();
}

void MainWindow::Open()
{
    HandleMenuStatus();
    if (!FirstTimeShow)
        return;
    // Emptied, and kept empty when a resize lays the verdict out again.
    mVerdict = Verdict::Summary();
    fitVerdict();
    SetWindowPos();
    ResizeControls();
    const int index = SupPrefs::GetIntPref(IntPref::Decision);
    pmDecisions->setCurrentIndex(index >= 0 && index < pmDecisions->count() ? index : -1);
    FirstTimeShow = false;
}

void MainWindow::pmDecisions_Open()
{
    if (!FirstTimeOpenFilter)
        return;
    PopulateDecisions(SupPrefs::GetIntPref(IntPref::Decision));
    FirstTimeOpenFilter = false;
}

void MainWindow::pmDecisions_Change()
{
    {
        // Both lists are refilled before the one command-state pass, so the
        // verdict is never worked out from the new pros and the old cons.
        const QScopedValueRollback<bool> hold(mHoldCommandState, true);
        // Passing the lists' own rows keeps the same row numbers selected
        // when switching between decisions.
        UpdateProList(ProList->SelectedIndex());
        UpdateConList(ConList->SelectedIndex());
    }
    if (std::exchange(mCommandStateOwed, false))
        HandleMenuStatus();
    btnEdit->setVisible(DecisionSelected());
}

void MainWindow::InstallMenuBar(QMenuBar *menuBar)
{
    const QSize content = ContentSize();
    setMenuBar(menuBar);
    applySizeLimits();
    resizeContent(content.width(), content.height());
    registerMenuHandlers();
    SetDetailsShown(mDetailsShown);
    for (QMenu *menu : menuBar->findChildren<QMenu *>())
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::EnableMenuItems);
    EnableMenuItems();
}

const MainWindow::CommandTable &MainWindow::commandTable()
{
    using Window = MainWindow;
    constexpr auto always = [](const Window &) { return true; };
    constexpr auto selected = [](const Window &w) { return w.DecisionSelected(); };
    constexpr auto withDatabase = [](const Window &) { return databaseOpen(); };
    // The rules read back what the buttons were just given.
    static constexpr CommandTable table = {{
        {MenuCommand::NewDecision, [](Window &w) { w.DecisionAdd(); },
         [](const Window &w) { return w.btnDecision->AddEnabled(); }, false, true},
        {MenuCommand::EditDecision, [](Window &w) { w.DecisionEdit(); },
         [](const Window &w) { return w.btnEdit->isEnabled(); }, false, true},
        {MenuCommand::DeleteDecision, [](Window &w) { w.DecisionDelete(); },
         [](const Window &w) { return w.btnDecision->RemoveEnabled(); }, false, true},
        {MenuCommand::NewPro, [](Window &w) { w.ReasonAdd(true); },
         [](const Window &w) { return w.btnPro->AddEnabled(); }, false, true},
        {MenuCommand::EditPro, [](Window &w) { w.ReasonEdit(true); },
         [](const Window &w) { return w.ProList->SelectedIndex() >= 0; }, false, true},
        {MenuCommand::DeletePro, [](Window &w) { w.ReasonDelete(true); },
         [](const Window &w) { return w.btnPro->RemoveEnabled(); }, false, true},
        {MenuCommand::NewCon, [](Window &w) { w.ReasonAdd(false); },
         [](const Window &w) { return w.btnCon->AddEnabled(); }, false, true},
        {MenuCommand::EditCon, [](Window &w) { w.ReasonEdit(false); },
         [](const Window &w) { return w.ConList->SelectedIndex() >= 0; }, false, true},
        {MenuCommand::DeleteCon, [](Window &w) { w.ReasonDelete(false); },
         [](const Window &w) { return w.btnCon->RemoveEnabled(); }, false, true},
        {MenuCommand::ExportDecision, [](Window &w) { Q_EMIT w.ExportDecisionRequested(); },
         selected, false},
        {MenuCommand::Print, [](Window &w) { Q_EMIT w.PrintRequested(); }, selected, false},
        {MenuCommand::ExportAll, [](Window &w) { Q_EMIT w.ExportAllRequested(); }, withDatabase,
         false, true},
        {MenuCommand::Import, [](Window &w) { Q_EMIT w.ImportRequested(); }, withDatabase, false,
         true},
        {MenuCommand::Restore, [](Window &w) { Q_EMIT w.RestoreRequested(); }, withDatabase, false,
         true},
        {MenuCommand::DecisionsOverview, [](Window &w) { DecisionsOverviewWindow::ShowFor(&w); },
         withDatabase, false},
        {MenuCommand::VerdictHistory, [](Window &w) { Q_EMIT w.VerdictHistoryRequested(); },
         selected, false},
        {MenuCommand::Quit, [](Window &w) { w.FileQuit_Action(); }, always, true},
        {MenuCommand::Preferences, [](Window &w) { Q_EMIT w.PreferencesRequested(); }, always,
         false},
        {MenuCommand::ShowDetails, [](Window &w) { w.miShowDetails_Action(); }, always, false},
        {MenuCommand::Help, [](Window &w) { Q_EMIT w.HelpRequested(); }, always, false},
        {MenuCommand::Website, [](Window &w) { w.miWebsite_Action(); }, always, false},
        {MenuCommand::About, [](Window &w) { Q_EMIT w.AboutRequested(); }, always, false},
    }};
    static_assert(MenuCommands::InOrder(table), "one row per command, in enumeration order");
    return table;
}

void MainWindow::registerMenuHandlers()
{
    QMenuBar *bar = menuBar();
    for (const CommandRow &row : commandTable()) {
        auto *action =
            bar->findChild<QAction *>(QString::fromLatin1(MenuCommands::ItemName(row.command)));
        mMenuItems[std::size_t(row.command)] = action;
        if (action)
            connect(action, &QAction::triggered, this, [this, run = row.run] { run(*this); });
    }
}

void MainWindow::SetCommands(MainWindowCommands *commands)
{
    mCommands = commands;
}

void MainWindow::SetWindowPos()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);

    // The size first, then a place for that size: place and size are checked
    // together, so the window comes back wholly on the available area.
    const QString storedW = SupPrefs::GetPref(IntPref::W);
    int contentWidth = storedW.isEmpty() ? LayoutWidth : SupMisc::LeadingInt(storedW);
    if (contentWidth < 0 || contentWidth > area.width())
        contentWidth = LayoutWidth;
    // The window is the content plus the menu bar; that whole must fit. The
    // bar comes off the room instead of onto the stored height, which may be
    // anything up to INT_MAX and must not overflow.
    const QString storedH = SupPrefs::GetPref(IntPref::H);
    int contentHeight = storedH.isEmpty() ? LayoutHeight : SupMisc::LeadingInt(storedH);
    if (contentHeight < 0 || contentHeight > area.height() - menuBarHeight() - mDetailsRoom)
        contentHeight = LayoutHeight;
    // The stored height is the window's without the details pane.
    resizeContent(contentWidth, contentHeight + mDetailsRoom);

    // The frame is known only once the window has been shown.
    const QSize whole = frameGeometry().size();
    move(placeOnAxis(SupPrefs::GetPref(IntPref::X), area.x(), area.width(), whole.width()),
         placeOnAxis(SupPrefs::GetPref(IntPref::Y), area.y(), area.height(), whole.height()));
}

QRect MainWindow::placeToStore() const
{
    // The stored size is the one without the details pane: turned off at
    // the next start, the window comes back as it was.
    const QSize content = ContentSize() - QSize(0, mDetailsRoom);
    // Maximized or full screen, the window stores the place and size it
    // returns to: a normal window of the screen's size would not fit beside
    // the desktop's panels at the next start.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return {pos(), content};
    const QRect normal = normalGeometry();
    if (!normal.isValid())
        return {pos(), content};
    // The normal geometry is the area inside the frame; the stored place is
    // the frame's, as pos() is.
    return {normal.topLeft() - mNormalFrame.value_or(geometry().topLeft() - pos()),
            QSize(normal.width(), normal.height() - menuBarHeight() - mDetailsRoom)};
}

void MainWindow::SaveSettings()
{
    const QRect place = placeToStore();
    // Where the window system keeps the place to itself, x() and y() are a
    // place the window never had: the stored one stays for the next X11 login.
    if (WindowSystem::ReportsWindowPositions()) {
        SupPrefs::PutIntPref(IntPref::X, place.x());
        SupPrefs::PutIntPref(IntPref::Y, place.y());
    }
    SupPrefs::PutIntPref(IntPref::W, place.width());
    SupPrefs::PutIntPref(IntPref::H, place.height());
    SupPrefs::PutIntPref(IntPref::ProIdx, ProList->SelectedIndex());
    SupPrefs::PutIntPref(IntPref::ConIdx, ConList->SelectedIndex());
    SupPrefs::PutIntPref(IntPref::Decision, pmDecisions->currentIndex());
}

void MainWindow::DoTitle()
{
    setWindowTitle(QString::fromLatin1(BuildInfo::DisplayName));
}

void MainWindow::ResizeControls()
{
    // Half the width less 13, fraction dropped: 212 at 451, 312 at 650.
    const int listWidth = static_cast<int>(width() / 2.0 - 13);
    const int proLeft = 8;
    const int conLeft = proLeft + listWidth + 10;
    ProList->setGeometry(proLeft, ProList->y(), listWidth, ProList->height());
    ConList->setGeometry(conLeft, ConList->y(), listWidth, ConList->height());
    lblPro->setGeometry(proLeft, lblPro->y(), listWidth, lblPro->height());
    lblCon->setGeometry(conLeft, lblCon->y(), listWidth, lblCon->height());
}

void MainWindow::PopulateDecisions(int index)
{
    if (!databaseOpen())
        return;
    const int before = pmDecisions->currentIndex();
    {
        // The rebuild itself is not a change of selection; only its outcome is.
        const QSignalBlocker blocker(pmDecisions);
        pmDecisions->clear();
        // All rows in one reset: adding them one at a time makes the model
        // and the selector answer every row's insertion on its own.
        if (std::optional<DecisionTable::Names> stored = DecisionTable::ReadNames(*Globals::DB))
            mDecisionRows->SetRows(std::move(stored->names), std::move(stored->ids));
        pmDecisions->setCurrentIndex(-1);
    }
    if (index >= 0 && index < pmDecisions->count())
        pmDecisions->setCurrentIndex(index);
    else if (before != -1)
        pmDecisions_Change();
}

void MainWindow::UpdateProList(int index)
{
    updateList(ProList, true, index);
}

void MainWindow::UpdateConList(int index)
{
    updateList(ConList, false, index);
}

void MainWindow::updateList(ReasonListView *list, bool pro, int index)
{
    if (!DecisionSelected()) {
        // Once the last decision is gone, none of its rows may stay on screen.
        if (pmDecisions->count() == 0 && list->RowCount() > 0) {
            list->RemoveAllRows();
            commandStateChanged();
        }
        return;
    }
    {
        // One command-state pass at the end instead of one per step.
        const QSignalBlocker blocker(list);
        list->RemoveAllRows();
        std::optional<ResultSet> record;
        if (databaseOpen())
            record = DecisionTable::SelectSideById(*Globals::DB, SelectedDecisionId(), pro);
        if (record) {
            if (!record->AtEnd()) {
                const ReasonList::Side side{record->Text(DecisionTable::ReasonColumn(pro)),
                                            record->Text(DecisionTable::RatingColumn(pro))};
                list->SetSide(side, record->Text(DecisionTable::IdColumn()));
            }
            list->SortRows();
            if (list->RowCount() > 0) {
                list->scrollToTop();
                if (index != -1)
                    list->SelectOnly(index >= 0 && index < list->RowCount() ? index : 0);
            }
            record->Close();
        }
    }
    commandStateChanged();
}

void MainWindow::commandStateChanged()
{
    if (mHoldCommandState)
        mCommandStateOwed = true;
    else
        HandleMenuStatus();
}

void MainWindow::ShowResult()
{
    // Values only: a long list is not copied for the verdict, and only the
    // reason the tipping point names is read as text.
    const Verdict::Values pros = ProList->Values();
    const Verdict::Values cons = ConList->Values();
    mTippingText = Verdict::TippingText(pros, cons, [this](bool pro, int row) {
        const ReasonListView *list = pro ? ProList : ConList;
        return Verdict::Entry{list->Cell(row, ReasonRow::ReasonText),
                              list->Cell(row, ReasonRow::RatingText)};
    });
    mVerdictName = pmDecisions->currentText();
    mVerdict = Verdict::Summarise(mVerdictName, pros, cons);
    if (mVerdict.leaning != Verdict::Leaning::None) {
        // The window's colours come from the one helper for text colours: the
        // designed green, dark red or blue, or their tints on a dark palette.
        Colours::Apply(lblResult, Colours::ForLeaning(mVerdict.leaning));
    }
    fitVerdict();
    refreshDetails();
}

void MainWindow::SetDetailsShown(bool shown)
{
    mDetailsShown = shown;
    if (QAction *item = mMenuItems.at(std::size_t(MenuCommand::ShowDetails)))
        item->setChecked(shown);
    Details->setVisible(shown);
    updateDetailsRoom();
    refreshDetails();
}

void MainWindow::updateDetailsRoom()
{
    const int room = mDetailsShown ? Details->PreferredHeight() + DetailsMargin : 0;
    const int more = room - mDetailsRoom;
    if (more != 0) {
        const QSize content = ContentSize();
        mDetailsRoom = room;
        applySizeLimits();
        // The lists keep their height: the window grows by the pane, and
        // shrinks back by it. A maximized window makes room inside instead.
        if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            resizeContent(content.width(), std::max(content.height() + more, LayoutHeight + room));
    }
    layoutContent();
}

void MainWindow::refreshDetails()
{
    if (!mDetailsShown)
        return;
    // The notes are read afresh on every pass, as the lists are on every
    // refill: an edit, an undo or an import may have changed them.
    QString notes;
    const bool selected = DecisionSelected();
    if (selected && databaseOpen()) {
        std::optional<ResultSet> record =
            DecisionTable::SelectNotesById(*Globals::DB, SelectedDecisionId());
        if (record) {
            if (!record->AtEnd())
                notes = record->Text(DecisionTable::NotesColumn());
            record->Close();
        }
    }
    Details->Show(selected, mVerdict.pros, mVerdict.cons, notes);
}

void MainWindow::fitVerdict()
{
    // The verdict shows whole, however long the name and whatever the
    // language and fonts: the label grows upwards by as many lines as it
    // needs, up to VerdictLines, taking the height from the lists; beyond
    // that the font steps down, and at its floor the name is shortened in
    // its middle, with the whole line in the tooltip.
    const QFont designed = verdictFont();
    const int bottom = mContent->height() - mDetailsRoom - (LayoutHeight - VerdictBottom);
    TextFit::WrappedText fitted{designed, mVerdict.text, {}, false};
    if (!mVerdict.text.isEmpty()) {
        const int most =
            std::max(VerdictHeight, VerdictLines * QFontMetrics(designed).lineSpacing());
        const QSize room(lblResult->width(), most);
        // Laid out again only for a new line or new room: every command-state
        // pass, after each change of focus too, shows the verdict afresh.
        if (mVerdictFit.line == mVerdict.text && mVerdictFit.name == mVerdictName &&
            mVerdictFit.room == room) {
            fitted = mVerdictFit.fitted;
        } else {
            fitted = TextFit::FitWrapped(
                mVerdictName, [this](const QString &name) { return Verdict::Line(mVerdict, name); },
                designed, VerdictFloorPixels, room);
            mVerdictFit = {mVerdict.text, mVerdictName, room, fitted};
        }
    }
    lblResult->setFont(fitted.font);
    lblResult->setText(fitted.text);
    QString tip = mTippingText;
    if (fitted.shortened) {
        tip = tip.isEmpty() ? mVerdict.text : mVerdict.text + QLatin1Char('\n') + tip;
        // A tooltip that looks like markup is shown as rich text; the name
        // is the user's plain text.
        if (Qt::mightBeRichText(tip))
            tip = Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal);
    }
    lblResult->setToolTip(tip);
    // A screen reader reads the whole line.
    lblResult->setAccessibleName(fitted.shortened ? mVerdict.text : QString());

    const int height = std::max(VerdictHeight, fitted.size.height());
    lblResult->setGeometry(lblResult->x(), bottom - height, lblResult->width(), height);
    const int listHeight = lblResult->y() - VerdictGap - ProList->y();
    for (ReasonListView *list : {ProList, ConList})
        list->setGeometry(list->x(), list->y(), list->width(), listHeight);
}

QList<Verdict::Entry> MainWindow::ShownReasons(bool pro) const
{
    const ReasonListView *list = pro ? ProList : ConList;
    QList<Verdict::Entry> entries;
    entries.reserve(list->RowCount());
    for (int row = 0; row < list->RowCount(); ++row)
        entries.append(
            {list->Cell(row, ReasonRow::ReasonText), list->Cell(row, ReasonRow::RatingText)});
    return entries;
}

int MainWindow::ToPer(qint64 a, qint64 b)
{
    return Verdict::ToPer(a, b);
}

void MainWindow::HandleMenuStatus()
{
    const bool selected = DecisionSelected();
    const bool changeable = selected && !mBusy;

    btnDecision->setAddEnabled(databaseOpen() && !mBusy);
    btnDecision->setRemoveEnabled(changeable);
    btnEdit->setEnabled(changeable);
    btnPro->setAddEnabled(changeable);
    btnPro->setRemoveEnabled(!mBusy && ProList->SelectedCount() > 0);
    btnCon->setAddEnabled(changeable);
    btnCon->setRemoveEnabled(!mBusy && ConList->SelectedCount() > 0);
    // Empty lists say how to fill them; before the first decision the pro
    // list, the first place the eye goes, says how to start (the selector is
    // too narrow for the sentence at a large font).
    const bool noDecisions = databaseOpen() && pmDecisions->count() == 0;
    ProList->SetEmptyHint(selected      ? tr("No pros yet — press + below to add one")
                          : noDecisions ? tr("No decisions yet — press + at the top to add one")
                                        : QString());
    ConList->SetEmptyHint(selected ? tr("No cons yet — press + below to add one") : QString());

    const bool reachable = commandsReachable();
    for (const CommandRow &row : commandTable()) {
        if (QAction *action = mMenuItems.at(std::size_t(row.command)))
            action->setEnabled((reachable || row.evenUnreachable) && !(mBusy && row.offWhileBusy) &&
                               row.enabled(*this));
    }

    ShowResult();
    Q_EMIT CommandStateUpdated();
}

void MainWindow::EnableMenuItems()
{
    // The window's own enabling event (nothing but Quit while the window is
    // hidden or behind a modal dialog) and, when a list has the focus, the list's.
    HandleMenuStatus();
    auto *focusList = qobject_cast<ReasonListView *>(QApplication::focusWidget());
    if (commandsReachable() && (focusList == ProList || focusList == ConList))
        focusList->EnableMenuItems();
}

void MainWindow::SetBusy(bool busy)
{
    if (busy == mBusy)
        return;
    mBusy = busy;
    HandleMenuStatus();
    Q_EMIT BusyChanged(busy);
}

bool MainWindow::commandsReachable() const
{
    return isVisible() && !mBlocked;
}

bool MainWindow::DecisionSelected() const
{
    return pmDecisions->currentIndex() >= 0;
}

qint64 MainWindow::SelectedDecisionId() const
{
    return pmDecisions->currentData().toLongLong();
}

QSize MainWindow::ContentSize() const
{
    return {width(), height() - menuBarHeight()};
}

void MainWindow::resizeContent(int contentWidth, int contentHeight)
{
    resize(contentWidth, contentHeight + menuBarHeight());
}

void MainWindow::applySizeLimits()
{
    const int bar = menuBarHeight();
    mContent->setMinimumSize(LayoutWidth, LayoutHeight + mDetailsRoom);
    setMinimumSize(LayoutWidth, LayoutHeight + mDetailsRoom + bar);
    setMaximumSize(MaximumSide, MaximumSide + bar);
}

int MainWindow::menuBarHeight() const
{
    const QWidget *bar = menuWidget();
    if (!bar || bar->isWindow())
        return 0;
    // A bar exported to the desktop's global menu takes no room in the window.
    if (const auto *menu = qobject_cast<const QMenuBar *>(bar); menu && menu->isNativeMenuBar())
        return 0;
    return bar->sizeHint().height();
}

void MainWindow::DecisionAdd()
{
    if (mCommands && !mBusy)
        mCommands->DecisionAdd();
}

void MainWindow::DecisionEdit()
{
    if (mCommands && !mBusy)
        mCommands->DecisionEdit();
}

void MainWindow::DecisionDelete()
{
    if (mCommands && !mBusy)
        mCommands->DecisionDelete();
}

void MainWindow::ReasonAdd(bool pro)
{
    if (mCommands && !mBusy)
        mCommands->ReasonAdd(pro);
}

void MainWindow::ReasonEdit(bool pro)
{
    if (mCommands && !mBusy)
        mCommands->ReasonEdit(pro);
}

void MainWindow::ReasonDelete(bool pro)
{
    if (mCommands && !mBusy)
        mCommands->ReasonDelete(pro);
}

void MainWindow::FileQuit_Action()
{
    QCoreApplication::quit();
}

void MainWindow::miWebsite_Action()
{
    mServices.urls.OpenUrl(MakerInfo::WebSiteUrl());
}

void MainWindow::miShowDetails_Action()
{
    // Written only now: until the user first chooses, the file keeps the
    // keys a first run writes.
    const bool shown = !mDetailsShown;
    SupPrefs::PutBoolPref(BoolPref::ShowDetails, shown);
    SetDetailsShown(shown);
}

bool MainWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowBlocked:
        mBlocked = true;
        EnableMenuItems();
        break;
    case QEvent::WindowUnblocked:
        mBlocked = false;
        EnableMenuItems();
        break;
    case QEvent::Show:
    case QEvent::Hide: {
        const bool handled = QMainWindow::event(event);
        EnableMenuItems();
        return handled;
    }
    default:
        break;
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
        mQuitting = true;
        // The framework closes only visible windows; hidden by Ctrl+W or
        // Ctrl+M, or never shown, the window saves here instead.
        if (isHidden())
            SaveSettings();
    } else if (watched == pmDecisions && event->type() == QEvent::KeyPress &&
               isAltTypeAhead(static_cast<QKeyEvent *>(event))) {
        // An Alt key is a command's (a menu's letter), never type-ahead: it
        // must not switch the decision the next command acts on. Ignored, it
        // travels on to the window.
        event->ignore();
        return true;
    } else if (event->type() == QEvent::Show) {
        keepDialogOver(watched);
    } else if (watched == mContent && event->type() == QEvent::Resize) {
        // Resizing: anchored controls follow, then the lists share the width.
        layoutContent();
        ResizeControls();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::keepDialogOver(QObject *shown)
{
    // The application's dialogs are made without a parent. An X11 window
    // manager keeps such a modal dialog over the program's windows all the
    // same, but a Wayland compositor knows nothing of it: it may place it
    // anywhere and stack the blocked main window over it. Made transient for
    // the main window (before its platform window is mapped), it stays over it.
    auto *dialog = qobject_cast<QDialog *>(shown);
    if (!dialog || !dialog->isWindow() || !dialog->isModal() || !isVisible())
        return;
    QWindow *handle = dialog->windowHandle();
    if (handle && !handle->transientParent())
        handle->setTransientParent(windowHandle());
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        layoutContent();
    if (event->type() == QEvent::WindowStateChange) {
        // Leaving the normal state: its frame is still in place, while a
        // maximized or full-screen window has less of one or none.
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        if (!(change->oldState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            mNormalFrame = geometry().topLeft() - pos();
    }
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        DoTitle();
        ResizeControls();
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    SaveSettings();
    if (mQuitting) {
        event->accept();
        return;
    }
    event->ignore();
    if (!mServices.tray.IsAvailable()) {
        // Hidden without a tray icon to bring it back, the program would run
        // on with nothing on screen: the close box quits as Quit does, once
        // this event is over.
        QMetaObject::invokeMethod(
            this, [this] { FileQuit_Action(); }, Qt::QueuedConnection);
        return;
    }
    // The close box only hides: the window, its lists and its selections
    // stay for the next reopen.
    hide();
}
