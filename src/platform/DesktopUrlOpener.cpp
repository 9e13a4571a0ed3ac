#include "DesktopUrlOpener.h"

#include <QDesktopServices>

bool DesktopUrlOpener::OpenUrl(const QUrl &url)
{
    // An invalid or empty URL would reach the handler as an empty argument
    // (xdg-open "" opens nothing and reports nothing); refuse it here.
    if (!url.isValid() || url.isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}
