#pragma once

#include "storage/Verdict.h"

#include <QColor>

class QPalette;
class QWidget;

// Every colour the program chooses itself, in one place: the designed text
// colours, as the windows and the printout use them, and the list rows'
// theme colours.
//
// On a light palette each role has its designed colour, exactly. On a dark
// palette (window background darker than its text) black becomes the
// palette's text colour and every other colour a lighter tint of its hue that
// stands out from the window background by at least MinimumContrast, so that
// the texts stay readable under a dark desktop theme.
namespace Colours {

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
inline constexpr double MinimumContrast = 4.5;

QColor Designed(Role role);
// The role's colour on this palette.
QColor For(Role role, const QPalette &palette);
bool IsDark(const QPalette &palette);

// The verdict's colour: the headings' green and dark red, blue when undecided.
Role ForLeaning(Verdict::Leaning leaning);

// Gives the widget's text (its WindowText) the role's colour for the palette
// it inherits, now and whenever that palette changes: a new desktop theme
// re-colours every open window.
void Apply(QWidget *widget, Role role);

// WCAG relative luminance (0…1) and contrast ratio (1…21).
double Luminance(const QColor &colour);
double Contrast(const QColor &a, const QColor &b);
// The designed colour lightened in its own hue until it reaches
// MinimumContrast against the background (white at the latest).
QColor Tint(const QColor &designed, const QColor &background);

// Theme brushes of the list rows: 56 for the even rows (0, 2, …), 57 for the
// odd ones, which are the palette's Base and AlternateBase; black for any
// other brush.
inline constexpr int EvenRowBrush = 56;
inline constexpr int OddRowBrush = 57;
QColor GetThemeColor(const QPalette &palette, int brush);

} // namespace Colours
