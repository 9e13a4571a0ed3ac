#include "TestServices.h"

namespace {

// Pure colours, so that no rounding of the components can blur them.
QList<double> rowBrushes(int brush)
{
    if (brush == 56)
        return {1.0, 1.0, 0.0};
    if (brush == 57)
        return {0.0, 1.0, 1.0};
    return {};
}

} // namespace

TestServices::TestServices()
    : theme(rowBrushes)
    , mSound(std::make_unique<SoundPlayer>(soundOutput))
    , mServices(std::make_unique<Services>(Services{*mSound, theme, urls, loginItems, tray}))
{}

TestServices::~TestServices() = default;
