#pragma once

#include "ReasonRow.h"

#include "storage/ReasonList.h"
#include "storage/Verdict.h"

#include <QList>
#include <QPixmap>
#include <QTreeView>

#include <optional>

class ReasonListModel;

// The pro or the con list of the main window: tall painted rows (reason in
// bold, rating line below, a tick or a cross at the left), several rows
// selectable, sorted by rating with the highest first. The rows live in a
// ReasonListModel; the view makes nothing per row.
class ReasonListView : public QTreeView
{
    Q_OBJECT

public:
    explicit ReasonListView(const QPixmap &rowPicture, QWidget *parent = nullptr);

    static constexpr int RowHeight = 48;

    int RowCount() const;
    int columnCount() const;
    // Empty outside 0…RowCount()-1.
    std::optional<ReasonRow> Row(int row) const;
    QString Cell(int row, int column) const;
    // The rating values in list order: all the verdict needs.
    Verdict::Values Values() const;
    // The rows in list order, written as a side's two list texts.
    ReasonList::Side ShownSide() const;
    bool IsSelected(int row) const;
    void SetSelected(int row, bool selected);
    // Index of the first selected row in list order, -1 when none.
    int SelectedIndex() const;
    int SelectedCount() const;
    // Where a row is in the viewport; empty for a row not in the list.
    QRect visualItemRect(int row) const;

    // Replaces every row at once, already sorted: the side's entries, or the
    // given reasons.
    void SetSide(const ReasonList::Side &side, const QString &decisionId);
    void SetRows(const QList<ReasonList::Reason> &reasons, const QString &decisionId);
    // Adds a row at the end (the caller sorts afterwards).
    void AddRow(const QString &reason, const QString &rating, const QString &decisionId);
    void RemoveRow(int row);
    // Removes every selected row at once: one change of the rows and of the
    // selection, however many rows go.
    void RemoveSelectedRows();
    void RemoveAllRows();
    // Highest rating first; the order of equal ratings is kept.
    void SortRows();
    // Selects exactly this row and scrolls it to the top as far as the list can scroll.
    void SelectOnly(int row);
    // Selects exactly these rows, in one change of the selection, and shows
    // the first; none leaves the selection as it is.
    void SelectRows(const QList<int> &rows);

    // What an empty list shows in its middle, to say how to fill it; empty
    // for nothing.
    void SetEmptyHint(const QString &hint);
    QString EmptyHint() const;

    // The list's part of the menu-enabling step: asks the window for a
    // command-state pass.
    void EnableMenuItems();

Q_SIGNALS:
    void DoubleClick();
    // Return, Enter or F2: the list's edit command, as a double-click runs it.
    void EditKeyPressed();
    // Delete or Backspace: the list's remove command.
    void RemoveKeyPressed();
    void MenuEnablingRequested();
    // The selected rows changed (not sent while the list's signals are blocked).
    void SelectionChanged();

protected:
    bool event(QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;

private:
    // One flag per row, true where the row is selected; linear in the rows
    // and the selection's ranges together.
    QList<bool> selectedFlags() const;

    ReasonListModel *mModel = nullptr;
    QString mEmptyHint;
};
