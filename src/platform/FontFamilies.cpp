#include "FontFamilies.h"

#include <QHash>

#include <fontconfig/fontconfig.h>

namespace {

// The language fontconfig assumes by default, which Qt's own fallback
// request names as well: rules may choose by it.
void addDefaultLanguage(FcPattern *pattern)
{
    FcPattern *defaults = FcPatternCreate();
    if (!defaults)
        return;
    FcDefaultSubstitute(defaults);
    FcChar8 *language = nullptr;
    if (FcPatternGetString(defaults, FC_LANG, 0, &language) == FcResultMatch)
        FcPatternAddString(pattern, FC_LANG, language);
    FcPatternDestroy(defaults);
}

// The same request Qt makes when a family is not one of the system's: the
// name, upright, in the default language, with the configured rules
// applied; its best match heads the list Qt would take the face from.
QString matchedFamily(const QString &designed)
{
    FcPattern *pattern = FcPatternCreate();
    if (!pattern)
        return designed;
    const QByteArray name = designed.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    addDefaultLanguage(pattern);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    QString family = designed;
    FcResult result = FcResultNoMatch;
    if (FcPattern *match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8 *value = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
            family = QString::fromUtf8(reinterpret_cast<const char *>(value));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return family;
}

} // namespace

namespace FontFamilies {

QString Drawn(const QString &designed)
{
    // Asked on the window's thread only, once per layout font and fit.
    static QHash<QString, QString> drawn;
    const auto known = drawn.constFind(designed);
    if (known != drawn.constEnd())
        return *known;
    const QString family = matchedFamily(designed);
    drawn.insert(designed, family);
    return family;
}

} // namespace FontFamilies
