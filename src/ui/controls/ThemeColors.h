#pragma once

#include <QColor>
#include <QList>
#include <functional>

// Theme colours by brush number, as the list views use them for their row
// backgrounds. The last answer is kept, so asking for the same brush twice in
// a row asks the platform once.
class ThemeColors
{
public:
    // The platform's colour for a brush as colour components (RGB or grey,
    // with or without alpha, each 0.0…1.0); an empty list when the platform
    // has no colour for it.
    using Lookup = std::function<QList<double>(int brush)>;

    // Uses the application palette: 56 = Base, 57 = AlternateBase.
    ThemeColors();
    explicit ThemeColors(Lookup lookup);

    QColor GetThemeColor(int brush);
    // Forgets the kept answer, as at start-up: after a change of desktop
    // theme the next request asks the platform again.
    void Clear();

    // Components → 8-bit RGB colour (grey + alpha, fewer than three
    // components and rounding handled here); pure, so tests can table it.
    static QColor ColorFromComponents(const QList<double> &components);

private:
    Lookup mLookup;
    int mCachedBrush = 0;
    QColor mCachedColor = QColor(0, 0, 0);
};
