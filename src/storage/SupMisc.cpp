#include "SupMisc.h"

#include <cmath>
#include <limits>

namespace SupMisc {

QString EscapeSQLData(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return escaped;
}

QString QStr(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString Excerpt(const QString &text)
{
    if (text.size() <= QuoteLimit)
        return text;
    qsizetype kept = QuoteLimit - 1;
    // Never cut an emoji or other surrogate pair in half.
    if (text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.left(kept) + QChar(0x2026);
}

int LeadingInt(QStringView text)
{
    // Take the longest prefix of the form [blanks][sign]digits[.digits][e[sign]digits]
    // and read it as a number, like a lenient "value of" conversion.
    qsizetype pos = 0;
    const qsizetype length = text.size();
    while (pos < length && (text.at(pos) == QLatin1Char(' ') || text.at(pos) == QLatin1Char('\t')))
        ++pos;
    const qsizetype start = pos;
    if (pos < length && (text.at(pos) == QLatin1Char('-') || text.at(pos) == QLatin1Char('+')))
        ++pos;
    const qsizetype digitsStart = pos;
    while (pos < length && text.at(pos).isDigit() && text.at(pos).unicode() < 128)
        ++pos;
    const qsizetype wholeDigits = pos - digitsStart;
    qsizetype mantissaDigits = wholeDigits;
    if (pos < length && text.at(pos) == QLatin1Char('.')) {
        qsizetype fracEnd = pos + 1;
        while (fracEnd < length && text.at(fracEnd).isDigit() && text.at(fracEnd).unicode() < 128)
            ++fracEnd;
        mantissaDigits += fracEnd - pos - 1;
        if (mantissaDigits > 0)
            pos = fracEnd;
    }
    if (mantissaDigits == 0)
        return 0;
    if (pos < length && (text.at(pos) == QLatin1Char('e') || text.at(pos) == QLatin1Char('E'))) {
        qsizetype expPos = pos + 1;
        if (expPos < length &&
            (text.at(expPos) == QLatin1Char('-') || text.at(expPos) == QLatin1Char('+')))
            ++expPos;
        const qsizetype expDigits = expPos;
        while (expPos < length && text.at(expPos).isDigit() && text.at(expPos).unicode() < 128)
            ++expPos;
        if (expPos > expDigits)
            pos = expPos;
    }
    // A plain whole number of up to nine digits (every rating the editors
    // write) fits an int as it is; reading it needs no floating point.
    if (wholeDigits > 0 && wholeDigits <= 9 && pos == digitsStart + wholeDigits) {
        int value = 0;
        for (qsizetype i = digitsStart; i < pos; ++i)
            value = value * 10 + (text.at(i).unicode() - u'0');
        return text.at(start) == QLatin1Char('-') ? -value : value;
    }
    bool ok = false;
    const double value = text.mid(start, pos - start).toDouble(&ok);
    if (!ok || std::isnan(value))
        return 0;
    const double truncated = std::trunc(value);
    if (truncated >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (truncated <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(truncated);
}

} // namespace SupMisc
