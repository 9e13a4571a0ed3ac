#include "Colours.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

#include <cmath>

namespace {

const char RoleProperty[] = "textColourRole";

// The palette the widget would have without its own text colour: the
// parent's, or the application's for a window.
QPalette inheritedPalette(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    if (parent && !widget->isWindow())
        return parent->palette();
    return QApplication::palette(widget);
}

void colourWidget(QWidget *widget)
{
    const auto role = static_cast<Colours::Role>(widget->property(RoleProperty).toInt());
    const QColor wanted = Colours::For(role, inheritedPalette(widget));
    QPalette palette = widget->palette();
    bool same = true;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        same = same && palette.isBrushSet(group, QPalette::WindowText) &&
               palette.color(group, QPalette::WindowText) == wanted;
    // Setting an equal colour again would only send another PaletteChange.
    if (same)
        return;
    palette.setColor(QPalette::WindowText, wanted);
    widget->setPalette(palette);
}

// Re-colours its parent widget whenever the parent's palette changes. A
// window's palette change reaches its children after the window itself has
// taken the new palette, so the inherited palette read here is the new one.
class PaletteFollower : public QObject
{
public:
    explicit PaletteFollower(QWidget *widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange && watched == parent())
            colourWidget(static_cast<QWidget *>(watched));
        return QObject::eventFilter(watched, event);
    }
};

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

namespace Colours {

QColor Designed(Role role)
{
    switch (role) {
    case Role::Pro:
        return {0x00, 0x80, 0x40};
    case Role::Con:
        return {0x80, 0x00, 0x00};
    case Role::Undecided:
        return {0x00, 0x40, 0x80};
    case Role::Link:
        return {0x00, 0x00, 0xFF};
    case Role::StarNumber:
        return {0x99, 0x99, 0x99};
    case Role::Plain:
        break;
    }
    return {0x00, 0x00, 0x00};
}

QColor For(Role role, const QPalette &palette)
{
    if (!IsDark(palette))
        return Designed(role);
    if (role == Role::Plain)
        return palette.color(QPalette::WindowText);
    return Tint(Designed(role), palette.color(QPalette::Window));
}

bool IsDark(const QPalette &palette)
{
    return Luminance(palette.color(QPalette::Window)) <
           Luminance(palette.color(QPalette::WindowText));
}

void Apply(QWidget *widget, Role role)
{
    if (!widget->property(RoleProperty).isValid())
        new PaletteFollower(widget);
    widget->setProperty(RoleProperty, static_cast<int>(role));
    colourWidget(widget);
}

double Luminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double Contrast(const QColor &a, const QColor &b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Tint(const QColor &designed, const QColor &background)
{
    const QColor hsl = designed.toHsl();
    // A grey has no hue of its own (-1); any hue gives the same greys.
    const float hue = std::max(0.0F, hsl.hslHueF());
    const float saturation = hsl.hslSaturationF();
    QColor tint = designed.toRgb();
    // Steps of half a percent of lightness: fine enough to stop close above
    // the threshold, and the check is on the 8-bit colour actually shown.
    for (float lightness = hsl.lightnessF();
         Contrast(tint, background) < MinimumContrast && lightness < 1.0F;) {
        lightness = std::min(1.0F, lightness + 0.005F);
        tint = QColor::fromHslF(hue, saturation, lightness).toRgb();
    }
    return tint;
}

Role ForLeaning(Verdict::Leaning leaning)
{
    switch (leaning) {
    case Verdict::Leaning::InFavour:
        return Role::Pro;
    case Verdict::Leaning::Against:
        return Role::Con;
    case Verdict::Leaning::None:
    case Verdict::Leaning::Undecided:
        break;
    }
    return Role::Undecided;
}

QColor GetThemeColor(const QPalette &palette, int brush)
{
    if (brush != EvenRowBrush && brush != OddRowBrush)
        return QColor(0, 0, 0);
    return palette.color(brush == EvenRowBrush ? QPalette::Base : QPalette::AlternateBase);
}

} // namespace Colours
