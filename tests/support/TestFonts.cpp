#include "TestFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace TestFonts {

Check Verify()
{
    const QByteArray set = qgetenv("TALLYRA_TEST_FONTS");
    if (set.isEmpty())
        return {};
    // The family that decides the verdict line's height, without the
    // foundry Qt adds where two share a name ("Nimbus Sans [URW ]").
    const QString helvetica =
        QFontInfo(QFont(QStringLiteral("Helvetica"))).family().section(QStringLiteral(" ["), 0, 0);
    QString expected = QStringLiteral("Liberation Sans");
    if (set == "urw") {
        expected = QStringLiteral("Nimbus Sans");
        if (!QFontDatabase::hasFamily(expected))
            return {true, QStringLiteral("fonts-urw-base35 is not installed")};
    }
    if (helvetica != expected)
        return {false, QStringLiteral("font set %1: Helvetica is %2, not %3")
                           .arg(QString::fromLatin1(set), helvetica, expected)};
    return {};
}

} // namespace TestFonts
