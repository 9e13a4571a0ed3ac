/*
 * Records each named variable at construction, null standing for unset, and restores every one
 * through Set on destruction.
 */
#include "SavedVariables.h"

#include <QtGlobal>

SavedVariables::SavedVariables(std::initializer_list<const char *> names)
    : mNames(names)
{
    for (const char *name : names)
        mValues.append(qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
}

SavedVariables::~SavedVariables()
{
    for (qsizetype i = 0; i < mNames.size(); ++i)
        Set(mNames.at(i), mValues.at(i));
}

void SavedVariables::UnsetAll() const
{
    for (const char *name : mNames)
        qunsetenv(name);
}

void SavedVariables::Set(const char *name, const QByteArray &value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}
