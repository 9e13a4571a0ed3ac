#include "ReasonListView.h"

#include "ReasonListAccessible.h"
#include "ReasonListModel.h"
#include "ReasonRow.h"
#include "ReasonRowDelegate.h"

#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

bool isSelectAllKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    return event->key() == Qt::Key_A && (mods & Qt::ControlModifier) &&
           !(mods & (Qt::AltModifier | Qt::MetaModifier));
}

// The key alone: with Ctrl, Alt or Meta it belongs to a shortcut, and a
// keypad key counts as its main-keyboard twin.
bool isPlainKey(const QKeyEvent *event, std::initializer_list<int> keys)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::NoModifier &&
           std::find(keys.begin(), keys.end(), event->key()) != keys.end();
}

} // namespace

ReasonListView::ReasonListView(const QPixmap &rowPicture, QWidget *parent)
    : QTreeView(parent)
    , mModel(new ReasonListModel(rowPicture, this))
{
    // Read as a plain list of sentences rather than the table it is.
    static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(&ReasonListAccessible::Create);
        return true;
    }();
    Q_UNUSED(accessibleFactoryInstalled)
    // A fixed least width: by default the hidden header would measure the
    // widest character of its font for it, loading a font nothing is drawn in.
    header()->setMinimumSectionSize(0);
    setModel(mModel);
    setHeaderHidden(true);
    // Only the first column is visible; it takes the whole width.
    for (int column = 1; column < ReasonRow::ColumnCount; ++column)
        setColumnHidden(column, true);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setSectionsMovable(false);
    setRootIsDecorated(false);
    setIndentation(0);
    setItemsExpandable(false);
    // Every row is as high as the first: the view never asks the others.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setAllColumnsShowFocus(false);
    setItemDelegate(new ReasonRowDelegate(this));
}

int ReasonListView::RowCount() const
{
    return mModel->rowCount();
}

int ReasonListView::columnCount() const
{
    return mModel->columnCount();
}

std::optional<ReasonRow> ReasonListView::Row(int row) const
{
    return mModel->Row(row);
}

QString ReasonListView::Cell(int row, int column) const
{
    return mModel->Text(row, column);
}

Verdict::Values ReasonListView::Values() const
{
    return mModel->Values();
}

ReasonList::Side ReasonListView::ShownSide() const
{
    return mModel->Side();
}

bool ReasonListView::IsSelected(int row) const
{
    const QModelIndex index = mModel->index(row, 0);
    return index.isValid() && selectionModel()->isSelected(index);
}

void ReasonListView::SetSelected(int row, bool selected)
{
    const QModelIndex index = mModel->index(row, 0);
    if (!index.isValid())
        return;
    selectionModel()->select(
        index, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                   QItemSelectionModel::Rows);
}

QList<bool> ReasonListView::selectedFlags() const
{
    QList<bool> flags(RowCount(), false);
    // Ranges may overlap; marking rows counts each row once.
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        if (range.parent().isValid() || range.left() > 0)
            continue;
        for (int row = qMax(0, range.top()); row <= range.bottom() && row < flags.size(); ++row)
            flags[row] = true;
    }
    return flags;
}

int ReasonListView::SelectedIndex() const
{
    int first = -1;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        if (range.parent().isValid() || range.left() > 0 || !range.isValid())
            continue;
        if (first == -1 || range.top() < first)
            first = range.top();
    }
    return first;
}

int ReasonListView::SelectedCount() const
{
    const QList<bool> flags = selectedFlags();
    return static_cast<int>(std::count(flags.cbegin(), flags.cend(), true));
}

QRect ReasonListView::visualItemRect(int row) const
{
    return visualRect(mModel->index(row, 0));
}

void ReasonListView::SetSide(const ReasonList::Side &side, const QString &decisionId)
{
    mModel->SetSide(side, decisionId);
}

void ReasonListView::SetRows(const QList<ReasonList::Reason> &reasons, const QString &decisionId)
{
    QList<ReasonRow> rows;
    rows.reserve(reasons.size());
    for (const ReasonList::Reason &reason : reasons)
        rows.append(ReasonRow(reason.text, reason.rating, decisionId));
    mModel->SetRows(rows);
}

void ReasonListView::AddRow(const QString &reason, const QString &rating, const QString &decisionId)
{
    mModel->AppendRow(ReasonRow(reason, rating, decisionId));
}

void ReasonListView::RemoveRow(int row)
{
    mModel->RemoveRow(row);
}

void ReasonListView::RemoveSelectedRows()
{
    const QList<bool> remove = selectedFlags();
    if (!remove.contains(true))
        return;
    // The current row moves where removing the rows one by one would leave
    // it: to the first remaining row at or after it, else to the last one.
    const int current = currentIndex().row();
    int kept = 0;
    int firstAfter = -1;
    int lastBefore = -1;
    for (int row = 0; row < remove.size(); ++row) {
        if (remove.at(row))
            continue;
        if (row >= current && firstAfter == -1)
            firstAfter = kept;
        if (row < current)
            lastBefore = kept;
        ++kept;
    }
    const int newCurrent = current < 0 ? -1 : (firstAfter != -1 ? firstAfter : lastBefore);
    mModel->RemoveRows(remove);
    if (newCurrent >= 0)
        selectionModel()->setCurrentIndex(mModel->index(newCurrent, 0),
                                          QItemSelectionModel::NoUpdate);
    // A reset clears the selection silently; say once that it changed.
    Q_EMIT SelectionChanged();
}

void ReasonListView::RemoveAllRows()
{
    mModel->Clear();
}

void ReasonListView::SortRows()
{
    mModel->SortRows();
}

void ReasonListView::SelectOnly(int row)
{
    const QModelIndex index = mModel->index(row, 0);
    if (!index.isValid())
        return;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index, QAbstractItemView::PositionAtTop);
}

void ReasonListView::SelectRows(const QList<int> &rows)
{
    QItemSelection selection;
    for (int row : rows) {
        const QModelIndex index = mModel->index(row, 0);
        if (index.isValid())
            selection.select(index, index);
    }
    if (selection.isEmpty())
        return;
    const QModelIndex first = selection.first().topLeft();
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    selectionModel()->select(selection,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(first);
}

void ReasonListView::SetEmptyHint(const QString &hint)
{
    if (hint == mEmptyHint)
        return;
    mEmptyHint = hint;
    viewport()->update();
}

QString ReasonListView::EmptyHint() const
{
    return mEmptyHint;
}

void ReasonListView::EnableMenuItems()
{
    Q_EMIT MenuEnablingRequested();
}

bool ReasonListView::event(QEvent *event)
{
    // Ctrl+A belongs to the list while it has the focus, not to the Edit
    // menu's Select All, which serves text fields.
    if (event->type() == QEvent::ShortcutOverride &&
        isSelectAllKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QTreeView::event(event);
}

void ReasonListView::keyPressEvent(QKeyEvent *event)
{
    if (isSelectAllKey(event)) {
        selectAll();
        return;
    }
    if (isPlainKey(event, {Qt::Key_Delete, Qt::Key_Backspace})) {
        Q_EMIT RemoveKeyPressed();
        return;
    }
    if (isPlainKey(event, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F2})) {
        Q_EMIT EditKeyPressed();
        return;
    }
    // Tabbing in makes the first row current without selecting it; a plain
    // arrow then selects from where nothing was selected: Down the first row
    // (not the one after the current row), Up the last.
    if (RowCount() > 0 && SelectedCount() == 0 && isPlainKey(event, {Qt::Key_Down, Qt::Key_Up})) {
        SelectOnly(event->key() == Qt::Key_Down ? 0 : RowCount() - 1);
        return;
    }
    // Everything else keeps the list's normal handling (arrows, paging).
    QTreeView::keyPressEvent(event);
    // A move onto the row that is already current selects nothing there
    // (Home on the first row after a delete): the row the keys went to is
    // selected all the same, so the next key has something to act on.
    const QModelIndex current = currentIndex();
    if (current.isValid() && SelectedCount() == 0 &&
        isPlainKey(event, {Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown}))
        selectionModel()->select(current,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ReasonListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeView::mouseDoubleClickEvent(event);
    Q_EMIT DoubleClick();
}

void ReasonListView::paintEvent(QPaintEvent *event)
{
    QTreeView::paintEvent(event);
    if (RowCount() > 0 || mEmptyHint.isEmpty())
        return;
    QPainter painter(viewport());
    // In the rows' text size, in the colour of a field's placeholder text.
    QFont hintFont = font();
    hintFont.setPixelSize(ReasonRowDelegate::TextPixelSize);
    painter.setFont(hintFont);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const int margin = 12;
    painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignCenter | Qt::TextWordWrap, mEmptyHint);
}

void ReasonListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    ReasonListAccessible::RenumberEvents(this,
                                         [&] { QTreeView::currentChanged(current, previous); });
}

void ReasonListView::focusInEvent(QFocusEvent *event)
{
    ReasonListAccessible::RenumberEvents(this, [&] { QTreeView::focusInEvent(event); });
}

void ReasonListView::selectionChanged(const QItemSelection &selected,
                                      const QItemSelection &deselected)
{
    ReasonListAccessible::RenumberEvents(
        this, [&] { QTreeView::selectionChanged(selected, deselected); });
    Q_EMIT SelectionChanged();
}
