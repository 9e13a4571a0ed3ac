#pragma once

#include <QWidget>

// The keyboard's way into the reason editor's ten rating stars: a focusable
// strip just around them (the stars themselves stay picture areas that take
// no focus). Left/Right step the rating by one, Home and End pick 1 and 10,
// the digits 1–9 pick their star and 0 picks 10. It holds no rating itself:
// it asks for a star and the editor rates as if the pointer had entered it.
class StarRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int StarCount = 10;

    explicit StarRow(QWidget *parent = nullptr);

    // The rating the keys step from; set by the editor whenever it changes.
    void SetRating(int rating);
    int Rating() const;

    // The star a key picks from a rating, or 0 when the key picks none
    // (another key, or Left/Right that would leave the row).
    static int StarForKey(int key, int rating);

Q_SIGNALS:
    void StarChosen(int star);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int mRating = 0;
};
