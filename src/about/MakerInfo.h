#pragma once

#include <QCoreApplication>
#include <QString>
#include <QUrl>

// Who makes the application: the texts of the about box and the targets of its
// links and of the Help menu's web site command. Kept in one place so that the
// about box and the menu can never disagree.
namespace MakerInfo {

// Marked for translation; the about box translates it where it shows it.
inline constexpr char Copyright[] =
    QT_TRANSLATE_NOOP("AboutWindow", "Copyright © 2025 Quorvane. All rights reserved.");
inline constexpr char SupportEmail[] = "support@quorvane.com";
// The web site as people write it: a bare host name, shown as is.
inline constexpr char WebSite[] = "www.quorvane.com";

// The web site as a link to open. A bare host name is no URL on Linux (a
// desktop handler would take it for a file name), so the scheme is added here.
inline QUrl WebSiteUrl()
{
    return QUrl(QStringLiteral("https://") + QString::fromUtf8(WebSite));
}

} // namespace MakerInfo
