#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// Two decisions may not share a name, letter case ignored. This is the one
// place that says when two names are the same.
namespace DecisionNames {

// The name with its letter case folded fully, as Unicode defines it: "Straße"
// and "STRASSE" give the same key. For sets and hashes of names.
QString Key(const QString &name);

bool Same(const QString &a, const QString &b);

// The name as a search matches it: accents dropped (compatibility
// decomposition without its combining marks) and case folded as Key does, so
// "cafe" finds "Café" and "strasse" finds "Straße". A search text is folded
// the same way and looked for anywhere in it.
QString SearchKey(const QString &name);

// The names already given, each folded once: telling whether one more is free
// costs one folding, however many there are.
class Taken
{
public:
    // Room for the names to be given and taken: the sets are not rebuilt as
    // they grow, which would read every name again each time.
    void Reserve(qsizetype given, qsizetype taking);
    void Add(const QString &name);

    // name, or name + " (2)", " (3)", … : the first that is not taken, which
    // is taken from then on.
    QString TakeFree(const QString &name);

private:
    QSet<QString> mKeys;
    // Per folded name, the number the search for a free one resumes from: a
    // number found taken stays taken, so n copies of one name cost n steps.
    QHash<QString, int> mNextNumber;
};

} // namespace DecisionNames
