#pragma once

#include "EditorWindow.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The dialog in which the user names a decision and writes its notes, for a
// new decision (Globals::EditRecNo -1) or for the stored decision whose ID
// EditRecNo holds. Save checks the name, writes the row and commits; the
// window that showed the dialog then refreshes itself through Saved.
class DecisionWindow : public EditorWindow
{
    Q_OBJECT

public:
    // Reads Globals::EditRecNo: the command sets it before making the dialog.
    explicit DecisionWindow(QWidget *parent = nullptr);

    // True when a stored decision already has this name, letter case ignored.
    static bool AlreadyGot(const QString &name);

    // The decision's name as stored when the editing began.
    QString BeforeEditDecision;

    QLineEdit *edDecision = nullptr;
    QPlainTextEdit *edNotes = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

Q_SIGNALS:
    // The decision named `name` was written and committed; emitted just
    // before the dialog closes, so the selector can be reloaded and the
    // decision selected.
    void Saved(const QString &name);

private:
    void Open();
    void btnOK_Action();
    bool saveNew(const QString &name);
    bool saveChanged(const QString &name);
    QString notesText() const;
    void refuse(const QString &message);
};
