#pragma once

#include <QString>

// Small text helpers shared by the storage and the windows.
namespace SupMisc {

// Doubles every single quotation mark, for a value placed inside an SQL string literal.
QString EscapeSQLData(const QString &text);

// Wraps text in straight double quotation marks, for messages. Nothing inside is escaped.
QString QStr(const QString &text);

// How much of a user's text a message quotes.
inline constexpr int QuoteLimit = 200;

// text for quoting in a message: unchanged up to QuoteLimit characters,
// otherwise its start and "…", QuoteLimit characters in all. A message that
// quoted a huge value whole would take seconds to lay out and lose its end.
QString Excerpt(const QString &text);

// The number at the start of text as a whole number (fraction dropped), 0 when
// the text does not begin with a number. Leading blanks are skipped; the result
// saturates at the limits of a 32-bit integer.
int LeadingInt(QStringView text);

} // namespace SupMisc
