#include "DecisionExport.h"

#include "JobControl.h"

#include <QSaveFile>

namespace DecisionExport {

namespace {

constexpr int MaximumFileNameLength = 100;

// A spreadsheet takes a cell that begins with one of these for a formula
// and runs it: "=HYPERLINK(…)" in a decision someone else wrote, say.
bool looksLikeFormula(const QString &text)
{
    static const QString FormulaStarts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && FormulaStarts.contains(text.front());
}

QString csvField(const QString &text)
{
    // The leading apostrophe is the spreadsheets' own mark for "text, not a
    // formula".
    QString quoted = looksLikeFormula(text) ? QLatin1Char('\'') + text : text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString ratingWords(const QString &rating)
{
    return rating.isEmpty() ? QStringLiteral("no rating")
                            : EscapeMarkdown(rating) + QStringLiteral("/10");
}

} // namespace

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
    result = result.trimmed();
    if (result.startsWith(QLatin1Char('.')))
        result[0] = QLatin1Char('_');
    if (result.size() > MaximumFileNameLength) {
        result.truncate(MaximumFileNameLength);
        // Never cut an emoji or other surrogate pair in half.
        if (result.back().isHighSurrogate())
            result.chop(1);
    }
    return result.isEmpty() ? QStringLiteral("Decision") : result;
}

QString EscapeMarkdown(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (c.unicode() < 128 && c.isPunct())
            escaped.append(QLatin1Char('\\'));
        else if (c.unicode() < 128 && c.isSymbol())
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    return escaped;
}

QByteArray ToMarkdown(const DecisionRecord &record, const QDate &date)
{
    QString md;
    md += QStringLiteral("# ") + EscapeMarkdown(record.name) + QStringLiteral("\n\n");
    if (!record.notes.isEmpty()) {
        // Two trailing spaces keep each line break of the notes.
        QStringList lines = record.notes.split(QLatin1Char('\n'));
        for (QString &line : lines)
            line = EscapeMarkdown(line);
        md += lines.join(QStringLiteral("  \n")) + QStringLiteral("\n\n");
    }
    const auto side = [&md](const QString &heading, const QList<Verdict::Entry> &entries) {
        md += QStringLiteral("## ") + heading + QStringLiteral("\n\n");
        for (const Verdict::Entry &entry : entries)
            md += QStringLiteral("- ") + EscapeMarkdown(entry.reason) + QStringLiteral(" (") +
                  ratingWords(entry.rating) + QStringLiteral(")\n");
        if (entries.isEmpty())
            md += QStringLiteral("None\\.\n");
        md += QLatin1Char('\n');
    };
    side(QStringLiteral("Pros"), record.pros);
    side(QStringLiteral("Cons"), record.cons);

    const Verdict::Summary verdict = Verdict::Summarise(record.name, record.pros, record.cons);
    md += QStringLiteral("Pros total %1, cons total %2\\.\n\n").arg(verdict.pros).arg(verdict.cons);
    if (!verdict.text.isEmpty())
        md += QStringLiteral("**") + EscapeMarkdown(verdict.text) + QStringLiteral("**\n\n");
    const QString tip = Verdict::TippingText(record.pros, record.cons);
    if (!tip.isEmpty())
        md += EscapeMarkdown(tip) + QStringLiteral("\n\n");
    md += QStringLiteral("Exported ") + EscapeMarkdown(date.toString(Qt::ISODate)) +
          QStringLiteral("\n");
    return md.toUtf8();
}

QByteArray ToCsv(const DecisionRecord &record)
{
    const QString lineEnd = QStringLiteral("\r\n");
    QString csv = QStringLiteral("Decision,Notes,Side,Reason,Rating") + lineEnd;
    const QString head = csvField(record.name) + QLatin1Char(',') + csvField(record.notes);
    const auto rows = [&](const QString &side, const QList<Verdict::Entry> &entries) {
        for (const Verdict::Entry &entry : entries)
            csv += head + QLatin1Char(',') + csvField(side) + QLatin1Char(',') +
                   csvField(entry.reason) + QLatin1Char(',') + csvField(entry.rating) + lineEnd;
    };
    rows(QStringLiteral("Pro"), record.pros);
    rows(QStringLiteral("Con"), record.cons);
    if (record.pros.isEmpty() && record.cons.isEmpty())
        csv += head + QStringLiteral(",\"\",\"\",\"\"") + lineEnd;
    return csv.toUtf8();
}

bool WriteAtomically(const QString &path, const QByteArray &bytes, QString *error,
                     JobControl *control)
{
    QSaveFile file(path);
    const auto fail = [&file, error](bool cancelled) {
        if (error)
            *error = cancelled ? QString() : file.errorString();
        // The temporary file goes with the QSaveFile.
        file.cancelWriting();
        return false;
    };
    const auto cancelled = [control] { return control && control->Cancelled(); };
    if (!file.open(QIODevice::WriteOnly))
        return fail(false);
    // In pieces, so that a cancel is heard while a large file is written.
    constexpr qsizetype Piece = 1 << 20;
    for (qsizetype at = 0; at < bytes.size(); at += Piece) {
        if (cancelled())
            return fail(true);
        const qsizetype size = std::min(Piece, bytes.size() - at);
        if (file.write(bytes.constData() + at, size) != size)
            return fail(false);
        if (control)
            control->Report(at + size, bytes.size());
    }
    if (cancelled())
        return fail(true);
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace DecisionExport
