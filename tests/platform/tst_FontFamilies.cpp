#include "TestMain.h"

#include "platform/FontFamilies.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

// A font made with the family FontFamilies names is drawn in the very face
// Qt finds for the designed name by its own search. Run under each set of
// fonts the clipping tests use, where the rules put different faces in the
// place of Arial and Helvetica.
class TestFontFamilies : public QObject
{
    Q_OBJECT

private:
    static QFont font(const QString &family, int pixelSize, bool bold)
    {
        QFont made(family);
        made.setPixelSize(pixelSize);
        made.setBold(bold);
        return made;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qgetenv("TALLYRA_TEST_FONTS") == "urw" &&
            !QFontDatabase::hasFamily(QStringLiteral("Nimbus Sans")))
            QSKIP("fonts-urw-base35 is not installed");
    }

    void drawsTheDesignedFace_data()
    {
        QTest::addColumn<QString>("designed");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        // The main window's fonts, then a family the system has and one no
        // system has.
        QTest::newRow("heading") << "Arial" << 16 << true;
        QTest::newRow("reason") << "Arial" << 12 << true;
        QTest::newRow("rating") << "Arial" << 12 << false;
        QTest::newRow("verdict") << "Helvetica" << 14 << false;
        QTest::newRow("installed") << "DejaVu Sans" << 12 << false;
        QTest::newRow("unknown") << "Quorvane No Such Face" << 12 << false;
    }
    void drawsTheDesignedFace()
    {
        QFETCH(QString, designed);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        const QFontInfo expected(font(designed, pixelSize, bold));
        const QFontInfo drawn(font(FontFamilies::Drawn(designed), pixelSize, bold));
        QCOMPARE(drawn.family(), expected.family());
        QCOMPARE(drawn.styleName(), expected.styleName());
        QCOMPARE(drawn.weight(), expected.weight());
        QCOMPARE(drawn.pixelSize(), expected.pixelSize());
    }

    void anInstalledFamilyKeepsItsName()
    {
        QCOMPARE(FontFamilies::Drawn(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
    }
};

TALLYRA_TEST_MAIN(TestFontFamilies)
#include "tst_FontFamilies.moc"
