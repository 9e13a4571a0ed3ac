#include "Translations.h"

#include "BuildInfo.h"
#include "storage/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace Translations {

namespace {

QTranslator *load(QCoreApplication &app, const QLocale &locale, const QString &name,
                  const QString &folder)
{
    auto *translator = new QTranslator(&app);
    // QTranslator tries each of the locale's UI languages, e.g. de_AT, then de.
    if (!translator->load(locale, name, QStringLiteral("_"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace

QString Folder()
{
    const QString resources = AppPaths::ResourcesFolder();
    return resources.isEmpty() ? QString()
                               : QDir(resources).filePath(QStringLiteral("translations"));
}

QList<QTranslator *> Install(QCoreApplication &app, const QLocale &locale)
{
    QList<QTranslator *> installed;
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString ownFolder = Folder();
    const QList<std::pair<QString, QString>> catalogues = {
        {QStringLiteral("qtbase"), qtFolder},
        {QString::fromLatin1(BuildInfo::ExecutableName), ownFolder}};
    // The English plural forms first, so that a language without a catalogue
    // of its own says "1 decision", not "1 decision(s)"; the catalogues
    // installed after it come first.
    if (!ownFolder.isEmpty()) {
        if (QTranslator *english =
                load(app, QLocale(QLocale::English), catalogues.back().first, ownFolder))
            installed.append(english);
    }
    for (const auto &[name, folder] : catalogues) {
        if (folder.isEmpty())
            continue;
        if (QTranslator *translator = load(app, locale, name, folder))
            installed.append(translator);
    }
    return installed;
}

} // namespace Translations
