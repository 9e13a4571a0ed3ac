#pragma once

#include <QFont>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

// Keeps the fixed pixel layouts of the dialogs readable at any desktop font:
// where a text needs more room than its box, the box grows and the window
// grows with it, instead of the text being cut off. Everything keeps its
// order, its distances and its anchor: controls anchored to the left and top
// (the default) move right or down by what grew before them; controls
// anchored to the right or bottom edge (SetAnchor) stay at that edge's
// distance; centred ones stay centred. At fonts the layout was drawn for
// nothing moves at all.
namespace TextFit {

// Alignment flags: Qt::AlignRight, Qt::AlignHCenter and Qt::AlignBottom
// (left and top are the default).
void SetAnchor(QWidget *control, int alignment);

// How much wider and taller the control's box must be for its text to show
// whole at the control's font (0 × 0 when it fits): a label's text, a check
// box's indicator and caption, a push button's caption inside its frame, a
// wrapping label's lines at its width, a pop-up menu's line height. A message label (MessageLabel)
// is owed its designed number of lines at most; the rest of a long message is cut off, as designed.
QSize Shortfall(const QWidget *control);

// Grows the window's controls and the window itself until no shortfall
// remains. Fixed-size windows stay fixed at their new size.
void Fit(QWidget *window);

// A wrapping text that must show whole in a box that can grow only so far,
// such as the main window's verdict line.
struct WrappedText
{
    QFont font;
    QString text;
    QSize size;             // of the lines as wrapped
    bool shortened = false; // the part was shortened
};

// The text compose(part), word-wrapped at room's width, at the largest
// pixel size from font's down to floorPixelSize that fits room whole. When
// even the floor is too large, part (the user's own text within it) is
// shortened in its middle with "…", as little as will fit. font has a
// pixel size.
WrappedText FitWrapped(const QString &part, const std::function<QString(const QString &)> &compose,
                       const QFont &font, int floorPixelSize, QSize room);

} // namespace TextFit
