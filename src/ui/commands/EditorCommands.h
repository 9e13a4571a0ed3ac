#pragma once

#include "ui/commands/MainWindowCommands.h"

#include <QObject>

class MainWindow;
class ReasonListView;
struct Services;

// The decision and reason commands of the main window: add and edit fill an
// editor and show it application-modal over the window; delete writes the
// database itself. Every command works on the decision selected in the
// window's selector and tells the editors which one through
// Globals::EditRecNo.
class EditorCommands : public QObject, public MainWindowCommands
{
    Q_OBJECT

public:
    EditorCommands(MainWindow &window, Services &services, QObject *parent = nullptr);

    void DecisionAdd() override;
    void DecisionEdit() override;
    void DecisionDelete() override;
    void ReasonAdd(bool pro) override;
    void ReasonEdit(bool pro) override;
    void ReasonDelete(bool pro) override;

private:
    ReasonListView *listOf(bool pro) const;
    // After a decision was saved: reload the selector and select it by name.
    void selectSavedDecision(const QString &name);
    // After a reason was saved: refill its side, keeping the selected row number.
    void refreshSide(bool pro);
    // Whether the side of the selected decision may be rewritten: asks first
    // when its stored text is not valid UTF-8, which a rewrite would repair.
    bool mayRewriteSide(bool pro);
    // Writes the rows left in the side's list as its stored lists, as one
    // step of the history that deleted `deleted` reasons.
    bool storeRemainingReasons(bool pro, int deleted);

    MainWindow &mWindow;
    Services &mServices;
};
