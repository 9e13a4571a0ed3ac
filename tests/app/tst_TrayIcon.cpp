/*
 * Checks the tray icon's menu. Each action is found by its object name and must carry the expected
 * caption. Triggering it must emit exactly one of ShowRequested or QuitRequested and never the
 * other.
 */
#include "TestMain.h"

#include "app/TrayIcon.h"

#include <QMenu>
#include <QSignalSpy>

class TestTrayIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void menuActions_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("shows");
        QTest::newRow("show") << "miTrayShow"
                              << "Show" << true;
        QTest::newRow("quit") << "miTrayQuit"
                              << "Quit" << false;
    }
    void menuActions()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(bool, shows);
        TrayIcon tray;
        QSignalSpy showSpy(&tray, &TrayIcon::ShowRequested);
        QSignalSpy quitSpy(&tray, &TrayIcon::QuitRequested);
        // The action is looked up by object name, not by caption, so a change of wording does not
        // hide it.
        auto *action = tray.Menu()->findChild<QAction *>(item);
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        action->trigger();
        // "Show" must fire only ShowRequested and "Quit" only QuitRequested.
        QCOMPARE(showSpy.count(), shows ? 1 : 0);
        QCOMPARE(quitSpy.count(), shows ? 0 : 1);
    }
};

TALLYRA_TEST_MAIN(TestTrayIcon)
#include "tst_TrayIcon.moc"
