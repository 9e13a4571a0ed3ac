#pragma once

#include <QColor>

class QPalette;
class QWidget;

// Decides the colour of every text the windows colour themselves. On a light
// palette each role has its designed colour, exactly. On a dark palette
// (window background darker than its text) black becomes the palette's text
// colour and every other colour a lighter tint of its hue that stands out
// from the window background by at least MinimumContrast, so that the texts
// stay readable under a dark desktop theme.
class TextColours
{
public:
    enum class Role
    {
        Plain,      // black
        Pro,        // green #008040
        Con,        // dark red #800000
        Undecided,  // blue #004080
        Link,       // blue #0000FF
        StarNumber, // grey #999999
    };

    // The contrast ratio normal text needs for WCAG AA.
    static constexpr double MinimumContrast = 4.5;

    static QColor Designed(Role role);
    // The role's colour on this palette.
    static QColor For(Role role, const QPalette &palette);
    static bool IsDark(const QPalette &palette);

    // Gives the widget's text (its WindowText) the role's colour for the
    // palette it inherits, now and whenever that palette changes: a new
    // desktop theme re-colours every open window.
    static void Apply(QWidget *widget, Role role);

    // WCAG relative luminance (0…1) and contrast ratio (1…21).
    static double Luminance(const QColor &colour);
    static double Contrast(const QColor &a, const QColor &b);
    // The designed colour lightened in its own hue until it reaches
    // MinimumContrast against the background (white at the latest).
    static QColor Tint(const QColor &designed, const QColor &background);
};
