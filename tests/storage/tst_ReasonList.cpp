/*
 * Tests ReasonList, which stores a side's reasons and their ratings as two parallel strings of
 * entries joined by ReasonList::Separator. Reading splits both strings and pairs entry n with
 * entry n, padding missing ratings with empty text and dropping extra ones. The tally counts and
 * sums ratings paired the same way. Replace, Rewrite and Append each build a new Side, and round
 * trips through ReadSide check that ratings stay with their reasons even where entries are empty.
 * The data tables write lists with a bar, which list() turns into the real separator.
 */
#include "TestMain.h"

#include "storage/ReasonList.h"
#include "storage/SupMisc.h"

using ReasonList::Reason;
using ReasonList::Side;

// Side and QList<Reason> must be declared as metatypes to serve as QTest table columns and to be
// fetched.
Q_DECLARE_METATYPE(Side)
Q_DECLARE_METATYPE(QList<Reason>)

namespace {
// Lists written with "|" in the tables for readability.
QString list(const char *text)
{
    // Every bar becomes the separator, so a test text cannot itself contain a literal bar.
    return QString::fromUtf8(text).replace(QLatin1Char('|'), ReasonList::Separator);
}
} // namespace

class TestReasonList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("one") << list("A") << QStringList{"A"};
        QTest::newRow("three") << list("A|B|C") << QStringList{"A", "B", "C"};
        // An empty entry between separators still counts, so the count is 3 and entry 2 is empty
        // text.
        QTest::newRow("empty middle entry") << list("A||C") << QStringList{"A", "", "C"};
    }
    void entries()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, entries);
        QCOMPARE(ReasonList::ReasonEntryCount(text), entries.size());
        for (int i = 0; i < entries.size(); ++i)
            QCOMPARE(ReasonList::ReasonEntryAt(text, i + 1), entries.at(i));
        // Indices start at 1; index 0 and one past the count both read as empty text.
        QCOMPARE(ReasonList::ReasonEntryAt(text, 0), QString());
        QCOMPARE(ReasonList::ReasonEntryAt(text, entries.size() + 1), QString());
    }

    void append()
    {
        // Appending to an empty list puts no separator in front, so the result is just B.
        QCOMPARE(ReasonList::AppendReasonEntry(QString(), "B"), QString("B"));
        QCOMPARE(ReasonList::AppendReasonEntry("A", "B"), list("A|B"));
    }

    void readSide_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("ratings");
        QTest::newRow("paired") << Side{list("A|B"), list("7|3")} << QStringList{"A", "B"}
                                << QStringList{"7", "3"};
        // The reasons decide the row count. Three reasons with two ratings read as three rows, the
        // last rating empty; in the long case the extra 3 is dropped.
        QTest::newRow("ratings short") << Side{list("A|B|C"), list("7|3")}
                                       << QStringList{"A", "B", "C"} << QStringList{"7", "3", ""};
        QTest::newRow("ratings long")
            << Side{list("A"), list("7|3")} << QStringList{"A"} << QStringList{"7"};
        QTest::newRow("empty") << Side{} << QStringList() << QStringList();
        QTest::newRow("unrated first")
            << Side{list("A|B"), list("|4")} << QStringList{"A", "B"} << QStringList{"", "4"};
        // Ratings with no reasons give no rows at all, since only reasons create rows.
        QTest::newRow("ratings without reasons")
            << Side{QString(), list("7|3")} << QStringList() << QStringList();
        // Empty entries are kept, not collapsed. The text |A|| splits into four reasons, and the
        // ratings 1||2 give 1, empty and 2, padded with an empty fourth.
        QTest::newRow("empty entries")
            << Side{list("|A||"), list("1||2")} << QStringList{"", "A", "", ""}
            << QStringList{"1", "", "2", ""};
        // Characters that hold the line feed's byte value in one of their
        // bytes (U+0A0A, U+010A, U+0A00) are not separators.
        QTest::newRow("line feed bytes inside characters")
            << Side{list("\u0A0A\u010A|x\u0A00"), list("5|\u010A")}
            << QStringList{QString::fromUtf8("\u0A0A\u010A"), QString::fromUtf8("x\u0A00")}
            << QStringList{"5", QString::fromUtf8("\u010A")};
    }
    void readSide()
    {
        QFETCH(Side, side);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, ratings);
        const QList<Reason> reasons = ReasonList::ReadSide(side);
        QCOMPARE(reasons.size(), texts.size());
        for (int i = 0; i < reasons.size(); ++i) {
            QCOMPARE(reasons.at(i).text, texts.at(i));
            QCOMPARE(reasons.at(i).rating, ratings.at(i));
        }
        // The tally pairs the ratings as reading does, without reading.
        qint64 total = 0;
        // The expected total sums LeadingInt over the expected ratings, so an empty rating adds 0.
        // The paired case totals 10, while the ratings long case counts only 7, not the unpaired
        // 3.
        for (const QString &rating : std::as_const(ratings))
            total += SupMisc::LeadingInt(rating);
        // TallyOf must agree with ReadSide in both count and total for every row of the table.
        const ReasonList::Tally tally = ReasonList::TallyOf(side);
        QCOMPARE(tally.count, texts.size());
        QCOMPARE(tally.total, total);
    }

    void replace_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("oldRating");
        QTest::addColumn<Side>("expected");
        // Replace removes every entry whose text matches oldText ignoring case and whose rating
        // equals oldRating, then appends the new pair at the end. Here Cheap/7 and CHEAP/7 go,
        // Fast/5 stays, and cheaper/8 is added.
        QTest::newRow("every copy, any case, goes; edit appended")
            << Side{list("Cheap|Fast|CHEAP"), list("7|5|7")} << "cheap"
            << "7" << Side{list("Fast|cheaper"), list("5|8")};
        QTest::newRow("only entry") << Side{"Cheap", "7"} << "Cheap"
                                    << "7" << Side{"cheaper", "8"};
        // The old entry had no rating; the unrated one left in front keeps its
        // empty place.
        QTest::newRow("unrated entry") << Side{list("cheap|Slow"), ""} << "Cheap"
                                       << "" << Side{list("Slow|cheaper"), list("|8")};
        // A match needs both fields: the second Cheap is rated 2, not 7, so it is kept.
        QTest::newRow("same text other rating stays")
            << Side{list("Cheap|Cheap"), list("7|2")} << "Cheap"
            << "7" << Side{list("Cheap|cheaper"), list("2|8")};
    }
    void replace()
    {
        QFETCH(Side, side);
        QFETCH(QString, oldText);
        QFETCH(QString, oldRating);
        QFETCH(Side, expected);
        // The new text and rating are the same for every row; only the side and the entry to
        // replace vary.
        const Side result = ReasonList::Replace(side, oldText, oldRating, "cheaper", "8");
        QCOMPARE(result.reasons, expected.reasons);
        QCOMPARE(result.ratings, expected.ratings);
    }

    void rewriteKeepsOrderAndCount()
    {
        // Rewrite joins the rows' texts and ratings in the order given, with no sorting by rating.
        const QList<Reason> rows{{"High", "9"}, {"Mid", "5"}, {"Low", "1"}};
        const Side side = ReasonList::Rewrite(rows);
        QCOMPARE(side.reasons, list("High|Mid|Low"));
        QCOMPARE(side.ratings, list("9|5|1"));
        // An empty row list yields empty reasons text, not a single empty entry.
        QCOMPARE(ReasonList::Rewrite({}).reasons, QString());
    }

    // Entry n of the ratings list is the rating of reason n, also where
    // ratings are empty: an empty first rating keeps its place.
    void rewriteKeepsEachRatingWithItsReason_data()
    {
        QTest::addColumn<QList<Reason>>("rows");
        QTest::addColumn<Side>("expected");
        QTest::newRow("plain") << QList<Reason>{{"A", "7"}, {"B", "3"}}
                               << Side{list("A|B"), list("7|3")};
        QTest::newRow("empty rating last") << QList<Reason>{{"A", "7"}, {"B", "3"}, {"C", ""}}
                                           << Side{list("A|B|C"), list("7|3|")};
        QTest::newRow("empty rating first")
            << QList<Reason>{{"A", ""}, {"B", "3"}} << Side{list("A|B"), list("|3")};
        QTest::newRow("empty rating between") << QList<Reason>{{"A", "1"}, {"B", ""}, {"C", "2"}}
                                              << Side{list("A|B|C"), list("1||2")};
        // Two empty ratings still need their separator, so the ratings list is one bar and each
        // rating keeps its position.
        QTest::newRow("all ratings empty")
            << QList<Reason>{{"A", ""}, {"B", ""}} << Side{list("A|B"), list("|")};
        // With every field empty, both lists are a single bar, meaning two empty entries, which
        // ReadSide reads back as two rows.
        QTest::newRow("all empty")
            << QList<Reason>{{"", ""}, {"", ""}} << Side{list("|"), list("|")};
        // One row needs no separator in either list.
        QTest::newRow("single") << QList<Reason>{{"Only", "10"}} << Side{"Only", "10"};
        QTest::newRow("single unrated") << QList<Reason>{{"Only", ""}} << Side{"Only", ""};
    }
    void rewriteKeepsEachRatingWithItsReason()
    {
        QFETCH(QList<Reason>, rows);
        QFETCH(Side, expected);
        const Side side = ReasonList::Rewrite(rows);
        QCOMPARE(side.reasons, expected.reasons);
        QCOMPARE(side.ratings, expected.ratings);
        // Reading the rewritten side must give back the same rows, so Rewrite and ReadSide undo
        // each other for every row of this table.
        const QList<Reason> read = ReasonList::ReadSide(side);
        QCOMPARE(read.size(), rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(read.at(i).text, rows.at(i).text);
            QCOMPARE(read.at(i).rating, rows.at(i).rating);
        }
    }

    // The new rating goes with the new reason, whatever the stored lists.
    void appendPairsTheNewRating_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<Side>("expected");
        // Appending to an empty side gives the bare pair with no separators.
        QTest::newRow("empty") << Side{} << Side{"B", "5"};
        QTest::newRow("paired") << Side{"A", "4"} << Side{list("A|B"), list("4|5")};
        QTest::newRow("only reason unrated") << Side{"A", ""} << Side{list("A|B"), list("|5")};
        // Append pads the ratings first. With reasons A|C and only the rating 4, C gets an empty
        // rating so that 5 lines up with B, giving 4||5.
        QTest::newRow("ratings short")
            << Side{list("A|C"), "4"} << Side{list("A|C|B"), list("4||5")};
        // Ratings beyond the reasons are dropped, so the unpaired 9 is gone and 5 follows 4
        // directly.
        QTest::newRow("ratings long") << Side{"A", list("4|9")} << Side{list("A|B"), list("4|5")};
    }
    void appendPairsTheNewRating()
    {
        QFETCH(Side, side);
        QFETCH(Side, expected);
        const Side result = ReasonList::Append(side, "B", "5");
        QCOMPARE(result.reasons, expected.reasons);
        QCOMPARE(result.ratings, expected.ratings);
    }

    void appendSide()
    {
        // Chains two appends from an empty side, so the first result must be a side the second can
        // extend.
        Side side = ReasonList::Append(Side{}, "A", "4");
        side = ReasonList::Append(side, "B", "10");
        QCOMPARE(side.reasons, list("A|B"));
        QCOMPARE(side.ratings, list("4|10"));
    }
};

TALLYRA_TEST_MAIN(TestReasonList)
#include "tst_ReasonList.moc"
