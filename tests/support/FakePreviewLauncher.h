#pragma once

#include "platform/PreviewLauncher.h"

#include <QStringList>

// A viewer lookup that finds the preferred viewer when told to and records
// what it was asked to open.
class FakePreviewLauncher : public PreviewLauncher
{
public:
    QString application;
    QStringList opened;

    QString FindPreview() const override { return application; }
    void OpenWith(const QString &app, const QString &file) override
    {
        opened.append(app + QLatin1Char('|') + file);
    }
};
