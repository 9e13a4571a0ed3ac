#pragma once

#include "DecisionStep.h"

#include <QObject>
#include <QPointer>
#include <QUndoStack>

#include <memory>

class BackgroundWork;
class MainWindow;

// The history of the user's changes to the decisions while the program runs:
// each step the commands record, undone and redone through the table's one
// door and committed like any change. A step whose rows were changed since
// (by another copy of the file, a restore) is refused, never undone blindly.
//
// A large step (an import's) is applied on a worker, as long work is (see
// BackgroundWork), and its rows are told to the observers afterwards; a
// small one at once, on this thread.
//
// A step is opened and kept by the command that writes it (Recording), not
// found from SQLite's commit and rollback hooks: only the command knows the
// step's name and whether its commit went through, and a commit hook runs
// before the commit can still fail.
class DecisionHistory : public QObject
{
    Q_OBJECT

public:
    // How many steps are kept; older ones drop off.
    static constexpr int Limit = 100;
    // Steps of more rows than this are undone and redone on a worker: row by
    // row on this thread, an import of ten thousand held the window for over
    // half a second.
    static constexpr int LongStepBeyond = 100;

    explicit DecisionHistory(QObject *parent = nullptr);
    ~DecisionHistory() override;

    // The history the commands record into: the last one made that is still
    // there; none in tests that make none, where nothing is recorded.
    static DecisionHistory *Active();

    // The window that shows the affected decision after an undo or redo,
    // and is busy while a large step is applied; without one every step is
    // applied on this thread.
    void SetWindow(MainWindow *window);
    // The long work of large steps, for tests that watch the window
    // meanwhile; null without a window.
    BackgroundWork *Work() const { return mWork.get(); }

    // Both false while the window is busy with long work (MainWindow::Busy).
    bool CanUndo() const;
    bool CanRedo() const;
    // The menu items' texts: "Undo Delete Reasons", "Redo New Decision";
    // empty when there is nothing to undo or redo.
    QString UndoText() const;
    QString RedoText() const;
    int Count() const;

    // False when there was nothing to do, or it was refused or failed (after
    // a message), or the user cancelled a large step's work; the history and
    // the decisions are then as they were.
    bool Undo();
    bool Redo();
    void Clear();

    // Records the rows written while it lives as one step named `name`; Keep,
    // called after the commit went through, adds it to the history.
    class Recording : public DecisionTable::Observer
    {
    public:
        explicit Recording(QString name);
        ~Recording() override;
        Recording(const Recording &) = delete;
        Recording &operator=(const Recording &) = delete;

        void Keep();
        void RowChanged(Database &db, const std::optional<DecisionTable::Row> &before,
                        const std::optional<DecisionTable::Row> &after) override;

    private:
        QString mName;
        DecisionStep::ChangeList mChanges;
        QPointer<DecisionHistory> mHistory;
    };

    // The names of the steps, translated.
    static QString NewDecisionName();
    static QString EditDecisionName();
    static QString DeleteDecisionName();
    static QString NewReasonName();
    static QString EditReasonName();
    static QString DeleteReasonsName(int count);
    static QString ImportName();

Q_SIGNALS:
    // The steps or the place in them changed: the Edit items follow.
    void Changed();

private:
    bool apply(bool back);
    bool applyOnWorker(int index, bool back);
    static QString refusal(const DecisionStep &step, bool back);
    bool windowBusy() const;
    void show(const DecisionStep &step, bool back);

    QUndoStack mStack;
    QPointer<MainWindow> mWindow;
    std::unique_ptr<BackgroundWork> mWork;
    bool mWindowBusy = false;
};
