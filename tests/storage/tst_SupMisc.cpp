/*
 * Tests SupMisc's text helpers: SQL apostrophe doubling, wrapping in double quotes, cutting an
 * excerpt to SupMisc::QuoteLimit characters, and reading the leading integer of a string. Each
 * helper has a data table and a test function that calls it once per row and compares the result
 * with the expected text or number.
 */
#include "TestMain.h"

#include "storage/SupMisc.h"

class TestSupMisc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void escapeSQLData_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        // Each apostrophe is doubled and nothing else changes, so double quotes pass through as
        // they are.
        QTest::newRow("apostrophe") << "it's"
                                    << "it''s";
        QTest::newRow("several") << "'a''b'"
                                 << "''a''''b''";
        QTest::newRow("none") << "plain \"text\""
                              << "plain \"text\"";
        QTest::newRow("empty") << ""
                               << "";
    }
    void escapeSQLData()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(SupMisc::EscapeSQLData(text), escaped);
    }

    void qStr_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("empty") << ""
                               << "\"\"";
        QTest::newRow("folder") << "/home/a"
                                << "\"/home/a\"";
        // QStr only wraps the text; inner double quotes are not escaped.
        QTest::newRow("inner quotes kept") << "say \"hi\""
                                           << "\"say \"hi\"\"";
    }
    void qStr()
    {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QCOMPARE(SupMisc::QStr(text), quoted);
    }

    void excerpt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("excerpt");
        const QString ellipsis(QChar(0x2026));
        // Built from QuoteLimit, so the rows follow whatever value the limit has.
        const QString limit(SupMisc::QuoteLimit, QLatin1Char('a'));
        QTest::newRow("short") << "Buy a car"
                               << "Buy a car";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("at the limit") << limit << limit;
        // Text over the limit keeps QuoteLimit - 1 characters and adds one ellipsis, so an excerpt
        // never exceeds the limit. The limit plus one gives limit - 1 a's and the ellipsis.
        QTest::newRow("one past the limit")
            << limit + "b" << limit.left(SupMisc::QuoteLimit - 1) + ellipsis;
        QTest::newRow("huge") << QString(100000, QLatin1Char('x'))
                              << QString(SupMisc::QuoteLimit - 1, QLatin1Char('x')) + ellipsis;
        // U+1F600 is two UTF-16 units; the cut would fall between them.
        const QString emoji = QString::fromUtf8("\U0001F600");
        // The high surrogate sits at index QuoteLimit - 2, the last kept position. Keeping it
        // would leave half a pair, so the excerpt cuts before it and holds only QuoteLimit - 2
        // characters plus the ellipsis.
        const QString before(SupMisc::QuoteLimit - 2, QLatin1Char('a'));
        QTest::newRow("pair not split") << before + emoji + "tail" << before + ellipsis;
    }
    void excerpt()
    {
        QFETCH(QString, text);
        QFETCH(QString, excerpt);
        QCOMPARE(SupMisc::Excerpt(text), excerpt);
        // Only the expected text is checked for validity; the equality above carries that check to
        // the actual result.
        QVERIFY(excerpt.isValidUtf16());
    }

    void leadingInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("number") << "42" << 42;
        QTest::newRow("spaces and sign") << "  -7" << -7;
        QTest::newRow("plus") << "+3" << 3;
        QTest::newRow("trailing") << "10 stars" << 10;
        // Reading stops at the fraction and truncates, so 7.9 gives 7, not 8.
        QTest::newRow("decimal truncates") << "7.9" << 7;
        QTest::newRow("text") << "ten" << 0;
        QTest::newRow("empty") << "" << 0;
        // Values out of range clamp to the int limits instead of wrapping.
        QTest::newRow("overflow clamps") << "99999999999" << 2147483647;
        QTest::newRow("underflow clamps") << "-99999999999" << -2147483647 - 1;
        // Whole numbers up to nine digits are read directly, longer ones and
        // anything with a fraction or exponent as a floating-point number.
        QTest::newRow("nine digits") << "999999999" << 999999999;
        // Ten digits take the floating-point route and still land exactly on the largest int.
        QTest::newRow("ten digits") << "2147483647" << 2147483647;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("negative zero") << "-0" << 0;
        QTest::newRow("point without fraction") << "5." << 5;
        // An exponent is honoured, so 5e1 reads as 50.
        QTest::newRow("exponent") << "5e1" << 50;
        // A number with no integer part reads as 0.
        QTest::newRow("fraction only") << ".5" << 0;
    }
    void leadingInt()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(SupMisc::LeadingInt(text), value);
    }
};

TALLYRA_TEST_MAIN(TestSupMisc)
#include "tst_SupMisc.moc"
