#include "TestMain.h"

#include "ui/dialogs/Messages.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

class TestCenterWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void centresChild_data();
    void centresChild();
    void missingWindowChangesNothing_data();
    void missingWindowChangesNothing();
};

void TestCenterWindow::centresChild_data()
{
    QTest::addColumn<QRect>("parent");
    QTest::addColumn<QSize>("child");
    QTest::addColumn<bool>("childShown");
    QTest::addColumn<QPoint>("offset"); // of the child from the parent's top-left corner

    QTest::newRow("smaller child")
        << QRect(100, 50, 400, 300) << QSize(200, 100) << true << QPoint(100, 100);
    QTest::newRow("same size") << QRect(30, 40, 200, 100) << QSize(200, 100) << true
                               << QPoint(0, 0);
    // One odd size leaves half a pixel, which is dropped.
    QTest::newRow("odd child width")
        << QRect(10, 10, 400, 300) << QSize(201, 100) << true << QPoint(99, 100);
    QTest::newRow("odd parent height")
        << QRect(10, 10, 400, 301) << QSize(200, 100) << true << QPoint(100, 100);
    // A larger child overhangs the parent by the same amount on both sides.
    QTest::newRow("larger child") << QRect(300, 200, 200, 100) << QSize(400, 300) << true
                                  << QPoint(-100, -100);
    QTest::newRow("larger child, odd difference")
        << QRect(300, 200, 200, 100) << QSize(401, 100) << true << QPoint(-100, 0);
    // The new place is not pulled back inside the screen.
    QTest::newRow("child beyond the screen's top-left")
        << QRect(20, 20, 200, 200) << QSize(400, 400) << true << QPoint(-100, -100);
    QTest::newRow("child beyond the screen's bottom-right")
        << QRect(700, 700, 200, 200) << QSize(400, 400) << true << QPoint(-100, -100);
    // A window centres itself before it is first shown.
    QTest::newRow("child not yet shown")
        << QRect(100, 50, 400, 300) << QSize(387, 125) << false << QPoint(6, 87);
}

void TestCenterWindow::centresChild()
{
    QFETCH(QRect, parent);
    QFETCH(QSize, child);
    QFETCH(bool, childShown);
    QFETCH(QPoint, offset);

    QWidget parentWindow;
    parentWindow.setGeometry(parent);
    parentWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parentWindow));
    // The platform may keep a window's frame on the screen; what counts is
    // where the parent's content area is.
    const QRect parentArea = parentWindow.geometry();
    QWidget childWindow;
    childWindow.setGeometry(QRect(QPoint(5, 5), child));
    if (childShown) {
        childWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&childWindow));
    }

    Messages::CenterWindow(&parentWindow, &childWindow);
    childWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&childWindow));

    QTRY_COMPARE(childWindow.geometry(), QRect(parentArea.topLeft() + offset, child));
    QCOMPARE(parentWindow.geometry(), parentArea);
}

void TestCenterWindow::missingWindowChangesNothing_data()
{
    QTest::addColumn<bool>("passParent");
    QTest::addColumn<bool>("passChild");

    QTest::newRow("no parent") << false << true;
    QTest::newRow("no child") << true << false;
    QTest::newRow("neither") << false << false;
}

void TestCenterWindow::missingWindowChangesNothing()
{
    QFETCH(bool, passParent);
    QFETCH(bool, passChild);

    const QRect parent(100, 100, 400, 300);
    const QRect child(10, 20, 100, 50);
    QWidget parentWindow;
    parentWindow.setGeometry(parent);
    QWidget childWindow;
    childWindow.setGeometry(child);
    parentWindow.show();
    childWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&childWindow));

    Messages::CenterWindow(passParent ? &parentWindow : nullptr,
                           passChild ? &childWindow : nullptr);
    QCoreApplication::processEvents(); // let a wrongly queued move arrive before looking

    QCOMPARE(parentWindow.geometry(), parent);
    QCOMPARE(childWindow.geometry(), child);
}

TALLYRA_TEST_MAIN(TestCenterWindow)
#include "tst_CenterWindow.moc"
