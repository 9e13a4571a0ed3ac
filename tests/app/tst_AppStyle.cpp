/*
 * Builds AppStyle and compares the icons its standardIcon gives for the toolbar extension buttons
 * with those its baseStyle gives, size by size and pixel by pixel, in both layout directions. It
 * also checks that a different standard pixmap comes out unchanged. A second test calls the static
 * ExtensionArrow directly to show that the left-to-right and right-to-left pictures are not the
 * same image.
 */
#include "TestMain.h"

#include "app/AppStyle.h"

#include <QStyleFactory>
#include <QStyleOption>

// The application's style gives the menu bar's extension arrow the same
// pictures as the style it wraps, read without asking the image plugins.
class TestAppStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void extensionArrowMatchesTheBaseStyle_data()
    {
        QTest::addColumn<int>("pixmap");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << false;
        QTest::newRow("horizontal, right to left")
            << int(QStyle::SP_ToolBarHorizontalExtensionButton) << true;
        QTest::newRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton) << false;
        // Passed through untouched.
        QTest::newRow("another picture") << int(QStyle::SP_ArrowUp) << false;
    }
    void extensionArrowMatchesTheBaseStyle()
    {
        QFETCH(int, pixmap);
        QFETCH(bool, rightToLeft);
        const auto which = static_cast<QStyle::StandardPixmap>(pixmap);
        AppStyle style;
        QStyleOption option;
        // The direction travels in the option, so one style object serves both the left-to-right
        // and the right-to-left rows.
        option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
        const QIcon ours = style.standardIcon(which, &option);
        const QIcon base = style.baseStyle()->standardIcon(which, &option);

        QVERIFY(!ours.isNull());
        QVERIFY(!ours.availableSizes().isEmpty());
        // Equal size lists let the loop over the base sizes reach every size of both icons; a size
        // only one of them has fails here.
        QCOMPARE(ours.availableSizes(), base.availableSizes());
        for (const QSize &size : base.availableSizes())
            QCOMPARE(ours.pixmap(size).toImage(), base.pixmap(size).toImage());
    }

    void leftToRightAndRightToLeftArrowsDiffer()
    {
        const QIcon ltr = AppStyle::ExtensionArrow(true, false);
        const QIcon rtl = AppStyle::ExtensionArrow(true, true);
        QVERIFY(!ltr.isNull() && !rtl.isNull());
        // Only the second argument differs between the two arrows; they are compared at the first
        // size the left-to-right icon offers.
        const QSize size = ltr.availableSizes().constFirst();
        QVERIFY(ltr.pixmap(size).toImage() != rtl.pixmap(size).toImage());
    }
};

TALLYRA_TEST_MAIN(TestAppStyle)
#include "tst_AppStyle.moc"
