#include "DesktopPreviewLauncher.h"

#include <QProcess>
#include <QStandardPaths>

QString DesktopPreviewLauncher::FindPreview() const
{
    return QStandardPaths::locate(QStandardPaths::ApplicationsLocation,
                                  QStringLiteral("com.apple.Preview.desktop"));
}

void DesktopPreviewLauncher::OpenWith(const QString &application, const QString &file)
{
    // Arguments go straight to the program, never through a shell.
    QProcess::startDetached(QStringLiteral("gio"), {QStringLiteral("launch"), application, file});
}
