/*
 * Wraps a started main window with a real MenuBar1 and commands built from the started services.
 * The window is shown and made active so that keyboard and menu tests reach it. The helpers drive
 * and read the decision combo box, and the pro or con reason list chosen by a flag.
 */
#include "EditingMainWindow.h"

#include "app/MenuBar1.h"
#include "ui/main/ReasonListView.h"
#include "ui/main/ReasonRow.h"

#include <QComboBox>
#include <QTest>

EditingMainWindow::EditingMainWindow()
    : window(started.window)
    , commands(started.window, started.services.services())
{
    window.InstallMenuBar(new MenuBar1);
    window.SetCommands(&commands);
    window.show();
    window.activateWindow();
    // A window that never becomes active only warns, leaving the test to fail on its own checks.
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("EditingMainWindow: the main window did not become active");
}

EditingMainWindow::~EditingMainWindow()
{
    // Clears the window's pointer to the commands before this object, which holds them, goes away.
    window.SetCommands(nullptr);
}

void EditingMainWindow::SelectDecision(int row)
{
    window.pmDecisions->setCurrentIndex(row);
}

void EditingMainWindow::SelectRows(bool pro, const QList<int> &rows)
{
    ReasonListView *list = pro ? window.ProList : window.ConList;
    // Clearing first leaves exactly the listed rows selected.
    list->clearSelection();
    for (const int row : rows)
        list->SetSelected(row, true);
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
