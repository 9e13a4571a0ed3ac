/*
 * Checks DecisionExport's CSV and Markdown output by parsing it back with readers in this file and
 * comparing records through describe(), which flattens a record into one string. Other cases pin
 * exact output: CSV quoting with the apostrophe placed before formula-like cells, Markdown
 * escaping, the verdict and tipping-point lines, and file names suggested from a decision's name.
 * One case pipes the Markdown into the cmark command, when the build supplies its path, and
 * compares the text of the rendered HTML with what was typed. The last cases check that
 * WriteAtomically leaves either the old file or the whole new one, and no temporary files.
 */
#include "TestMain.h"

#include "storage/DecisionExport.h"
#include "storage/JobControl.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

// Lets DecisionRecord be used as a QTest data column.
Q_DECLARE_METATYPE(DecisionRecord)

namespace {

// An RFC 4180 reader: quoted fields may hold commas, quotes ("") and line breaks.
QList<QStringList> readCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // Only CRLF ends a row; a lone LF or CR outside quotes becomes part of the field. For example,
    // `"a""b",c` followed by CRLF gives one row holding a"b and c.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // A doubled quote inside a quoted field stands for one quote; the index is advanced
            // past its second half.
            if (c == QLatin1Char('"') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                   text.at(i + 1) == QLatin1Char('\n')) {
            row << field;
            rows << row;
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // A trailing CRLF leaves both row and field empty, so no extra empty row is added at the end.
    if (!row.isEmpty() || !field.isEmpty())
        rows << (row << field);
    return rows;
}

// A cell as a spreadsheet shows it: the apostrophe that keeps it from
// being run as a formula is not part of the text.
QString cellText(const QString &field)
{
    // The apostrophe is removed only before these starters, so a cell like 'quoted' that began
    // with an apostrophe in the original text keeps it.
    static const QString FormulaStarts = QStringLiteral("=+-@\t\r");
    if (field.size() > 1 && field.front() == QLatin1Char('\'') &&
        FormulaStarts.contains(field.at(1)))
        return field.mid(1);
    return field;
}

DecisionRecord fromCsv(const QByteArray &bytes)
{
    QList<QStringList> rows = readCsv(QString::fromUtf8(bytes));
    for (QStringList &row : rows) {
        for (QString &field : row)
            field = cellText(field);
    }
    DecisionRecord record;
    // A header that does not match, or no data row at all, gives a default record, so the
    // round-trip comparison fails.
    if (rows.size() < 2 ||
        rows.first() != QStringList{"Decision", "Notes", "Side", "Reason", "Rating"})
        return record;
    record.name = rows.at(1).value(0);
    record.notes = rows.at(1).value(1);
    // Every data row must repeat the name and notes of the first one; any row that does not gives
    // an empty record.
    for (const QStringList &row : rows.mid(1)) {
        if (row.size() != 5 || row.at(0) != record.name || row.at(1) != record.notes)
            return {};
        if (row.at(2) == QLatin1String("Pro"))
            record.pros.append({row.at(3), row.at(4)});
        else if (row.at(2) == QLatin1String("Con"))
            record.cons.append({row.at(3), row.at(4)});
        else if (!row.at(2).isEmpty() || rows.size() != 2)
            return {};
    }
    return record;
}

// Drops a backslash in front of an ASCII punctuation or symbol character, as a Markdown backslash
// escape does: "1\. first" becomes "1. first". A backslash before anything else is kept.
QString unescape(const QString &text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size() &&
            text.at(i + 1).unicode() < 128 &&
            (text.at(i + 1).isPunct() || text.at(i + 1).isSymbol()))
            ++i;
        plain += text.at(i);
    }
    return plain;
}

// Reads the Markdown export's own layout back; a record with an empty name
// when the layout is not as written.
DecisionRecord fromMarkdown(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    DecisionRecord record;
    const qsizetype prosAt = text.indexOf(QStringLiteral("\n## Pros\n\n"));
    const qsizetype consAt = text.indexOf(QStringLiteral("\n## Cons\n\n"));
    // The Cons heading must come after the Pros heading, and the text must open with a level-one
    // heading.
    if (!text.startsWith(QStringLiteral("# ")) || prosAt < 0 || consAt < prosAt)
        return record;
    const qsizetype nameEnd = text.indexOf(QLatin1Char('\n'));
    record.name = unescape(text.mid(2, nameEnd - 2));
    // The notes start after the name's line break and a blank line (nameEnd + 2). With no notes,
    // the Pros heading's leading line break is the name's own, so prosAt equals nameEnd and the
    // block stays empty.
    const QString notesBlock =
        prosAt > nameEnd + 1 ? text.mid(nameEnd + 2, prosAt - nameEnd - 2) : QString();
    if (!notesBlock.isEmpty()) {
        // chopped(1) drops the line break just before the Pros heading. Each line except the last
        // must end in two spaces, Markdown's hard line break, and these are removed.
        QStringList lines = notesBlock.chopped(1).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i + 1 < lines.size()) {
                if (!lines[i].endsWith(QStringLiteral("  ")))
                    return {};
                lines[i].chop(2);
            }
            lines[i] = unescape(lines[i]);
        }
        record.notes = lines.join(QLatin1Char('\n'));
    }
    const auto side = [&text](qsizetype from) {
        QList<Verdict::Entry> entries;
        for (const QString &line : text.mid(from).split(QLatin1Char('\n'))) {
            if (!line.startsWith(QStringLiteral("- ")))
                break;
            // Each item reads "- reason (7/10)" or "- reason (no rating)". lastIndexOf finds the
            // rating's bracket even when the reason itself holds " (": the rating text "7/10"
            // loses ")" and then "/10", leaving "7".
            const qsizetype open = line.lastIndexOf(QStringLiteral(" ("));
            QString rating = line.mid(open + 2).chopped(1);
            rating = rating == QLatin1String("no rating") ? QString() : rating.chopped(3);
            entries.append({unescape(line.mid(2, open - 2)), unescape(rating)});
        }
        return entries;
    };
    // 10 is the length of "\n## Pros\n\n" (and of the Cons form), so reading starts at the first
    // list item; it stops at the first line that is not one.
    record.pros = side(prosAt + 10);
    record.cons = side(consAt + 10);
    return record;
}

// The text a browser shows for a piece of HTML from cmark: tags dropped,
// its hard line breaks as line breaks, entities decoded.
QString textContent(QString html)
{
    // Hard breaks are turned into line breaks before the tags are removed, since removing the tags
    // would otherwise leave only the newline that follows <br />.
    html.replace(QStringLiteral("<br />\n"), QStringLiteral("\n"));
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    // &amp; is decoded last, so text such as "&amp;lt;" ends as "&lt;" and is not decoded twice
    // into "<".
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html;
}

// One string per record lets QCOMPARE show both sides whole when a round trip differs; pros are
// prefixed with + and cons with -, each reason joined to its rating by =.
QString describe(const DecisionRecord &record)
{
    QStringList parts{record.name, record.notes};
    for (const Verdict::Entry &e : record.pros)
        parts << QStringLiteral("+%1=%2").arg(e.reason, e.rating);
    for (const Verdict::Entry &e : record.cons)
        parts << QStringLiteral("-%1=%2").arg(e.reason, e.rating);
    return parts.join(QLatin1Char('|'));
}

} // namespace

// The Markdown and CSV forms of one decision, its proposed file name and the
// atomic write every export uses.
class TestDecisionExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readBack_data()
    {
        QTest::addColumn<DecisionRecord>("record");
        QTest::newRow("plain") << DecisionRecord{"Move to Lisbon",
                                                 "Talk to Ana first.",
                                                 {{"Better pay", "7"}, {"Sun", "3"}},
                                                 {{"Far from family", "6"}}};
        QTest::newRow("quotes, commas and line breaks in notes")
            << DecisionRecord{"Say \"yes\", maybe",
                              "Line one, with \"quotes\"\n\nLine three\r\nend",
                              {{"a, b", "10"}},
                              {{"\"quoted\"", "1"}}};
        QTest::newRow("emoji and accents")
            << DecisionRecord{"Café ☕ or 🍵?", "Déjà vu 👍", {{"Crème brûlée 🍮", "9"}}, {{"Ü", ""}}};
        QTest::newRow("markdown specials")
            << DecisionRecord{"# Not a heading *or* _this_",
                              "- not a list\n1. nor this\n> quote\n<b>html</b> `c`",
                              {{"[link](x) | pipe \\ back", "5"}},
                              {{"**bold** ~~strike~~ (7/10)", "2"}}};
        QTest::newRow("formula starts") << DecisionRecord{"=HYPERLINK(\"http://x\")",
                                                          "@notes",
                                                          {{"+1", "7"}, {"\tTab", "3"}},
                                                          {{"\rReturn", "2"}, {"-minus", ""}}};
        QTest::newRow("no reasons, no notes") << DecisionRecord{"Empty", "", {}, {}};
        QTest::newRow("one side only, empty rating")
            << DecisionRecord{"Pros only", "n", {{"x", ""}, {"y", "4"}}, {}};
    }
    // Each record must survive both exports; the date only affects the Markdown footer, which the
    // reader ignores.
    void readBack()
    {
        QFETCH(DecisionRecord, record);
        const QDate date(2026, 12, 13);
        QCOMPARE(describe(fromCsv(DecisionExport::ToCsv(record))), describe(record));
        QCOMPARE(describe(fromMarkdown(DecisionExport::ToMarkdown(record, date))),
                 describe(record));
    }

    void csvIsRfc4180()
    {
        // The header row is not quoted, every data field is quoted, and every row ends in CRLF,
        // the last one included.
        const QByteArray csv =
            DecisionExport::ToCsv({"Name", "Notes", {{"Reason", "7"}}, {{"Other", "2"}}});
        QCOMPARE(csv, QByteArray("Decision,Notes,Side,Reason,Rating\r\n"
                                 "\"Name\",\"Notes\",\"Pro\",\"Reason\",\"7\"\r\n"
                                 "\"Name\",\"Notes\",\"Con\",\"Other\",\"2\"\r\n"));
    }

    void csvFormulaCellsGetAnApostrophe_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("cell");
        QTest::newRow("equals") << "=HYPERLINK(\"http://x\",\"y\")"
                                << QByteArray("\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"");
        QTest::newRow("plus") << "+1" << QByteArray("\"'+1\"");
        QTest::newRow("minus") << "-2+3" << QByteArray("\"'-2+3\"");
        QTest::newRow("at") << "@SUM(A1)" << QByteArray("\"'@SUM(A1)\"");
        QTest::newRow("tab") << "\t=1" << QByteArray("\"'\t=1\"");
        QTest::newRow("carriage return") << "\r=1" << QByteArray("\"'\r=1\"");
        QTest::newRow("inside is plain") << "a=b" << QByteArray("\"a=b\"");
        QTest::newRow("space first is plain") << " =1" << QByteArray("\" =1\"");
        QTest::newRow("apostrophe first is plain") << "'quoted'" << QByteArray("\"'quoted'\"");
        QTest::newRow("empty") << "" << QByteArray("\"\"");
    }
    // Every cell that comes from the user: name, notes, reason and rating.
    void csvFormulaCellsGetAnApostrophe()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, cell);
        // The same text fills the name, the notes, the reason and the rating, so all four user
        // cells must come out as the same expected cell. Quotes inside it are doubled as usual.
        const QByteArray csv = DecisionExport::ToCsv({text, text, {{text, text}}, {}});
        QCOMPARE(csv, QByteArray("Decision,Notes,Side,Reason,Rating\r\n") + cell + ',' + cell +
                          ",\"Pro\"," + cell + ',' + cell + "\r\n");
    }

    void markdownCarriesVerdictAndTippingPoint()
    {
        // Pros total 5 + 5 = 10 and cons 6, so the margin is (10 − 6) / 10 = 40%. Raising the only
        // con from 6 to 10 would make both sides 10, hence the tipping-point line.
        const QString md = QString::fromUtf8(DecisionExport::ToMarkdown(
            {"Move", "", {{"Better pay", "5"}, {"Garden", "5"}}, {{"Far from family", "6"}}},
            QDate(2026, 12, 13)));
        QVERIFY(md.contains(QStringLiteral("**In favour of \"Move\" by a margin of 40%**")));
        QVERIFY(md.contains(
            QStringLiteral("Undecided if \"Far from family\" were rated 10 instead of 6")));
        QVERIFY(md.contains(QStringLiteral("Pros total 10, cons total 6.")));
        QVERIFY(md.contains(QStringLiteral("Exported 2026-12-13")));
    }

    // Each row pairs a text with its expected escaped line: markers are escaped only where they
    // would start a block or form inline syntax, so "2.5 stars", "-minus", "#hashtag" and an
    // underscore inside a word stay as they are.
    void markdownEscapesOnlyWhatRenders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line"); // as a line or list item of its own
        QTest::newRow("apostrophe") << "Don't"
                                    << "Don't";
        QTest::newRow("full stop") << "March."
                                   << "March.";
        QTest::newRow("ordered list") << "1. first"
                                      << "1\\. first";
        QTest::newRow("ordered list, parenthesis") << "12) twelfth"
                                                   << "12\\) twelfth";
        QTest::newRow("number then text") << "2.5 stars"
                                          << "2.5 stars";
        QTest::newRow("heading") << "# hash"
                                 << "\\# hash";
        QTest::newRow("hashtag") << "#hashtag"
                                 << "#hashtag";
        QTest::newRow("quote") << "> quote"
                               << "\\> quote";
        QTest::newRow("list item") << "- item"
                                   << "\\- item";
        QTest::newRow("indented list item") << "  + plus"
                                            << "  \\+ plus";
        QTest::newRow("minus sign") << "-minus"
                                    << "-minus";
        QTest::newRow("rule") << "---"
                              << "\\---";
        QTest::newRow("heading underline") << "==="
                                           << "\\===";
        QTest::newRow("equals inside") << "a = b"
                                       << "a = b";
        QTest::newRow("emphasis") << "a*b*c"
                                  << "a\\*b\\*c";
        QTest::newRow("inside a word") << "snake_case_word"
                                       << "snake_case_word";
        QTest::newRow("underscores around") << "_under_"
                                            << "\\_under\\_";
        QTest::newRow("link") << "[link](x)"
                              << "\\[link\\](x)";
        QTest::newRow("html") << "<b>"
                              << "\\<b>";
        QTest::newRow("code") << "`code`"
                              << "\\`code\\`";
        QTest::newRow("backslash") << "back\\slash"
                                   << "back\\\\slash";
        QTest::newRow("pipe") << "pipe|bar"
                              << "pipe\\|bar";
        QTest::newRow("ampersand") << "AT&T"
                                   << "AT&T";
        QTest::newRow("entity") << "&amp;"
                                << "\\&amp;";
        QTest::newRow("emoji") << "👍 ok!"
                               << "👍 ok!";
    }
    void markdownEscapesOnlyWhatRenders()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        QCOMPARE(DecisionExport::EscapeMarkdownLine(text), line);
    }

    // The text of each part as a Markdown renderer shows it is the text as typed.
    void markdownRendersAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        // Each row's text is also its name; the list includes setext underlines, autolinks,
        // entities and a trailing backslash, which depend on what surrounds them.
        for (const char *text : {"Don't",
                                 "March.",
                                 "1. first",
                                 "3) third",
                                 "# hash",
                                 "Issue #",
                                 "#",
                                 "a*b*c",
                                 "snake_case_word",
                                 "_under_",
                                 "__init__",
                                 "[link](x)",
                                 "![picture](y.png)",
                                 "<b>",
                                 "<http://x.org>",
                                 "back\\slash",
                                 "ends\\",
                                 "pipe|bar",
                                 "`code`",
                                 "> quote",
                                 "- item",
                                 "+ plus",
                                 "* star",
                                 "---",
                                 "===",
                                 "&amp; &#65;",
                                 "AT&T",
                                 "Café 👍🏽 😀",
                                 "~~strike~~"})
            QTest::newRow(text) << QString::fromUtf8(text);
    }
    void markdownRendersAsTyped()
    {
        // CMARK is the path to the cmark command, set when the test is built; it is empty when
        // cmark was not found.
        const QString cmark = QStringLiteral(CMARK);
        if (cmark.isEmpty())
            QSKIP("cmark is not installed");
        QFETCH(QString, text);
        // Each part of the decision holds the text: the heading, both lines of
        // the notes (the second also under a line of text) and a reason.
        const DecisionRecord record{text, text + QLatin1Char('\n') + text, {{text, "7"}}, {}};
        QProcess renderer;
        renderer.start(cmark, {});
        QVERIFY(renderer.waitForStarted());
        renderer.write(DecisionExport::ToMarkdown(record, QDate(2026, 12, 13)));
        renderer.closeWriteChannel();
        QVERIFY(renderer.waitForFinished());
        const QString html = QString::fromUtf8(renderer.readAllStandardOutput());

        // Collects the text of every element of the given tag. The match is non-greedy, and
        // DotMatchesEverything lets it span the line breaks inside a paragraph.
        const auto shown = [&html](const QString &element) {
            QStringList texts;
            const QRegularExpression pattern(QStringLiteral("<%1>(.*?)</%1>").arg(element),
                                             QRegularExpression::DotMatchesEverythingOption);
            for (const QRegularExpressionMatch &match : pattern.globalMatch(html))
                texts << textContent(match.captured(1));
            return texts;
        };
        // Exactly one heading, one list item and one bold verdict must appear, so escaped text
        // that renders as an extra block or as inline markup fails the comparison.
        QCOMPARE(shown(QStringLiteral("h1")), QStringList{text});
        QCOMPARE(shown(QStringLiteral("li")), QStringList{text + QStringLiteral(" (7/10)")});
        // Only the first paragraph is compared; textContent turns its hard break back into the
        // line break between the two lines of the notes.
        QCOMPARE(shown(QStringLiteral("p")).value(0), record.notes);
        QCOMPARE(shown(QStringLiteral("strong")),
                 QStringList{Verdict::Summarise(text, record.pros, record.cons).text});
    }

    void suggestedFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "Move to Lisbon"
                               << "Move to Lisbon";
        QTest::newRow("slashes") << "Yes/No\\Maybe"
                                 << "Yes_No_Maybe";
        // Each character that is not allowed, or is reserved, on removable drives becomes an
        // underscore, and so does a leading dot, which would hide the file.
        QTest::newRow("what removable drives refuse") << "Why? *Now*: \"A\" <or> B|C"
                                                      << "Why_ _Now__ _A_ _or_ B_C";
        QTest::newRow("control characters") << QString("a\tb\nc\x01") << "a_b_c_";
        QTest::newRow("leading dot") << ".hidden"
                                     << "_hidden";
        QTest::newRow("nothing left") << ""
                                      << "Decision";
        QTest::newRow("long") << QString(150, QLatin1Char('x')) << QString(100, QLatin1Char('x'));
        // Names are cut to 100 UTF-16 units. 99 x's plus an emoji made of two units come to 101,
        // and cutting at 100 would split the pair, so the whole emoji is dropped, leaving 99.
        QTest::newRow("emoji not cut in half")
            << QString(99, QLatin1Char('x')) + QStringLiteral("😀") << QString(99, QLatin1Char('x'));
    }
    void suggestedFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(DecisionExport::SuggestedFileName(name), file);
    }

    // Cancelled, nothing is written: the old file stays, no temporary one.
    void cancelledWriteLeavesNoFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("all.json"));
        // The first write passes nullptr for the error text and has no JobControl.
        QVERIFY(DecisionExport::WriteAtomically(path, "old", nullptr));
        JobControl control;
        control.Cancel();
        // Starting with a non-empty value shows that a cancelled write clears the error text
        // rather than leaving it alone: cancelling is not reported as an error.
        QString error = QStringLiteral("unchanged");
        QVERIFY(!DecisionExport::WriteAtomically(path, "new", &error, &control));
        QCOMPARE(error, QString());
        // Hidden entries are listed too, so a leftover temporary file starting with a dot would
        // also fail the check.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"all.json"});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old"));
    }

    void failedWriteLeavesNoFile()
    {
        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("kept.md"));
        QVERIFY(DecisionExport::WriteAtomically(existing, "old", nullptr));

        // A folder that is missing, and one that is a file: neither can be written.
        for (const QString &path :
             {dir.filePath(QStringLiteral("missing/x.md")), existing + QStringLiteral("/x.md")}) {
            QString error;
            QVERIFY(!DecisionExport::WriteAtomically(path, "new", &error));
            QVERIFY(!error.isEmpty());
        }
        // AllEntries with Hidden would also show a leftover folder or temporary file, so only the
        // kept file may remain.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"kept.md"});
        QFile file(existing);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old"));
    }

    void writeReplacesWholeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.csv"));
        // A longer old content followed by a shorter new one would leave the old tail behind if
        // the file were overwritten in place rather than replaced.
        QVERIFY(DecisionExport::WriteAtomically(path, "a much longer old content", nullptr));
        QVERIFY(DecisionExport::WriteAtomically(path, "new", nullptr));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("new"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"x.csv"});
    }
};

TALLYRA_TEST_MAIN(TestDecisionExport)
#include "tst_DecisionExport.moc"
