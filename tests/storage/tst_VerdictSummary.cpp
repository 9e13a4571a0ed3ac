/*
 * Table-driven checks of Verdict::ToPer and Verdict::Summarise: each row gives inputs and the
 * exact expected percent, or the leaning, totals and sentence, and the slot compares them field by
 * field. Rows aim at half-up rounding, clamping, a zero divisor, totals past 32 bits, and names
 * holding quotes or percent signs.
 */
#include "TestMain.h"

#include "storage/Verdict.h"

// The verdict line's arithmetic: the leaning, the margin and the wording from
// the rating texts, and ToPer's rounding. The main window shows what
// Summarise returns; its own test checks the label once.
class TestVerdictSummary : public QObject
{
    Q_OBJECT

private:
    // Reasons are named "Reason 1", "Reason 2" and so on by position; only the ratings matter
    // here.
    static QList<Verdict::Entry> rated(const QStringList &ratings)
    {
        QList<Verdict::Entry> entries;
        for (const QString &rating : ratings)
            entries.append({QStringLiteral("Reason %1").arg(entries.size() + 1), rating});
        return entries;
    }

private Q_SLOTS:
    void toPer_data()
    {
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<int>("percent");
        QTest::newRow("6 of 9 is 66.67") << qint64(6) << qint64(9) << 67;
        QTest::newRow("3 of 10") << qint64(3) << qint64(10) << 30;
        QTest::newRow("299 of 300 is 99.67") << qint64(299) << qint64(300) << 100;
        QTest::newRow("half up: 3 of 8 is 37.5") << qint64(3) << qint64(8) << 38;
        QTest::newRow("half up: 1 of 8 is 12.5") << qint64(1) << qint64(8) << 13;
        // Halves that dividing first would turn into x.4999…
        QTest::newRow("half up: 23 of 40 is 57.5") << qint64(23) << qint64(40) << 58;
        QTest::newRow("half up: 29 of 200 is 14.5") << qint64(29) << qint64(200) << 15;
        QTest::newRow("just below half: 1 of 3") << qint64(1) << qint64(3) << 33;
        QTest::newRow("none of 5") << qint64(0) << qint64(5) << 0;
        QTest::newRow("equal") << qint64(7) << qint64(7) << 100;
        // Results are clamped to the range 0 to 100.
        QTest::newRow("above 100 is cut") << qint64(250) << qint64(100) << 100;
        QTest::newRow("negative is cut") << qint64(-1) << qint64(10) << 0;
        // With a zero divisor, a nonzero a gives 100 and a zero a gives 0.
        QTest::newRow("x of 0 is infinite") << qint64(5) << qint64(0) << 100;
        QTest::newRow("0 of 0 has no value") << qint64(0) << qint64(0) << 0;
        // 3,000,000,000 of 4,000,000,000 must still give 75, so the inputs cannot be cut to 32
        // bits.
        QTest::newRow("totals past 32 bits") << qint64(3000000000) << qint64(4000000000) << 75;
    }
    void toPer()
    {
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(int, percent);
        QCOMPARE(Verdict::ToPer(a, b), percent);
    }

    void summarise_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("pros");
        QTest::addColumn<QStringList>("cons");
        QTest::addColumn<Verdict::Leaning>("leaning");
        QTest::addColumn<qint64>("prosTotal");
        QTest::addColumn<qint64>("consTotal");
        QTest::addColumn<QString>("text");

        using L = Verdict::Leaning;
        QStringList thirtyTens;
        for (int i = 0; i < 30; ++i)
            thirtyTens << QStringLiteral("10");
        // INT_MAX as a rating text; three of them add up to 6,442,450,941.
        const QStringList max = {QStringLiteral("2147483647")};

        // Each expected margin equals 100 minus ToPer(smaller total, larger total): ToPer(6, 9) is
        // 67, so the margin is 33.
        QTest::newRow("9 against 6")
            << "Move" << QStringList{"4", "5"} << QStringList{"6"} << L::InFavour << qint64(9)
            << qint64(6) << "In favour of \"Move\" by a margin of 33%";
        QTest::newRow("3 against 10")
            << "Move" << QStringList{"3"} << QStringList{"10"} << L::Against << qint64(3)
            << qint64(10) << "Currently against \"Move\" by a margin of 70%";
        QTest::newRow("300 against 299")
            << "Move" << thirtyTens << (thirtyTens.mid(1) << "9") << L::InFavour << qint64(300)
            << qint64(299) << "In favour of \"Move\" by a margin of 0%";
        // ToPer(3, 8) rounds 37.5 up to 38, so the margin is 62, not the 63 that rounding 62.5
        // would give.
        QTest::newRow("3 against 8, half rounds up")
            << "Move" << QStringList{"3"} << QStringList{"8"} << L::Against << qint64(3)
            << qint64(8) << "Currently against \"Move\" by a margin of 62%";
        QTest::newRow("pros only")
            << "Move" << QStringList{"2", "2"} << QStringList{} << L::InFavour << qint64(4)
            << qint64(0) << "In favour of \"Move\" by a margin of 100%";
        QTest::newRow("cons only")
            << "Move" << QStringList{} << QStringList{"1"} << L::Against << qint64(0) << qint64(1)
            << "Currently against \"Move\" by a margin of 100%";
        // Equal totals are Undecided however many reasons each side has.
        QTest::newRow("equal totals, different row counts")
            << "Move" << QStringList{"5", "5"} << QStringList{"10"} << L::Undecided << qint64(10)
            << qint64(10) << "Undecided about \"Move\"";
        // Empty ratings count 0, but reasons exist, so the line reads Undecided rather than
        // nothing.
        QTest::newRow("only empty ratings")
            << "Move" << QStringList{"", ""} << QStringList{""} << L::Undecided << qint64(0)
            << qint64(0) << "Undecided about \"Move\"";
        // Only with no reasons at all is the leaning None and the text empty.
        QTest::newRow("no reasons: no line")
            << "Move" << QStringList{} << QStringList{} << L::None << qint64(0) << qint64(0) << "";
        // The leading number is read and the rest dropped; a rating with no digits counts 0.
        QTest::newRow("text after the number is ignored")
            << "Move" << QStringList{"7 stars"} << QStringList{"x"} << L::InFavour << qint64(7)
            << qint64(0) << "In favour of \"Move\" by a margin of 100%";
        // The name is quoted as given, with its inner quotes left unescaped.
        QTest::newRow("name with quotes")
            << "Say \"yes\"" << QStringList{"1"} << QStringList{} << L::InFavour << qint64(1)
            << qint64(0) << "In favour of \"Say \"yes\"\" by a margin of 100%";
        // The name's percent sign must come out literally, not as a placeholder.
        QTest::newRow("name holding a place marker")
            << "50%2 off" << QStringList{"1"} << QStringList{} << L::InFavour << qint64(1)
            << qint64(0) << "In favour of \"50%2 off\" by a margin of 100%";
        // Totals a 32-bit sum would wrap: 4,000,000,000 would read as a
        // negative number and turn the verdict round.
        QTest::newRow("pros past 2^31")
            << "Move" << QStringList{"2000000000", "2000000000"} << QStringList{"1000000000"}
            << L::InFavour << qint64(4000000000) << qint64(1000000000)
            << "In favour of \"Move\" by a margin of 75%";
        // ToPer(2147483647, 6442450941) is 33, so the margin is 67.
        QTest::newRow("cons past 2^32")
            << "Move" << max << (max + max + max) << L::Against << qint64(2147483647)
            << qint64(6442450941) << "Currently against \"Move\" by a margin of 67%";
        QTest::newRow("equal past 2^32")
            << "Move" << (max + max + max) << (max + max + max) << L::Undecided
            << qint64(6442450941) << qint64(6442450941) << "Undecided about \"Move\"";
    }
    void summarise()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, pros);
        QFETCH(QStringList, cons);
        QFETCH(Verdict::Leaning, leaning);
        QFETCH(qint64, prosTotal);
        QFETCH(qint64, consTotal);
        QFETCH(QString, text);

        // The summary carries the leaning, both totals and the text, and each is checked.
        const Verdict::Summary summary = Verdict::Summarise(name, rated(pros), rated(cons));
        QCOMPARE(summary.leaning, leaning);
        QCOMPARE(summary.pros, prosTotal);
        QCOMPARE(summary.cons, consTotal);
        QCOMPARE(summary.text, text);
    }
};

TALLYRA_TEST_MAIN(TestVerdictSummary)
#include "tst_VerdictSummary.moc"
