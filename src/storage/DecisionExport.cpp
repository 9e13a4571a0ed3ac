/*
 * Turns one decision record into Markdown or CSV bytes, and writes bytes to disk so that the
 * target path is replaced only by a complete file. ToMarkdown escapes user text in two layers:
 * EscapeMarkdown backslashes characters that act inside a line, and EscapeMarkdownLine adds a
 * backslash before a marker at the start of a line. ToCsv quotes every cell through csvField,
 * which also stops a spreadsheet from treating a cell as a formula. The byte overload of
 * WriteAtomically wraps its bytes in a Producer that writes 1 MiB pieces and checks for a cancel
 * between them; the Producer overload owns the QSaveFile and commits only when nothing failed and
 * nothing was cancelled.
 */
#include "DecisionExport.h"

#include "JobControl.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace DecisionExport {

namespace {

// Counted in UTF-16 units (QString::size), so a name made of emoji keeps fewer visible characters
// than this.
constexpr int MaximumFileNameLength = 100;

// A spreadsheet takes a cell that begins with one of these for a formula
// and runs it: "=HYPERLINK(…)" in a decision someone else wrote, say.
bool looksLikeFormula(const QString &text)
{
    static const QString FormulaStarts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && FormulaStarts.contains(text.front());
}

// Every cell is quoted, so commas and line breaks in notes stay inside one cell; inner quotes are
// doubled. For example, say "hi" becomes "say ""hi""" and =1+1 becomes "'=1+1".
QString csvField(const QString &text)
{
    // The leading apostrophe is the spreadsheets' own mark for "text, not a
    // formula".
    QString quoted = looksLikeFormula(text) ? QLatin1Char('\'') + text : text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The rating is user text, so it is escaped too. For example, "7" gives "(7/10)" and an empty
// rating gives "(no rating)"; translators can reorder the whole phrase.
QString ratingWords(const QString &rating)
{
    return rating.isEmpty() ? QCoreApplication::translate("DecisionExport", "(no rating)")
                            : QCoreApplication::translate("DecisionExport", "(%1/10)")
                                  .arg(EscapeMarkdown(rating));
}

} // namespace

// Example: " .notes: v2 " becomes ".notes_ v2" after replacing and trimming, then "_notes_ v2"
// after the leading-dot step.
QString SuggestedFileName(const QString &name)
{
    QString result;
    result.reserve(name.size());
    for (const QChar c : name) {
        // The path separator, and what the FAT and exFAT file systems of
        // removable drives refuse.
        const bool unsafe = c == QLatin1Char('/') || c.category() == QChar::Other_Control ||
                            QStringView(u"\\?*:\"<>|").contains(c);
        result.append(unsafe ? QLatin1Char('_') : c);
    }
    // Trimming comes before the dot check, so a name that starts with spaces and then a dot is
    // still caught.
    result = result.trimmed();
    if (result.startsWith(QLatin1Char('.')))
        result[0] = QLatin1Char('_');
    // With a high surrogate at index 99, the truncated name ends up 99 units long.
    if (result.size() > MaximumFileNameLength) {
        result.truncate(MaximumFileNameLength);
        // Never cut an emoji or other surrogate pair in half.
        if (result.back().isHighSurrogate())
            result.chop(1);
    }
    // A name of only spaces ends up empty here. A name of only "/" becomes "_" and is kept.
    return result.isEmpty() ? QStringLiteral("Decision") : result;
}

QString EscapeMarkdown(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + text.size() / 8);
    // Positions before the start or past the end count as non-word, so a leading or trailing
    // underscore is escaped. For example, "snake_case" stays as it is, while "_intro" becomes
    // "\_intro".
    const auto isWordChar = [&text](qsizetype i) {
        return i >= 0 && i < text.size() && text.at(i).isLetterOrNumber();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        bool escape = false;
        switch (c.unicode()) {
        case '*':
        case '`':
        case '[':
        case ']':
        case '<':
        case '\\':
        case '|':
            escape = true;
            break;
        case '_':
            // Inside a word an underscore never starts emphasis: snake_case stays.
            escape = !(isWordChar(i - 1) && isWordChar(i + 1));
            break;
        // The scan accepts only ASCII letters, digits and '#', and needs at least one of them
        // before the ';'. For example, "&amp;" and "&#65;" get a backslash, but "AT&T" and "& ;"
        // do not.
        case '&': {
            // Only what would be read as an entity such as "&amp;" or "&#65;".
            qsizetype end = i + 1;
            while (end < text.size() &&
                   (text.at(end).isLetterOrNumber() || text.at(end) == QLatin1Char('#')) &&
                   text.at(end).unicode() < 128)
                ++end;
            escape = end > i + 1 && end < text.size() && text.at(end) == QLatin1Char(';');
            break;
        }
        default:
            break;
        }
        if (escape)
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    return escaped;
}

// Runs after the inline pass, which never adds a backslash before # > - + = or a digit, so a block
// marker still sits at the first non-blank position. A "*" bullet is already covered, because the
// inline pass escapes '*'.
QString EscapeMarkdownLine(const QString &text)
{
    QString escaped = EscapeMarkdown(text);
    // Where a block marker would begin: after any indentation.
    qsizetype at = 0;
    while (at < escaped.size() &&
           (escaped.at(at) == QLatin1Char(' ') || escaped.at(at) == QLatin1Char('\t')))
        ++at;
    // A line that is empty or only blanks cannot start a block and is returned as it is.
    if (at == escaped.size())
        return escaped;
    const auto spaceOrEndAt = [&escaped](qsizetype i) {
        return i >= escaped.size() || escaped.at(i) == QLatin1Char(' ') ||
               escaped.at(i) == QLatin1Char('\t');
    };
    const auto onlyOf = [&escaped, at](QChar marker) {
        for (qsizetype i = at; i < escaped.size(); ++i) {
            if (escaped.at(i) != marker && escaped.at(i) != QLatin1Char(' ') &&
                escaped.at(i) != QLatin1Char('\t'))
                return false;
        }
        return true;
    };
    const QChar first = escaped.at(at);
    qsizetype mark = -1;
    // For example, "## Plan" becomes "\## Plan". "#hashtag" is left alone because no space
    // follows, and a run of seven hashes is left alone because headings stop at six.
    if (first == QLatin1Char('#')) {
        qsizetype end = at;
        while (end < escaped.size() && escaped.at(end) == QLatin1Char('#'))
            ++end;
        if (end - at <= 6 && spaceOrEndAt(end))
            mark = at;
    } else if (first == QLatin1Char('>')) {
        // A '>' at line start opens a quote even with no space after it.
        mark = at;
    } else if (first == QLatin1Char('-') || first == QLatin1Char('+')) {
        // A list item, or a rule or heading underline made of dashes.
        if (spaceOrEndAt(at + 1) || (first == QLatin1Char('-') && onlyOf(first)))
            mark = at;
    } else if (first == QLatin1Char('=')) {
        // A line made only of '=' and blanks, such as "===", would underline the line before it.
        // "= x" does not qualify.
        if (onlyOf(first))
            mark = at;
    } else if (first.isDigit() && first.unicode() < 128) {
        // An ordered list item: up to nine digits, then "." or ")".
        qsizetype end = at;
        while (end < escaped.size() && escaped.at(end).unicode() < 128 && escaped.at(end).isDigit())
            ++end;
        // The backslash goes before the '.' or ')', not before the digits. For example, "12. Step"
        // becomes "12\. Step", while "3.14" and a run of ten digits are left alone.
        if (end - at <= 9 && end < escaped.size() &&
            (escaped.at(end) == QLatin1Char('.') || escaped.at(end) == QLatin1Char(')')) &&
            spaceOrEndAt(end + 1))
            mark = end;
    }
    if (mark >= 0)
        escaped.insert(mark, QLatin1Char('\\'));
    return escaped;
}

QByteArray ToMarkdown(const DecisionRecord &record, const QDate &date)
{
    QString md;
    // The name goes through the line escaper first, so a name like "## x" cannot add a second
    // heading level.
    QString heading = EscapeMarkdownLine(record.name);
    // Trailing hashes after a space would be taken for the heading's closing marks.
    qsizetype hashes = heading.size();
    while (hashes > 0 && heading.at(hashes - 1) == QLatin1Char('#'))
        --hashes;
    // For example, "Plan ##" becomes "Plan \##". "C#" is kept, because no space comes before its
    // hash.
    if (hashes < heading.size() && (hashes == 0 || heading.at(hashes - 1) == QLatin1Char(' ')))
        heading.insert(hashes, QLatin1Char('\\'));
    md += QStringLiteral("# ") + heading + QStringLiteral("\n\n");
    if (!record.notes.isEmpty()) {
        // Two trailing spaces keep each line break of the notes.
        QStringList lines = record.notes.split(QLatin1Char('\n'));
        for (QString &line : lines)
            line = EscapeMarkdownLine(line);
        md += lines.join(QStringLiteral("  \n")) + QStringLiteral("\n\n");
    }
    // Each entry becomes "- reason (7/10)". The reason is escaped as a line because it begins a
    // list item's content. An empty list prints "None." so a heading is never left bare.
    const auto side = [&md](const QString &sideHeading, const QList<Verdict::Entry> &entries) {
        md += QStringLiteral("## ") + sideHeading + QStringLiteral("\n\n");
        for (const Verdict::Entry &entry : entries)
            md += QStringLiteral("- ") + EscapeMarkdownLine(entry.reason) + QLatin1Char(' ') +
                  ratingWords(entry.rating) + QLatin1Char('\n');
        if (entries.isEmpty())
            md += QCoreApplication::translate("DecisionExport", "None.") + QLatin1Char('\n');
        md += QLatin1Char('\n');
    };
    side(QCoreApplication::translate("DecisionExport", "Pros"), record.pros);
    side(QCoreApplication::translate("DecisionExport", "Cons"), record.cons);

    // The totals and the verdict text come from Verdict. The verdict sits inside "**", so only
    // inline escaping applies to it.
    const Verdict::Summary verdict = Verdict::Summarise(record.name, record.pros, record.cons);
    md += QCoreApplication::translate("DecisionExport", "Pros total %1, cons total %2.")
              .arg(verdict.pros)
              .arg(verdict.cons) +
          QStringLiteral("\n\n");
    if (!verdict.text.isEmpty())
        md += QStringLiteral("**") + EscapeMarkdown(verdict.text) + QStringLiteral("**\n\n");
    const QString tip = Verdict::TippingText(record.pros, record.cons);
    if (!tip.isEmpty())
        md += EscapeMarkdownLine(tip) + QStringLiteral("\n\n");
    // The date is always written in ISO form, whatever the user's language; the caller supplies
    // it.
    md += QCoreApplication::translate("DecisionExport", "Exported %1")
              .arg(date.toString(Qt::ISODate)) +
          QLatin1Char('\n');
    return md.toUtf8();
}

QByteArray ToCsv(const DecisionRecord &record)
{
    const QString lineEnd = QStringLiteral("\r\n");
    // The header is fixed English, unlike the Markdown headings, so the column names do not change
    // with the language.
    QString csv = QStringLiteral("Decision,Notes,Side,Reason,Rating") + lineEnd;
    // Name and notes are built once and repeated at the start of every row. For example, two pros
    // and one con give a header plus three rows.
    const QString head = csvField(record.name) + QLatin1Char(',') + csvField(record.notes);
    const auto rows = [&](const QString &side, const QList<Verdict::Entry> &entries) {
        for (const Verdict::Entry &entry : entries)
            csv += head + QLatin1Char(',') + csvField(side) + QLatin1Char(',') +
                   csvField(entry.reason) + QLatin1Char(',') + csvField(entry.rating) + lineEnd;
    };
    rows(QStringLiteral("Pro"), record.pros);
    rows(QStringLiteral("Con"), record.cons);
    // With no reasons at all, the row still has five cells: the side, reason and rating cells are
    // empty quoted strings.
    if (record.pros.isEmpty() && record.cons.isEmpty())
        csv += head + QStringLiteral(",\"\",\"\",\"\"") + lineEnd;
    return csv.toUtf8();
}

bool WriteAtomically(const QString &path, const Producer &write, QString *error,
                     JobControl *control)
{
    QSaveFile file(path);
    // control may be null, and then the write is never cancelled.
    const auto cancelled = [control] { return control && control->Cancelled(); };
    QString why;
    // The chain stops at the first failing step. The cancel is checked after the producer and
    // before commit(), so a cancel that arrives during writing never lets the file replace path.
    if (file.open(QIODevice::WriteOnly) && write(file, &why) && !cancelled() && file.commit())
        return true;
    // A cancel seen at this point wins over any other reason, even when an earlier step failed
    // first. Otherwise the producer's reason is used, and failing that, the QSaveFile's own error
    // text.
    if (cancelled())
        why.clear();
    else if (why.isEmpty())
        why = file.errorString();
    if (error)
        *error = why;
    // The temporary file goes with the QSaveFile.
    file.cancelWriting();
    return false;
}

bool WriteAtomically(const QString &path, const QByteArray &bytes, QString *error,
                     JobControl *control)
{
    // The lambda never sets its error, so a short write is reported through the file's
    // errorString.
    const auto write = [&bytes, control](QIODevice &file, QString *) {
        // In pieces, so that a cancel is heard while a large file is written.
        constexpr qsizetype Piece = 1 << 20;
        // For example, 2.5 MiB goes out as pieces of 1, 1 and 0.5 MiB, with progress reported at
        // each. Empty bytes skip the loop and commit an empty file.
        for (qsizetype at = 0; at < bytes.size(); at += Piece) {
            if (control && control->Cancelled())
                return false;
            const qsizetype size = std::min(Piece, bytes.size() - at);
            if (file.write(bytes.constData() + at, size) != size)
                return false;
            if (control)
                control->Report(at + size, bytes.size());
        }
        return true;
    };
    return WriteAtomically(path, write, error, control);
}

} // namespace DecisionExport
