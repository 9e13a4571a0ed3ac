#pragma once

#include <QString>

// The font families the system draws for the names a layout was designed with.
namespace FontFamilies {

// The family fontconfig puts in the place of `designed`: the name itself
// where the system has it, else the face its rules choose ("Arial" is drawn
// in "Liberation Sans" on a Debian desktop without Microsoft's fonts). Qt
// finds that face too, but only through a sorted fallback list per font
// and script, several times dearer at start-up than one match; a font made
// with the answer is drawn in the same face without it. Each name is looked
// up once a run.
QString Drawn(const QString &designed);

} // namespace FontFamilies
