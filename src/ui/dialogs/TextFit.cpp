/*
 * Measures how much room each control's text lacks, then makes that room by moving and growing the
 * controls and their window. Fit collects a window's direct children with their old geometry,
 * their shortfall and their anchor, which SetAnchor stores as a dynamic property. It then runs
 * fitAxis once across and once down over the same old rectangles and applies both results
 * together. FitWrapped stands apart: it sizes one wrapping text to a fixed room, first by lowering
 * the font and then by eliding.
 */
#include "TextFit.h"

#include "MessageLabel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <vector>

namespace {

// A control without this property reads as 0, which means it is anchored left and top.
const char AnchorProperty[] = "textFitAnchor";

int anchorOf(const QWidget *control)
{
    return control->property(AnchorProperty).toInt();
}

// Compares the caption with the style's contents rectangle. A 60-pixel caption in a 56-pixel
// contents area is owed 60 + 2 - 56 = 6 pixels of width.
QSize buttonShortfall(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    option.text = button->text();
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QFontMetrics metrics = button->fontMetrics();
    // The caption needs a pixel either side to stay clear of the frame.
    const int width = metrics.horizontalAdvance(button->text()) + 2;
    return {std::max(0, width - contents.width()),
            std::max(0, metrics.height() - contents.height())};
}

// The size of text word-wrapped at width, as a wrapping label lays it out.
// A word too long for the width is not broken and makes the size wider.
QSize wrappedSize(const QFontMetrics &metrics, const QString &text, int width)
{
    // The 1 << 20 height leaves only the width to constrain the layout, so the height returned is
    // that of all the lines.
    return metrics
        .boundingRect(QRect(0, 0, width, 1 << 20), Qt::AlignHCenter | Qt::TextWordWrap, text)
        .size();
}

QSize labelShortfall(const QLabel *label)
{
    if (label->text().isEmpty())
        return {0, 0};
    const QFontMetrics metrics = label->fontMetrics();
    // Message labels wrap anywhere and are owed at most DesignedLines lines. With five lines of 15
    // pixels needed and a cap of 45 pixels, a 40-pixel-high area is short by 5.
    if (const auto *message = qobject_cast<const MessageLabel *>(label)) {
        const QRect area = message->contentsRect();
        const QRect needed = metrics.boundingRect(
            QRect(0, 0, area.width(), 1 << 20),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextWrapAnywhere, label->text());
        const int owed =
            std::min(needed.height(), MessageLabel::DesignedLines * metrics.lineSpacing());
        return {0, std::max(0, owed - area.height())};
    }
    // A wrapping label keeps its width and is owed only the height its text needs at that width.
    if (label->wordWrap())
        return {0, std::max(0, label->heightForWidth(label->width()) - label->height())};
    const QSize hint = label->sizeHint();
    return {std::max(0, hint.width() - label->width()),
            std::max(0, hint.height() - label->height())};
}

struct Item
{
    QWidget *control;
    QRect old;
    QSize grow;
    int anchor;
};

// One axis of the fit. `start`/`size` read the axis from a rectangle; the
// moves are written into `place` as (new start, new size).
template<typename Start, typename Size>
int fitAxis(std::vector<Item> &items, int windowSize, int highAnchor, int centreAnchor, Start start,
            Size size, std::vector<std::pair<int, int>> &place)
{
    const auto end = [&](const Item &item) { return start(item.old) + size(item.old); };
    const auto growth = [&](const Item &item) { return size(item.grow); };
    // highAnchor is Qt::AlignRight across and Qt::AlignBottom down, so a control anchored right is
    // still start-anchored vertically.
    const int n = static_cast<int>(items.size());
    std::vector<int> shift(n, 0);
    int grow = 0;
    // Controls at the start edge: each moves on by the most that grew
    // before it (a column of labels pushes what follows it once, not twice).
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return start(items[a].old) < start(items[b].old); });
    // For example, a label at 10 with size 50 that grows by 20 ends at 60, so a field starting at
    // 70 shifts by 20. If the field also grows by 5, grow becomes 25, which is how much the window
    // grows on this axis.
    for (const int i : order) {
        if (items[i].anchor & (highAnchor | centreAnchor))
            continue;
        for (const int j : order) {
            if (!(items[j].anchor & (highAnchor | centreAnchor)) &&
                end(items[j]) <= start(items[i].old))
                shift[i] = std::max(shift[i], shift[j] + growth(items[j]));
        }
        grow = std::max(grow, shift[i] + growth(items[i]));
    }
    // Controls at the far edge grow towards the start and push their
    // neighbours on that side the same way.
    std::vector<int> push(n, 0);
    // Walking from the far edge inwards, push[i] is the largest total growth of the far-anchored
    // controls beyond i along any chain.
    std::reverse(order.begin(), order.end());
    for (const int i : order) {
        if (!(items[i].anchor & highAnchor))
            continue;
        for (const int j : order) {
            if ((items[j].anchor & highAnchor) && start(items[j].old) >= end(items[i]))
                push[i] = std::max(push[i], push[j] + growth(items[j]));
        }
        grow = std::max(grow, push[i] + growth(items[i]));
    }
    for (const Item &item : items) {
        // A centred control grows equally on both sides, so the window must grow by at least its
        // growth.
        if (item.anchor & centreAnchor)
            grow = std::max(grow, growth(item));
    }
    place.assign(n, {0, 0});
    for (int i = 0; i < n; ++i) {
        const Item &item = items[i];
        const int g = growth(item);
        int newStart = start(item.old) + shift[i];
        // A far-anchored control moves with the far edge, less its push and its own growth. With
        // grow 25, a button at 300 of size 80 growing by 10, with nothing beyond it, goes to 315
        // with size 90 and ends 25 past its old end. A centred control at the same numbers moves
        // by (25 - 10) / 2 = 7.
        if (item.anchor & highAnchor)
            newStart = start(item.old) + grow - push[i] - g;
        else if (item.anchor & centreAnchor)
            newStart = start(item.old) + (grow - g) / 2;
        place[i] = {newStart, size(item.old) + g};
    }
    return windowSize + grow;
}

} // namespace

namespace TextFit {

void SetAnchor(QWidget *control, int alignment)
{
    control->setProperty(AnchorProperty, alignment);
}

QSize Shortfall(const QWidget *control)
{
    // QSize() would be -1 x -1: "nothing owed" is 0 x 0.
    if (control->isHidden())
        return {0, 0};
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return labelShortfall(label);
    if (const auto *button = qobject_cast<const QPushButton *>(control))
        return buttonShortfall(button);
    if (const auto *combo = qobject_cast<const QComboBox *>(control)) {
        // The entries are the user's own texts, elided by the box; only the
        // height is owed.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.rect = combo->rect();
        option.editable = combo->isEditable();
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        return {0, std::max(0, combo->fontMetrics().height() - field.height())};
    }
    if (qobject_cast<const QCheckBox *>(control) || qobject_cast<const QRadioButton *>(control)) {
        const auto *box = static_cast<const QAbstractButton *>(control);
        // Check and radio boxes are owed the width of their size hint and the height of one font
        // line.
        return {std::max(0, box->sizeHint().width() - box->width()),
                std::max(0, box->fontMetrics().height() - box->height())};
    }
    return {0, 0};
}

void Fit(QWidget *window)
{
    std::vector<Item> items;
    bool anyShort = false;
    // Only direct children take part. Child windows are skipped, since they are not placed inside
    // this one.
    for (QWidget *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow())
            continue;
        const QSize grow = Shortfall(control);
        anyShort = anyShort || !grow.isNull();
        items.push_back({control, control->geometry(), grow, anchorOf(control)});
    }
    // When nothing is short, no control geometry and no window size is touched.
    if (!anyShort)
        return;
    std::vector<std::pair<int, int>> across;
    std::vector<std::pair<int, int>> down;
    const int width = fitAxis(
        items, window->width(), Qt::AlignRight, Qt::AlignHCenter,
        [](const QRect &r) { return r.x(); }, [](const auto &r) { return r.width(); }, across);
    const int height = fitAxis(
        items, window->height(), Qt::AlignBottom, Qt::AlignVCenter,
        [](const QRect &r) { return r.y(); }, [](const auto &r) { return r.height(); }, down);
    for (size_t i = 0; i < items.size(); ++i)
        items[i].control->setGeometry(across[i].first, down[i].first, across[i].second,
                                      down[i].second);
    // Equal minimum and maximum sizes would clamp resize, so the fixed size is set again at the
    // new size.
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(width, height);
    else
        window->resize(width, height);
}

WrappedText FitWrapped(const QString &part, const std::function<QString(const QString &)> &compose,
                       const QFont &font, int floorPixelSize, QSize room)
{
    const auto fits = [&room](QSize size) {
        return size.width() <= room.width() && size.height() <= room.height();
    };
    WrappedText fitted{font, compose(part), {}, false};
    // Tries each pixel size from the font's own downwards, for example 14, 13, 12, 11 with a floor
    // of 11. It stops at the first size that fits, or at the floor.
    for (int pixels = font.pixelSize();; --pixels) {
        fitted.font.setPixelSize(pixels);
        fitted.size = wrappedSize(QFontMetrics(fitted.font), fitted.text, room.width());
        if (fits(fitted.size) || pixels <= floorPixelSize)
            break;
    }
    if (fits(fitted.size))
        return fitted;

    // At the floor: the widest middle-elided part that still fits, found by
    // halving (a wider allowance never gives a shorter text).
    const QFontMetrics metrics(fitted.font);
    const auto shortenedTo = [&](int allowance) {
        return compose(metrics.elidedText(part, Qt::ElideMiddle, allowance));
    };
    int low = 0;
    int high = metrics.horizontalAdvance(part);
    // Binary search over the elision allowance in pixels. Rounding the middle up keeps low moving,
    // so the loop ends. When no allowance fits, low stays 0 and that text is used.
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (fits(wrappedSize(metrics, shortenedTo(middle), room.width())))
            low = middle;
        else
            high = middle - 1;
    }
    fitted.text = shortenedTo(low);
    fitted.size = wrappedSize(metrics, fitted.text, room.width());
    fitted.shortened = true;
    return fitted;
}

} // namespace TextFit
