#pragma once

#include <QApplication>
#include <QPalette>

// Palettes as desktops hand them to Qt, for tests of colours and themes.
namespace Palettes {

// Fusion's own light palette: light grey windows, black text.
QPalette Light();
// The "darker" colour scheme of Debian's qt6ct: near-black windows, white text.
QPalette Darker();

// Sets the application palette for a scope and restores the previous one.
class ApplicationPalette
{
public:
    explicit ApplicationPalette(const QPalette &palette)
        : mSaved(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~ApplicationPalette() { QApplication::setPalette(mSaved); }
    ApplicationPalette(const ApplicationPalette &) = delete;
    ApplicationPalette &operator=(const ApplicationPalette &) = delete;

private:
    QPalette mSaved;
};

} // namespace Palettes
