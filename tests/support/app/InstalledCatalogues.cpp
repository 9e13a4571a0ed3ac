/*
 * Keeps the translators that Translations::Install added to the application, and on destruction
 * removes each one from the application and deletes it.
 */
#include "InstalledCatalogues.h"

#include "app/Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

InstalledCatalogues::InstalledCatalogues(const QString &locale)
    : mInstalled(Translations::Install(*QCoreApplication::instance(), QLocale(locale)))
{}

InstalledCatalogues::~InstalledCatalogues()
{
    for (QTranslator *translator : std::as_const(mInstalled)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}
