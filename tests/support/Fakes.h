#pragma once

#include "platform/LoginItems.h"
#include "platform/UrlOpener.h"
#include "ui/main/MainWindowCommands.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// Opens nothing: remembers every link it was asked to open.
class RecordingUrlOpener : public UrlOpener
{
public:
    bool OpenUrl(const QUrl &url) override
    {
        opened.append(url);
        return result;
    }

    QList<QUrl> opened;
    bool result = true;
};

// Login items kept in memory, for windows that only need some list.
class MemoryLoginItems : public LoginItems
{
public:
    bool Contains(const QString &name) const override { return items.contains(name); }
    bool Add(const QString &name) override
    {
        if (!items.contains(name))
            items.append(name);
        return true;
    }
    bool Remove(const QString &name) override
    {
        items.removeAll(name);
        return true;
    }

    QStringList items;
};

// Records which decision and reason commands the main window ran, as
// "DecisionAdd", "ReasonEdit(pro)", "ReasonDelete(con)" and so on.
class RecordingCommands : public MainWindowCommands
{
public:
    void DecisionAdd() override { calls.append(QStringLiteral("DecisionAdd")); }
    void DecisionEdit() override { calls.append(QStringLiteral("DecisionEdit")); }
    void DecisionDelete() override { calls.append(QStringLiteral("DecisionDelete")); }
    void ReasonAdd(bool pro) override { calls.append(side(QStringLiteral("ReasonAdd"), pro)); }
    void ReasonEdit(bool pro) override { calls.append(side(QStringLiteral("ReasonEdit"), pro)); }
    void ReasonDelete(bool pro) override
    {
        calls.append(side(QStringLiteral("ReasonDelete"), pro));
    }

    QStringList calls;

private:
    static QString side(const QString &name, bool pro)
    {
        return name + (pro ? QStringLiteral("(pro)") : QStringLiteral("(con)"));
    }
};
