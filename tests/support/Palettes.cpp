/*
 * Builds the palettes tests switch between: Fusion's standard palette, and a dark one filled from
 * colour lists given in role order for each colour group.
 */
#include "Palettes.h"

#include <QStringList>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace {

// qt6ct's colour lists, in QPalette::ColorRole order (WindowText … PlaceholderText).
QPalette fromSchemeLists(const QString &active, const QString &inactive, const QString &disabled)
{
    QPalette palette;
    const std::pair<QPalette::ColorGroup, QString> groups[] = {
        {QPalette::Active, active}, {QPalette::Inactive, inactive}, {QPalette::Disabled, disabled}};
    for (const auto &[group, list] : groups) {
        // Colour i goes to the role whose value is i; roles past the end of the list keep the
        // default palette's colours.
        const QStringList colours = list.split(QStringLiteral(", "));
        for (int role = 0; role < colours.size(); ++role)
            palette.setColor(group, static_cast<QPalette::ColorRole>(role),
                             QColor::fromString(colours.at(role)));
    }
    return palette;
}

} // namespace

namespace Palettes {

QPalette Light()
{
    // The style is made only to ask for its standard palette, and it is deleted on return.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

QPalette Darker()
{
    // /usr/share/qt6ct/colors/darker.conf
    const QString active = QStringLiteral(
        "#ffffffff, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ffffffff, #ffffffff, "
        "#ffffffff, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #fff9f9f9, #ff0986d3, #ffa70b06, "
        "#ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff");
    const QString disabled = QStringLiteral(
        "#ff808080, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ff808080, #ffffffff, "
        "#ff808080, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #ff808080, #ff0986d3, #ffa70b06, "
        "#ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff");
    // The active list also serves as the inactive group, so an unfocused window keeps the same
    // colours.
    return fromSchemeLists(active, active, disabled);
}

} // namespace Palettes
