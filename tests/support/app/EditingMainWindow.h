#pragma once

#include "StartedMainWindow.h"

#include "ui/commands/DecisionHistory.h"
#include "ui/commands/EditorCommands.h"

class MenuBar1;

// A started main window, shown, with its menu bar and the real decision and
// reason commands plugged in, recording into a history of its own that the
// menu bar's Undo and Redo serve: what the user works with.
class EditingMainWindow
{
public:
    EditingMainWindow();
    ~EditingMainWindow();
    EditingMainWindow(const EditingMainWindow &) = delete;
    EditingMainWindow &operator=(const EditingMainWindow &) = delete;

    // Chooses a decision in the selector by its row, as the user would.
    void SelectDecision(int row);
    // Selects exactly these rows of a list.
    void SelectRows(bool pro, const QList<int> &rows);
    // Texts of one column of a list, top to bottom.
    QStringList Column(bool pro, int column) const;
    QList<int> SelectedRows(bool pro) const;
    QStringList DecisionNames() const;
    MenuBar1 *MenuBar() const;

    StartedMainWindow started;
    MainWindow &window;
    EditorCommands commands;
    DecisionHistory history;
};
