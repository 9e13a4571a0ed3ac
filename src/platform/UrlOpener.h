#pragma once

#include <QUrl>

// Opens a link or a document with the desktop's default handler.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // False when no handler could be started.
    virtual bool OpenUrl(const QUrl &url) = 0;
};
