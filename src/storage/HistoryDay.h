#pragma once

#include "storage/Verdict.h"

#include <QDate>
#include <QList>

// One decision's verdict as it stood at the end of one day: the last totals
// written that day and the margin the verdict line showed with them.
struct HistoryDay
{
    QDate day;
    qint64 pros = 0;
    qint64 cons = 0;
    int margin = 0; // as in Verdict::Summary: meaningful only when the totals differ
    Verdict::Leaning leaning = Verdict::Leaning::None;

    friend bool operator==(const HistoryDay &a, const HistoryDay &b)
    {
        return a.day == b.day && a.pros == b.pros && a.cons == b.cons && a.margin == b.margin &&
               a.leaning == b.leaning;
    }
};

// A decision's days, oldest first.
using HistoryDays = QList<HistoryDay>;
