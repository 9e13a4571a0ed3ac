#pragma once

#include <QString>

// The set of fonts a clipping test runs under: its fontconfig file
// (tests/ui/fonts.conf.in) selects the fonts, TALLYRA_TEST_FONTS names the
// set, "plain" (DejaVu and Liberation) or "urw" (with the URW base 35 fonts
// of fonts-urw-base35). Without the variable the test takes what is installed.
namespace TestFonts {

struct Check
{
    bool skip = false; // the fonts asked for are not installed
    QString problem;   // empty when the test can go ahead
};

// Whether the fonts in use are the set asked for.
Check Verify();

} // namespace TestFonts
