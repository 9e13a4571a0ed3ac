#pragma once

#include "platform/LoginItems.h"

#include <QStringList>

#include <functional>

// Login items kept in a list. Like a real list it may hold an entry twice, so
// a caller that adds without removing first shows up as a duplicate.
class FakeLoginItems : public LoginItems
{
public:
    // Every call in order, as "Add <name>" or "Remove <name>".
    QStringList calls;
    QStringList items;
    // When set, both operations refuse and change nothing.
    bool refuse = false;
    // Runs at the start of every call, e.g. to look at the preferences file then.
    std::function<void()> onCall;

    bool Contains(const QString &name) const override { return items.contains(name); }

    bool Add(const QString &name) override
    {
        record(QStringLiteral("Add "), name);
        if (refuse)
            return false;
        items.append(name);
        return true;
    }

    bool Remove(const QString &name) override
    {
        record(QStringLiteral("Remove "), name);
        if (refuse)
            return false;
        return items.removeAll(name) > 0;
    }

private:
    void record(const QString &operation, const QString &name)
    {
        if (onCall)
            onCall();
        calls.append(operation + name);
    }
};
