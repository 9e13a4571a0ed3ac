#pragma once

#include "platform/UrlOpener.h"

#include <QList>
#include <QUrl>

// Remembers what would have been opened instead of starting a program.
class FakeUrlOpener : public UrlOpener
{
public:
    QList<QUrl> opened;
    // What OpenUrl answers: false plays a desktop without a handler.
    bool result = true;

    bool OpenUrl(const QUrl &url) override
    {
        opened.append(url);
        return result;
    }
};
