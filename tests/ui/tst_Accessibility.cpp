#include "TestMain.h"

#include "DecisionFixture.h"
#include "FakeSoundOutput.h"
#include "StartedMainWindow.h"

#include "storage/SupPrefs.h"
#include "ui/controls/EditButton.h"
#include "ui/controls/SoundPlayer.h"
#include "ui/editors/ReasonWindow.h"
#include "ui/editors/StarRow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReasonListView.h"

#include <QAccessible>
#include <QLabel>

// What assistive tools are told about the controls drawn by the program
// itself: the rating stars, the pencil button and the verdict line.
class TestAccessibility : public QObject
{
    Q_OBJECT

private:
    static QAccessibleInterface *row(ReasonWindow &window)
    {
        return QAccessible::queryAccessibleInterface(window.starRow);
    }

private Q_SLOTS:
    void init()
    {
        TestMain::Environment().ResetFolders();
        DecisionFixture::OpenFreshDatabase();
    }
    void cleanup() { DecisionFixture::CloseDatabase(); }

    void starRowIsARatingSlider_data()
    {
        QTest::addColumn<int>("rating");
        QTest::addColumn<QString>("value");
        QTest::newRow("8") << 8 << "8 of 10";
        QTest::newRow("1") << 1 << "1 of 10";
        QTest::newRow("10") << 10 << "10 of 10";
    }
    void starRowIsARatingSlider()
    {
        QFETCH(int, rating);
        QFETCH(QString, value);
        FakeSoundOutput output;
        SoundPlayer sound(output);
        ReasonWindow window(sound);
        window.SetRating(rating);
        QAccessibleInterface *row = QAccessible::queryAccessibleInterface(window.starRow);
        QVERIFY(row);
        QCOMPARE(row->role(), QAccessible::Slider);
        QCOMPARE(row->text(QAccessible::Name), QStringLiteral("Rating"));
        QCOMPARE(row->text(QAccessible::Value), value);
        QAccessibleValueInterface *slider = row->valueInterface();
        QVERIFY(slider);
        QCOMPARE(slider->currentValue().toInt(), rating);
        QCOMPARE(slider->minimumValue().toInt(), 1);
        QCOMPARE(slider->maximumValue().toInt(), 10);
        QCOMPARE(slider->minimumStepSize().toInt(), 1);
        QVERIFY(row->state().focusable);
    }

    // A tool that sets the value rates like the keys do, sound included.
    // (The events announcing changes are checked over the real
    // accessibility bus, scripts/atspi-check.py: the test platform sends none.)
    void settingTheSliderRates()
    {
        SupPrefs::PutBoolPref(QStringLiteral("RatingSound"), true);
        FakeSoundOutput output;
        SoundPlayer sound(output);
        ReasonWindow window(sound);
        window.SetRating(5);
        QAccessibleValueInterface *slider =
            QAccessible::queryAccessibleInterface(window.starRow)->valueInterface();
        slider->setCurrentValue(3);
        QCOMPARE(window.Rating(), QStringLiteral("3"));
        QCOMPARE(output.Plays().size(), 1);
        slider->setCurrentValue(11);
        slider->setCurrentValue(0);
        QCOMPARE(window.Rating(), QStringLiteral("3"));
        QCOMPARE(row(window)->text(QAccessible::Value), QStringLiteral("3 of 10"));
    }

    void pencilIsTheEditDecisionButton()
    {
        DecisionFixture::AddDecision(QStringLiteral("Move"));
        StartedMainWindow started;
        QAccessibleInterface *pencil =
            QAccessible::queryAccessibleInterface(started.window.btnEdit);
        QVERIFY(pencil);
        QCOMPARE(pencil->role(), QAccessible::Button);
        QCOMPARE(pencil->text(QAccessible::Name), QStringLiteral("Edit decision"));
        QAccessibleActionInterface *actions = pencil->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(started.commands.calls, QStringList{"DecisionEdit"});
        QVERIFY(!started.window.btnEdit->IsPushed());
    }
};

TALLYRA_TEST_MAIN(TestAccessibility)
#include "tst_Accessibility.moc"
