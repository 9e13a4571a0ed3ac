#pragma once

#include <QString>

// Two decisions may not share a name, letter case ignored. This is the one
// place that says when two names are the same.
namespace DecisionNames {

// The name with its letter case folded fully, as Unicode defines it: "Straße"
// and "STRASSE" give the same key. For sets and hashes of names.
QString Key(const QString &name);

bool Same(const QString &a, const QString &b);

} // namespace DecisionNames
