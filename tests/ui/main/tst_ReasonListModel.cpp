/*
 * Tests the model and view behind one side's reason list. Rows are named R0, R1 … after their
 * place in a list of ratings, so each row's text shows where it started. A
 * QAbstractItemModelTester watches the model while rows are appended, refilled, sorted and
 * removed. Other tests follow the selection and the current row through sorting and removal.
 * Sorting puts the highest rating first and keeps equal ratings in their earlier order. The last
 * test compares the view's reading and writing of a stored side with ReasonList's ReadSide and
 * Rewrite.
 */
#include "TestMain.h"

#include "storage/SupMisc.h"
#include "ui/main/ReasonListModel.h"
#include "ui/main/ReasonListView.h"
#include "ui/main/ReasonRow.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QTest>

#include <algorithm>

// The rows behind a reason list: a well-formed item model through every
// change the window makes, sorting that keeps the selection on its rows, and
// a view that makes nothing per row.
class TestReasonListModel : public QObject
{
    Q_OBJECT

private:
    // Row i gets the text "R" followed by i and its rating as a decimal string, so {4, 9} gives R0
    // with "4" and R1 with "9".
    static QList<ReasonList::Reason> reasons(const QList<int> &ratings)
    {
        QList<ReasonList::Reason> list;
        for (int i = 0; i < ratings.size(); ++i)
            list.append({QStringLiteral("R%1").arg(i), QString::number(ratings.at(i))});
        return list;
    }

    // Rows appended one by one stay in the given order until sorted.
    static void append(ReasonListView &view, const QList<int> &ratings)
    {
        // Every appended row gets decision id "12".
        for (const ReasonList::Reason &reason : reasons(ratings))
            view.AddRow(reason.text, reason.rating, QStringLiteral("12"));
    }

    // Reads the ReasonText cell of each row, top to bottom.
    static QStringList texts(const ReasonListView &view)
    {
        QStringList list;
        for (int row = 0; row < view.RowCount(); ++row)
            list << view.Cell(row, ReasonRow::ReasonText);
        return list;
    }

private Q_SLOTS:
    // The starting rows R0–R4 are rated 4, 9, 2, 7, 2 and sort to R1 (9), R3 (7), R0 (4), R2 (2),
    // R4 (2); the two 2s keep their order.
    void everyChangeKeepsTheModelWellFormed_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("sort") << "sort" << QStringList{"R1", "R3", "R0", "R2", "R4"};
        // A refill arrives sorted.
        QTest::newRow("refill") << "refill" << QStringList{"R1", "R3", "R0", "R2", "R4"};
        // New is rated 9 like R1 and lands after it, the earlier of the equal rows.
        QTest::newRow("append then sort")
            << "append" << QStringList{"R1", "New", "R3", "R0", "R2", "R4"};
        // Row 1 is R1; the second removal, of row 99, is past the end and changes nothing.
        QTest::newRow("remove one") << "removeOne" << QStringList{"R0", "R2", "R3", "R4"};
        // Rows 1 and 3 are R1 and R3.
        QTest::newRow("remove selected") << "removeSelected" << QStringList{"R0", "R2", "R4"};
        QTest::newRow("remove all") << "clear" << QStringList{};
    }
    // The tester is attached before the first row is added, so it checks every signal the model
    // sends during setup and during the change.
    void everyChangeKeepsTheModelWellFormed()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, after);
        ReasonListView view{QPixmap()};
        QAbstractItemModelTester tester(view.model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        append(view, {4, 9, 2, 7, 2});
        // A row's cells and value are read by index, and asking past the last row gives a null row
        // and an empty cell.
        QCOMPARE(view.Cell(4, ReasonRow::DecisionId), QStringLiteral("12"));
        QCOMPARE(view.Row(1)->Value(), 9);
        QVERIFY(!view.Row(5));
        QCOMPARE(view.Cell(5, ReasonRow::ReasonText), QString());

        if (change == QLatin1String("sort")) {
            view.SortRows();
        } else if (change == QLatin1String("refill")) {
            view.SetRows(reasons({4, 9, 2, 7, 2}), QStringLiteral("12"));
        } else if (change == QLatin1String("append")) {
            view.AddRow(QStringLiteral("New"), QStringLiteral("9"), QStringLiteral("12"));
            view.SortRows();
        } else if (change == QLatin1String("removeOne")) {
            view.RemoveRow(1);
            view.RemoveRow(99);
        } else if (change == QLatin1String("removeSelected")) {
            view.SetSelected(1, true);
            view.SetSelected(3, true);
            view.RemoveSelectedRows();
            QCOMPARE(view.SelectedCount(), 0);
        } else {
            view.RemoveAllRows();
        }
        QCOMPARE(texts(view), after);
    }

    // Ratings 1, 5, 3, 8 sort to R3, R1, R2, R0. The selected R0 moves from row 0 to row 3 and
    // stays the only selection. The current row, set with NoUpdate so it is not selected, stays on
    // R2, which ends at row 2.
    void sortingKeepsSelectionAndCurrentRowOnTheirRows()
    {
        ReasonListView view{QPixmap()};
        append(view, {1, 5, 3, 8});
        view.SetSelected(0, true); // R0, rating 1
        view.selectionModel()->setCurrentIndex(view.model()->index(2, 0),
                                               QItemSelectionModel::NoUpdate); // R2
        view.SortRows();
        QCOMPARE(texts(view), (QStringList{"R3", "R1", "R2", "R0"}));
        QCOMPARE(view.SelectedIndex(), 3);
        QCOMPARE(view.SelectedCount(), 1);
        QCOMPARE(view.currentIndex().row(), 2);
    }

    // The rows are R0–R5. In "middle", current row 2 is removed with row 1, so the current row
    // moves to old row 3, now row 1. In "bottom", nothing remains below rows 4 and 5, so it moves
    // to old row 3. In "current kept", row 3 is not removed and only shifts up two places to 1.
    // Removing everything leaves no current row.
    void removingSelectedRowsMovesTheCurrentRowLikeSingleRemovals_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("currentAfter");
        // To the first remaining row below, else to the last one above.
        QTest::newRow("middle") << QList<int>{1, 2} << 2 << 1;
        QTest::newRow("bottom") << QList<int>{4, 5} << 5 << 3;
        QTest::newRow("current kept") << QList<int>{0, 1} << 3 << 1;
        QTest::newRow("everything") << QList<int>{0, 1, 2, 3, 4, 5} << 0 << -1;
    }
    void removingSelectedRowsMovesTheCurrentRowLikeSingleRemovals()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, current);
        QFETCH(int, currentAfter);
        ReasonListView view{QPixmap()};
        view.SetRows(reasons({1, 2, 3, 4, 5, 6}), QStringLiteral("1"));
        view.selectionModel()->setCurrentIndex(view.model()->index(current, 0),
                                               QItemSelectionModel::NoUpdate);
        for (int row : selected)
            view.SetSelected(row, true);
        view.RemoveSelectedRows();
        QCOMPARE(view.RowCount(), 6 - selected.size());
        QCOMPARE(view.currentIndex().row(), currentAfter);
        // All selected rows are gone, so SelectedIndex reports −1.
        QCOMPARE(view.SelectedIndex(), -1);
    }

    // Counts the view's child objects with 20 rows and again with 100,000; an equal count means
    // the rows live in the model alone. Selecting all must still count every row.
    void aLongListMakesNothingPerRow()
    {
        ReasonListView view{QPixmap()};
        // Without the focus: the current row's outline would tell the pages apart.
        view.setFocusPolicy(Qt::NoFocus);
        view.resize(211, 348);
        view.SetRows(reasons(QList<int>(20, 5)), QStringLiteral("1"));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage shortPage = view.viewport()->grab().toImage();
        const qsizetype objects = view.findChildren<QObject *>().size();

        view.SetRows(reasons(QList<int>(100000, 5)), QStringLiteral("1"));
        QCOMPARE(view.RowCount(), 100000);
        QCOMPARE(view.findChildren<QObject *>().size(), objects);
        view.selectAll();
        QCOMPARE(view.SelectedCount(), 100000);
        view.clearSelection();
        // The first page of the long list looks like the short one.
        QCOMPARE(view.viewport()->grab().toImage(), shortPage);
        view.hide();
    }

    // A stored side read into the list gives the rows reading the side
    // entry by entry gives, in a stable highest-first order, and writes back
    // as rewriting those rows would.
    void aStoredSideReadsAsItsEntriesInStableOrder_data()
    {
        // The expected rows come from ReadSide itself. Whatever it makes of too few ratings, none,
        // empty entries or no reasons, the view only has to agree with it. In the first row,
        // ratings 3, 10, 3, 1, 10 order the entries b, e, a, c, d.
        QTest::addColumn<QString>("reasons");
        QTest::addColumn<QString>("ratings");
        QTest::newRow("editor ratings") << "a\nb\nc\nd\ne"
                                        << "3\n10\n3\n1\n10";
        // Values far apart sort by comparison rather than by counting.
        QTest::newRow("wide values") << "a\nb\nc\nd\ne\nf"
                                     << "2147483647\n-2147483648\n7.9\nx\n 3\n2147483647";
        QTest::newRow("ratings run out") << "a\nb\nc"
                                         << "5";
        QTest::newRow("no ratings") << "a\nb"
                                    << "";
        QTest::newRow("empty entries") << "\na\n\n"
                                       << "4\n\n9\n4";
        QTest::newRow("no reasons") << ""
                                    << "1\n2";
    }
    // The expected order is ReadSide's rows stable-sorted by the leading integer of each rating,
    // highest first. Values must give that integer for each row, and ShownSide must equal Rewrite
    // of the expected rows in both strings.
    void aStoredSideReadsAsItsEntriesInStableOrder()
    {
        QFETCH(QString, reasons);
        QFETCH(QString, ratings);
        const ReasonList::Side side{reasons, ratings};
        const auto sorted = [](QList<ReasonList::Reason> reasons) {
            std::stable_sort(reasons.begin(), reasons.end(), [](const auto &a, const auto &b) {
                return SupMisc::LeadingInt(a.rating) > SupMisc::LeadingInt(b.rating);
            });
            return reasons;
        };
        QList<ReasonList::Reason> expected = sorted(ReasonList::ReadSide(side));

        ReasonListView view{QPixmap()};
        QAbstractItemModelTester tester(view.model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.SetSide(side, QStringLiteral("7"));
        QCOMPARE(view.RowCount(), expected.size());
        for (int row = 0; row < view.RowCount(); ++row) {
            QCOMPARE(view.Cell(row, ReasonRow::ReasonText), expected.at(row).text);
            QCOMPARE(view.Cell(row, ReasonRow::RatingText), expected.at(row).rating);
            QCOMPARE(view.Cell(row, ReasonRow::DecisionId), QStringLiteral("7"));
            QCOMPARE(view.Values().at(row), SupMisc::LeadingInt(expected.at(row).rating));
        }
        const ReasonList::Side written = view.ShownSide();
        const ReasonList::Side rewritten = ReasonList::Rewrite(expected);
        QCOMPARE(written.reasons, rewritten.reasons);
        QCOMPARE(written.ratings, rewritten.ratings);

        // Rows added later and sorted in keep to the same order.
        view.AddRow(QStringLiteral("new"), QStringLiteral("4"), QStringLiteral("7"));
        view.SortRows();
        expected.append({QStringLiteral("new"), QStringLiteral("4")});
        expected = sorted(expected);
        for (int row = 0; row < view.RowCount(); ++row)
            QCOMPARE(view.Cell(row, ReasonRow::ReasonText), expected.at(row).text);
    }
};

TALLYRA_TEST_MAIN(TestReasonListModel)
#include "tst_ReasonListModel.moc"
