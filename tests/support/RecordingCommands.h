/*
 * Stands in for the main window's commands. Each call appends one name to calls, so a test can
 * check which commands ran and in what order; nothing else happens on a call.
 */
#pragma once

#include "ui/commands/MainWindowCommands.h"

#include <QList>
#include <QStringList>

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

    // Grows by one entry per call and is never cleared here.
    QStringList calls;

private:
    static QString side(const QString &name, bool pro)
    {
        // For example, ReasonAdd with pro false gives "ReasonAdd(con)".
        return name + (pro ? QStringLiteral("(pro)") : QStringLiteral("(con)"));
    }
};
