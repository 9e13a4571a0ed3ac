#include "NotesView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTextLayout>

namespace {

// Room around the text for the focus frame.
constexpr int Margin = 2;

} // namespace

NotesView::NotesView(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("lblNotes"));
    // Notes are the user's text: never read them as markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(Margin);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void NotesView::SetNotes(const QString &notes, const QString &placeholder)
{
    // Every command-state pass hands the notes over again; long notes are
    // laid out only when they or the view changed.
    if (notes == mNotes && placeholder == mPlaceholder && !text().isEmpty())
        return;
    mNotes = notes;
    mPlaceholder = placeholder;
    Refit();
}

int NotesView::PreferredHeight() const
{
    QStringList lines;
    for (int line = 0; line < Lines; ++line)
        lines.append(QStringLiteral("Xg"));
    const QRect text = fontMetrics().boundingRect(QRect(0, 0, 10000, 100000), Qt::TextWordWrap,
                                                  lines.join(QLatin1Char('\n')));
    return text.height() + 2 * (Margin + frameWidth());
}

void NotesView::Refit()
{
    // A note of only blanks says nothing: the placeholder says it better.
    if (mNotes.trimmed().isEmpty()) {
        mShortened = false;
        setForegroundRole(QPalette::PlaceholderText);
        setText(mPlaceholder);
        setAccessibleName(mPlaceholder);
        return;
    }
    setForegroundRole(QPalette::WindowText);

    // The lines as they wrap at this width, as many as fit; a line is cut
    // anywhere only where a word is wider than the whole line.
    const int width = std::max(1, contentsRect().width() - 2 * Margin);
    // No character is narrower than a pixel: more than this never fits the
    // lines, and the rest of very long notes is not laid out at all.
    const qsizetype most = qsizetype(Lines) * (width + 1);
    QString notes = mNotes.left(most);
    notes.remove(QLatin1Char('\r'));
    const bool beyond = !QStringView(mNotes).mid(most).trimmed().isEmpty();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    bool more = false;
    const QStringList paragraphs = notes.split(QLatin1Char('\n'));
    // Whether anything but blanks follows position start of paragraph p:
    // blank lines at the end of the notes are no reason for an ellipsis.
    const auto moreFrom = [&paragraphs](qsizetype p, qsizetype start) {
        for (; p < paragraphs.size(); ++p, start = 0) {
            if (!QStringView(paragraphs.at(p)).mid(start).trimmed().isEmpty())
                return true;
        }
        return false;
    };
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        const QString &paragraph = paragraphs.at(p);
        if (lines.size() == Lines) {
            more = moreFrom(p, 0);
            break;
        }
        if (paragraph.isEmpty()) {
            lines.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (lines.size() == Lines) {
                more = moreFrom(p, line.textStart());
                break;
            }
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
        if (more)
            break;
    }
    if (beyond && !lines.isEmpty())
        more = true;
    mShortened = more;
    if (more) {
        const QString last = lines.takeLast().trimmed() + QChar(0x2026);
        lines.append(fontMetrics().elidedText(last, Qt::ElideRight, width));
    }
    for (QString &line : lines) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
    }
    setText(lines.join(QLatin1Char('\n')));
    // A screen reader reads the notes whole, not the lines shown.
    setAccessibleName(mNotes);
}

void NotesView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        Q_EMIT Activated();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void NotesView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (event->modifiers() & ~Qt::KeypadModifier)
            break;
        event->accept();
        Q_EMIT Activated();
        return;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void NotesView::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    Refit();
}

void NotesView::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Refit();
}

void NotesView::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(backgroundRole());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}
