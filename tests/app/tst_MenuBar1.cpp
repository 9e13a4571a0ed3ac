/*
 * Tests MenuBar1, both alone and installed in a started main window. It checks the order, names,
 * captions, shortcuts and roles of the menus. It checks that items and shortcuts either reach the
 * window's commands, recorded by the StartedMainWindow fixture, or emit request signals. It checks
 * how items enable and disable with visibility, selection, modal dialogs and the opening of a
 * menu. It also checks that the bar sits above a fixed 451×484 content area. Most tests install a
 * new bar, show the window through Shown and wait until it is exposed or active before acting,
 * since most items stay disabled until the window has been shown. init gives each test a fresh
 * database and no dialog handlers, and cleanup closes the database.
 */
#include "TestMain.h"

#include "DecisionFixture.h"
#include "ModalDialogs.h"
#include "StartedMainWindow.h"

#include "about/MakerInfo.h"
#include "app/MenuBar1.h"
#include "storage/SupPrefs.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReasonListView.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>

// The menu bar: its menus and items, how the main window routes them, how
// they enable themselves, and where the bar sits in the window.
class TestMenuBar1 : public QObject
{
    Q_OBJECT

private:
    // Shows and activates the window for the life of the object and hides it on destruction, so a
    // test that fails part way still leaves the window hidden.
    struct Shown
    {
        Shown(MainWindow &window)
            : window(window)
        {
            window.show();
            window.activateWindow();
        }
        ~Shown() { window.hide(); }
        MainWindow &window;
    };

    // Finds an action by object name among all the bar's descendants, whatever menu holds it.
    // Returns null when no action has that name.
    static QAction *item(MainWindow &window, const QString &name)
    {
        return window.menuBar()->findChild<QAction *>(name);
    }

    // The fourteen items whose enabled state is checked. enabledItems reports them in this list's
    // order, not in menu order.
    static QStringList fileAndHelpItems()
    {
        return {"FileQuit", "miPrefs",   "miNewDecision", "miEditDecision", "miDelDecision",
                "miNewPro", "miEditPro", "miDelPro",      "miNewCon",       "miEditCon",
                "miDelCon", "miHelp",    "miWebsite",     "miAbout"};
    }

    static QStringList enabledItems(MainWindow &window)
    {
        QStringList enabled;
        for (const QString &name : fileAndHelpItems()) {
            if (item(window, name)->isEnabled())
                enabled.append(name);
        }
        return enabled;
    }

private Q_SLOTS:
    void init()
    {
        TestMain::Environment().ResetFolders();
        DecisionFixture::OpenFreshDatabase();
        ModalDialogs::Reset();
    }
    void cleanup() { DecisionFixture::CloseDatabase(); }

    // Each top-level action of the bar carries one menu. The menus' object names and the captions
    // are both checked in bar order.
    void menusInOrder()
    {
        MenuBar1 bar;
        QStringList menus;
        QStringList captions;
        for (QAction *action : bar.actions()) {
            menus.append(action->menu()->objectName());
            captions.append(action->text());
        }
        QCOMPARE(menus, (QStringList{"FileMenu", "EditMenu", "ViewMenu", "HelpMenu"}));
        QCOMPARE(captions, (QStringList{"&File", "&Edit", "&View", "Help"}));
    }

    // One row per menu. Each row lists every action, separators included, in the order the menu
    // holds them.
    void items_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");

        // name|caption|shortcut|role, in menu order; "-" marks a separator.
        // Without an application menu (every platform but macOS) Quit ends
        // File and Preferences ends Edit, each after a separator.
        QTest::newRow("File") << "FileMenu"
                              << QStringList{"miNewDecision|New decision|Ctrl+N|none",
                                             "miEditDecision|Edit decision||none",
                                             "miDelDecision|Delete decision||none",
                                             "UntitledSeparator|-||none",
                                             "miNewPro|New pro reason|Ctrl+Y|none",
                                             "miEditPro|Edit pro reason||none",
                                             "miDelPro|Delete pro reason||none",
                                             "UntitledSeparator0|-||none",
                                             "miNewCon|New con reason|Ctrl+K|none",
                                             "miEditCon|Edit con reason||none",
                                             "miDelCon|Delete con reason||none",
                                             "DataSeparator|-||none",
                                             "miExportDecision|Export Decision…|Ctrl+Shift+E|none",
                                             "miPrint|Print…|Ctrl+P|none",
                                             "miExportAll|Export All…||none",
                                             "miImport|Import…||none",
                                             "miRestore|Restore from Backup…||none",
                                             "QuitSeparator|-||none",
                                             "FileQuit|&Quit|Ctrl+Q|quit"};
        QTest::newRow("Edit") << "EditMenu"
                              << QStringList{"EditUndo|&Undo|Ctrl+Z|none",
                                             "EditRedo|&Redo|Ctrl+Shift+Z|none",
                                             "UntitledMenu1|-||none",
                                             "EditCut|Cu&t|Ctrl+X|none",
                                             "EditCopy|&Copy|Ctrl+C|none",
                                             "EditPaste|&Paste|Ctrl+V|none",
                                             "EditClear|&Delete||none",
                                             "UntitledMenu0|-||none",
                                             "EditSelectAll|Select &All|Ctrl+A|none",
                                             "PrefsSeparator|-||none",
                                             "miPrefs|Preferences|Ctrl+,|preferences"};
        // A menu does not show a separator that has nothing above it.
        QTest::newRow("View") << "ViewMenu"
                              << QStringList{
                                     "miDecisionsOverview|Decisions Overview…|Ctrl+Shift+O|none",
                                     "miVerdictHistory|Verdict History…||none",
                                     "ViewSeparator|-||none", "miShowDetails|Show Details||none"};
        QTest::newRow("Help") << "HelpMenu"
                              << QStringList{"miHelp|Help|F1|none", "miWebsite|Website||none",
                                             "miAbout|About||about"};
    }
    // The table's positions hold only where Quit and Preferences stay in File and Edit.
    void items()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        if (MenuBar1::HasApplicationMenu)
            QSKIP("The table lists the places on desktops without an application menu");
        MenuBar1 bar;
        auto *found = bar.findChild<QMenu *>(menu);
        QVERIFY(found);
        // Any role not named in the table maps to "other", so an unexpected role fails the
        // comparison instead of passing as "none".
        const auto roleName = [](QAction::MenuRole role) {
            switch (role) {
            case QAction::QuitRole:
                return QStringLiteral("quit");
            case QAction::PreferencesRole:
                return QStringLiteral("preferences");
            case QAction::AboutRole:
                return QStringLiteral("about");
            case QAction::NoRole:
                return QStringLiteral("none");
            default:
                return QStringLiteral("other");
            }
        };
        QStringList actual;
        for (QAction *action : found->actions()) {
            // Separators have no text, so they compare as "-". PortableText writes shortcuts as
            // "Ctrl+…" on every platform, which matches the table's strings.
            const QString caption = action->isSeparator() ? QStringLiteral("-") : action->text();
            actual.append(QStringList{action->objectName(), caption,
                                      action->shortcut().toString(QKeySequence::PortableText),
                                      roleName(action->menuRole())}
                              .join(QLatin1Char('|')));
        }
        QCOMPARE(actual, items);
    }

    // With the bar installed, the content keeps its 451×484 size and starts at the bar's height.
    // For example, a 24-pixel bar gives a 451×508 window.
    void contentAreaKeepsItsSizeBelowTheBar()
    {
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.InstallMenuBar(new MenuBar1);
        Shown shown(window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int bar = window.menuBar()->height();
        QVERIFY(bar > 0);

        QCOMPARE(window.centralWidget()->geometry(), QRect(0, bar, 451, 484));
        QCOMPARE(window.size(), QSize(451, 484 + bar));
        QCOMPARE(window.minimumSize(), QSize(451, 484 + bar));
        QCOMPARE(window.ContentSize(), QSize(451, 484));
        // The child layout is checked too, so the bar must not squeeze the lists or move the
        // buttons.
        QCOMPARE(window.ProList->geometry(), QRect(8, 84, 212, 348));
        QCOMPARE(window.findChild<QWidget *>("btnCon")->geometry(), QRect(398, 444, 45, 20));

        // W and H are saved as the content size, not the window size, so the stored size does not
        // include the bar's height.
        window.SaveSettings();
        QCOMPARE(SupPrefs::GetPref(QStringLiteral("W")), QStringLiteral("451"));
        QCOMPARE(SupPrefs::GetPref(QStringLiteral("H")), QStringLiteral("484"));
    }

    // The preferences are written before the window exists, so the started window reads them. W
    // and H size the central widget, not the whole window.
    void storedSizeIsTheContentSize()
    {
        SupPrefs::PutPref(QStringLiteral("X"), QStringLiteral("10"));
        SupPrefs::PutPref(QStringLiteral("Y"), QStringLiteral("20"));
        SupPrefs::PutPref(QStringLiteral("W"), QStringLiteral("500"));
        SupPrefs::PutPref(QStringLiteral("H"), QStringLiteral("520"));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.InstallMenuBar(new MenuBar1);
        Shown shown(window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.pos(), QPoint(10, 20));
        QCOMPARE(window.centralWidget()->size(), QSize(500, 520));
    }

    // Every row expects exactly one recorded call, named with pro or con for the list the item
    // serves.
    void itemsRunTheirCommands_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("call");
        QTest::newRow("miNewDecision") << "miNewDecision"
                                       << "DecisionAdd";
        QTest::newRow("miEditDecision") << "miEditDecision"
                                        << "DecisionEdit";
        QTest::newRow("miDelDecision") << "miDelDecision"
                                       << "DecisionDelete";
        QTest::newRow("miNewPro") << "miNewPro"
                                  << "ReasonAdd(pro)";
        QTest::newRow("miEditPro") << "miEditPro"
                                   << "ReasonEdit(pro)";
        QTest::newRow("miDelPro") << "miDelPro"
                                  << "ReasonDelete(pro)";
        QTest::newRow("miNewCon") << "miNewCon"
                                  << "ReasonAdd(con)";
        QTest::newRow("miEditCon") << "miEditCon"
                                   << "ReasonEdit(con)";
        QTest::newRow("miDelCon") << "miDelCon"
                                  << "ReasonDelete(con)";
    }
    // Two pros and two cons, with the first of each selected, because the edit and delete reason
    // items are only enabled while a reason is selected, as enablingFollowsWindowState shows.
    void itemsRunTheirCommands()
    {
        QFETCH(QString, name);
        QFETCH(QString, call);
        DecisionFixture::AddDecision(QStringLiteral("A"), DecisionFixture::Numbered("Pro", 2),
                                     DecisionFixture::Numbered("Con", 2));
        StartedMainWindow started;
        MainWindow &window = started.window;
        RecordingCommands &commands = started.commands;
        window.InstallMenuBar(new MenuBar1);
        Shown shown(window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.ProList->SelectOnly(0);
        window.ConList->SelectOnly(0);

        // QAction::trigger does nothing on a disabled action, so a missing recorded call can mean
        // the item was disabled.
        item(window, name)->trigger();
        QCOMPARE(commands.calls, QStringList{call});
    }

    void otherWindowsAreAskedFor_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("signal");
        QTest::newRow("miPrefs") << "miPrefs" << QByteArray(SIGNAL(PreferencesRequested()));
        QTest::newRow("miAbout") << "miAbout" << QByteArray(SIGNAL(AboutRequested()));
        QTest::newRow("miHelp") << "miHelp" << QByteArray(SIGNAL(HelpRequested()));
    }
    // These items emit a window signal once, and call none of the recorded commands.
    void otherWindowsAreAskedFor()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, signal);
        StartedMainWindow started;
        MainWindow &window = started.window;
        RecordingCommands &commands = started.commands;
        window.InstallMenuBar(new MenuBar1);
        Shown shown(window);
        QSignalSpy spy(&window, signal.constData());
        item(window, name)->trigger();
        QCOMPARE(spy.count(), 1);
        QVERIFY(commands.calls.isEmpty());
    }

    // Once shown with a decision selected, the item emits VerdictHistoryRequested and calls no
    // command.
    void verdictHistoryNeedsASelectedDecision()
    {
        DecisionFixture::AddDecision(QStringLiteral("A"));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.InstallMenuBar(new MenuBar1);
        Shown shown(window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAction *history = item(window, QStringLiteral("miVerdictHistory"));
        QSignalSpy spy(&window, &MainWindow::VerdictHistoryRequested);
        history->trigger();
        QCOMPARE(spy.count(), 1);
        QVERIFY(started.commands.calls.isEmpty());

        // With no decision selected, the enabling pass disables the item. Triggering a disabled
        // action does nothing, so the count stays at 1.
        window.pmDecisions->setCurrentIndex(-1);
        window.HandleMenuStatus();
        QVERIFY(!history->isEnabled());
        history->trigger();
        QCOMPARE(spy.count(), 1);
    }

    // The URL goes to the services' recorder, so nothing is really opened. The address must carry
    // MakerInfo::WebSite as its host, with the https scheme.
    void websiteOpensTheMakersHost()
    {
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.InstallMenuBar(new MenuBar1);
        Shown shown(window);
        item(window, QStringLiteral("miWebsite"))->trigger();
        // The same bare host name the about box shows, opened as a web address.
        QCOMPARE(started.services.urls.opened, QList<QUrl>{MakerInfo::WebSiteUrl()});
        QCOMPARE(started.services.urls.opened.first().host(),
                 QString::fromLatin1(MakerInfo::WebSite));
        QCOMPARE(started.services.urls.opened.first().scheme(), QStringLiteral("https"));
    }

    void shortcutsReachTheirCommands_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("call");
        QTest::newRow("Ctrl+N") << int(Qt::Key_N) << "DecisionAdd";
        QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << "ReasonAdd(pro)";
        QTest::newRow("Ctrl+K") << int(Qt::Key_K) << "ReasonAdd(con)";
    }
    // The window is waited on until active, since keys from QTest reach a shortcut only when its
    // window is active. The focus is in the selector, not in a list.
    void shortcutsReachTheirCommands()
    {
        QFETCH(int, key);
        QFETCH(QString, call);
        DecisionFixture::AddDecision(QStringLiteral("A"));
        StartedMainWindow started;
        MainWindow &window = started.window;
        RecordingCommands &commands = started.commands;
        window.InstallMenuBar(new MenuBar1);
        Shown shown(window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.pmDecisions->setFocus();
        QTest::keyClick(window.pmDecisions, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(commands.calls, QStringList{call});
    }

    // Moved to Edit, Preferences keeps its shortcut wherever the focus is.
    void preferencesShortcutFromEveryControl_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("selector") << "pmDecisions";
        QTest::newRow("list") << "ProList";
    }
    // One pro fills the list, so that the list can hold the focus when the shortcut is pressed
    // from it.
    void preferencesShortcutFromEveryControl()
    {
        QFETCH(QString, control);
        DecisionFixture::AddDecision(QStringLiteral("A"), DecisionFixture::Numbered("Pro", 1));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.InstallMenuBar(new MenuBar1);
        Shown shown(window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *target = window.findChild<QWidget *>(control);
        target->setFocus();
        QSignalSpy spy(&window, &MainWindow::PreferencesRequested);
        QTest::keyClick(target, Qt::Key_Comma, Qt::ControlModifier);
        QCOMPARE(spy.count(), 1);
    }

    // Ctrl+A with the focus in the list selects all three pro rows.
    void ctrlAInAListSelectsItsRows()
    {
        DecisionFixture::AddDecision(QStringLiteral("A"), DecisionFixture::Numbered("Pro", 3));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.InstallMenuBar(new MenuBar1);
        Shown shown(window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.ProList->setFocus();
        QTest::keyClick(window.ProList, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(window.ProList->SelectedCount(), 3);
    }

    // Before the first show only Quit is enabled. Shown with a decision, the ten items in front
    // are enabled. Selecting a pro adds miEditPro and miDelPro, making twelve.
    void enablingFollowsWindowState()
    {
        DecisionFixture::AddDecision(QStringLiteral("A"), DecisionFixture::Numbered("Pro", 2));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.InstallMenuBar(new MenuBar1);
        const QStringList front{"FileQuit",      "miPrefs",  "miNewDecision", "miEditDecision",
                                "miDelDecision", "miNewPro", "miNewCon",      "miHelp",
                                "miWebsite",     "miAbout"};

        // Never shown yet, then shown, hidden, and shown again.
        QCOMPARE(enabledItems(window), QStringList{"FileQuit"});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(enabledItems(window), front);
        window.ProList->SelectOnly(1);
        QCOMPARE(enabledItems(window),
                 (QStringList{"FileQuit", "miPrefs", "miNewDecision", "miEditDecision",
                              "miDelDecision", "miNewPro", "miEditPro", "miDelPro", "miNewCon",
                              "miHelp", "miWebsite", "miAbout"}));
        window.hide();
        QCOMPARE(enabledItems(window), QStringList{"FileQuit"});
        // A refill while hidden must not bring the commands back.
        window.UpdateProList(0);
        QCOMPARE(enabledItems(window), QStringList{"FileQuit"});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Showing again brings back twelve items, the same count as with a pro selected.
        QCOMPARE(enabledItems(window).size(), 12);
        window.hide();
    }

    // An application-modal dialog leaves only Quit enabled. The handler reads the items while the
    // dialog is up, then accepts it so exec returns.
    void modalDialogDisablesAllButQuit()
    {
        DecisionFixture::AddDecision(QStringLiteral("A"));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.InstallMenuBar(new MenuBar1);
        Shown shown(window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(item(window, QStringLiteral("miNewPro"))->isEnabled());

        QStringList whileModal;
        ModalDialogs::WhenModalShown([&](QWidget *dialog) {
            whileModal = enabledItems(window);
            static_cast<QDialog *>(dialog)->accept();
        });
        QDialog dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.exec();
        QVERIFY(ModalDialogs::Ran());
        QCOMPARE(whileModal, QStringList{"FileQuit"});
        // QTRY_VERIFY polls, because the items may be re-enabled from the event loop after exec
        // returns, not at once.
        QTRY_VERIFY(item(window, QStringLiteral("miNewPro"))->isEnabled());
        QVERIFY(item(window, QStringLiteral("miAbout"))->isEnabled());
    }

    // Opening any of the four menus runs the whole enabling pass. It re-enables items that were
    // turned off by hand and rewrites the result label.
    void openingAMenuRunsTheEnablingPass()
    {
        // A single pro rated 4 and no con, so the result is in favour by a margin of 100%.
        DecisionFixture::AddDecision(QStringLiteral("A"), {{"Sun", "4"}});
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.InstallMenuBar(new MenuBar1);
        Shown shown(window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The state is spoiled again before each menu, so that every menu's aboutToShow is tested
        // on its own.
        for (const char *menuName : {"FileMenu", "EditMenu", "ViewMenu", "HelpMenu"}) {
            item(window, QStringLiteral("miDelDecision"))->setEnabled(false);
            item(window, QStringLiteral("miAbout"))->setEnabled(false);
            window.lblResult->setText(QStringLiteral("stale"));
            auto *menu = window.menuBar()->findChild<QMenu *>(QString::fromLatin1(menuName));
            Q_EMIT menu->aboutToShow();
            QVERIFY(item(window, QStringLiteral("miDelDecision"))->isEnabled());
            QVERIFY(item(window, QStringLiteral("miAbout"))->isEnabled());
            QCOMPARE(window.lblResult->text(),
                     QStringLiteral("In favour of \"A\" by a margin of 100%"));
        }
    }

    // The pass asks only the focused list to enable its items. Focus in the selector asks neither
    // list.
    void aFocusedListTakesPartInTheEnablingPass()
    {
        DecisionFixture::AddDecision(QStringLiteral("A"), DecisionFixture::Numbered("Pro", 2));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.InstallMenuBar(new MenuBar1);
        Shown shown(window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy proSpy(window.ProList, &ReasonListView::MenuEnablingRequested);
        QSignalSpy conSpy(window.ConList, &ReasonListView::MenuEnablingRequested);
        auto *file = window.menuBar()->findChild<QMenu *>(QStringLiteral("FileMenu"));

        window.pmDecisions->setFocus();
        Q_EMIT file->aboutToShow();
        QCOMPARE(proSpy.count() + conSpy.count(), 0);

        window.ProList->setFocus();
        QCOMPARE(QApplication::focusWidget(), window.ProList);
        Q_EMIT file->aboutToShow();
        QCOMPARE(proSpy.count(), 1);
        QCOMPARE(conSpy.count(), 0);
    }

    // A text field is added in the content area. The Edit items must follow its selection and undo
    // state, and must be disabled when the focus is in the selector.
    void editMenuServesTheFocusedTextField()
    {
        StartedMainWindow started;
        MainWindow &window = started.window;
        auto *bar = new MenuBar1;
        window.InstallMenuBar(bar);
        auto *field = new QLineEdit(window.centralWidget());
        field->setGeometry(100, 460, 100, 20);
        field->setText(QStringLiteral("hello world"));
        Shown shown(window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const auto editItem = [&](const char *name) {
            return item(window, QString::fromLatin1(name));
        };

        window.pmDecisions->setFocus();
        // Called directly, so the state is known before any menu opens. With the focus in the
        // selector, every Edit item must be disabled.
        bar->EnableEditItems();
        for (const char *name :
             {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
            QVERIFY2(!editItem(name)->isEnabled(), name);

        field->setFocus();
        // With text but no selection, Select All is enabled and Copy is not.
        field->deselect();
        Q_EMIT window.menuBar()->findChild<QMenu *>(QStringLiteral("EditMenu"))->aboutToShow();
        QVERIFY(editItem("EditSelectAll")->isEnabled());
        QVERIFY(!editItem("EditCopy")->isEnabled());

        editItem("EditSelectAll")->trigger();
        QCOMPARE(field->selectedText(), QStringLiteral("hello world"));
        // EnableEditItems is called again after each change, because triggering an item does not
        // re-run the pass. Select All enables Cut, Clear empties the selection, and the emptied
        // text makes Undo available to restore it.
        bar->EnableEditItems();
        QVERIFY(editItem("EditCut")->isEnabled());
        editItem("EditClear")->trigger();
        QCOMPARE(field->text(), QString());
        bar->EnableEditItems();
        QVERIFY(editItem("EditUndo")->isEnabled());
        editItem("EditUndo")->trigger();
        QCOMPARE(field->text(), QStringLiteral("hello world"));
    }
};

TALLYRA_TEST_MAIN(TestMenuBar1)
#include "tst_MenuBar1.moc"
