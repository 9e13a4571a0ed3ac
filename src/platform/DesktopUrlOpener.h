#pragma once

#include "UrlOpener.h"

// Opens links and documents with the desktop's default handler
// (QDesktopServices, which asks the XDG portal or xdg-open on Linux).
class DesktopUrlOpener : public UrlOpener
{
public:
    bool OpenUrl(const QUrl &url) override;
};
