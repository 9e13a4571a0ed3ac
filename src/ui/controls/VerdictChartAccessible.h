#pragma once

#include <QAccessibleWidget>

class VerdictChart;

// What screen readers see of the verdict history chart: a chart, named as
// such, whose description sums its series up in one sentence.
class VerdictChartAccessible : public QAccessibleWidget
{
public:
    explicit VerdictChartAccessible(VerdictChart *chart);

    // Factory for QAccessible::installFactory.
    static QAccessibleInterface *Create(const QString &className, QObject *object);
};
