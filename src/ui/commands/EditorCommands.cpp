#include "EditorCommands.h"

#include "ui/editors/DecisionWindow.h"
#include "ui/editors/ReasonWindow.h"

#include "storage/DecisionNames.h"
#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "storage/ReasonList.h"
#include "storage/SupMisc.h"
#include "storage/SupPrefs.h"
#include "ui/Services.h"
#include "ui/commands/DecisionHistory.h"
#include "ui/dialogs/Messages.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReasonListView.h"
#include "ui/main/ReasonRow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

EditorCommands::EditorCommands(MainWindow &window, Services &services, QObject *parent)
    : QObject(parent)
    , mWindow(window)
    , mServices(services)
{}

void EditorCommands::DecisionAdd()
{
    Globals::EditRecNo = -1;
    DecisionWindow editor(&mWindow);
    editor.edDecision->setText(QString());
    editor.edNotes->setPlainText(QString());
    connect(&editor, &DecisionWindow::Saved, this, &EditorCommands::selectSavedDecision);
    editor.ShowModal(&mWindow);
}

void EditorCommands::DecisionEdit()
{
    if (!mWindow.DecisionSelected() || !Globals::DB)
        return;
    Globals::EditRecNo = mWindow.SelectedDecisionId();
    std::optional<ResultSet> record =
        DecisionTable::SelectNotesById(*Globals::DB, Globals::EditRecNo);
    if (!record || record->AtEnd())
        return;

    DecisionWindow editor(&mWindow);
    editor.BeforeEditDecision = record->Text(DecisionTable::NameColumn());
    editor.edDecision->setText(editor.BeforeEditDecision);
    editor.edNotes->setPlainText(record->Text(DecisionTable::NotesColumn()));
    record->Close();
    editor.edDecision->selectAll();
    editor.edDecision->setFocus();
    connect(&editor, &DecisionWindow::Saved, this, &EditorCommands::selectSavedDecision);
    editor.ShowModal(&mWindow);
}

void EditorCommands::DecisionDelete()
{
    QComboBox *selector = mWindow.pmDecisions;
    if (!mWindow.DecisionSelected())
        return;
    if (SupPrefs::GetBoolPref(BoolPref::ConfirmDeletes) &&
        !Messages::AskUser(tr("Delete decision \"%1\", are you sure?")
                               .arg(SupMisc::Excerpt(selector->currentText()))))
        return;

    Database *db = Globals::DB.get();
    DecisionHistory::Recording step(DecisionHistory::DeleteDecisionName());
    if (!db || !DecisionTable::DeleteById(*db, mWindow.SelectedDecisionId()) || !db->Commit()) {
        // A failed commit kept nothing either: the row stays in the selector.
        Messages::DisplayDatabaseError(true);
        mWindow.HandleMenuStatus();
        return;
    }
    step.Keep();
    if (selector->count() > 1) {
        // Removing the current row would first select a neighbour; the last
        // row is the one to choose, and choosing it reloads both lists.
        {
            const QSignalBlocker blocker(selector);
            selector->removeItem(selector->currentIndex());
            selector->setCurrentIndex(-1);
        }
        selector->setCurrentIndex(selector->count() - 1);
    } else {
        // The selector reports the loss of its only row as a change to "no
        // decision", which the window answers for its lists and buttons.
        selector->removeItem(selector->currentIndex());
    }
    mWindow.HandleMenuStatus();
}

void EditorCommands::selectSavedDecision(const QString &name)
{
    mWindow.PopulateDecisions(-1);
    QComboBox *selector = mWindow.pmDecisions;
    const QString wanted = DecisionNames::Key(name);
    for (int row = 0; row < selector->count(); ++row) {
        if (DecisionNames::Key(selector->itemText(row)) == wanted) {
            selector->setCurrentIndex(row);
            return;
        }
    }
}

ReasonListView *EditorCommands::listOf(bool pro) const
{
    return pro ? mWindow.ProList : mWindow.ConList;
}

void EditorCommands::ReasonAdd(bool pro)
{
    if (!mWindow.DecisionSelected())
        return;
    Globals::EditRecNo = mWindow.SelectedDecisionId();
    ReasonWindow editor(mServices.sound, &mWindow);
    editor.Pro = pro;
    editor.BeforeEditReason.clear();
    editor.BeforeEditRating.clear();
    editor.edReason->setText(QString());
    editor.SetRating(5);
    connect(&editor, &ReasonWindow::Saved, this, &EditorCommands::refreshSide);
    editor.ShowModal(&mWindow);
}

void EditorCommands::ReasonEdit(bool pro)
{
    const ReasonListView *list = listOf(pro);
    const int row = list->SelectedIndex();
    if (!mWindow.DecisionSelected() || row == -1)
        return;
    Globals::EditRecNo = mWindow.SelectedDecisionId();
    ReasonWindow editor(mServices.sound, &mWindow);
    editor.Pro = pro;
    editor.BeforeEditReason = list->Cell(row, ReasonRow::ReasonText);
    editor.BeforeEditRating = list->Cell(row, ReasonRow::RatingText);
    editor.edReason->setText(editor.BeforeEditReason);
    if (ReasonRow::HasRating(editor.BeforeEditRating))
        editor.SetRating(SupMisc::LeadingInt(editor.BeforeEditRating));
    else
        editor.SetNoRating();
    connect(&editor, &ReasonWindow::Saved, this, &EditorCommands::refreshSide);
    editor.ShowModal(&mWindow);
}

void EditorCommands::refreshSide(bool pro)
{
    if (pro)
        mWindow.UpdateProList(mWindow.ProList->SelectedIndex());
    else
        mWindow.UpdateConList(mWindow.ConList->SelectedIndex());
    mWindow.HandleMenuStatus();
}

void EditorCommands::ReasonDelete(bool pro)
{
    ReasonListView *list = listOf(pro);
    if (list->SelectedCount() == 0)
        return;
    // The rows belong to the selected decision; with none selected there is
    // no decision to store them in, so nothing is removed or written.
    if (!mWindow.DecisionSelected() || !mayRewriteSide(pro))
        return;
    const int deleted = list->SelectedCount();
    {
        // All rows go in one step, and the command-state pass runs once below:
        // a pass per removed row made deleting many rows quadratic.
        const QSignalBlocker blocker(list);
        list->RemoveSelectedRows();
    }
    if (!storeRemainingReasons(pro, deleted)) {
        Messages::ErrorMsg(tr("There were errors while deleting reasons."));
        mWindow.UpdateProList(0);
        mWindow.UpdateConList(0);
    }
    mWindow.HandleMenuStatus();
}

bool EditorCommands::mayRewriteSide(bool pro)
{
    if (!Globals::DB)
        return true; // the store fails and says so
    std::optional<ResultSet> record =
        DecisionTable::SelectSideById(*Globals::DB, mWindow.SelectedDecisionId(), pro);
    if (!record || record->AtEnd())
        return true;
    const QString question = DecisionTable::RepairQuestion(*record, DecisionTable::SidePart(pro));
    return question.isEmpty() || Messages::AskUser(question);
}

bool EditorCommands::storeRemainingReasons(bool pro, int deleted)
{
    Database *db = Globals::DB.get();
    if (!db)
        return false;
    const qint64 id = mWindow.SelectedDecisionId();
    // Only whether the decision is still there: the lists are not needed.
    std::optional<ResultSet> record = DecisionTable::SelectNotesById(*db, id);
    if (!record)
        return false; // a failed read stores nothing: the rows must come back
    if (record->AtEnd())
        return true; // the decision is gone; there is nothing to store

    const ReasonList::Side side = listOf(pro)->ShownSide();
    DecisionHistory::Recording step(DecisionHistory::DeleteReasonsName(deleted));
    const bool stored =
        DecisionTable::UpdateSide(*db, id, pro, side.reasons, side.ratings) && db->Commit();
    // Nothing of a failed deletion may stay pending for the next commit.
    if (stored)
        step.Keep();
    else
        db->Rollback();
    record->Close();
    return stored;
}
