#pragma once

#include <QProxyStyle>

// The platform's own style, but for one thing: the arrow a menu bar keeps for
// menus that do not fit is read as the PNG it is. The base style names that
// picture by file, and reading a picture of a named file makes Qt load every
// image-format plugin to ask which one reads it; every menu bar asks for the
// arrow when it is made, so that happened at every start-up.
class AppStyle : public QProxyStyle
{
    Q_OBJECT

public:
    AppStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // The arrow's pictures of one direction, read as PNG; empty when the
    // framework does not ship them where expected.
    static QIcon ExtensionArrow(bool horizontal, bool rightToLeft);
};
