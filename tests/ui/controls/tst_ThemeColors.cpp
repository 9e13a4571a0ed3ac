/*
 * Tests ThemeColors, which turns a platform's colour components for a brush number into an opaque
 * QColor and remembers only the most recent brush's answer. CountingLookup stands in for the
 * platform through a lambda over its own counters, so each test can check which brushes were asked
 * for and in what order. ColorFromComponents is checked on its own first. Then GetThemeColor is
 * checked for when it asks the platform again, what it returns for empty answers or no lookup at
 * all, and how the default lookup follows the application palette.
 */
#include "TestMain.h"
#include "ui/controls/ThemeColors.h"

#include <QApplication>
#include <QPalette>

#include <cmath>
#include <limits>

// Answers like a platform and counts how often it was asked.
struct CountingLookup
{
    int calls = 0;
    QList<int> brushes;
    ThemeColors::Lookup Lookup()
    {
        // The lambda captures this, so the CountingLookup must outlive any ThemeColors built from
        // it.
        return [this](int brush) -> QList<double> {
            ++calls;
            brushes.append(brush);
            if (brush == 56)
                return {1.0, 1.0, 1.0, 1.0};
            if (brush == 57)
                return {0.5, 1.0};
            // An empty answer stands for a brush the platform has no colour for.
            return {};
        };
    }
};

class TestThemeColors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colorFromComponents_data()
    {
        QTest::addColumn<QList<double>>("components");
        QTest::addColumn<QColor>("expected");
        const double nan = std::numeric_limits<double>::quiet_NaN();

        QTest::newRow("rgb") << QList<double>{1.0, 0.0, 0.2} << QColor(255, 0, 51);
        QTest::newRow("rgba drops alpha")
            << QList<double>{0.0, 0.4, 1.0, 0.3} << QColor(0, 102, 255);
        // Two components are a grey and its alpha, and the alpha is dropped.
        QTest::newRow("grey half, alpha one") << QList<double>{0.5, 1.0} << QColor(128, 128, 128);
        QTest::newRow("grey black, alpha zero") << QList<double>{0.0, 0.0} << QColor(0, 0, 0);
        // A lone component sets red, and green and blue come out at full.
        QTest::newRow("one component") << QList<double>{0.2} << QColor(51, 255, 255);
        QTest::newRow("no component is white") << QList<double>{} << QColor(255, 255, 255);
        QTest::newRow("more than four")
            << QList<double>{0.2, 0.4, 0.6, 1.0, 0.0} << QColor(51, 102, 153);
        // Each component is scaled by 255 and rounded: 0.999 gives 254.7, so 255, and 0.502 gives
        // 128.01, so 128.
        QTest::newRow("rounds to nearest")
            << QList<double>{0.999, 0.001, 0.502} << QColor(255, 0, 128);
        QTest::newRow("held in range") << QList<double>{-0.5, 1.5, 0.0} << QColor(0, 255, 0);
        // NaN becomes 0 rather than any other value.
        QTest::newRow("not a number") << QList<double>{nan, 1.0, 1.0} << QColor(0, 255, 255);
    }
    void colorFromComponents()
    {
        QFETCH(QList<double>, components);
        QFETCH(QColor, expected);
        const QColor color = ThemeColors::ColorFromComponents(components);
        QCOMPARE(color.name(), expected.name());
        // Every row, even with an alpha of 0.0 or 0.3, must come out fully opaque.
        QCOMPARE(color.alpha(), 255);
    }

    void firstCallForBrushZeroIsBlackWithoutAsking()
    {
        CountingLookup platform;
        ThemeColors theme(platform.Lookup());
        // The remembered brush starts as 0 with black, so this first request is answered without
        // the platform.
        QCOMPARE(theme.GetThemeColor(0), QColor(0, 0, 0));
        QCOMPARE(platform.calls, 0);
    }

    void lookups_data()
    {
        QTest::addColumn<QList<int>>("requests");
        QTest::addColumn<QList<int>>("asked");
        QTest::newRow("same brush twice") << QList<int>{56, 56} << QList<int>{56};
        // Only the last brush is remembered, so alternating asks every time.
        QTest::newRow("alternating rows")
            << QList<int>{56, 57, 56, 57} << QList<int>{56, 57, 56, 57};
        QTest::newRow("runs") << QList<int>{57, 57, 56, 56, 56} << QList<int>{57, 56};
        // The answer for 99 is remembered though empty; 0 then asks, since the start-up entry is
        // gone.
        QTest::newRow("unknown brush kept too") << QList<int>{99, 99, 0} << QList<int>{99, 0};
    }
    // Only a change of brush asks the platform again.
    void lookups()
    {
        QFETCH(QList<int>, requests);
        QFETCH(QList<int>, asked);
        CountingLookup platform;
        ThemeColors theme(platform.Lookup());
        for (int brush : requests)
            theme.GetThemeColor(brush);
        QCOMPARE(platform.brushes, asked);
    }

    void answersFollowThePlatform()
    {
        CountingLookup platform;
        ThemeColors theme(platform.Lookup());
        QCOMPARE(theme.GetThemeColor(56), QColor(255, 255, 255));
        // The platform's {0.5, 1.0} becomes grey 128, the same rule as ColorFromComponents.
        QCOMPARE(theme.GetThemeColor(57), QColor(128, 128, 128));
        // A brush the platform has no colour for is black, and so is the
        // cached answer for it.
        QCOMPARE(theme.GetThemeColor(12), QColor(0, 0, 0));
        QCOMPARE(theme.GetThemeColor(12), QColor(0, 0, 0));
        // Three asks for 56, 57 and 12, the second 12 coming from memory.
        QCOMPARE(platform.calls, 3);
    }

    void withoutPlatformThemeEverythingIsBlack()
    {
        // An empty Lookup gives black for every brush.
        ThemeColors theme{ThemeColors::Lookup()};
        QCOMPARE(theme.GetThemeColor(56), QColor(0, 0, 0));
        QCOMPARE(theme.GetThemeColor(57), QColor(0, 0, 0));
    }

    // The default reads the application palette; a palette change shows once
    // another brush has been asked for in between.
    void defaultUsesApplicationPalette()
    {
        const QPalette saved = QApplication::palette();
        QPalette palette = saved;
        palette.setColor(QPalette::Base, QColor(0x10, 0x20, 0x30));
        palette.setColor(QPalette::AlternateBase, QColor(0x40, 0x50, 0x60));
        QApplication::setPalette(palette);

        ThemeColors theme;
        // Brush 58 is asked first so that 56 is not the remembered brush when it is requested.
        QCOMPARE(theme.GetThemeColor(58), QColor(0, 0, 0));
        QCOMPARE(theme.GetThemeColor(56).name(), QStringLiteral("#102030"));
        QCOMPARE(theme.GetThemeColor(57).name(), QStringLiteral("#405060"));

        palette.setColor(QPalette::AlternateBase, QColor(0x70, 0x80, 0x90));
        QApplication::setPalette(palette);
        // Still the old colour, because 57 is the remembered brush and the platform is not asked.
        QCOMPARE(theme.GetThemeColor(57).name(), QStringLiteral("#405060"));
        QCOMPARE(theme.GetThemeColor(56).name(), QStringLiteral("#102030"));
        // Asking for 56 in between replaced the remembered brush, so now 57 reads the new palette.
        QCOMPARE(theme.GetThemeColor(57).name(), QStringLiteral("#708090"));

        // Restores the application palette so later tests see the original.
        QApplication::setPalette(saved);
    }
};

TALLYRA_TEST_MAIN(TestThemeColors)
#include "tst_ThemeColors.moc"
