/*
 * Replaces the proxied style's toolbar extension arrow with an icon built from the common style's
 * own PNG files. The format is fixed to PNG when they are read; every other icon comes from the
 * base style, and so does the arrow when no file yields an image. standardIcon works out the
 * direction and whether the arrow is horizontal, then asks ExtensionArrow for the icon.
 */
#include "AppStyle.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

namespace {

// Where Qt's common style keeps its own pictures.
constexpr QLatin1String StyleImages(":/qt-project.org/styles/commonstyle/images");

} // namespace

AppStyle::AppStyle()
    : QProxyStyle()
{}

QIcon AppStyle::ExtensionArrow(bool horizontal, bool rightToLeft)
{
    // toolbar-ext-h-16.png, toolbar-ext-h-rtl-16.png, toolbar-ext-v-…: one
    // file per size, as the base style adds them.
    const QString stem = horizontal ? (rightToLeft ? QStringLiteral("toolbar-ext-h-rtl-")
                                                   : QStringLiteral("toolbar-ext-h-"))
                                    : QStringLiteral("toolbar-ext-v-");
    const QDir folder(StyleImages);
    QList<QImage> images;
    for (const QString &name : folder.entryList({stem + QStringLiteral("*.png")}, QDir::Files)) {
        // A horizontal left-to-right stem also matches the right-to-left files.
        if (!rightToLeft && name.contains(QLatin1String("-rtl-")))
            continue;
        // With the format named and detection off, the reader asks only the PNG handler; a file it
        // cannot read gives a null image and is skipped.
        QImageReader reader(folder.filePath(name), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            images.append(image);
    }
    // Smallest first, the order the base style adds its sizes in.
    std::sort(images.begin(), images.end(),
              [](const QImage &a, const QImage &b) { return a.width() < b.width(); });
    // An icon that gets no pixmap stays null, which standardIcon takes as the sign to fall back to
    // the base style.
    QIcon icon;
    for (const QImage &image : std::as_const(images))
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

QIcon AppStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                             const QWidget *widget) const
{
    if (standardIcon == SP_ToolBarHorizontalExtensionButton ||
        standardIcon == SP_ToolBarVerticalExtensionButton) {
        // The direction comes from the style option when there is one, else from the widget, else
        // from the application's layout direction.
        const bool rightToLeft =
            (option ? option->direction
                    : (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection())) ==
            Qt::RightToLeft;
        const QIcon icon =
            ExtensionArrow(standardIcon == SP_ToolBarHorizontalExtensionButton, rightToLeft);
        // A null icon means no arrow files were found or read, so the base style's arrow is used
        // instead.
        if (!icon.isNull())
            return icon;
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}
