#include "TestMain.h"

#include "storage/DataTransfer.h"
#include "storage/DecisionNames.h"

// When two decision names are one name. The editor once compared upper-case
// texts and the import simply folded ones, so "Straße" and "STRASSE" were one
// name to the editor and two to the import.
class TestDecisionNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
        QTest::newRow("capital I with dot") << "İzmir"
                                            << "i̇zmir" << true;
        QTest::newRow("dotless i is its own letter") << "Kıyı"
                                                     << "KIYI" << false;
        QTest::newRow("other letters") << "Straße"
                                       << "Strase" << false;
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
        QCOMPARE(DecisionNames::Same(b, a), same);
    }

    void importNumbersAFoldedClash()
    {
        QCOMPARE(DataTransfer::UniqueName(QStringLiteral("STRASSE"), {QStringLiteral("Straße")}),
                 QStringLiteral("STRASSE (2)"));
    }
};

TALLYRA_TEST_MAIN(TestDecisionNames)
#include "tst_DecisionNames.moc"
