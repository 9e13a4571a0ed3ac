/*
 * Checks the colour rules behind the interface: the contrast ratio between two colours, when a
 * palette counts as dark, exact designed colours on light palettes, and lighter tints of the same
 * hue that reach Colours::MinimumContrast on dark ones. It also checks the theme colour for
 * list-row brush numbers, and labels whose applied colour follows later palette changes. The pure
 * functions are fed hand-made palettes; Apply is checked on live widgets, whose palette changes
 * through either their window or the whole application.
 */
#include "TestMain.h"

#include "Palettes.h"

#include "ui/style/Colours.h"

#include <QLabel>

using Role = Colours::Role;
Q_DECLARE_METATYPE(Colours::Role)

// The one place that decides colours: the designed colours on light
// palettes, readable tints on dark ones, widgets that follow a change, and the
// list rows' theme colours.
class TestColours : public QObject
{
    Q_OBJECT

private:
    // Sets only the window and window-text colours, the two roles these tests read back.
    static QPalette plain(const QColor &window, const QColor &text)
    {
        QPalette palette;
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::WindowText, text);
        return palette;
    }

    // Shared rows for both per-role tests: each role with its designed colour on light palettes.
    static void addRoles()
    {
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("designed");
        QTest::newRow("plain") << Role::Plain << "#000000";
        QTest::newRow("pro") << Role::Pro << "#008040";
        QTest::newRow("con") << Role::Con << "#800000";
        QTest::newRow("undecided") << Role::Undecided << "#004080";
        QTest::newRow("link") << Role::Link << "#0000ff";
        QTest::newRow("star number") << Role::StarNumber << "#999999";
    }

private Q_SLOTS:
    void contrast_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        // Contrast is symmetric and runs from 1 for identical colours to 21 for black on white.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same colour") << QColor(0x80, 0, 0) << QColor(0x80, 0, 0) << 1.0;
        QTest::newRow("AA grey on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("order does not matter")
            << QColor(Qt::white) << QColor(0x76, 0x76, 0x76) << 4.54;
        // The dark red heading on qt6ct's darker window, as reported.
        QTest::newRow("dark red on near black")
            << QColor(0x80, 0, 0) << QColor(0x22, 0x20, 0x20) << 1.48;
    }
    void contrast()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(Colours::Contrast(a, b) - ratio) < 0.01,
                 qPrintable(QString::number(Colours::Contrast(a, b))));
    }

    void isDark_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("dark");
        QTest::newRow("Fusion light") << Palettes::Light() << false;
        QTest::newRow("qt6ct darker") << Palettes::Darker() << true;
        QTest::newRow("white on black") << plain(Qt::black, Qt::white) << true;
        // The two mid-grey rows pair light text with a darker grey and dark text with a lighter
        // grey; only the first counts as dark.
        QTest::newRow("grey text on mid grey")
            << plain(QColor(0x60, 0x60, 0x60), QColor(0xc0, 0xc0, 0xc0)) << true;
        QTest::newRow("dark text on mid grey")
            << plain(QColor(0x90, 0x90, 0x90), QColor(0x20, 0x20, 0x20)) << false;
    }
    void isDark()
    {
        QFETCH(QPalette, palette);
        QFETCH(bool, dark);
        QCOMPARE(Colours::IsDark(palette), dark);
    }

    // Light palettes keep the designed colours to the bit, also where they
    // measure below the contrast dark palettes get.
    void designedColoursOnLightPalettes_data() { addRoles(); }
    void designedColoursOnLightPalettes()
    {
        QFETCH(Role, role);
        QFETCH(QString, designed);
        QCOMPARE(Colours::Designed(role).name(), designed);
        QCOMPARE(Colours::For(role, Palettes::Light()).name(), designed);
        // Also on a bare palette with a white window and black text.
        QCOMPARE(Colours::For(role, plain(Qt::white, Qt::black)).name(), designed);
    }

    void readableTintsOnDarkPalettes_data() { addRoles(); }
    void readableTintsOnDarkPalettes()
    {
        QFETCH(Role, role);
        QFETCH(QString, designed);
        for (const QPalette &palette :
             {Palettes::Darker(), plain(Qt::black, Qt::white),
              plain(QColor(0x40, 0x40, 0x40), QColor(0xee, 0xee, 0xee))}) {
            const QColor background = palette.color(QPalette::Window);
            const QColor colour = Colours::For(role, palette);
            const double contrast = Colours::Contrast(colour, background);
            QVERIFY2(contrast >= Colours::MinimumContrast,
                     qPrintable(colour.name() + QStringLiteral(" on ") + background.name()));
            const QColor original(designed);
            if (role == Role::Plain) {
                // Plain takes the palette's own window-text colour instead of a tint.
                QCOMPARE(colour, palette.color(QPalette::WindowText));
                continue;
            }
            // Lighter, in the same hue, and no lighter than it needs to be.
            QVERIFY(colour.lightnessF() >= original.lightnessF());
            if (original.hslSaturation() > 0)
                QVERIFY2(qAbs(colour.hslHue() - original.hslHue()) <= 2, qPrintable(colour.name()));
            else
                QCOMPARE(colour.hslSaturation(), 0);
            // A tint must not overshoot: it stays under MinimumContrast + 0.5 unless the designed
            // colour already meets the minimum on that background.
            QVERIFY2(contrast < Colours::MinimumContrast + 0.5 ||
                         Colours::Contrast(original, background) >= Colours::MinimumContrast,
                     qPrintable(QString::number(contrast)));
        }
    }

    void themeColourByBrush_data()
    {
        QTest::addColumn<int>("brush");
        QTest::addColumn<QColor>("colour");
        // Brush 56 gives Base and 57 gives AlternateBase from the palette; any other number, 0
        // included, gives black.
        QTest::newRow("even rows: Base") << 56 << QColor(0x10, 0x20, 0x30);
        QTest::newRow("odd rows: AlternateBase") << 57 << QColor(0x40, 0x50, 0x60);
        QTest::newRow("no such brush") << 58 << QColor(Qt::black);
        QTest::newRow("brush 0") << 0 << QColor(Qt::black);
    }
    void themeColourByBrush()
    {
        QFETCH(int, brush);
        QFETCH(QColor, colour);
        QPalette palette;
        palette.setColor(QPalette::Base, QColor(0x10, 0x20, 0x30));
        palette.setColor(QPalette::AlternateBase, QColor(0x40, 0x50, 0x60));
        QCOMPARE(Colours::GetThemeColor(palette, brush), colour);
    }

    void tintStopsAtWhite()
    {
        // No tint of any hue reaches 4.5 : 1 on a mid grey; white is the best there is.
        QCOMPARE(Colours::Tint(QColor(0x80, 0, 0), QColor(0x90, 0x90, 0x90)), QColor(Qt::white));
    }

    // A coloured label follows its window's palette both ways, and a second
    // Apply changes its role.
    void appliedColourFollowsThePalette()
    {
        QWidget window;
        window.setPalette(Palettes::Light());
        auto *label = new QLabel(QStringLiteral("Cons"), &window);
        Colours::Apply(label, Role::Con);
        // Reads the label's own palette, so each check sees what Apply set and not the window's
        // colours.
        const auto shown = [label] { return label->palette().color(QPalette::WindowText); };
        QCOMPARE(shown(), QColor(0x80, 0, 0));

        // Changing only the window's palette re-tints the label without another Apply.
        window.setPalette(Palettes::Darker());
        QCOMPARE(shown(), Colours::For(Role::Con, Palettes::Darker()));
        QVERIFY(Colours::Contrast(shown(), label->palette().color(QPalette::Window)) >= 4.5);

        Colours::Apply(label, Role::Pro);
        QCOMPARE(shown(), Colours::For(Role::Pro, Palettes::Darker()));

        // Back on the light palette, the designed pro colour returns exactly.
        window.setPalette(Palettes::Light());
        QCOMPARE(shown(), QColor(0x00, 0x80, 0x40));
        // Also the disabled and inactive groups.
        QCOMPARE(label->palette().color(QPalette::Disabled, QPalette::WindowText),
                 QColor(0x00, 0x80, 0x40));
    }

    void plainFollowsTheApplicationPalette()
    {
        // An open window, as the desktop's theme changes under it.
        QWidget window;
        auto *label = new QLabel(QStringLiteral("Version 1.0"), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        {
            // ApplicationPalette changes the application palette for its scope; leaving the inner
            // scope brings back the dark one, which the label follows again.
            Palettes::ApplicationPalette dark(Palettes::Darker());
            QTRY_COMPARE(window.palette().color(QPalette::Window), QColor(0x22, 0x20, 0x20));
            Colours::Apply(label, Role::Plain);
            // Plain on the dark palette is that palette's white window text.
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
            {
                // The desktop's new palette reaches the windows through the event loop.
                Palettes::ApplicationPalette light(Palettes::Light());
                QTRY_COMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
            }
            QTRY_COMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
        }
        window.hide();
    }
};

TALLYRA_TEST_MAIN(TestColours)
#include "tst_Colours.moc"
