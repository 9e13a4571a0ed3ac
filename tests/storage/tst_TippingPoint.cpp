/*
 * Checks Verdict::TippingPoint, the single rating change that would make the pro and con totals
 * equal, and the sentence Verdict::TippingText builds from it. Table rows are written as
 * "reason=rating" strings, which entries splits into Entry values. Each row checks the wording,
 * then compares TippingPoint with bruteForce, which tries every reason with every rating from 1 to
 * 10. A random test runs thousands of generated lists through both and compares them through
 * describe.
 */
#include "TestMain.h"

#include "storage/SupMisc.h"
#include "storage/Verdict.h"

#include <QRandomGenerator>

#include <cstdlib>
#include <optional>

using Verdict::Change;
using Verdict::Entry;

namespace {

// Reasons written as "text=rating" in the tables for readability.
QList<Entry> entries(const QStringList &items)
{
    QList<Entry> list;
    for (const QString &item : items)
        list.append({item.section(QLatin1Char('='), 0, 0), item.section(QLatin1Char('='), 1)});
    return list;
}

// The reference: try every reason with every rating from 1 to 10 and keep the
// smallest change that evens the totals; on a tie the higher current rating,
// then the reason shown first (pros before cons, each list top down).
std::optional<Change> bruteForce(const QList<Entry> &pros, const QList<Entry> &cons)
{
    // Totals use Verdict::Value, so an empty rating adds nothing, as the "A=" rows expect.
    qint64 p = 0;
    qint64 c = 0;
    for (const Entry &e : pros)
        p += Verdict::Value(e.rating);
    for (const Entry &e : cons)
        c += Verdict::Value(e.rating);
    // The totals are already even, so there is nothing to tip; the "undecided" rows rely on this.
    if (p == c)
        return std::nullopt;

    std::optional<Change> best;
    qint64 bestSize = 0;
    qint64 bestValue = 0;
    // Pros are scanned before cons, and a candidate replaces the best only when it is strictly
    // better, so on a full tie the earlier one stays. With A=6 against B=6 and C=3, A 6→9 and B
    // 6→3 both move 3 from a rating of 6, so A is kept.
    for (int side = 0; side < 2; ++side) {
        const bool pro = side == 0;
        const QList<Entry> &list = pro ? pros : cons;
        for (int i = 0; i < list.size(); ++i) {
            const qint64 value = Verdict::Value(list.at(i).rating);
            for (int rating = 1; rating <= 10; ++rating) {
                const qint64 newP = pro ? p - value + rating : p;
                const qint64 newC = pro ? c : c - value + rating;
                if (newP != newC)
                    continue;
                // The size is the distance moved. With "Better pay=5, Garden=5" against "Far from
                // family=6" (10 to 6), Better pay 5→1 and Far from family 6→10 both move 4, and
                // the higher current value, 6, picks the con.
                const qint64 size = std::llabs(rating - value);
                const bool better =
                    !best || size < bestSize || (size == bestSize && value > bestValue);
                if (better) {
                    best = Change{pro, i, list.at(i).reason, list.at(i).rating, rating};
                    bestSize = size;
                    bestValue = value;
                }
            }
        }
    }
    return best;
}

// Reduces a result to its side, index and new rating for comparisons and failure messages; the
// reason text and old rating are left out.
QString describe(const std::optional<Change> &change)
{
    if (!change)
        return QStringLiteral("none");
    return QStringLiteral("%1 %2 -> %3")
        .arg(change->pro ? QStringLiteral("pro") : QStringLiteral("con"))
        .arg(change->index)
        .arg(change->newRating);
}

} // namespace

// The tipping point of a verdict and its wording, checked against a search
// of every possible single rating change.
class TestTippingPoint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tippingText_data()
    {
        QTest::addColumn<QStringList>("pros");
        QTest::addColumn<QStringList>("cons");
        QTest::addColumn<QString>("text");

        QTest::newRow("the higher rating wins across sides")
            << QStringList{"Better pay=5", "Garden=5"} << QStringList{"Far from family=6"}
            << "Undecided if \"Far from family\" were rated 10 instead of 6";
        QTest::newRow("lowering a pro")
            << QStringList{"Better pay=9"} << QStringList{"Far from family=6"}
            << "Undecided if \"Better pay\" were rated 6 instead of 9";
        QTest::newRow("equal ratings: the one shown first")
            << QStringList{"A=6", "B=6"} << QStringList{"C=9"}
            << "Undecided if \"A\" were rated 3 instead of 6";
        QTest::newRow("equal ratings on both sides: the pro")
            << QStringList{"A=6"} << QStringList{"B=6", "C=3"}
            << "Undecided if \"A\" were rated 9 instead of 6";
        // Empty ratings count 0: pros 0 against cons 2, so raising A to 2 evens the totals.
        QTest::newRow("an empty rating may become a rating")
            << QStringList{"A=", "B="} << QStringList{"C=2"}
            << "Undecided if \"A\" were rated 2 instead of having no rating";
        QTest::newRow("a rating beyond 10 may come down")
            << QStringList{"A=12"} << QStringList{"B=3"}
            << "Undecided if \"A\" were rated 3 instead of 12";
        // Pros 7 against nothing: even the lowest rating, 1, leaves the pro total above 0.
        QTest::newRow("pros only: no change reaches 0")
            << QStringList{"A=3", "B=4"} << QStringList{}
            << "No single rating change alters this verdict.";
        QTest::newRow("cons only, one empty") << QStringList{} << QStringList{"A=", "B=4"}
                                              << "No single rating change alters this verdict.";
        // 20 against 1: lowering a pro to 1 gives 11 and raising C to 10 gives 10, so neither
        // evens.
        QTest::newRow("gap wider than any rating")
            << QStringList{"A=10", "B=10"} << QStringList{"C=1"}
            << "No single rating change alters this verdict.";
        QTest::newRow("undecided") << QStringList{"A=5"} << QStringList{"B=5"}
                                   << "Any one rating changed would decide this.";
        QTest::newRow("undecided, all empty") << QStringList{"A="} << QStringList{"B="}
                                              << "Any one rating changed would decide this.";
        // No reasons on either side give an empty text, not the undecided sentence.
        QTest::newRow("no reasons") << QStringList{} << QStringList{} << QString();
        // Shown as a tooltip: a long reason is quoted by its start.
        const QString longReason(5000, QLatin1Char('x'));
        // The expected text quotes the first QuoteLimit − 1 characters followed by an ellipsis
        // character.
        QTest::newRow("a long reason")
            << QStringList{longReason + "=4"} << QStringList{"x=1"}
            << "Undecided if \"" + longReason.left(SupMisc::QuoteLimit - 1) + QChar(0x2026) +
                   "\" were rated 1 instead of 4";
        // The reason's percent signs must come out literally and not be filled as placeholders.
        QTest::newRow("a reason that looks like a placeholder")
            << QStringList{"%2 and %1=4"} << QStringList{"x=1"}
            << "Undecided if \"%2 and %1\" were rated 1 instead of 4";
    }
    void tippingText()
    {
        QFETCH(QStringList, pros);
        QFETCH(QStringList, cons);
        QFETCH(QString, text);
        QCOMPARE(Verdict::TippingText(entries(pros), entries(cons)), text);
        // The wording and the chosen change are checked separately, so a wrong pick with a right
        // sentence, or the reverse, still fails.
        QCOMPARE(describe(Verdict::TippingPoint(entries(pros), entries(cons))),
                 describe(bruteForce(entries(pros), entries(cons))));
    }

    // Many random lists, including empty ratings and one-sided lists, against
    // the reference. The seed is fixed so a failure can be replayed.
    void matchesBruteForceOnRandomLists()
    {
        QRandomGenerator random(20261213);
        int decided = 0;
        int found = 0;
        for (int round = 0; round < 5000; ++round) {
            QList<Entry> sides[2];
            for (QList<Entry> &side : sides) {
                // Zero to five reasons per side, so empty and one-sided lists come up.
                const int count = random.bounded(0, 6);
                for (int i = 0; i < count; ++i) {
                    const int rating = random.bounded(0, 11); // 0: no rating
                    side.append({QStringLiteral("R%1").arg(i),
                                 rating == 0 ? QString() : QString::number(rating)});
                }
            }
            const std::optional<Change> expected = bruteForce(sides[0], sides[1]);
            const std::optional<Change> actual = Verdict::TippingPoint(sides[0], sides[1]);
            QVERIFY2(describe(actual) == describe(expected),
                     qPrintable(QStringLiteral("round %1: %2 instead of %3")
                                    .arg(round)
                                    .arg(describe(actual), describe(expected))));
            // Summarise with an empty name is used only for its totals, to count the rounds in
            // which the sides differ.
            const Verdict::Summary summary = Verdict::Summarise({}, sides[0], sides[1]);
            decided += summary.pros != summary.cons ? 1 : 0;
            found += actual ? 1 : 0;
        }
        // The table must exercise both outcomes, not only "none".
        QVERIFY(found > 500);
        // Decided rounds with no change found are those where no single change reaches a tie. At
        // least 500 of these must occur, besides the 500 with a change.
        QVERIFY(decided - found > 500);
    }
};

TALLYRA_TEST_MAIN(TestTippingPoint)
#include "tst_TippingPoint.moc"
