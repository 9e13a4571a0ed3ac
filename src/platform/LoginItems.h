#pragma once

#include <QString>

// The user's list of programs started at login. On Linux this is the XDG
// autostart folder; the interface keeps the windows free of that detail.
class LoginItems
{
public:
    virtual ~LoginItems() = default;
    virtual bool Contains(const QString &name) const = 0;
    // Both return false when the list could not be changed.
    virtual bool Add(const QString &name) = 0;
    virtual bool Remove(const QString &name) = 0;
};
