/*
 * Drives a started main window into several user-reachable states and checks which decision and
 * reason commands and buttons end up enabled. Each test starts from reset folders and a freshly
 * opened database, which is closed again in cleanup. A state is set up by storing decisions
 * through the fixture, starting the window, then selecting rows, clearing the decision choice or
 * closing the database. The window's HandleMenuStatus pass both sets the enabled flags and
 * rewrites the verdict label, and the later tests check that label, the CommandStateUpdated signal
 * and the buttons without a menu bar.
 */
#include "TestMain.h"

#include "DecisionFixture.h"
#include "StartedMainWindow.h"

#include "app/MenuBar1.h"
#include "storage/Globals.h"
#include "ui/controls/AddRemoveButtons.h"
#include "ui/controls/EditButton.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReasonListView.h"
#include "ui/main/ReasonRow.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>

// The command-state pass: which buttons and which decision and reason
// commands are enabled in each state, and that it ends with the verdict.
class TestCommandState : public QObject
{
    Q_OBJECT

private:
    // The nine commands, then the six button halves and the edit button.
    static QStringList flagNames()
    {
        return {"miNewDecision", "miEditDecision", "miDelDecision", "miNewPro",
                "miEditPro",     "miDelPro",       "miNewCon",      "miEditCon",
                "miDelCon",      "btnDecision+",   "btnDecision-",  "btnPro+",
                "btnPro-",       "btnCon+",        "btnCon-",       "btnEdit"};
    }

    // Walks flagNames in order, so the result keeps that order and each expected list must be
    // written in the same order for QCOMPARE to match. A menu action that cannot be found counts
    // as disabled, so without an installed menu bar every "mi" entry reads off.
    static QStringList enabledFlags(MainWindow &window)
    {
        QStringList enabled;
        for (const QString &name : flagNames()) {
            bool on = false;
            if (name.startsWith(QLatin1String("mi"))) {
                auto *action = window.menuBar()->findChild<QAction *>(name);
                on = action && action->isEnabled();
            } else if (name == QLatin1String("btnEdit")) {
                on = window.btnEdit->isEnabled();
            } else {
                // Dropping the last character turns both "btnPro+" and "btnPro-" into "btnPro",
                // the object name of one AddRemoveButtons pair. That pair is dereferenced
                // directly, so each such name must match an existing child of the window.
                const QString pairName = name.chopped(1);
                auto *pair = window.findChild<AddRemoveButtons *>(pairName);
                on = name.endsWith(QLatin1Char('+')) ? pair->AddEnabled() : pair->RemoveEnabled();
            }
            if (on)
                enabled.append(name);
        }
        return enabled;
    }

private Q_SLOTS:
    void init()
    {
        // Folders are reset before the database is opened so each test starts with no stored
        // decisions.
        TestMain::Environment().ResetFolders();
        DecisionFixture::OpenFreshDatabase();
    }
    void cleanup() { DecisionFixture::CloseDatabase(); }

    // Each row pairs a state keyword with the exact enabled flags in flagNames order. For example,
    // with a decision selected and no reason row chosen, ten flags are on: all decision commands,
    // new pro and new con, and no edit or delete for reasons.
    void flagsForEachState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("no decisions stored")
            << "empty" << QStringList{"miNewDecision", "btnDecision+"};
        QTest::newRow("decision selected, no row selected")
            << "decision"
            << QStringList{"miNewDecision", "miEditDecision", "miDelDecision", "miNewPro",
                           "miNewCon",      "btnDecision+",   "btnDecision-",  "btnPro+",
                           "btnCon+",       "btnEdit"};
        QTest::newRow("three pro rows selected")
            << "threePros"
            << QStringList{"miNewDecision", "miEditDecision", "miDelDecision", "miNewPro",
                           "miEditPro",     "miDelPro",       "miNewCon",      "btnDecision+",
                           "btnDecision-",  "btnPro+",        "btnPro-",       "btnCon+",
                           "btnEdit"};
        QTest::newRow("one con row selected")
            << "oneCon"
            << QStringList{"miNewDecision", "miEditDecision", "miDelDecision", "miNewPro",
                           "miNewCon",      "miEditCon",      "miDelCon",      "btnDecision+",
                           "btnDecision-",  "btnPro+",        "btnCon+",       "btnCon-",
                           "btnEdit"};
        QTest::newRow("no database")
            << "noDatabase"
            << QStringList{"miEditDecision", "miDelDecision", "miNewPro", "miNewCon",
                           "btnDecision-",   "btnPro+",       "btnCon+",  "btnEdit"};
        QTest::newRow("decisions stored, none selected")
            << "noneSelected" << QStringList{"miNewDecision", "btnDecision+"};
    }
    void flagsForEachState()
    {
        QFETCH(QString, state);
        QFETCH(QStringList, enabled);
        // Every state except "empty" stores decision "A" with four pros and two cons, so row
        // selections below have rows to pick.
        if (state != QLatin1String("empty")) {
            DecisionFixture::AddDecision(QStringLiteral("A"), DecisionFixture::Numbered("Pro", 4),
                                         DecisionFixture::Numbered("Con", 2));
        }
        StartedMainWindow started;
        MainWindow &window = started.window;
        // The menu bar is installed before showing so its actions exist when enabledFlags looks
        // them up by name.
        window.InstallMenuBar(new MenuBar1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The states are reached the way the user reaches them; the window
        // runs the pass itself on every selection change.
        if (state == QLatin1String("threePros")) {
            // Rows 0, 1 and 3 give a non-contiguous selection; the count check confirms all three
            // stuck.
            for (int row : {0, 1, 3})
                window.ProList->SetSelected(row, true);
            QCOMPARE(window.ProList->SelectedCount(), 3);
        } else if (state == QLatin1String("oneCon")) {
            window.ConList->SelectOnly(1);
        } else if (state == QLatin1String("noDatabase")) {
            DecisionFixture::CloseDatabase();
            // Closing the database is not a selection change, so the pass is run by hand here.
            window.HandleMenuStatus();
        } else if (state == QLatin1String("noneSelected")) {
            // Index -1 leaves no decision chosen in the combo box while decisions still exist.
            window.pmDecisions->setCurrentIndex(-1);
            window.HandleMenuStatus();
        }
        QCOMPARE(enabledFlags(window), enabled);
        window.hide();
    }

    void everyPassRecomputesTheVerdict()
    {
        DecisionFixture::AddDecision(QStringLiteral("A"), {{"Sun", "6"}}, {{"Rain", "3"}});
        StartedMainWindow started;
        MainWindow &window = started.window;
        // With one pro weighted 6 and one con weighted 3, the label is expected to read exactly
        // this text.
        const QString verdict = QStringLiteral("In favour of \"A\" by a margin of 50%");
        QCOMPARE(window.lblResult->text(), verdict);
        // Writing "stale" first proves the pass rewrites the label instead of keeping an earlier
        // value.
        window.lblResult->setText(QStringLiteral("stale"));
        window.HandleMenuStatus();
        QCOMPARE(window.lblResult->text(), verdict);
    }

    void switchingDecisionsRunsOnePassWithBothLists()
    {
        DecisionFixture::AddDecision(QStringLiteral("A"), {{"Sun", "6"}}, {{"Rain", "3"}});
        DecisionFixture::AddDecision(QStringLiteral("B"), {{"Cheap", "2"}}, {{"Far", "8"}});
        StartedMainWindow started;
        MainWindow &window = started.window;
        QStringList verdicts;
        // The lambda records the label at each emission, so the list length counts passes and each
        // entry shows what that pass computed.
        connect(&window, &MainWindow::CommandStateUpdated, this,
                [&] { verdicts.append(window.lblResult->text()); });
        window.pmDecisions->setCurrentIndex(window.pmDecisions->findText(QStringLiteral("B")));
        // One pass, after both lists hold B's reasons: never B's pros
        // weighed against A's cons.
        QCOMPARE(verdicts.size(), 1);
        QCOMPARE(verdicts.first(), window.lblResult->text());
        QVERIFY(verdicts.first().contains(QLatin1String("\"B\"")));
        // B's only con, "Far", in row 0 confirms the con list was reloaded before the pass ran.
        QCOMPARE(window.ConList->Cell(0, ReasonRow::ReasonText), QStringLiteral("Far"));
    }

    void withoutAMenuBarTheButtonsStillFollow()
    {
        DecisionFixture::AddDecision(QStringLiteral("A"), DecisionFixture::Numbered("Pro", 2));
        StartedMainWindow started;
        MainWindow &window = started.window;
        // No menu bar is installed here; remove on the pro pair follows whether any pro row is
        // selected.
        QVERIFY(!window.btnPro->RemoveEnabled());
        window.ProList->SelectOnly(0);
        QVERIFY(window.btnPro->RemoveEnabled());
        window.ProList->clearSelection();
        QVERIFY(!window.btnPro->RemoveEnabled());
    }
};

TALLYRA_TEST_MAIN(TestCommandState)
#include "tst_CommandState.moc"
