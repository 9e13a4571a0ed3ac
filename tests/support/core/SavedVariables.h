#pragma once

#include <QByteArray>
#include <QList>

#include <initializer_list>

// Environment variables that a test changes, put back as they were (set or
// unset) when this object ends.
class SavedVariables
{
public:
    explicit SavedVariables(std::initializer_list<const char *> names);
    ~SavedVariables();
    SavedVariables(const SavedVariables &) = delete;
    SavedVariables &operator=(const SavedVariables &) = delete;

    // Unsets every saved variable.
    void UnsetAll() const;

    // Sets name to value; a null value unsets it.
    static void Set(const char *name, const QByteArray &value);

private:
    QList<const char *> mNames;
    QList<QByteArray> mValues;
};
