#pragma once

#include <QWidget>

// A decision's two star totals as one bar: the pros' share from the left in
// the verdict's green, the cons' share after it in its dark red, each as wide
// as its part of all the stars. Without any stars the bar stays empty, in
// the palette's neutral colours.
class BalanceBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int BarHeight = 10;

    explicit BalanceBar(QWidget *parent = nullptr);

    void SetTotals(qint64 pros, qint64 cons);
    qint64 Pros() const { return mPros; }
    qint64 Cons() const { return mCons; }

    // How many of width pixels the pros take, rounded to the nearest pixel;
    // 0 when there are no stars at all.
    static int ProWidth(qint64 pros, qint64 cons, int width);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 mPros = 0;
    qint64 mCons = 0;
};
