/*
 * Drives the main window's pro and con lists against a fresh database for each test. Each test
 * stores decisions through DecisionFixture, builds the window with StartedMainWindow, then reads
 * cells, the selection, painted pixels or the recorded command calls. init resets the folders and
 * opens an empty database before every test, and cleanup closes it afterwards, so the first
 * decision a test adds has ID 1. Each data-driven test pairs a _data function that declares
 * columns and rows with a test that fetches them by the same names. Pixel and key tests show the
 * window and wait until it is exposed or active before they grab, click or type.
 */
#include "TestMain.h"

#include "DecisionFixture.h"
#include "StartedMainWindow.h"

#include "storage/Globals.h"
#include "ui/controls/AddRemoveButtons.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReasonListView.h"
#include "ui/main/ReasonRow.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>

// The pro and con lists: what a refill reads, how rows sort and which row it
// selects, the keys, clicks and buttons of the lists.
class TestReasonLists : public QObject
{
    Q_OBJECT

private:
    using Reasons = DecisionFixture::Reasons;

    // Collects one column's text for every row, top to bottom, so a whole side can be compared
    // with a single QStringList; an empty list gives an empty QStringList.
    static QStringList column(const ReasonListView *list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list->RowCount(); ++row)
            texts.append(list->Cell(row, column));
        return texts;
    }

    // Lists the selected row numbers in ascending order, so a check sees both how many rows are
    // selected and which ones, not just the current index.
    static QList<int> selectedRows(const ReasonListView *list)
    {
        QList<int> rows;
        for (int row = 0; row < list->RowCount(); ++row) {
            if (list->IsSelected(row))
                rows.append(row);
        }
        return rows;
    }

private Q_SLOTS:
    // Runs before every test function and before every data row, so no row inherits a database, a
    // decision or a selection from the one before.
    void init()
    {
        TestMain::Environment().ResetFolders();
        DecisionFixture::OpenFreshDatabase();
    }
    // QTest runs cleanup after each test, also after a failed check, so no database stays open
    // into the next test.
    void cleanup() { DecisionFixture::CloseDatabase(); }

    // The pros are stored as 7 then 10 and come back as 10 then 7, with all four columns reordered
    // together. The con with embedded quotes is read back unchanged, and every row's DecisionId
    // column holds the id that AddDecision returned, as text.
    void refillReadsBothSidesIntoFourColumns()
    {
        const int id = DecisionFixture::AddDecision(
            QStringLiteral("Move"), Reasons{{"Cheaper rent", "7"}, {"It's sunny", "10"}},
            Reasons{{"Far from \"family\"", "4"}});
        StartedMainWindow started;
        MainWindow &window = started.window;

        QCOMPARE(column(window.ProList, ReasonRow::ReasonText),
                 (QStringList{"It's sunny", "Cheaper rent"}));
        // The second line is built from the stored rating: "10" becomes "Rated 10 out of 10".
        QCOMPARE(column(window.ProList, ReasonRow::RatingLine),
                 (QStringList{"Rated 10 out of 10", "Rated 7 out of 10"}));
        QCOMPARE(column(window.ProList, ReasonRow::RatingText), (QStringList{"10", "7"}));
        QCOMPARE(column(window.ProList, ReasonRow::DecisionId),
                 (QStringList{QString::number(id), QString::number(id)}));
        QCOMPARE(column(window.ConList, ReasonRow::ReasonText), QStringList{"Far from \"family\""});
        QCOMPARE(column(window.ConList, ReasonRow::RatingText), QStringList{"4"});
    }

    // Each row gives the reasons as stored, with their ratings, and the reason texts in the order
    // the list must show them.
    void sortsHighestRatingFirst_data()
    {
        QTest::addColumn<Reasons>("stored");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("3, 9, 5") << Reasons{{"a", "3"}, {"b", "9"}, {"c", "5"}}
                                 << QStringList{"b", "c", "a"};
        // Numeric, not text order: "10" sorts above "9".
        QTest::newRow("10 above 9 and 2") << Reasons{{"two", "2"}, {"ten", "10"}, {"nine", "9"}}
                                          << QStringList{"ten", "nine", "two"};
        // "b" has an empty rating and goes below "a", which is rated 1, so a missing rating ranks
        // under the lowest given one.
        QTest::newRow("missing rating last")
            << Reasons{{"a", "1"}, {"b", ""}, {"c", "4"}} << QStringList{"c", "a", "b"};
        // The three reasons rated 5 stay in their stored order below "high", so the sort must be
        // stable.
        QTest::newRow("equal ratings keep stored order")
            << Reasons{{"first", "5"}, {"high", "8"}, {"second", "5"}, {"third", "5"}}
            << QStringList{"high", "first", "second", "third"};
    }
    void sortsHighestRatingFirst()
    {
        QFETCH(Reasons, stored);
        QFETCH(QStringList, shown);
        // The same reasons are stored on both sides, so each row also checks that pros and cons
        // sort alike.
        DecisionFixture::AddDecision(QStringLiteral("Move"), stored, stored);
        StartedMainWindow started;
        MainWindow &window = started.window;
        QCOMPARE(column(window.ProList, ReasonRow::ReasonText), shown);
        QCOMPARE(column(window.ConList, ReasonRow::ReasonText), shown);
    }

    void missingRatingReadsNotRated()
    {
        // Three reasons, two ratings: the third reason has none.
        DecisionFixture::AddDecision(QStringLiteral("Move"));
        // Writes Pros and ProRatings directly as newline-separated text to get three reasons
        // against two ratings, a pairing AddDecision does not make; ID 1 is the decision just
        // added to the fresh database.
        QVERIFY(Globals::DB->Execute(
            QStringLiteral("UPDATE Decisions SET Pros = ?, ProRatings = ? WHERE ID = 1"),
            {QStringLiteral("A\nB\nC"), QStringLiteral("7\n3")}));
        // Commits before the window is built, so its first refill reads the changed row.
        QVERIFY(Globals::DB->Commit());
        StartedMainWindow started;
        MainWindow &window = started.window;

        QCOMPARE(column(window.ProList, ReasonRow::ReasonText), (QStringList{"A", "B", "C"}));
        // The third row gets an empty rating cell, and "Not rated" becomes its second line.
        QCOMPARE(window.ProList->Cell(2, ReasonRow::RatingText), QString());
        QCOMPARE(window.ProList->Cell(2, ReasonRow::RatingLine), QStringLiteral("Not rated"));
    }

    // Each row gives the list length, the index passed to UpdateProList and the rows expected to
    // be selected. Indexes past the end (3 or 7 of 3) and -5 fall back to row 0. Only -1 selects
    // nothing, and an empty list selects nothing whatever the index.
    void refillSelectsOneRow_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("selected");
        QTest::newRow("row 1 of 3") << 3 << 1 << QList<int>{1};
        QTest::newRow("last row") << 3 << 2 << QList<int>{2};
        QTest::newRow("7 of 3 selects row 0") << 3 << 7 << QList<int>{0};
        QTest::newRow("3 of 3 selects row 0") << 3 << 3 << QList<int>{0};
        QTest::newRow("-5 selects row 0") << 3 << -5 << QList<int>{0};
        QTest::newRow("-1 selects nothing") << 3 << -1 << QList<int>{};
        QTest::newRow("empty list, index 2") << 0 << 2 << QList<int>{};
        QTest::newRow("empty list, index 0") << 0 << 0 << QList<int>{};
    }
    void refillSelectsOneRow()
    {
        QFETCH(int, rows);
        QFETCH(int, index);
        QFETCH(QList<int>, selected);
        // Numbered("Pro", rows) stores that many pro reasons and no cons.
        DecisionFixture::AddDecision(QStringLiteral("Move"),
                                     DecisionFixture::Numbered("Pro", rows));
        StartedMainWindow started;
        MainWindow &window = started.window;
        // Every other row selected first: the refill must leave exactly one.
        window.ProList->selectAll();

        window.UpdateProList(index);
        QCOMPARE(window.ProList->RowCount(), rows);
        QCOMPARE(selectedRows(window.ProList), selected);
        // SelectedIndex must agree with the selection set: it gives the single selected row, or -1
        // when no row is selected.
        QCOMPARE(window.ProList->SelectedIndex(), selected.isEmpty() ? -1 : selected.first());
    }

    // Each row gives the index to select and the row expected at the top of the viewport
    // afterwards.
    void refillScrollsSelectedRowToTop_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("rowAtTop");
        QTest::newRow("row 10 of 20") << 10 << 10;
        QTest::newRow("row 0") << 0 << 0;
        // 348 pixels show seven whole rows: the list cannot scroll past row 13.
        QTest::newRow("row 19, as far as it scrolls") << 19 << 13;
        // With -1 no row is selected, yet the list still scrolls back from the bottom to row 0.
        QTest::newRow("no selection stays at the top") << -1 << 0;
    }
    void refillScrollsSelectedRowToTop()
    {
        QFETCH(int, index);
        QFETCH(int, rowAtTop);
        // Twenty rows are more than the list shows at once, so it has room to scroll.
        DecisionFixture::AddDecision(QStringLiteral("Move"), DecisionFixture::Numbered("Pro", 20));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The test starts from the bottom, so a scroll up to the selected row can be seen. For row
        // 19 the list is already as far down as it goes.
        window.ProList->scrollToBottom();

        window.UpdateProList(index);
        // QTRY_COMPARE retries until the scroll has been applied. indexAt(5, 5) gives the row
        // under the viewport's top-left corner.
        QTRY_COMPARE(window.ProList->indexAt(QPoint(5, 5)).row(), rowAtTop);
        // The row's top edge must sit exactly at the viewport's top, not merely be visible.
        QCOMPARE(window.ProList->visualItemRect(rowAtTop).top(), 0);
    }

    void rowsLookAndSize()
    {
        DecisionFixture::AddDecision(QStringLiteral("Move"), DecisionFixture::Numbered("Pro", 3));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ReasonListView *list = window.ProList;

        QCOMPARE(list->columnCount(), 4);
        QVERIFY(list->isHeaderHidden());
        for (int column = 1; column < 4; ++column)
            QVERIFY(list->isColumnHidden(column));
        // Column 0 must be exactly as wide as the viewport, matching the horizontal scroll bar
        // that is always off.
        QCOMPARE(list->header()->sectionSize(0), list->viewport()->width());
        QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(list->dragDropMode(), QAbstractItemView::NoDragDrop);
        QCOMPARE(list->frameShape(), QFrame::NoFrame);
        QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(list->font().pixelSize(), 10);
        for (int row = 0; row < list->RowCount(); ++row)
            QCOMPARE(list->visualItemRect(row).height(), ReasonListView::RowHeight);
        // Three rows fit: no scroll bar while it is not needed.
        QVERIFY(!list->verticalScrollBar()->isVisible());
    }

    void paintsAlternatingRowsPictureAndTwoLines()
    {
        DecisionFixture::AddDecision(QStringLiteral("Move"),
                                     Reasons{{"Sun", "9"}, {"Sea", "8"}, {"Food", "7"}});
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Pure colours, easily told apart from each other and from the rest.
        const QColor evenRow(0xFF, 0xFF, 0x00);
        const QColor oddRow(0x00, 0xFF, 0xFF);
        // Both row backgrounds are set to known colours on the list's own palette so pixels can be
        // compared with them. Row 2 is selected so that the third band shows the highlight
        // instead.
        QPalette palette = window.ProList->palette();
        palette.setColor(QPalette::Base, evenRow);
        palette.setColor(QPalette::AlternateBase, oddRow);
        window.ProList->setPalette(palette);
        window.ProList->SelectOnly(2);
        const QImage image = window.ProList->viewport()->grab().toImage();
        // Samples are taken two pixels in from the right edge, beyond the text, where only the row
        // background is painted.
        const int right = image.width() - 2;
        const int rowHeight = ReasonListView::RowHeight;

        // Backgrounds: theme brush 56 (Base) on row 0, 57 (AlternateBase) on
        // row 1; row 2 selected.
        QCOMPARE(QColor(image.pixel(right, 2)), evenRow);
        QCOMPARE(QColor(image.pixel(right, rowHeight + 2)), oddRow);
        // Whether the window is active when grabbed decides which highlight is painted, so either
        // palette group's colour is accepted; the colour's name is printed on failure.
        const QColor highlight =
            window.ProList->palette().color(QPalette::Inactive, QPalette::Highlight);
        const QColor activeHighlight =
            window.ProList->palette().color(QPalette::Active, QPalette::Highlight);
        const QColor selected(image.pixel(right, 2 * rowHeight + 2));
        QVERIFY2(selected == highlight || selected == activeHighlight, qPrintable(selected.name()));
        // Below the last row no fourth (odd) row is painted.
        QVERIFY(QColor(image.pixel(right, 3 * rowHeight + 5)) != oddRow);

        // Counts the pixels in a band of one row that differ from that row's background, which is
        // sampled at its right edge. Rows are taken as 48 pixels apart, and the band's y values
        // are relative to the row's top.
        const auto inkIn = [&image](int row, QRect band) {
            const QColor background(image.pixel(image.width() - 2, row * 48 + 2));
            int count = 0;
            for (int y = band.top(); y <= band.bottom(); ++y)
                for (int x = band.left(); x <= band.right(); ++x)
                    count += QColor(image.pixel(x, row * 48 + y)) != background ? 1 : 0;
            return count;
        };
        // The text is expected to start at x 29; the checks for the picture use the columns to the
        // left of it.
        const int textLeft = 24 + 5;
        // The picture sits left of the text, the reason's ink around baseline
        // 19, the rating line's around baseline 35; nothing past the bottom.
        QVERIFY(inkIn(0, QRect(0, 12, textLeft - 2, 24)) > 0);
        QVERIFY(inkIn(0, QRect(textLeft, 8, 60, 12)) > 0);
        QVERIFY(inkIn(0, QRect(textLeft, 25, 100, 12)) > 0);
        // The top 5 pixels of the text column, the band from y 40 downwards and the corner above
        // the picture must hold no ink.
        QCOMPARE(inkIn(0, QRect(textLeft, 0, 100, 5)), 0);
        QCOMPARE(inkIn(0, QRect(textLeft, 40, 100, 7)), 0);
        QCOMPARE(inkIn(0, QRect(0, 0, textLeft - 8, 8)), 0);
    }

    void longReasonEndsInEllipsisOnOneLine()
    {
        // "Wide " repeated 60 times gives 300 characters, far wider than the list.
        const QString longReason = QStringLiteral("Wide ").repeated(60);
        DecisionFixture::AddDecision(QStringLiteral("Move"), Reasons{{longReason, "5"}});
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage image = window.ProList->viewport()->grab().toImage();
        // The background is sampled at the top of the first row, at the rightmost pixel.
        const QColor background(image.pixel(image.width() - 1, 2));

        int rightmostInk = -1;
        for (int y = 6; y <= 22; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QColor(image.pixel(x, y)) != background)
                    rightmostInk = qMax(rightmostInk, x);
        // The first line runs up to the cell's edge and stops there.
        QVERIFY2(rightmostInk > image.width() - 20, qPrintable(QString::number(rightmostInk)));
        QVERIFY(rightmostInk < image.width());
        // Not wrapped: the rating line's band holds only the rating line,
        // which is short.
        int rightmostSecond = -1;
        for (int y = 25; y <= 38; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QColor(image.pixel(x, y)) != background)
                    rightmostSecond = qMax(rightmostSecond, x);
        // Ink in the rating line's band must end before the middle plus 40 pixels; the tail of a
        // wrapped reason would reach further.
        QVERIFY2(rightmostSecond < image.width() / 2 + 40,
                 qPrintable(QString::number(rightmostSecond)));
    }

    void ctrlASelectsEveryRow()
    {
        DecisionFixture::AddDecision(QStringLiteral("Move"), DecisionFixture::Numbered("Pro", 4));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.ProList->setFocus();
        // No row is selected after start, so the remove button starts out off.
        QVERIFY(!window.btnPro->RemoveEnabled());

        // Ctrl+A selects all four rows, and that selection change must switch remove on.
        QTest::keyClick(window.ProList, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(window.ProList->SelectedCount(), 4);
        QVERIFY(window.btnPro->RemoveEnabled());
        // Other keys keep the list's own handling.
        QTest::keyClick(window.ProList, Qt::Key_Down);
        // Down moves the current row and leaves exactly one row selected.
        QCOMPARE(window.ProList->SelectedCount(), 1);
    }

    // One row per side, so the same clicks are checked on the pro and on the con list.
    void clicksAndButtonsRunTheirSidesCommands_data()
    {
        QTest::addColumn<bool>("pro");
        QTest::newRow("pro") << true;
        QTest::newRow("con") << false;
    }
    void clicksAndButtonsRunTheirSidesCommands()
    {
        QFETCH(bool, pro);
        DecisionFixture::AddDecision(QStringLiteral("Move"), DecisionFixture::Numbered("Pro", 2),
                                     DecisionFixture::Numbered("Con", 2));
        StartedMainWindow started;
        MainWindow &window = started.window;
        // RecordingCommands keeps each command called as its name and side, such as
        // "ReasonEdit(pro)".
        RecordingCommands &commands = started.commands;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ReasonListView *list = pro ? window.ProList : window.ConList;
        AddRemoveButtons *pair = pro ? window.btnPro : window.btnCon;
        const QString side = pro ? QStringLiteral("(pro)") : QStringLiteral("(con)");

        const QPoint row1 = list->visualItemRect(1).center();
        // A double click on row 1 must both select it and run the edit command once.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row1);
        QCOMPARE(commands.calls, QStringList{"ReasonEdit" + side});
        QCOMPARE(list->SelectedIndex(), 1);

        // The edit call is cleared, so the next comparison sees only the two button clicks.
        commands.calls.clear();
        // The clicks at x 11 and x 34 must land on the add button and then the remove button,
        // giving ReasonAdd and then ReasonDelete for this list's side.
        QTest::mouseClick(pair, Qt::LeftButton, {}, QPoint(11, 10));
        QTest::mouseClick(pair, Qt::LeftButton, {}, QPoint(34, 10));
        QCOMPARE(commands.calls, (QStringList{"ReasonAdd" + side, "ReasonDelete" + side}));
    }

    // Each row gives the side, the key, its modifiers and the one call expected, or an empty
    // string for none. Delete and Backspace delete, Return, Enter and F2 edit, and the keypad
    // modifier counts as no modifier.
    void keysRunTheListsCommands_data()
    {
        QTest::addColumn<bool>("pro");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("call");
        // A default-constructed KeyboardModifiers has no flag set.
        const Qt::KeyboardModifiers none;
        QTest::newRow("Delete") << true << int(Qt::Key_Delete) << none << "ReasonDelete(pro)";
        QTest::newRow("Backspace")
            << false << int(Qt::Key_Backspace) << none << "ReasonDelete(con)";
        QTest::newRow("keypad Delete")
            << true << int(Qt::Key_Delete) << Qt::KeyboardModifiers(Qt::KeypadModifier)
            << "ReasonDelete(pro)";
        QTest::newRow("Return") << true << int(Qt::Key_Return) << none << "ReasonEdit(pro)";
        QTest::newRow("Enter") << false << int(Qt::Key_Enter)
                               << Qt::KeyboardModifiers(Qt::KeypadModifier) << "ReasonEdit(con)";
        QTest::newRow("F2") << false << int(Qt::Key_F2) << none << "ReasonEdit(con)";
        // With a modifier the key is some shortcut's, not the list's.
        QTest::newRow("Ctrl+Delete")
            << true << int(Qt::Key_Delete) << Qt::KeyboardModifiers(Qt::ControlModifier) << "";
        QTest::newRow("Alt+Return")
            << true << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier) << "";
    }
    void keysRunTheListsCommands()
    {
        QFETCH(bool, pro);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, call);
        DecisionFixture::AddDecision(QStringLiteral("Move"), DecisionFixture::Numbered("Pro", 2),
                                     DecisionFixture::Numbered("Con", 2));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        ReasonListView *list = pro ? window.ProList : window.ConList;
        list->setFocus();
        // Row 1 is selected so delete and edit have a row to act on, and so the check below can
        // show that the key left the selection alone.
        list->SelectOnly(1);

        QTest::keyClick(list, Qt::Key(key), modifiers);
        QCOMPARE(started.commands.calls, call.isEmpty() ? QStringList() : QStringList{call});
        // The key ran a command and nothing else: the selection is as it was.
        QCOMPARE(selectedRows(list), QList<int>{1});
    }

    void arrowIntoAListWithoutSelection_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("selected");
        QTest::newRow("Down selects the first row") << int(Qt::Key_Down) << 0;
        QTest::newRow("Up selects the last row") << int(Qt::Key_Up) << 2;
    }
    void arrowIntoAListWithoutSelection()
    {
        QFETCH(int, key);
        QFETCH(int, selected);
        DecisionFixture::AddDecision(QStringLiteral("Move"), DecisionFixture::Numbered("Pro", 3));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Focus starts in the decision selector, with no pro row selected.
        window.pmDecisions->setFocus();
        QCOMPARE(window.ProList->SelectedCount(), 0);

        // Tab from the selector makes the first row current, unselected.
        QTest::keyClick(window.pmDecisions, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.ProList);
        // From a current row that is not selected, Down selects the first row and Up selects the
        // last one, instead of moving from the current row.
        QTest::keyClick(window.ProList, Qt::Key(key));
        QCOMPARE(selectedRows(window.ProList), QList<int>{selected});
        // From a selection the arrows move as they always do.
        QTest::keyClick(window.ProList, Qt::Key_Up);
        // Up then moves one row and stops at row 0, so the Down case ends on row 0 and the Up case
        // on row 1.
        QCOMPARE(selectedRows(window.ProList), QList<int>{qMax(0, selected - 1)});
    }

    void focusedListOutlinesItsCurrentRow()
    {
        DecisionFixture::AddDecision(QStringLiteral("Move"), DecisionFixture::Numbered("Pro", 2),
                                     DecisionFixture::Numbered("Con", 2));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Magenta as Highlight lets the outline be told apart from both row backgrounds.
        const QColor outline(0xFF, 0x00, 0xFF);
        for (ReasonListView *list : {window.ProList, window.ConList}) {
            QPalette palette = list->palette();
            palette.setColor(QPalette::Highlight, outline);
            list->setPalette(palette);
            // Row 1 becomes current in both lists without being selected, so any magenta there
            // comes from the outline, not from a selection fill.
            list->selectionModel()->setCurrentIndex(list->model()->index(1, 0),
                                                    QItemSelectionModel::NoUpdate);
        }
        window.ProList->setFocus();
        // QTRY_VERIFY waits until the focus has actually arrived.
        QTRY_VERIFY(window.ProList->hasFocus());

        // The left edge halfway down row 1: outlined in the focused list only,
        // and there on the current row alone.
        const int middle = ReasonListView::RowHeight + ReasonListView::RowHeight / 2;
        const QImage focused = window.ProList->viewport()->grab().toImage();
        const QImage unfocused = window.ConList->viewport()->grab().toImage();
        QCOMPARE(QColor(focused.pixel(0, middle)), outline);
        // Row 0, sampled at half its height, must not be outlined, so the outline belongs to the
        // current row alone.
        QVERIFY(QColor(focused.pixel(0, ReasonListView::RowHeight / 2)) != outline);
        QVERIFY(QColor(unfocused.pixel(0, middle)) != outline);
    }

    void emptyPlacesSayHowToFillThem()
    {
        // No decision is stored yet, so the window opens with both lists empty.
        StartedMainWindow started;
        MainWindow &window = started.window;
        // Before the first decision the pro list says how to start; the con
        // list, whose + is off, says nothing.
        QCOMPARE(window.ProList->EmptyHint(),
                 QStringLiteral("No decisions yet — press + at the top to add one"));
        QCOMPARE(window.ConList->EmptyHint(), QString());

        // Stores a decision with no pros and one con, then PopulateDecisions(0) fills the selector
        // with index 0 current. The con list gets its hint text even though it holds a row.
        DecisionFixture::AddDecision(QStringLiteral("Move"), {},
                                     DecisionFixture::Numbered("Con", 1));
        window.PopulateDecisions(0);
        QCOMPARE(window.ProList->EmptyHint(),
                 QStringLiteral("No pros yet — press + below to add one"));
        QCOMPARE(window.ConList->EmptyHint(),
                 QStringLiteral("No cons yet — press + below to add one"));

        // The hint is painted in the middle of the empty list only.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto inkInMiddle = [](const ReasonListView *list) {
            const QImage image = list->viewport()->grab().toImage();
            // The background is the bottom-right pixel, below any row.
            const QColor background(image.pixel(image.width() - 1, image.height() - 1));
            int count = 0;
            const int middle = image.height() / 2;
            // Scans 41 lines around the viewport's vertical middle, across the full width.
            for (int y = middle - 20; y <= middle + 20; ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += QColor(image.pixel(x, y)) != background ? 1 : 0;
            return count;
        };
        QVERIFY(inkInMiddle(window.ProList) > 0);
        // The con list has hint text but also a row at its top, so its middle must stay blank.
        QCOMPARE(inkInMiddle(window.ConList), 0);
    }

    void withoutDecisionTheListKeepsItsRows()
    {
        DecisionFixture::AddDecision(QStringLiteral("Move"), DecisionFixture::Numbered("Pro", 3));
        DecisionFixture::AddDecision(QStringLiteral("Stay"));
        StartedMainWindow started;
        MainWindow &window = started.window;
        {
            // Blocking the selector's signals keeps the change to index -1 from refilling the
            // lists, so the three rows from start-up stay.
            const QSignalBlocker blocker(window.pmDecisions);
            window.pmDecisions->setCurrentIndex(-1);
        }
        // With no decision current, UpdateProList keeps the rows and selects none, even when index
        // 0 is asked for.
        window.UpdateProList(0);
        QCOMPARE(window.ProList->RowCount(), 3);
        QCOMPARE(window.ProList->SelectedIndex(), -1);
    }

    void lastDecisionGoneEmptiesListsAndVerdict()
    {
        const int id = DecisionFixture::AddDecision(QStringLiteral("Move"),
                                                    DecisionFixture::Numbered("Pro", 3),
                                                    DecisionFixture::Numbered("Con", 1));
        StartedMainWindow started;
        MainWindow &window = started.window;
        // With rows on both sides at start-up, a verdict is already shown.
        QVERIFY(!window.lblResult->text().isEmpty());

        // What deleting the last decision leaves: no row in the selector.
        QVERIFY(Globals::DB->Execute(QStringLiteral("DELETE FROM Decisions WHERE ID = ?"), {id}));
        // Removing the only item makes the current index -1, and that change must empty both lists
        // and the verdict and switch add off.
        window.pmDecisions->removeItem(0);
        QCOMPARE(window.pmDecisions->currentIndex(), -1);
        QCOMPARE(window.ProList->RowCount(), 0);
        QCOMPARE(window.ConList->RowCount(), 0);
        QCOMPARE(window.lblResult->text(), QString());
        QVERIFY(!window.btnPro->AddEnabled());
    }

    void withoutDatabaseTheListIsEmptied()
    {
        DecisionFixture::AddDecision(QStringLiteral("Move"), DecisionFixture::Numbered("Pro", 3));
        StartedMainWindow started;
        MainWindow &window = started.window;
        QCOMPARE(window.ProList->RowCount(), 3);
        window.ProList->SelectOnly(1);

        // The database is closed under the open window, so UpdateProList runs with no database at
        // all.
        DecisionFixture::CloseDatabase();
        window.UpdateProList(1);
        QCOMPARE(window.ProList->RowCount(), 0);
        // The pass still ran: no row, so nothing to remove.
        QVERIFY(!window.btnPro->RemoveEnabled());
    }

    void aDecisionThatIsNoLongerStoredShowsNoRows()
    {
        const int id = DecisionFixture::AddDecision(QStringLiteral("Move"),
                                                    DecisionFixture::Numbered("Pro", 3));
        StartedMainWindow started;
        MainWindow &window = started.window;
        // The decision is deleted from the table while the selector still lists it, so the refill
        // finds no row for its id and shows no rows and no verdict.
        QVERIFY(Globals::DB->Execute(QStringLiteral("DELETE FROM Decisions WHERE ID = ?"), {id}));
        window.UpdateProList(0);
        QCOMPARE(window.ProList->RowCount(), 0);
        QCOMPARE(window.lblResult->text(), QString());
    }
};

TALLYRA_TEST_MAIN(TestReasonLists)
#include "tst_ReasonLists.moc"
