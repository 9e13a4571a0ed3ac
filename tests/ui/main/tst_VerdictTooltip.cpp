/*
 * Drives the main window over a fresh database and checks that the verdict label's tooltip tracks
 * the pro and con lists. Each step changes one list, through the database or the list view, then
 * reads the tooltip again.
 */
#include "TestMain.h"

#include "DecisionFixture.h"
#include "StartedMainWindow.h"

#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReasonListView.h"

#include <QComboBox>
#include <QLabel>

// The verdict line's tooltip names the tipping point and follows the lists.
class TestVerdictTooltip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        TestMain::Environment().ResetFolders();
        DecisionFixture::OpenFreshDatabase();
    }
    void cleanup() { DecisionFixture::CloseDatabase(); }

    void followsTheLists()
    {
        // Pros total 10 against cons 6, so raising the one con from 6 to 10 would tie the sides;
        // that is the single change the first tooltip names.
        const int id = DecisionFixture::AddDecision(QStringLiteral("Move"),
                                                    {{"Better pay", "5"}, {"Garden", "5"}},
                                                    {{"Far from family", "6"}});
        DecisionFixture::AddDecision(QStringLiteral("Empty"));
        StartedMainWindow started;
        MainWindow &window = started.window;
        QCOMPARE(window.lblResult->toolTip(),
                 QStringLiteral("Undecided if \"Far from family\" were rated 10 instead of 6"));

        // A changed side refills its list, and the tooltip moves with it.
        QVERIFY(DecisionTable::UpdateSide(*Globals::DB, id, true, QStringLiteral("Better pay"),
                                          QStringLiteral("6")));
        QVERIFY(Globals::DB->Commit());
        // UpdateSide replaced the whole pro side with one reason rated 6, so both sides total 6
        // and any rating change tips the tie.
        window.UpdateProList(-1);
        QCOMPARE(window.lblResult->toolTip(),
                 QStringLiteral("Any one rating changed would decide this."));

        window.ConList->RemoveRow(0);
        // ShowResult runs after the row is removed, so the tooltip is read from a verdict on the
        // emptied con list.
        window.ShowResult();
        QCOMPARE(window.lblResult->toolTip(),
                 QStringLiteral("No single rating change alters this verdict."));

        // No reasons, no tooltip.
        window.pmDecisions->setCurrentIndex(1);
        QCOMPARE(window.lblResult->toolTip(), QString());
    }
};

TALLYRA_TEST_MAIN(TestVerdictTooltip)
#include "tst_VerdictTooltip.moc"
