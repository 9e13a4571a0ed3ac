#pragma once

#include <QLabel>

// The message text of the question and notice windows. A QLabel, so its text
// stays readable for tests and assistive tools, but painted by itself: the
// text is always plain (a message that happens to contain markup is shown as
// typed), it wraps at word boundaries and, for a word wider than the label
// (a long path, say), inside that word, and whatever does not fit in the
// fixed box is cut off at its bottom edge.
class MessageLabel : public QLabel
{
    Q_OBJECT

public:
    // The lines the designed box holds; at a larger desktop font the window
    // grows to hold as many, and a longer message is still cut off.
    static constexpr int DesignedLines = 4;

    explicit MessageLabel(QWidget *parent = nullptr);

    // Black, as the windows are designed, unless the palette is dark; then
    // the palette's own text colour, so the message stays legible.
    QColor TextColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
