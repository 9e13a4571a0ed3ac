/*
 * Checks VersionStr::GetVersionStr against a table of cases: the minor number is zero-padded to at
 * least two digits and shown in full when longer, while the major number never gets leading zeros.
 */
#include "TestMain.h"

#include "about/VersionStr.h"

class TestVersionStr : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void minorHasAtLeastTwoDigits_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1.2") << 1 << 2 << "1.02";
        QTest::newRow("1.0 shows two zeros") << 1 << 0 << "1.00";
        QTest::newRow("single digit 5") << 1 << 5 << "1.05";
        QTest::newRow("two digits 50") << 1 << 50 << "1.50";
        QTest::newRow("2.10") << 2 << 10 << "2.10";
        // 123 stays whole as 3.123: the padding only widens a one-digit minor and never cuts a
        // longer one.
        QTest::newRow("three digits in full") << 3 << 123 << "3.123";
        QTest::newRow("major without leading zeros") << 10 << 1 << "10.01";
        QTest::newRow("0.0") << 0 << 0 << "0.00";
    }
    void minorHasAtLeastTwoDigits()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, expected);
        QCOMPARE(VersionStr::GetVersionStr(major, minor), expected);
    }
};

TALLYRA_TEST_MAIN(TestVersionStr)
#include "tst_VersionStr.moc"
