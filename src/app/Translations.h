#pragma once

#include <QList>
#include <QLocale>
#include <QString>

class QCoreApplication;
class QTranslator;

// The catalogues of the user's language: Qt's own (standard buttons, the text
// fields' context menus) and then the program's, from the translations
// folder of the resources. A language without a catalogue stays English.
namespace Translations {

// The folder that holds quorvane-tallyra_<language>.qm.
QString Folder();

// Installs into app every catalogue found for locale, Qt's first, and returns
// them (children of app) so that they can be removed again.
QList<QTranslator *> Install(QCoreApplication &app, const QLocale &locale);

} // namespace Translations
