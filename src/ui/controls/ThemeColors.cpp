#include "ThemeColors.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

// On Linux the list views' alternating row backgrounds are the palette's
// Base and AlternateBase; the platform knows no other brush.
QList<double> paletteLookup(int brush)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    QPalette::ColorRole role;
    if (brush == 56)
        role = QPalette::Base;
    else if (brush == 57)
        role = QPalette::AlternateBase;
    else
        return {};
    const QColor color = QGuiApplication::palette().color(QPalette::Active, role);
    return {color.redF(), color.greenF(), color.blueF(), color.alphaF()};
}

int channel(double component)
{
    // Rounded to the nearest step; values outside 0…1 are held at the ends.
    if (!std::isfinite(component))
        return 0;
    return static_cast<int>(std::lround(std::clamp(component, 0.0, 1.0) * 255.0));
}

} // namespace

ThemeColors::ThemeColors()
    : mLookup(paletteLookup)
{}

ThemeColors::ThemeColors(Lookup lookup)
    : mLookup(std::move(lookup))
{}

QColor ThemeColors::GetThemeColor(int brush)
{
    if (!mLookup)
        return QColor(0, 0, 0);
    if (brush == mCachedBrush)
        return mCachedColor;
    const QList<double> components = mLookup(brush);
    // No colour for this brush: black, as when the platform has no theme.
    const QColor color = components.isEmpty() ? QColor(0, 0, 0) : ColorFromComponents(components);
    mCachedBrush = brush;
    mCachedColor = color;
    return color;
}

void ThemeColors::Clear()
{
    mCachedBrush = 0;
    mCachedColor = QColor(0, 0, 0);
}

QColor ThemeColors::ColorFromComponents(const QList<double> &components)
{
    QList<int> channels;
    channels.reserve(4);
    for (const double component : components)
        channels.append(channel(component));
    // Grey and alpha: the grey stands for all three channels.
    if (channels.size() == 2) {
        channels.insert(1, channels.at(0));
        channels.insert(2, channels.at(0));
    }
    // Missing channels are full.
    while (channels.size() < 3)
        channels.append(255);
    return QColor(channels.at(0), channels.at(1), channels.at(2));
}
