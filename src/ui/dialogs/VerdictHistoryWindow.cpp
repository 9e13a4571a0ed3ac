/*
 * A top-level window that charts the verdict history of the decision selected in the main window.
 * Refresh reads the selection from MainWindow, loads its days through DataCommands and shows
 * either the chart or an explanatory label. It keeps mId and mName for later comparison and for
 * the export's file name. followSelection calls Refresh only while the window is visible and the
 * selection or its name has changed. Export renders the chart afresh into PNG bytes and writes
 * them with DecisionExport::WriteAtomically.
 */
#include "VerdictHistoryWindow.h"

#include "Messages.h"
#include "storage/DecisionExport.h"
#include "ui/commands/DataCommands.h"
#include "ui/controls/VerdictChart.h"
#include "ui/main/MainWindow.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QString PngFilter()
{
    return VerdictHistoryWindow::tr("PNG image (*.png)");
}

} // namespace

// Qt::Window makes this a separate top-level window even though it has a parent.
VerdictHistoryWindow::VerdictHistoryWindow(MainWindow &window, DataCommands &commands,
                                           QWidget *parent)
    : QWidget(parent, Qt::Window)
    , mWindow(window)
    , mData(commands)
{
    setObjectName(QStringLiteral("VerdictHistoryWindow"));
    setWindowTitle(tr("Verdict History"));

    lblNoChart = new QLabel(this);
    lblNoChart->setObjectName(QStringLiteral("lblNoChart"));
    // The decision's name is the user's text: never markup.
    lblNoChart->setTextFormat(Qt::PlainText);
    lblNoChart->setWordWrap(true);
    lblNoChart->setAlignment(Qt::AlignCenter);
    // A margin of one text line keeps the message off the window's edges.
    lblNoChart->setMargin(fontMetrics().height());

    Chart = new VerdictChart(this);

    mStack = new QStackedWidget(this);
    mStack->addWidget(lblNoChart);
    mStack->addWidget(Chart);

    btnExport = new QPushButton(tr("Export PNG…"), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnClose = new QPushButton(tr("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnExport);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mStack, 1);
    layout->addLayout(buttons);
    // Room for a readable chart: its own hint is only what its axes need.
    resize(560, 380);

    connect(btnExport, &QPushButton::clicked, this, [this] { btnExport_Action(); });
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    auto *closeKeys = new QShortcut(this);
    closeKeys->setKeys({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    connect(closeKeys, &QShortcut::activated, this, &QWidget::close);
    // A rename ends in the command-state pass; a selection emptied while
    // decisions remain may not, so the selector is watched as well.
    connect(&mWindow, &MainWindow::CommandStateUpdated, this, [this] { followSelection(); });
    connect(mWindow.pmDecisions, &QComboBox::currentIndexChanged, this,
            [this] { followSelection(); });
    // Nothing is read before the window is shown.
}

void VerdictHistoryWindow::ShowForSelection()
{
    Refresh();
    show();
    raise();
    activateWindow();
}

void VerdictHistoryWindow::followSelection()
{
    // A hidden window reads nothing; it catches up when it is shown.
    if (!isVisible())
        return;
    // No selection counts as -1. A same id with a different text in the selector catches a rename:
    // decision 7 listed under a new name is read again.
    const qint64 id = mWindow.DecisionSelected() ? mWindow.SelectedDecisionId() : -1;
    if (id != mId || (id >= 0 && mWindow.pmDecisions->currentText() != mName))
        Refresh();
}

void VerdictHistoryWindow::Refresh()
{
    const bool selected = mWindow.DecisionSelected();
    mId = selected ? mWindow.SelectedDecisionId() : -1;
    mName = selected ? mWindow.pmDecisions->currentText() : QString();
    // Chart receives the days even when there are too few to draw, so Chart->Days also decides
    // whether export is possible.
    const HistoryDays days = selected ? mData.HistoryOf(mId) : HistoryDays();
    Chart->SetDays(days);

    setWindowTitle(selected ? tr("Verdict History — %1").arg(mName) : tr("Verdict History"));
    if (!selected) {
        lblNoChart->setText(tr("Choose a decision to see how its verdict moved."));
    } else if (days.isEmpty()) {
        lblNoChart->setText(tr("\"%1\" has no history yet. Its verdict is kept for every day it "
                               "changes; the chart shows from the second day.")
                                .arg(mName));
    } else if (days.size() == 1) {
        lblNoChart->setText(
            tr("\"%1\" has a history of one day so far (%2). The chart shows from the second "
               "day.")
                .arg(mName, QLocale().toString(days.first().day, QLocale::LongFormat)));
    }
    // With fewer than two days the label is shown. With two or more, the label's text is left as
    // it was and only the chart is shown.
    const bool chart = days.size() >= 2;
    mStack->setCurrentWidget(chart ? static_cast<QWidget *>(Chart) : lblNoChart);
    btnExport->setEnabled(chart);
}

void VerdictHistoryWindow::btnExport_Action()
{
    if (Chart->Days().size() < 2)
        return;
    QString filter = PngFilter();
    QString path = mData.AskSavePath(
        tr("Export PNG"), DecisionExport::SuggestedFileName(mName) + QStringLiteral(".png"),
        PngFilter(), &filter);
    if (path.isEmpty())
        return;
    // chart.PNG is kept as it is; chart becomes chart.png, and chart.jpg becomes chart.jpg.png.
    if (QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".png");
    // The result is not needed here, because ExportPngTo reports any failure to the user itself.
    ExportPngTo(path);
}

bool VerdictHistoryWindow::ExportPngTo(const QString &path)
{
    QByteArray bytes;
    // With fewer than two days nothing is rendered, bytes stay empty, and the preset message is
    // the one shown.
    if (Chart->Days().size() >= 2) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Twice the window's text size, as the picture is twice its size.
        QFont font = Chart->font();
        // A font set in pixels reports a point size of -1, so whichever size is set is the one
        // doubled.
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * 2);
        else
            font.setPixelSize(font.pixelSize() * 2);
        VerdictChart::Render(Chart->Days(), QSize(PngWidth, PngHeight), font).save(&buffer, "PNG");
    }
    QString error = tr("There is no chart to export.");
    if (!bytes.isEmpty() && DecisionExport::WriteAtomically(path, bytes, &error))
        return true;
    Messages::ErrorMsg(tr("The chart could not be exported to \"%1\".\n%2")
                           .arg(QDir::toNativeSeparators(path), error));
    return false;
}
