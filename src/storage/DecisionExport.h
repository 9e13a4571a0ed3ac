#pragma once

#include "DecisionRecord.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>

class QIODevice;

class JobControl;

// One decision written out as a file another person can read: Markdown or
// CSV, and the helpers every export shares.
namespace DecisionExport {

// A file name for the decision: "/", control characters and what removable
// drives refuse (\ ? * : " < > |) become "_", a leading dot too, at most 100
// characters; "Decision" when nothing is left.
QString SuggestedFileName(const QString &name);

// Markdown: the name as a heading, the notes, both lists with their ratings,
// the totals, the verdict, the tipping point and the date, in the user's
// language. The user's text is escaped only where Markdown would read it
// otherwise, so that the file still reads well as plain text.
QByteArray ToMarkdown(const DecisionRecord &record, const QDate &date);

// Text inside a line: a backslash before * ` [ ] < \ |, before _ unless
// inside a word, and before & where it would begin an entity.
QString EscapeMarkdown(const QString &text);

// A whole line or the start of a list item: as EscapeMarkdown, and also a
// leading marker that would make it a heading, quote, list item, rule or
// heading underline (# > - + = or "1." / "1)").
QString EscapeMarkdownLine(const QString &text);

// RFC 4180 CSV in UTF-8 with CRLF line ends: a header row, then one row per
// reason (pros first, each list as shown) with the decision's name and
// notes, the side ("Pro" or "Con"), the reason and its rating. A decision
// without reasons still gets one row, for its name and notes. A cell that
// begins with = + - @, a tab or a carriage return gets a leading apostrophe,
// so that no spreadsheet runs it as a formula.
QByteArray ToCsv(const DecisionRecord &record);

// Writes the bytes through a temporary file that replaces path only when
// every byte is on disk; on failure path is untouched and error says why.
// Cancelled through control before the file replaces path, the temporary
// file is removed and error left empty.
bool WriteAtomically(const QString &path, const QByteArray &bytes, QString *error,
                     JobControl *control = nullptr);

// The same for bytes that `write` produces into the temporary file as it
// goes: it returns false when it fails (setting its error, or leaving it
// empty for the file's own) or stops for the control's cancel.
using Producer = std::function<bool(QIODevice &file, QString *error)>;
bool WriteAtomically(const QString &path, const Producer &write, QString *error,
                     JobControl *control = nullptr);

} // namespace DecisionExport
