#include "DecisionNames.h"

#include <QStringBuilder>

#include <algorithm>
#include <optional>

namespace DecisionNames {

namespace {
constexpr char16_t DotlessI = 0x0131;
constexpr char16_t DottedCapitalI = 0x0130;
} // namespace

namespace {

// Full folding of a name in ASCII alone is its lower case; no other name
// has a key this cheap. Null when the name holds anything else.
std::optional<QString> asciiKey(const QString &name)
{
    QString key(name.size(), Qt::Uninitialized);
    QChar *out = key.data();
    for (const QChar c : name) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80)
            return std::nullopt;
        *out++ = QChar(unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit);
    }
    return key;
}

} // namespace

QString Key(const QString &name)
{
    if (std::optional<QString> key = asciiKey(name))
        return *std::move(key);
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

namespace {

// Adds key to keys; false when it was there already. One lookup, where
// asking first and inserting after would look the key up twice.
bool insertNew(QSet<QString> &keys, const QString &key)
{
    const qsizetype before = keys.size();
    keys.insert(key);
    return keys.size() != before;
}

} // namespace

void Taken::Reserve(qsizetype given, qsizetype taking)
{
    mKeys.reserve(given + taking);
    mNextNumber.reserve(taking);
}

void Taken::Add(const QString &name)
{
    mKeys.insert(Key(name));
}

QString Taken::TakeFree(const QString &name)
{
    const QString key = Key(name);
    if (insertNew(mKeys, key))
        return name;
    int &number = mNextNumber[key];
    for (number = std::max(number, 2);; ++number) {
        // Folding maps each character on its own, so the number's ASCII
        // suffix folds to itself: the name is not folded again.
        const QString suffix = u" (" % QString::number(number) % u')';
        if (insertNew(mKeys, key % suffix)) {
            ++number;
            return name % suffix;
        }
    }
}

} // namespace DecisionNames
