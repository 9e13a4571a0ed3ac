/*
 * Formats a version as major, a dot and a minor zero-padded to two digits, defaulting to the
 * build's numbers.
 */
#include "VersionStr.h"

#include "BuildInfo.h"

namespace VersionStr {

QString GetVersionStr()
{
    return GetVersionStr(BuildInfo::VersionMajor, BuildInfo::VersionMinor);
}

QString GetVersionStr(int major, int minor)
{
    // Field width 2 with '0' fill: major 1, minor 5 gives "1.05"; minor 123 stays "1.123".
    return QStringLiteral("%1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
}

} // namespace VersionStr
