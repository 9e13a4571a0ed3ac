/*
 * Lays out the details pane by hand, stacking a separator, the two totals side by side, the
 * balance bar and the notes view at fixed gaps. Show fills these parts for the selected decision,
 * or empties them when none is selected. Geometry is recomputed on resize and when the pane or its
 * notes get a new font, and font changes also emit PreferredHeightChanged so the owner can resize
 * the pane. PreferredHeight adds up the same distances that LayoutParts steps through.
 */
#include "DetailsPane.h"

#include "BalanceBar.h"
#include "NotesView.h"
#include "ui/style/Colours.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>

#include <climits>

namespace {

// Vertical distances between the parts, in pixels.
constexpr int SeparatorHeight = 2;
constexpr int AfterSeparator = 6;
constexpr int AfterTotals = 3;
constexpr int AfterBar = 6;

} // namespace

DetailsPane::DetailsPane(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Details"));
    setAccessibleName(tr("Details"));

    Separator = new QFrame(this);
    Separator->setObjectName(QStringLiteral("DetailsSeparator"));
    Separator->setFrameShape(QFrame::HLine);
    Separator->setFrameShadow(QFrame::Sunken);

    const auto total = [this](const char *name, Qt::Alignment alignment, Colours::Role colour) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        // Plain text, so a translated total is never read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(alignment | Qt::AlignVCenter);
        Colours::Apply(label, colour);
        return label;
    };
    // Each total under its own list, in its heading's colour.
    lblProTotal = total("lblProTotal", Qt::AlignLeft, Colours::Role::Pro);
    lblConTotal = total("lblConTotal", Qt::AlignRight, Colours::Role::Con);

    Balance = new BalanceBar(this);
    Notes = new NotesView(this);
    Notes->setToolTip(tr("Click or press Return to edit the decision and its notes"));
    // Activating the notes is passed on as the pane's own EditRequested.
    connect(Notes, &NotesView::Activated, this, &DetailsPane::EditRequested);
    // The notes may see a new font after the pane does.
    Notes->installEventFilter(this);

    LayoutParts();
}

QString DetailsPane::TotalText(bool pro, qint64 stars)
{
    // The count of one takes its own text: a language without a catalogue of
    // its own (English) gets its singular, every other count the plural
    // forms of the reader's language.
    const int count = int(std::min<qint64>(stars, INT_MAX));
    // For example, 1 takes "1 star", while 0 and 5 go through the plural forms of "%n stars".
    const QString amount = count == 1 ? tr("1 star") : tr("%n stars", nullptr, count);
    return pro ? tr("Pros: %1").arg(amount) : tr("Cons: %1").arg(amount);
}

void DetailsPane::Show(bool decisionSelected, qint64 pros, qint64 cons, const QString &notes)
{
    // With no decision selected, the notes get no placeholder and the bar shows no stars.
    if (!decisionSelected) {
        lblProTotal->clear();
        lblConTotal->clear();
        Balance->SetTotals(0, 0);
        Notes->SetNotes(QString(), QString());
        return;
    }
    lblProTotal->setText(TotalText(true, pros));
    lblConTotal->setText(TotalText(false, cons));
    Balance->SetTotals(pros, cons);
    Notes->SetNotes(notes, tr("No notes yet. Click here to write some."));
}

int DetailsPane::totalsHeight() const
{
    // Two pixels more than the font's line height, matching the height the labels are given.
    return fontMetrics().height() + 2;
}

int DetailsPane::PreferredHeight() const
{
    // This must stay in step with LayoutParts: it is the height at which the notes get their
    // preferred height.
    return SeparatorHeight + AfterSeparator + totalsHeight() + AfterTotals + BalanceBar::BarHeight +
           AfterBar + Notes->PreferredHeight();
}

void DetailsPane::LayoutParts()
{
    const int w = width();
    int y = 0;
    Separator->setGeometry(0, y, w, SeparatorHeight);
    y += SeparatorHeight + AfterSeparator;
    // For example, width 301 gives the pros 150 pixels and the cons 151, starting at 150.
    const int half = w / 2;
    lblProTotal->setGeometry(0, y, half, totalsHeight());
    lblConTotal->setGeometry(half, y, w - half, totalsHeight());
    y += totalsHeight() + AfterTotals;
    Balance->setGeometry(0, y, w, BalanceBar::BarHeight);
    y += BalanceBar::BarHeight + AfterBar;
    Notes->setGeometry(0, y, w, Notes->PreferredHeight());
    // Refit runs after the notes have their new geometry.
    Notes->Refit();
}

void DetailsPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayoutParts();
}

void DetailsPane::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        LayoutParts();
        Q_EMIT PreferredHeightChanged();
    }
}

bool DetailsPane::eventFilter(QObject *watched, QEvent *event)
{
    // Only the notes' font changes are handled here. Nothing is filtered out, so the notes still
    // receive the event.
    if (watched == Notes && event->type() == QEvent::FontChange) {
        LayoutParts();
        Q_EMIT PreferredHeightChanged();
    }
    return QWidget::eventFilter(watched, event);
}
