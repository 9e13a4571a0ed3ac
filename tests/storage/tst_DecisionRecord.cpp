#include "TestMain.h"

#include "CpuTime.h"

#include "storage/DecisionRecord.h"
#include "storage/ReasonList.h"

#include <QStringList>

namespace {

ReasonList::Side side(const QStringList &ratings)
{
    QList<ReasonList::Reason> reasons;
    for (qsizetype i = 0; i < ratings.size(); ++i)
        reasons.append({QStringLiteral("r%1").arg(i), ratings.at(i)});
    return ReasonList::Rewrite(reasons);
}

} // namespace

// One decision's lists in the order the exports write them.
class TestDecisionRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownOrder_data()
    {
        QTest::addColumn<QStringList>("ratings");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("editors' ratings, ties in stored order")
            << QStringList{"3", "10", "", "3", "7", "10"}
            << QStringList{"r1", "r5", "r4", "r0", "r3", "r2"};
        // Values no editor writes take the comparison sort, in the same order.
        QTest::newRow("wide values") << QStringList{"5", "99999999999", "", "5", "12abc", "-40000"}
                                     << QStringList{"r1", "r4", "r0", "r3", "r2", "r5"};
    }
    void shownOrder()
    {
        QFETCH(QStringList, ratings);
        QFETCH(QStringList, shown);
        const ReasonList::Side stored = side(ratings);
        QStringList texts;
        for (const Verdict::Entry &entry :
             DecisionRecord::ShownOrder(stored.reasons, stored.ratings))
            texts << entry.reason;
        QCOMPARE(texts, shown);
    }

    // Putting a long list in order costs about as much as reading it: a
    // comparison sort that reads both ratings at every comparison costs many
    // times more, and more per reason the longer the list.
    void orderCostsAboutAsMuchAsReading()
    {
        QStringList ratings;
        for (int i = 0; i < 100000; ++i)
            ratings << QString::number(i * 7 % 10 + 1);
        const ReasonList::Side stored = side(ratings);
        const double reading = CpuTime::LeastOfThree([&stored] { ReasonList::ReadSide(stored); });
        const double ordering = CpuTime::LeastOfThree(
            [&stored] { DecisionRecord::ShownOrder(stored.reasons, stored.ratings); });
        QVERIFY2(ordering < 6 * reading,
                 qPrintable(QStringLiteral("read %1 s, in order %2 s").arg(reading).arg(ordering)));
    }
};

TALLYRA_TEST_MAIN(TestDecisionRecord)
#include "tst_DecisionRecord.moc"
