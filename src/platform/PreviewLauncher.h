#pragma once

#include <QString>

// Finds the document viewer that the user manual prefers (the one known as
// creator "prvw", bundle identifier "com.apple.Preview", name "Preview.app")
// and opens documents with it. Kept behind this interface so that callers can
// be checked for which way a document was opened.
class PreviewLauncher
{
public:
    virtual ~PreviewLauncher() = default;
    // The viewer application, or the empty text when the system has none.
    virtual QString FindPreview() const = 0;
    // Opens file with the application FindPreview gave; the outcome is not used.
    virtual void OpenWith(const QString &application, const QString &file) = 0;
};
