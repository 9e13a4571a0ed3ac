/*
 * Drives the main window through Qt Test slots, each built either on a StartedMainWindow or on a
 * MainWindow made from TestServices, and checks the frame around the decision lists rather than
 * the decisions themselves. Before each test function and each data row, init resets the folders
 * and opens a fresh database. cleanup fails the test if a top-level widget is still visible, which
 * is why tests hide the windows they show. Preferences are written with SupPrefs before a window
 * is built, to steer its place and size. They are read back after SaveSettings, a close or a quit
 * to see what the window stored. Each _data slot feeds the slot of the same name through QFETCH.
 */
#include "TestMain.h"

#include "DecisionFixture.h"
#include "EventLoop.h"
#include "ModalDialogs.h"
#include "StartedMainWindow.h"
#include "TestServices.h"

#include "storage/SupPrefs.h"
#include "ui/controls/AddRemoveButtons.h"
#include "ui/controls/EditButton.h"
#include "ui/dialogs/Messages.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReasonListView.h"

#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

// The main window's frame: layout and anchoring, place and size from the
// preferences, saving them, title, hiding and the edit button.
class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Looks up a descendant widget by object name; a null result means the window has no control
    // of that name, which layout checks before using it.
    static QWidget *control(MainWindow &window, const QString &name)
    {
        return window.findChild<QWidget *>(name);
    }

    // The offscreen screen is 800 × 800 with all of it available; the
    // expected places below are worked out for that.
    static void requireKnownScreen()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
    }

    // Writes each key with the value at the same index, so values must be at least as long as
    // keys. A value of "<missing>" leaves that key unwritten, so the window finds no stored value
    // at all rather than an empty one.
    static void storePrefs(const QStringList &keys, const QStringList &values)
    {
        for (int i = 0; i < keys.size(); ++i) {
            if (values.at(i) != QLatin1String("<missing>"))
                SupPrefs::PutPref(keys.at(i), values.at(i));
        }
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each of its data rows.
    void init()
    {
        TestMain::Environment().ResetFolders();
        DecisionFixture::OpenFreshDatabase();
    }
    // Closes the database, then fails if any top-level widget is still visible, since a window
    // left shown by one test would still be there in the next.
    void cleanup()
    {
        DecisionFixture::CloseDatabase();
        QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().cbegin(),
                             QApplication::topLevelWidgets().cend(),
                             [](const QWidget *w) { return w->isVisible(); }));
    }

    // Each row gives the window's content size, a control's object name and the geometry that
    // control must have inside the central widget. Comparing the two sizes shows what is pinned
    // and what stretches. From 451 × 484 to 650 × 584, Canvas1 keeps 10 px to the right edge (409
    // + 32 + 10 = 451, 608 + 32 + 10 = 650). btnCon keeps 8 px to it (398 + 45 = 443 = 451 − 8).
    // btnPro and btnCon keep 40 px to the bottom (444 → 544). The lists grow by the 100 px of
    // extra height (348 → 448), and lblResult takes all 199 px of extra width (321 → 520).
    void layout_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");

        const QSize laidOut(451, 484);
        QTest::newRow("pmDecisions") << laidOut << "pmDecisions" << QRect(7, 10, 284, 20);
        QTest::newRow("btnDecision") << laidOut << "btnDecision" << QRect(303, 10, 45, 20);
        QTest::newRow("btnEdit") << laidOut << "btnEdit" << QRect(358, 10, 28, 23);
        QTest::newRow("Canvas1") << laidOut << "Canvas1" << QRect(409, 10, 32, 32);
        QTest::newRow("Separator1") << laidOut << "Separator1" << QRect(8, 50, 433, 2);
        // The lists and headings share the width: 451 / 2 - 13 = 212.
        QTest::newRow("lblPro") << laidOut << "lblPro" << QRect(8, 59, 212, 20);
        // The right column starts 10 px after the left one ends: 8 + 212 + 10 = 230.
        QTest::newRow("lblCon") << laidOut << "lblCon" << QRect(230, 59, 212, 20);
        QTest::newRow("ProList") << laidOut << "ProList" << QRect(8, 84, 212, 348);
        QTest::newRow("ConList") << laidOut << "ConList" << QRect(230, 84, 212, 348);
        QTest::newRow("btnPro") << laidOut << "btnPro" << QRect(8, 444, 45, 20);
        QTest::newRow("lblResult") << laidOut << "lblResult" << QRect(65, 444, 321, 33);
        QTest::newRow("btnCon") << laidOut << "btnCon" << QRect(398, 444, 45, 20);

        const QSize wide(650, 584);
        QTest::newRow("650: pmDecisions") << wide << "pmDecisions" << QRect(7, 10, 284, 20);
        QTest::newRow("650: btnEdit") << wide << "btnEdit" << QRect(358, 10, 28, 23);
        QTest::newRow("650: Canvas1") << wide << "Canvas1" << QRect(608, 10, 32, 32);
        QTest::newRow("650: Separator1") << wide << "Separator1" << QRect(8, 50, 632, 2);
        QTest::newRow("650: lblPro") << wide << "lblPro" << QRect(8, 59, 312, 20);
        QTest::newRow("650: lblCon") << wide << "lblCon" << QRect(330, 59, 312, 20);
        QTest::newRow("650: ProList") << wide << "ProList" << QRect(8, 84, 312, 448);
        QTest::newRow("650: ConList") << wide << "ConList" << QRect(330, 84, 312, 448);
        QTest::newRow("650: btnPro") << wide << "btnPro" << QRect(8, 544, 45, 20);
        QTest::newRow("650: lblResult") << wide << "lblResult" << QRect(65, 544, 520, 33);
        QTest::newRow("650: btnCon") << wide << "btnCon" << QRect(597, 544, 45, 20);

        // An odd width: the half is 225.5 + 50, the fraction dropped.
        const QSize odd(551, 484);
        // The right list starts at 275 + 5 = 280 and is 275 − 13 = 262 wide.
        QTest::newRow("551: ConList") << odd << "ConList" << QRect(280, 84, 262, 348);
    }
    // Resizing a shown window may be applied later by the platform, so QTRY_COMPARE polls until
    // the central widget has the requested size before any control is measured. That the central
    // widget's size equals the size given to the window also means nothing else takes room in this
    // setup.
    void layout()
    {
        QFETCH(QSize, content);
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(content);
        QTRY_COMPARE(window.centralWidget()->size(), content);

        QWidget *widget = control(window, name);
        QVERIFY(widget);
        // Being a direct child of the central widget makes the expected rectangles coordinates
        // inside it.
        QCOMPARE(widget->parentWidget(), window.centralWidget());
        QCOMPARE(widget->geometry(), geometry);
    }

    // The minimum is the laid-out size from layout_data, and the maximum is 32000 each way rather
    // than Qt's default maximum. QWidget::resize clamps 300 × 200 up to the minimum. ContentSize
    // matches it because no menu bar is installed here.
    void sizeLimits()
    {
        StartedMainWindow started;
        MainWindow &window = started.window;
        QCOMPARE(window.minimumSize(), QSize(451, 484));
        QCOMPARE(window.maximumSize(), QSize(32000, 32000));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(300, 200);
        QCOMPARE(window.size(), QSize(451, 484));
        QCOMPARE(window.ContentSize(), QSize(451, 484));
    }

    // Rows are the label's name, its starting text, the requested family, pixel size, bold flag
    // and WindowText colour; the verdict label starts empty and not bold.
    void looksOfHeadingsAndVerdict_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("lblPro") << "lblPro"
                                << "Pros"
                                << "Arial" << 16 << true << QColor(0x00, 0x80, 0x40);
        QTest::newRow("lblCon") << "lblCon"
                                << "Cons"
                                << "Arial" << 16 << true << QColor(0x80, 0x00, 0x00);
        QTest::newRow("lblResult") << "lblResult"
                                   << ""
                                   << "Helvetica" << 14 << false << QColor(0x00, 0x40, 0x80);
    }
    void looksOfHeadingsAndVerdict()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(QColor, colour);
        StartedMainWindow started;
        MainWindow &window = started.window;
        auto *label = window.findChild<QLabel *>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        // Drawn in the face the system gives the designed family.
        QFont designed(family);
        designed.setPixelSize(pixelSize);
        designed.setBold(bold);
        // Family and style are compared as QFontInfo resolves them on both sides, so the test
        // still passes where the named family is missing and a substitute is drawn. Pixel size and
        // bold are read from the requested font, which keeps them as set.
        QCOMPARE(QFontInfo(label->font()).family(), QFontInfo(designed).family());
        QCOMPARE(QFontInfo(label->font()).styleName(), QFontInfo(designed).styleName());
        QCOMPARE(label->font().pixelSize(), pixelSize);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        // Only the horizontal flag is tested, so any vertical alignment is accepted.
        QVERIFY(label->alignment() & Qt::AlignHCenter);
    }

    // The three add/remove buttons share one tooltip and never take keyboard focus. The window
    // also puts its own title back: one set from outside is replaced by the time the window is
    // shown and active.
    void titleAndTips()
    {
        StartedMainWindow started;
        MainWindow &window = started.window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Quorvane Tallyra"));
        for (const char *name : {"btnDecision", "btnPro", "btnCon"}) {
            QCOMPARE(control(window, QString::fromLatin1(name))->toolTip(),
                     QStringLiteral("Add/remove entry"));
            QCOMPARE(control(window, QString::fromLatin1(name))->focusPolicy(), Qt::NoFocus);
        }
        window.setWindowTitle(QStringLiteral("other"));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Quorvane Tallyra"));
        window.hide();
    }

    // Each row holds the stored X, Y, W, H strings, then the expected frame top-left and content
    // size. A centred window uses the size it ends up with. For example, 651 × 784 is centred at
    // 400 − 325.5 = 74.5 → 74 and 400 − 392 = 8.
    void placeAndSizeFromPreferences_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QRect>("geometry");
        // X, Y, W, H as stored; centred on 800 × 800: left 400 - 225.5,
        // top 400 - 242, fractions dropped.
        QTest::newRow("first-run defaults")
            << QStringList{"-1", "-1", "451", "484"} << QRect(174, 158, 451, 484);
        QTest::newRow("stored place and size")
            << QStringList{"20", "30", "500", "520"} << QRect(20, 30, 500, 520);
        // 801 is past the right edge, so only x is centred; the top of 30 fits and is kept.
        QTest::newRow("left beyond the screen")
            << QStringList{"801", "30", "451", "484"} << QRect(174, 30, 451, 484);
        // Place and size are checked together: the whole window must lie on
        // the screen, else it is centred.
        QTest::newRow("left at the screen's width")
            << QStringList{"800", "0", "451", "484"} << QRect(174, 0, 451, 484);
        // 350 + 451 = 801 overruns by one pixel, so x alone is centred to 174 while y stays 30 (30
        // + 484 = 514 fits).
        QTest::newRow("right edge beyond the screen")
            << QStringList{"350", "30", "451", "484"} << QRect(174, 30, 451, 484);
        // 317 + 484 = 801 overruns the bottom, so the top is centred to 158 while x stays 20.
        QTest::newRow("bottom edge beyond the screen")
            << QStringList{"20", "317", "451", "484"} << QRect(20, 158, 451, 484);
        // 349 + 451 and 316 + 484 both equal 800, so a window ending exactly on the screen's far
        // edges is kept.
        QTest::newRow("flush with the far corner")
            << QStringList{"349", "316", "451", "484"} << QRect(349, 316, 451, 484);
        // What a window quit maximized used to store: the screen's size at a
        // place just off its edge.
        QTest::newRow("screen-sized, corner off the screen")
            << QStringList{"-4", "-4", "800", "800"} << QRect(0, 0, 800, 800);
        QTest::newRow("top beyond the screen")
            << QStringList{"20", "801", "451", "484"} << QRect(20, 158, 451, 484);
        // A negative top is centred just like one past the bottom.
        QTest::newRow("negative top")
            << QStringList{"20", "-40", "451", "484"} << QRect(20, 158, 451, 484);
        // A width over 800 falls back to 451, and x of 20 is then judged with that width and kept.
        QTest::newRow("too wide") << QStringList{"20", "30", "801", "484"}
                                  << QRect(20, 30, 451, 484);
        QTest::newRow("too tall") << QStringList{"20", "30", "451", "801"}
                                  << QRect(20, 30, 451, 484);
        // Each dimension falls back on its own: a width of −2 becomes 451 while the stored height
        // of 500 stays.
        QTest::newRow("negative width")
            << QStringList{"20", "30", "-2", "500"} << QRect(20, 30, 451, 500);
        // Sizes below the minimum fall back as well: 0 → 451 and 100 → 484.
        QTest::newRow("smaller than the minimum")
            << QStringList{"20", "30", "0", "100"} << QRect(20, 30, 451, 484);
        // A place that was never stored is centred as −1 is.
        QTest::newRow("missing place")
            << QStringList{"<missing>", "<missing>", "451", "484"} << QRect(174, 158, 451, 484);
        QTest::newRow("missing everything")
            << QStringList{"<missing>", "<missing>", "<missing>", "<missing>"}
            << QRect(174, 158, 451, 484);
        // Text that is not a number reads as 0, which is a valid place on screen, so the window
        // goes to the corner instead of being centred.
        QTest::newRow("not numbers read as 0")
            << QStringList{"left", "top", "451", "484"} << QRect(0, 0, 451, 484);
        // Only the leading integer counts: "12px" → 12, "34.9" → 34, "460x" → 460.
        QTest::newRow("numbers with trailing text")
            << QStringList{"12px", "34.9", "460x", "490"} << QRect(12, 34, 460, 490);
        // Centring uses the stored size.
        QTest::newRow("centred at the stored size")
            << QStringList{"-1", "-1", "651", "784"} << QRect(74, 8, 651, 784);
    }
    // The geometry is checked right after construction, before the window is on screen, and again
    // once it is exposed.
    void placeAndSizeFromPreferences()
    {
        requireKnownScreen();
        QFETCH(QStringList, stored);
        QFETCH(QRect, geometry);
        storePrefs({"X", "Y", "W", "H"}, stored);
        TestServices services;
        MainWindow window(services.services());
        QCOMPARE(QRect(window.pos(), window.ContentSize()), geometry);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The place is the frame's, the size the content's.
        QCOMPARE(window.frameGeometry().topLeft(), geometry.topLeft());
        QCOMPARE(window.size(), geometry.size());
        window.hide();
    }

    // A stored height near INT_MAX with a menu bar in the window: the check
    // that content and bar fit must not overflow (the sanitizer build halts
    // on it) and the height falls back to the layout's.
    void hugeStoredHeightBesideMenuBar_data()
    {
        QTest::addColumn<QString>("storedHeight");
        QTest::newRow("INT_MAX") << "2147483647";
        QTest::newRow("INT_MAX less a little") << "2147483630";
        // A value too large for a 32-bit int takes the same fallback.
        QTest::newRow("beyond int") << "99999999999";
    }
    // Stores a width of 451 with a huge height, so only the height is out of range and must come
    // back as the laid-out 484.
    void hugeStoredHeightBesideMenuBar()
    {
        requireKnownScreen();
        QFETCH(QString, storedHeight);
        storePrefs({"X", "Y", "W", "H"}, {"20", "30", "451", storedHeight});
        TestServices services;
        MainWindow window(services.services());
        auto *bar = new QMenuBar;
        bar->addMenu(QStringLiteral("File"));
        window.InstallMenuBar(bar);
        QVERIFY(window.height() > window.ContentSize().height()); // the bar takes room
        // The stored place and size are applied again now that the bar is in the window, so the
        // content-plus-bar case is the one checked.
        window.SetWindowPos();
        QCOMPARE(window.ContentSize(), QSize(451, 484));
    }

    // Quitting maximized or full screen stores the normal window, which the
    // next start brings back.
    void maximizedStoresTheNormalWindow_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("maximized") << int(Qt::WindowMaximized);
        QTest::newRow("full screen") << int(Qt::WindowFullScreen);
    }
    // Stores a normal geometry, shows the window and switches to the given state. QTRY_COMPARE
    // waits until the frame fills the 800 × 800 screen, because the platform applies the state
    // later. SaveSettings must still write 40, 50, 500, 520. The inner block destroys that window
    // before a second one is built from the saved preferences, and that one gets the same place
    // and size without being shown.
    void maximizedStoresTheNormalWindow()
    {
        requireKnownScreen();
        QFETCH(int, state);
        const QStringList keys{"X", "Y", "W", "H"};
        const QStringList normal{"40", "50", "500", "520"};
        storePrefs(keys, normal);
        TestServices services;
        {
            MainWindow window(services.services());
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.setWindowState(Qt::WindowState(state));
            QTRY_COMPARE(window.frameGeometry().size(), QSize(800, 800));
            window.SaveSettings();
            for (int i = 0; i < keys.size(); ++i)
                QCOMPARE(SupPrefs::GetPref(keys.at(i)), normal.at(i));
            window.hide();
        }
        MainWindow again(services.services());
        QCOMPARE(QRect(again.pos(), again.ContentSize()), QRect(40, 50, 500, 520));
    }

    // Decision A has no reasons; B has three pros and three cons. Choosing B and selecting only
    // pro row 2, with no con selected, gives Decision 1, ProIdx 2 and ConIdx −1. The window is
    // never shown, so move and resize take effect at once and X, Y, W, H read back as exactly 40,
    // 50, 600, 500.
    void saveSettingsWritesSevenKeys()
    {
        DecisionFixture::AddDecision(QStringLiteral("A"));
        DecisionFixture::AddDecision(QStringLiteral("B"), DecisionFixture::Numbered("Pro", 3),
                                     DecisionFixture::Numbered("Con", 3));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.pmDecisions->setCurrentIndex(1);
        window.ProList->SelectOnly(2);
        window.move(40, 50);
        window.resize(600, 500);

        window.SaveSettings();
        const QStringList keys{"X", "Y", "W", "H", "ProIdx", "ConIdx", "Decision"};
        const QStringList expected{"40", "50", "600", "500", "2", "-1", "1"};
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(SupPrefs::GetPref(keys.at(i)), expected.at(i));
    }

    // Both selections are the last rows of B (four pros, two cons). close() returns false because
    // the close is refused, yet the window is hidden and the three keys are already saved. Showing
    // it again keeps the decision and both selections.
    void closeBoxHidesSavesAndKeepsEverything()
    {
        DecisionFixture::AddDecision(QStringLiteral("A"), DecisionFixture::Numbered("Pro", 3));
        DecisionFixture::AddDecision(QStringLiteral("B"), DecisionFixture::Numbered("Pro", 4),
                                     DecisionFixture::Numbered("Con", 2));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.pmDecisions->setCurrentIndex(1);
        window.ProList->SelectOnly(3);
        window.ConList->SelectOnly(1);

        QVERIFY(!window.close());
        QVERIFY(window.isHidden());
        QCOMPARE(SupPrefs::GetPref(QStringLiteral("Decision")), QStringLiteral("1"));
        QCOMPARE(SupPrefs::GetPref(QStringLiteral("ProIdx")), QStringLiteral("3"));
        QCOMPARE(SupPrefs::GetPref(QStringLiteral("ConIdx")), QStringLiteral("1"));

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.pmDecisions->currentIndex(), 1);
        QCOMPARE(window.ProList->SelectedIndex(), 3);
        QCOMPARE(window.ConList->SelectedIndex(), 1);
        window.hide();
    }

    // Hidden with no tray icon to bring it back, the program would run on
    // unseen: there the close box quits as Quit does. The tray is asked at
    // each close, so one that went away since the last close counts.
    void closeBoxQuitsWithoutTray()
    {
        // A first close with the tray available only hides the window. The flag is turned off
        // before the window is shown again and a new selection made, so the second close must hide
        // it and save ProIdx 2.
        DecisionFixture::AddDecision(QStringLiteral("A"), DecisionFixture::Numbered("Pro", 3));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.close());
        QVERIFY(window.isHidden());

        started.services.tray.available = false;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.ProList->SelectOnly(2);
        // The close is made inside EventLoop::Run, and 0 is expected back once the quit it starts
        // has ended that loop.
        QCOMPARE(EventLoop::Run([&window] { window.close(); }), 0);
        QVERIFY(window.isHidden());
        QCOMPARE(SupPrefs::GetPref(QStringLiteral("ProIdx")), QStringLiteral("2"));
    }

    // The dialogs are made without a parent; a Wayland compositor would
    // place and stack them on their own unless they are tied to the shown
    // main window. A hidden main window cannot hold them.
    void modalDialogIsTiedToTheShownWindow_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("main window shown") << true;
        QTest::newRow("main window hidden") << false;
    }
    // ModalDialogs::Reset clears earlier hooks. The hook given next runs when the dialog shows: it
    // records the dialog's transient parent and presses btnOk so the modal InfoMsg can return. Ran
    // confirms the hook fired; without that, the hidden row's null parent would also be seen if no
    // dialog appeared.
    void modalDialogIsTiedToTheShownWindow()
    {
        QFETCH(bool, shown);
        StartedMainWindow started;
        MainWindow &window = started.window;
        if (shown) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        ModalDialogs::Reset();
        QWindow *parent = nullptr;
        ModalDialogs::WhenModalShown([&parent](QWidget *dialog) {
            parent = dialog->windowHandle()->transientParent();
            ModalDialogs::ClickButton(dialog, QStringLiteral("btnOk"));
        });
        Messages::InfoMsg(QStringLiteral("Note"));
        QVERIFY(ModalDialogs::Ran());
        QCOMPARE(parent, shown ? window.windowHandle() : nullptr);
        window.hide();
    }

    // Ctrl+W and Ctrl+M hide, also with Shift held; W without Ctrl and another Ctrl letter do not.
    void hideKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("hides");
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+M") << int(Qt::Key_M) << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+Shift+W")
            << int(Qt::Key_W) << int(Qt::ControlModifier | Qt::ShiftModifier) << true;
        QTest::newRow("W alone") << int(Qt::Key_W) << int(Qt::NoModifier) << false;
        QTest::newRow("Ctrl+E") << int(Qt::Key_E) << int(Qt::ControlModifier) << false;
    }
    void hideKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, hides);
        DecisionFixture::AddDecision(QStringLiteral("A"), DecisionFixture::Numbered("Pro", 2));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Whatever control has the focus, the window hides.
        for (QWidget *focus :
             {static_cast<QWidget *>(window.pmDecisions), static_cast<QWidget *>(window.ProList)}) {
            // Each pass shows and activates the window again, since a hidden window gets no key
            // events. The key is sent straight to the focused control, first the combo box and
            // then the pros list.
            window.show();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(window.isHidden(), hides);
        }
        // Hiding is not minimising.
        QVERIFY(!window.isMinimized());
        window.hide();
    }

    // The stored Decision of −1 starts the window with no decision chosen, so the edit button is
    // hidden and disabled until index 0 is picked. RecordingCommands lists each command run, which
    // shows DecisionEdit fires once on the press and not again on release.
    void editButton()
    {
        DecisionFixture::AddDecision(QStringLiteral("A"));
        SupPrefs::PutPref(QStringLiteral("Decision"), QStringLiteral("-1"));
        StartedMainWindow started;
        MainWindow &window = started.window;
        RecordingCommands &commands = started.commands;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.btnEdit->isVisible());
        QVERIFY(!window.btnEdit->isEnabled());

        window.pmDecisions->setCurrentIndex(0);
        QVERIFY(window.btnEdit->isVisible());
        QVERIFY(window.btnEdit->isEnabled());

        // The press runs the command at once and shows the pushed picture.
        QTest::mousePress(window.btnEdit, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(commands.calls, QStringList{"DecisionEdit"});
        QVERIFY(window.btnEdit->IsPushed());
        QTest::mouseRelease(window.btnEdit, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!window.btnEdit->IsPushed());
        QCOMPARE(commands.calls, QStringList{"DecisionEdit"});

        // Leaving the button while pressed shows the normal picture again.
        QTest::mousePress(window.btnEdit, Qt::LeftButton, {}, QPoint(5, 5));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(window.btnEdit, &leave);
        QVERIFY(!window.btnEdit->IsPushed());
        window.hide();
    }

    // Grabs the button's picture before, during and after a press: the pushed picture must differ,
    // and the released one must match the first exactly.
    void editButtonPaintsItsPictures()
    {
        DecisionFixture::AddDecision(QStringLiteral("A"));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage normal = window.btnEdit->grab().toImage();
        QTest::mousePress(window.btnEdit, Qt::LeftButton, {}, QPoint(5, 5));
        const QImage pushed = window.btnEdit->grab().toImage();
        QTest::mouseRelease(window.btnEdit, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(normal != pushed);
        QCOMPARE(window.btnEdit->grab().toImage(), normal);
        window.hide();
    }

    // Runs the event loop once: a real quit must close the window (which
    // saves) instead of being refused like the close box.
    void quitClosesAndSaves()
    {
        // After moving the window and selecting pro row 1, EventLoop::Quit ends the loop. Reading
        // back X 33 and ProIdx 1 shows the close ran its save.
        DecisionFixture::AddDecision(QStringLiteral("A"), DecisionFixture::Numbered("Pro", 2));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.move(33, 44);
        window.ProList->SelectOnly(1);

        QCOMPARE(EventLoop::Quit(), 0);
        QVERIFY(window.isHidden());
        QCOMPARE(SupPrefs::GetPref(QStringLiteral("X")), QStringLiteral("33"));
        QCOMPARE(SupPrefs::GetPref(QStringLiteral("ProIdx")), QStringLiteral("1"));
    }

    // A quit saves the settings also while the window is hidden: Ctrl+W and
    // Ctrl+M hide without saving, and with "ShowOnStart" off the window may
    // never have been shown at all.
    void quitWhileHiddenSaves_data()
    {
        QTest::addColumn<bool>("shownBefore");
        QTest::newRow("hidden by Ctrl+W") << true;
        QTest::newRow("never shown") << false;
    }
    // In the first row Ctrl+W hides the shown window; in the second the window is never shown.
    // Either way the pro selection changes while the window is hidden, so ProIdx 2 can only come
    // from the save made during the quit.
    void quitWhileHiddenSaves()
    {
        QFETCH(bool, shownBefore);
        DecisionFixture::AddDecision(QStringLiteral("A"), DecisionFixture::Numbered("Pro", 3));
        StartedMainWindow started;
        MainWindow &window = started.window;
        if (shownBefore) {
            window.show();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QTest::keyClick(window.pmDecisions, Qt::Key_W, Qt::ControlModifier);
            QVERIFY(window.isHidden());
        }
        window.ProList->SelectOnly(2);

        QCOMPARE(EventLoop::Quit(), 0);
        QCOMPARE(SupPrefs::GetPref(QStringLiteral("ProIdx")), QStringLiteral("2"));
    }
};

TALLYRA_TEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
