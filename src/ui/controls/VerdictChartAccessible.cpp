/*
 * Builds the accessible interface of a VerdictChart with the Chart role; Create is the factory Qt
 * calls, and it answers only for that class.
 */
#include "VerdictChartAccessible.h"

#include "VerdictChart.h"

VerdictChartAccessible::VerdictChartAccessible(VerdictChart *chart)
    : QAccessibleWidget(chart, QAccessible::Chart)
{}

QAccessibleInterface *VerdictChartAccessible::Create(const QString &className, QObject *object)
{
    if (className == QLatin1String("VerdictChart") && object && object->isWidgetType())
        return new VerdictChartAccessible(static_cast<VerdictChart *>(object));
    return nullptr;
}
