#include "DecisionNames.h"

#include <algorithm>

namespace DecisionNames {

namespace {
constexpr char16_t DotlessI = 0x0131;
constexpr char16_t DottedCapitalI = 0x0130;
} // namespace

QString Key(const QString &name)
{
    // Qt folds case one letter to one letter only. The upper-case mapping
    // knows the expansions that full folding adds ("ß" to "SS", "ﬁ" to "FI"),
    // so folding, upper-casing and folding again is full folding ("ẞ" goes
    // the way of "ß") but for the two Turkish i's: a dotless "ı" has no
    // folding of its own, where upper-casing would make it "i", and "İ" folds
    // to "i" with a combining dot above.
    const QString simple = name.toCaseFolded();
    QString upper;
    qsizetype start = 0;
    for (qsizetype at = simple.indexOf(QChar(DotlessI)); at != -1;
         at = simple.indexOf(QChar(DotlessI), start)) {
        upper += simple.mid(start, at - start).toUpper();
        upper += QChar(DotlessI);
        start = at + 1;
    }
    upper += start == 0 ? simple.toUpper() : simple.mid(start).toUpper();
    QString folded = upper.toCaseFolded();
    folded.replace(QChar(DottedCapitalI), QStringLiteral(u"i\u0307"));
    return folded;
}

QString SearchKey(const QString &name)
{
    // Folding after decomposing: full folding may itself leave a combining
    // mark ("İ" folds to "i" and a dot above), which goes with the accents.
    QString folded = Key(name.normalized(QString::NormalizationForm_KD));
    folded.removeIf([](QChar c) { return c.isMark(); });
    return folded;
}

bool Same(const QString &a, const QString &b)
{
    return Key(a) == Key(b);
}

void Taken::Add(const QString &name)
{
    mKeys.insert(Key(name));
}

QString Taken::TakeFree(const QString &name)
{
    const QString key = Key(name);
    if (!mKeys.contains(key)) {
        mKeys.insert(key);
        return name;
    }
    int &number = mNextNumber[key];
    for (number = std::max(number, 2);; ++number) {
        const QString candidate = name + QStringLiteral(" (%1)").arg(number);
        const QString candidateKey = Key(candidate);
        if (!mKeys.contains(candidateKey)) {
            mKeys.insert(candidateKey);
            ++number;
            return candidate;
        }
    }
}

} // namespace DecisionNames
