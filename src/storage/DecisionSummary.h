#pragma once

#include "Database.h"
#include "Verdict.h"

#include <QList>
#include <QString>

#include <optional>

// One decision as the overview lists it: its name and the verdict of its
// stored reasons, weighed from the ratings' values without taking a single
// reason apart.
struct DecisionSummary
{
    qint64 id = -1;
    QString name;
    Verdict::Summary verdict; // without its text
    int reasons = 0;

    // The current row of a result of DecisionTable::SelectReasons(ById).
    static DecisionSummary FromResult(const ResultSet &rows);
    // Every decision, in table order; none when the read failed.
    static std::optional<QList<DecisionSummary>> ReadAll(Database &db);
    // False when the read failed; *summary is none when there is no such decision.
    [[nodiscard]] static bool ReadOne(Database &db, qint64 id,
                                      std::optional<DecisionSummary> *summary);
};
