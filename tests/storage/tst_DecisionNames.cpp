/*
 * Tests three behaviours of DecisionNames: Same says whether two names count as one under case
 * folding, SearchKey turns a name into a lower-case key without accents, and Taken hands out names
 * that do not clash. For Taken, stored names are added first with Add, and TakeFree then keeps a
 * free name as it is or appends the first free " (n)". Names that fold to the same text clash with
 * each other.
 */
#include "TestMain.h"

#include "storage/DecisionNames.h"

// When two decision names are one name. The editor once compared upper-case
// texts and the import simply folded ones, so "Straße" and "STRASSE" were one
// name to the editor and two to the import.
class TestDecisionNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every row is checked in both orders by same(). Folding is full case folding, so one letter
    // may match two, as ß matches SS. Accents are not removed.
    void same_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("letter case") << "Buy a car"
                                     << "bUY A CAR" << true;
        QTest::newRow("sharp s against ss") << "Straße"
                                            << "STRASSE" << true;
        QTest::newRow("sharp s against capital sharp s") << "straße"
                                                         << "STRAẞE" << true;
        QTest::newRow("ligature") << "ﬁle"
                                  << "FILE" << true;
        QTest::newRow("final sigma") << "ΟΔΟΣ"
                                     << "οδος" << true;
        // The lower-case side spells the dotted i as i followed by a combining dot, which is what
        // full folding makes of İ.
        QTest::newRow("capital I with dot") << "İzmir"
                                            << "i̇zmir" << true;
        QTest::newRow("dotless i is its own letter") << "Kıyı"
                                                     << "KIYI" << false;
        // One side in ASCII alone, the other not: both ways of folding meet.
        QTest::newRow("Kelvin sign against K") << "Kelvin"
                                               << "KELVIN" << true;
        QTest::newRow("long s against s") << "ſtay"
                                          << "Stay" << true;
        // ß folds to ss, so this compares "strasse" with "strase", which differ in length.
        QTest::newRow("other letters") << "Straße"
                                       << "Strase" << false;
        // Same keeps accents, unlike SearchKey, so é and E differ.
        QTest::newRow("accent") << "Café"
                                << "CAFE" << false;
        QTest::newRow("emoji") << "Move 🏠"
                               << "MOVE 🏠" << true;
        QTest::newRow("empty") << ""
                               << "" << true;
    }
    void same()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(DecisionNames::Same(a, b), same);
        // Same must give the same answer in both orders.
        QCOMPARE(DecisionNames::Same(b, a), same);
    }

    // Each key is lower case and has its combining accents removed, whether the name was composed
    // or decomposed. Letters with a stroke, such as Ø, keep their form and lose only their case.
    // Punctuation is kept.
    void searchKey_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::newRow("accent and case") << "CAFÉ"
                                         << "cafe";
        QTest::newRow("composed and decomposed") << "Cafe\u0301"
                                                 << "cafe";
        QTest::newRow("sharp s") << "Straße"
                                 << "strasse";
        QTest::newRow("ligature") << "\uFB01ne"
                                  << "fine";
        // Here the combining dot that folding gives İ is removed, so the key is a plain "izmir".
        QTest::newRow("dotted capital I") << "İzmir"
                                          << "izmir";
        QTest::newRow("stroke is a letter of its own") << "Øre"
                                                       << "øre";
        QTest::newRow("punctuation stays") << "Zoë's party"
                                           << "zoe's party";
    }
    void searchKey()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QCOMPARE(DecisionNames::SearchKey(name), key);
    }

    // Each name given is taken as well. In "numbered names taken before and between", the first
    // "Move" becomes (2), "Move (4)" is free and stays, and the last "Move" skips (2) and (4),
    // which were given, and (3), which "move (3)" holds after folding, so it becomes (5).
    void takenNamesGetTheFirstFreeNumber_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("given");
        QTest::newRow("free") << QStringList{"Move"} << QStringList{"Stay"} << QStringList{"Stay"};
        QTest::newRow("folded clash")
            << QStringList{"Straße"} << QStringList{"STRASSE"} << QStringList{"STRASSE (2)"};
        QTest::newRow("one name again and again")
            << QStringList{"Move"} << QStringList{"move", "MOVE", "Move"}
            << QStringList{"move (2)", "MOVE (3)", "Move (4)"};
        QTest::newRow("numbered names taken before and between")
            << QStringList{"Move", "move (3)"} << QStringList{"Move", "Move (4)", "Move"}
            << QStringList{"Move (2)", "Move (4)", "Move (5)"};
        // Only "STRASSE (2)" is stored, so the first "Straße" is free. The second clashes, and (2)
        // folds onto the stored name, so it gets (3).
        QTest::newRow("numbers of a folded name")
            << QStringList{"STRASSE (2)"} << QStringList{"Straße", "Straße"}
            << QStringList{"Straße", "Straße (3)"};
        // A name already ending in a number is not counted on: the whole of "Move (2)" gets its
        // own " (2)".
        QTest::newRow("a given number is taken too")
            << QStringList{"Move"} << QStringList{"Move", "Move (2)"}
            << QStringList{"Move (2)", "Move (2) (2)"};
    }
    void takenNamesGetTheFirstFreeNumber()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, names);
        QFETCH(QStringList, given);
        // Taken starts empty for each row, so only that row's stored names count.
        DecisionNames::Taken taken;
        for (const QString &name : stored)
            taken.Add(name);
        QStringList result;
        for (const QString &name : names)
            result << taken.TakeFree(name);
        QCOMPARE(result, given);
    }
};

TALLYRA_TEST_MAIN(TestDecisionNames)
#include "tst_DecisionNames.moc"
