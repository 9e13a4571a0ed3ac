#pragma once

#include "PreviewLauncher.h"

// The viewer lookup on a freedesktop system. Applications are known there by
// their desktop entry, whose id is the reverse-DNS application id; so the
// viewer is the entry "com.apple.Preview.desktop" in the applications folders.
// Creator codes and bundle names have no counterpart. Normally no such entry
// exists and the manual opens with the desktop's default PDF viewer.
class DesktopPreviewLauncher : public PreviewLauncher
{
public:
    // The absolute path of the desktop entry, or empty.
    QString FindPreview() const override;
    // Starts the entry with gio, detached; nothing happens when gio is missing.
    void OpenWith(const QString &application, const QString &file) override;
};
