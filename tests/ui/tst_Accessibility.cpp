/*
 * Tests that ask Qt's accessibility layer about a reason window's star row, a reason list model's
 * text role, the main window's pro and con list views, and its edit button. Each test compares the
 * reported role, name, value, children, state or action with fixed expected strings and numbers.
 * init resets the folders and opens a fresh database before every test, and cleanup closes it, so
 * preferences and decisions added in one test do not reach the next. Rating sounds go to a
 * FakeSoundOutput, whose recorded plays can be counted.
 */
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
#include "ui/main/ReasonListModel.h"
#include "ui/main/ReasonListView.h"
#include "ui/main/ReasonRow.h"

#include <QAccessible>
#include <QLabel>

// What assistive tools are told about the controls drawn by the program
// itself: the rating stars, the pencil button, the verdict line and the
// reason lists.
class TestAccessibility : public QObject
{
    Q_OBJECT

private:
    // Queries the accessible interface of the star row again on each call, so a caller reads what
    // a fresh query reports rather than a pointer kept from earlier.
    static QAccessibleInterface *row(ReasonWindow &window)
    {
        return QAccessible::queryAccessibleInterface(window.starRow);
    }

    // The names of a list's children, checking on the way that each is a
    // list item that knows its place.
    static QStringList items(QAccessibleInterface *list)
    {
        // On the first child that fails a check, the result is a single entry "bad item N" in
        // place of the names. A comparison with the expected names then fails and shows which
        // index broke. A child must be a ListItem, have the list as its parent, be found again at
        // the same index by indexOfChild, and have no children of its own.
        QStringList names;
        for (int index = 0; index < list->childCount(); ++index) {
            QAccessibleInterface *item = list->child(index);
            if (!item || item->role() != QAccessible::ListItem || item->parent() != list ||
                list->indexOfChild(item) != index || item->childCount() != 0)
                return {QStringLiteral("bad item %1").arg(index)};
            names << item->text(QAccessible::Name);
        }
        return names;
    }

private Q_SLOTS:
    // Runs before each test, so a RatingSound preference or an added decision cannot change
    // another test's result.
    void init()
    {
        TestMain::Environment().ResetFolders();
        DecisionFixture::OpenFreshDatabase();
    }
    void cleanup() { DecisionFixture::CloseDatabase(); }

    // A rating of 0 selects SetNoRating instead of SetRating, and its expected spoken value is
    // "Not rated" rather than a number.
    void starRowIsARatingSlider_data()
    {
        QTest::addColumn<int>("rating");
        QTest::addColumn<QString>("value");
        QTest::newRow("8") << 8 << "8 of 10";
        QTest::newRow("1") << 1 << "1 of 10";
        QTest::newRow("10") << 10 << "10 of 10";
        // Editing a reason that has no rating yet: no star lit.
        QTest::newRow("none") << 0 << "Not rated";
    }
    void starRowIsARatingSlider()
    {
        QFETCH(int, rating);
        QFETCH(QString, value);
        FakeSoundOutput output;
        SoundPlayer sound(output);
        ReasonWindow window(sound);
        // Only 1 to 10 go through SetRating; 0 stands for the unrated state.
        if (rating == 0)
            window.SetNoRating();
        else
            window.SetRating(rating);
        QAccessibleInterface *row = QAccessible::queryAccessibleInterface(window.starRow);
        QVERIFY(row);
        QCOMPARE(row->role(), QAccessible::Slider);
        QCOMPARE(row->text(QAccessible::Name), QStringLiteral("Rating"));
        QCOMPARE(row->text(QAccessible::Value), value);
        QAccessibleValueInterface *slider = row->valueInterface();
        QVERIFY(slider);
        // For the unrated case the current value is 0, below the minimum of 1, while the Value
        // text says "Not rated".
        QCOMPARE(slider->currentValue().toInt(), rating);
        QCOMPARE(slider->minimumValue().toInt(), 1);
        QCOMPARE(slider->maximumValue().toInt(), 10);
        QCOMPARE(slider->minimumStepSize().toInt(), 1);
        // The slider must be reachable by keyboard focus, not only report a value.
        QVERIFY(row->state().focusable);
    }

    // A tool that sets the value rates like the keys do, sound included.
    // (The events announcing changes are checked over the real
    // accessibility bus, scripts/atspi-check.py: the test platform sends none.)
    void settingTheSliderRates()
    {
        // The sound preference is on, so the one accepted set below must record exactly one play.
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
        // Both 11 and 0 lie outside the 1 to 10 range, so the rating is expected to stay at "3".
        slider->setCurrentValue(11);
        slider->setCurrentValue(0);
        QCOMPARE(window.Rating(), QStringLiteral("3"));
        // Read through a fresh query, so the spoken value agrees with the window's own rating
        // after the rejected sets.
        QCOMPARE(row(window)->text(QAccessible::Value), QStringLiteral("3 of 10"));
    }

    // Each row reads as one sentence; the hidden columns say nothing.
    void reasonRowReadsAsOneSentence_data()
    {
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("whole") << "8"
                               << "Sunshine most of the year, rated 8 out of 10";
        QTest::newRow("ten") << "10"
                             << "Sunshine most of the year, rated 10 out of 10";
        // A rating stored as " 07 " is read as a plain 7, with the spaces and the leading zero
        // dropped.
        QTest::newRow("padded") << " 07 "
                                << "Sunshine most of the year, rated 7 out of 10";
        // No rating: read as the row shows it, "Not rated".
        QTest::newRow("empty") << ""
                               << "Sunshine most of the year, not rated";
        QTest::newRow("blank") << "  "
                               << "Sunshine most of the year, not rated";
        // Text from elsewhere reads as the row shows it.
        QTest::newRow("fraction") << "8.5"
                                  << "Sunshine most of the year, rated 8.5 out of 10";
        QTest::newRow("word") << "high"
                              << "Sunshine most of the year, rated high out of 10";
    }
    void reasonRowReadsAsOneSentence()
    {
        QFETCH(QString, rating);
        QFETCH(QString, spoken);
        // Only the text roles are checked here, so the model is built with a null pixmap.
        ReasonListModel model{QPixmap()};
        model.SetRows(
            {ReasonRow(QStringLiteral("Sunshine most of the year"), rating, QStringLiteral("12"))});
        QCOMPARE(model.index(0, ReasonRow::ReasonText).data(Qt::AccessibleTextRole).toString(),
                 spoken);
        // Every column after the reason text gives an invalid value for the accessible text role.
        // A tool reading the row therefore hears only the one sentence.
        for (int column = 1; column < ReasonRow::ColumnCount; ++column)
            QVERIFY(!model.index(0, column).data(Qt::AccessibleTextRole).isValid());
        // What the row shows is untouched.
        QCOMPARE(model.index(0, ReasonRow::ReasonText).data().toString(),
                 QStringLiteral("Sunshine most of the year"));
    }

    void reasonListsAreNamedListsOfRows()
    {
        // The pros are added as rent 7, then sunshine 8. The list is expected to present sunshine
        // 8 first, so its items follow the order the view shows, not the order they were added.
        DecisionFixture::AddDecision(
            QStringLiteral("Move"),
            DecisionFixture::Reasons{{"Cheaper rent", "7"}, {"Sunshine most of the year", "8"}},
            DecisionFixture::Reasons{{"Far from family", "4"}});
        StartedMainWindow started;
        MainWindow &window = started.window;
        const struct
        {
            ReasonListView *view;
            QString name;
            QStringList rows;
        } lists[] = {
            {window.ProList,
             QStringLiteral("Pros"),
             {"Sunshine most of the year, rated 8 out of 10", "Cheaper rent, rated 7 out of 10"}},
            {window.ConList, QStringLiteral("Cons"), {"Far from family, rated 4 out of 10"}},
        };
        for (const auto &expected : lists) {
            QAccessibleInterface *list = QAccessible::queryAccessibleInterface(expected.view);
            QVERIFY(list);
            QCOMPARE(list->role(), QAccessible::List);
            QCOMPARE(list->text(QAccessible::Name), expected.name);
            // No header cell and no hidden column: one child per row.
            QCOMPARE(list->childCount(), expected.rows.size());
            QCOMPARE(items(list), expected.rows);
            // Indexes just past the end and below zero give no interface rather than a stray item.
            QVERIFY(!list->child(list->childCount()));
            QVERIFY(!list->child(-1));
            // The view presents itself as a plain list of rows, not as a table with cells.
            QVERIFY(!list->tableInterface());
        }

        // The items follow the rows through every change and report their
        // selection and place on screen.
        ReasonListView *pros = window.ProList;
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(pros);
        // After the sort, the new 9 comes first, shifting the others to indexes 1 and 2, so index
        // 2 below is the rent row.
        pros->AddRow(QStringLiteral("Sea air"), QStringLiteral("9"), QString());
        pros->SortRows();
        QCOMPARE(items(list), (QStringList{"Sea air, rated 9 out of 10",
                                           "Sunshine most of the year, rated 8 out of 10",
                                           "Cheaper rent, rated 7 out of 10"}));
        pros->SelectOnly(2);
        QVERIFY(list->child(2)->state().selected);
        QVERIFY(!list->child(0)->state().selected);
        // While the view lacks keyboard focus there is no focus child. The window is shown and
        // activated so that setFocus can actually take effect.
        QVERIFY(!list->focusChild());
        started.window.show();
        started.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&started.window));
        pros->setFocus();
        QTRY_VERIFY(pros->hasFocus());
        QCOMPARE(list->focusChild(), list->child(2));
        QVERIFY(list->child(2)->state().focused);
        QVERIFY(!list->child(1)->state().focused);
        // The item's rectangle and childAt use the same coordinates, so the rectangle's centre
        // must hit the same item again; its height equals one row.
        const QRect rect = list->child(2)->rect();
        QCOMPARE(rect.height(), ReasonListView::RowHeight);
        QCOMPARE(list->childAt(rect.center().x(), rect.center().y()), list->child(2));
        // Removing index 0 drops the added 9, and the items must follow at once without requerying
        // the list.
        pros->RemoveRow(0);
        QCOMPARE(items(list), (QStringList{"Sunshine most of the year, rated 8 out of 10",
                                           "Cheaper rent, rated 7 out of 10"}));
        pros->RemoveAllRows();
        QCOMPARE(list->childCount(), 0);
        QVERIFY(!list->child(0));
    }

    void pencilIsTheEditDecisionButton()
    {
        // A decision exists, so the pencil's action can reach the command for editing it.
        DecisionFixture::AddDecision(QStringLiteral("Move"));
        StartedMainWindow started;
        QAccessibleInterface *pencil =
            QAccessible::queryAccessibleInterface(started.window.btnEdit);
        QVERIFY(pencil);
        QCOMPARE(pencil->role(), QAccessible::Button);
        QCOMPARE(pencil->text(QAccessible::Name), QStringLiteral("Edit decision"));
        QAccessibleActionInterface *actions = pencil->actionInterface();
        QVERIFY(actions);
        // Exactly one action is offered, the standard press.
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        // Pressing through the accessibility action must record the edit command exactly once and
        // leave the button drawn unpushed afterwards.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(started.commands.calls, QStringList{"DecisionEdit"});
        QVERIFY(!started.window.btnEdit->IsPushed());
    }
};

TALLYRA_TEST_MAIN(TestAccessibility)
#include "tst_Accessibility.moc"
