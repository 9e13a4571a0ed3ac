#pragma once

#include <QString>

// The version as the about box shows it: major, ".", minor with at least two
// digits (1.0 gives "1.00", 3.123 gives "3.123"). The patch number is not shown.
namespace VersionStr {

// The application's own version, from the numbers fixed by the build.
QString GetVersionStr();

QString GetVersionStr(int major, int minor);

} // namespace VersionStr
