#pragma once

#include <QList>
#include <QString>

class QTranslator;

// The program's catalogues for a locale, installed as start-up installs
// them, for the lifetime of this object.
class InstalledCatalogues
{
public:
    explicit InstalledCatalogues(const QString &locale);
    ~InstalledCatalogues();
    InstalledCatalogues(const InstalledCatalogues &) = delete;
    InstalledCatalogues &operator=(const InstalledCatalogues &) = delete;

private:
    QList<QTranslator *> mInstalled;
};
