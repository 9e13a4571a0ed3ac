#pragma once

#include <QStyledItemDelegate>

// Paints the rows of a reason list: the alternating theme background, the
// selection highlight over it, the row picture, then the reason in bold on
// the first line and the rating line below it, and the current row's
// outline while the list has the focus. Every row is 48 pixels high.
class ReasonRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ReasonRowDelegate(QObject *parent = nullptr);

    // Where the list would start a cell's text: right of the row picture.
    static constexpr int PictureLeft = 3;
    static constexpr int PictureSize = 18;
    static constexpr int TextStart = PictureLeft + PictureSize + 3;
    // Text geometry inside a cell, from its top-left corner.
    static constexpr int TextIndent = 5;
    static constexpr int ReasonBaseline = 19;
    static constexpr int RatingBaseline = 35;
    static constexpr int RatingLineStep = 12;
    static constexpr int TextPixelSize = 12;
    // The current row's outline in a focused list.
    static constexpr int FocusWidth = 2;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void paintBackground(QPainter *painter, const QStyleOptionViewItem &option, int row) const;
    void paintText(QPainter *painter, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const;
    void paintFocus(QPainter *painter, const QStyleOptionViewItem &option) const;
};
