/*
 * Wraps a started main window for editing tests. It installs a menu bar whose Undo and Redo serve
 * a history of its own, replaces the recording commands with real EditorCommands, and shows and
 * activates the window. The helpers drive and read the selector and the two reason lists, where
 * pro picks ProList over ConList. Members are destroyed in reverse order, so commands go before
 * started; the destructor therefore unplugs them from the window first.
 */
#include "EditingMainWindow.h"

#include "app/MenuBar1.h"
#include "ui/main/ReasonListView.h"
#include "ui/main/ReasonRow.h"

#include <QComboBox>
#include <QItemSelection>
#include <QTest>

#include <algorithm>

EditingMainWindow::EditingMainWindow()
    : window(started.window)
    , commands(started.window, started.services.services())
{
    auto *bar = new MenuBar1;
    window.InstallMenuBar(bar);
    history.SetWindow(&window);
    bar->SetHistory(&history);
    window.SetCommands(&commands);
    window.show();
    window.activateWindow();
    // A window that never becomes active only logs a warning and does not fail the test.
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("EditingMainWindow: the main window did not become active");
}

EditingMainWindow::~EditingMainWindow()
{
    window.SetCommands(nullptr);
}

void EditingMainWindow::SelectDecision(int row)
{
    window.pmDecisions->setCurrentIndex(row);
}

void EditingMainWindow::SelectRows(bool pro, const QList<int> &rows)
{
    ReasonListView *list = pro ? window.ProList : window.ConList;
    // One selection of runs of rows, handed over at once: row by row, each
    // change is merged into the growing selection and announced, which is
    // quadratic over a long list.
    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    const QAbstractItemModel *model = list->model();
    const int lastColumn = model->columnCount() - 1;
    QItemSelection selection;
    // Groups the sorted rows into runs of adjacent or equal rows, e.g. 5,1,2,3,7 sorts to
    // 1,2,3,5,7 and gives the ranges 1–3, 5 and 7; 2,2,3 gives the single range 2–3.
    for (qsizetype i = 0; i < sorted.size();) {
        qsizetype end = i;
        while (end + 1 < sorted.size() && sorted.at(end + 1) <= sorted.at(end) + 1)
            ++end;
        const QModelIndex first = model->index(sorted.at(i), 0);
        const QModelIndex last = model->index(sorted.at(end), lastColumn);
        // A run whose first or last row lies outside the model is left out of the selection.
        if (first.isValid() && last.isValid())
            selection.select(first, last);
        i = end + 1;
    }
    // ClearAndSelect drops any earlier selection, so an empty rows list leaves nothing selected.
    list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

QStringList EditingMainWindow::Column(bool pro, int column) const
{
    const ReasonListView *list = pro ? window.ProList : window.ConList;
    QStringList texts;
    for (int row = 0; row < list->RowCount(); ++row)
        texts << list->Cell(row, column);
    return texts;
}

QList<int> EditingMainWindow::SelectedRows(bool pro) const
{
    const ReasonListView *list = pro ? window.ProList : window.ConList;
    QList<int> rows;
    for (int row = 0; row < list->RowCount(); ++row) {
        if (list->IsSelected(row))
            rows << row;
    }
    return rows;
}

QStringList EditingMainWindow::DecisionNames() const
{
    QStringList names;
    for (int row = 0; row < window.pmDecisions->count(); ++row)
        names << window.pmDecisions->itemText(row);
    return names;
}

MenuBar1 *EditingMainWindow::MenuBar() const
{
    // Null when the installed bar is not a MenuBar1.
    return qobject_cast<MenuBar1 *>(window.menuBar());
}
