/*
 * Shows one decisions overview window per process, made on demand by ShowFor and tracked by a
 * QPointer that empties when the window is deleted on close. The window chains the model, the
 * filter proxy and a table view, while the source fills the model in the background and the filter
 * field's text drives the proxy. Choosing a row maps the proxy index back to a model row. It then
 * selects that decision's ID in the main window's decision selector and brings the main window
 * forward. An event filter routes Return and Down keys from the filter field and the table.
 */
#include "DecisionsOverviewWindow.h"

#include "DecisionsOverviewFilter.h"
#include "DecisionsOverviewModel.h"
#include "DecisionsOverviewSource.h"
#include "ui/main/MainWindow.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Made on first use, not before main.
QPointer<DecisionsOverviewWindow> &openWindow()
{
    // The QPointer becomes null once the window is deleted, so the next ShowFor builds a new one.
    static QPointer<DecisionsOverviewWindow> window;
    return window;
}

} // namespace

DecisionsOverviewWindow *DecisionsOverviewWindow::ShowFor(MainWindow *mainWindow)
{
    // An open window is reused, even if a different main window is passed.
    if (!openWindow())
        openWindow() = new DecisionsOverviewWindow(mainWindow);
    openWindow()->show();
    openWindow()->raise();
    openWindow()->activateWindow();
    return openWindow();
}

DecisionsOverviewWindow *DecisionsOverviewWindow::Instance()
{
    // Null while no overview window exists.
    return openWindow();
}

DecisionsOverviewWindow::DecisionsOverviewWindow(MainWindow *mainWindow)
    : QWidget(mainWindow, Qt::Window)
    , mMainWindow(mainWindow)
    , mModel(new DecisionsOverviewModel(this))
    , mFilter(new DecisionsOverviewFilter(this))
    , mSource(new DecisionsOverviewSource(*mModel, this))
    , mFilterField(new QLineEdit(this))
    , mTable(new QTableView(this))
{
    setObjectName(QStringLiteral("DecisionsOverviewWindow"));
    // Closing deletes the window and, as its children, the model, filter and source with it.
    setAttribute(Qt::WA_DeleteOnClose);
    // The filter keeps the model pointer for its own filtering and sorting, so it must have its
    // source before the table gets it.
    mFilter->setSourceModel(mModel);

    mFilterField->setObjectName(QStringLiteral("edFilter"));
    mFilterField->setClearButtonEnabled(true);
    connect(mFilterField, &QLineEdit::textChanged, mFilter,
            &DecisionsOverviewFilter::SetFilterText);
    // Down from the filter goes into the table, as in a search field.
    mFilterField->installEventFilter(this);

    mTable->setObjectName(QStringLiteral("DecisionsTable"));
    mTable->setModel(mFilter);
    mTable->setSortingEnabled(true);
    // Starts sorted by name; clicking a heading re-sorts through the proxy.
    mTable->sortByColumn(DecisionsOverviewModel::NameColumn, Qt::AscendingOrder);
    mTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table instead of walking its cells.
    mTable->setTabKeyNavigation(false);
    mTable->verticalHeader()->hide();
    // The figures as wide as their headings and values, the name the rest;
    // measuring a few hundred rows is enough for columns of short figures.
    QHeaderView *header = mTable->horizontalHeader();
    header->setResizeContentsPrecision(200);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Set after the blanket mode so that only the name column takes the spare width.
    header->setSectionResizeMode(DecisionsOverviewModel::NameColumn, QHeaderView::Stretch);
    mTable->horizontalHeader()->setSectionsMovable(false);
    mTable->installEventFilter(this);
    connect(mTable, &QAbstractItemView::doubleClicked, this, &DecisionsOverviewWindow::Choose);

    auto *find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        mFilterField->setFocus(Qt::ShortcutFocusReason);
        mFilterField->selectAll();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mFilterField);
    layout->addWidget(mTable);
    resize(800, 440);
    retranslate();

    // Started last, once everything is wired; the rows arrive later through the source's queued
    // call.
    mSource->Reload();
}

DecisionsOverviewWindow::~DecisionsOverviewWindow() = default;

void DecisionsOverviewWindow::retranslate()
{
    setWindowTitle(tr("Decisions Overview"));
    mFilterField->setPlaceholderText(tr("Filter by name"));
    mFilterField->setAccessibleName(tr("Filter"));
    mTable->setAccessibleName(tr("Decisions"));
}

void DecisionsOverviewWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void DecisionsOverviewWindow::Reload()
{
    mSource->Reload();
}

void DecisionsOverviewWindow::SetLastChanged(const QHash<qint64, QDate> &days)
{
    // These days stay until replaced, for example by a load that found a history file.
    mModel->SetLastChanged(days);
}

void DecisionsOverviewWindow::Choose(const QModelIndex &index)
{
    if (!index.isValid() || !mMainWindow)
        return;
    // Sorting and filtering reorder rows, so the proxy row must be mapped before reading the
    // model; only the row matters.
    const QModelIndex source = mFilter->mapToSource(index);
    const qint64 id = mModel->RowAt(source.row()).summary.id;
    QComboBox *selector = mMainWindow->pmDecisions;
    // The selector's entries carry decision IDs as item data; an ID it doesn't list leaves
    // everything as it was.
    const int at = selector->findData(id);
    if (at < 0)
        return;
    selector->setCurrentIndex(at);
    mMainWindow->show();
    mMainWindow->raise();
    mMainWindow->activateWindow();
}

bool DecisionsOverviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad modifier counts as plain so that the keypad's Enter key works too.
        const bool plain =
            key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
        if (watched == mTable && plain &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            Choose(mTable->currentIndex());
            // Consumed so that the table does not handle Return itself as well.
            return true;
        }
        // Return in the filter takes the row marked in the table, else the
        // first: typing part of a name and Return is enough.
        if (watched == mFilterField && plain &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            mFilter->rowCount() > 0) {
            const QModelIndex current = mTable->currentIndex();
            // Row 0 of the proxy is the first row as filtered and sorted, so it is the top one
            // shown.
            Choose(current.isValid() ? current : mFilter->index(0, 0));
            return true;
        }
        if (watched == mFilterField && plain && key->key() == Qt::Key_Down &&
            mFilter->rowCount() > 0) {
            mTable->setFocus(Qt::TabFocusReason);
            // Selects the first row only when nothing is current, so an earlier choice is kept.
            if (!mTable->currentIndex().isValid())
                mTable->selectRow(0);
            return true;
        }
    }
    // Other keys, and Return or Down with no rows shown, go on as usual.
    return QWidget::eventFilter(watched, event);
}
