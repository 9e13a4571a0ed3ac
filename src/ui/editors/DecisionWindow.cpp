#include "DecisionWindow.h"

#include "storage/DecisionNames.h"
#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "ui/commands/DecisionHistory.h"
#include "ui/controls/PlainTextField.h"
#include "ui/dialogs/Messages.h"
#include "ui/dialogs/TextFit.h"
#include "ui/style/Pictures.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include <algorithm>
#include <limits>

namespace {
// A function, not a constant: the text is translated when it is shown.
QString duplicateMessage()
{
    return QCoreApplication::translate(
        "DecisionWindow", "A decision of that name already exists, please choose another.");
}
} // namespace

DecisionWindow::DecisionWindow(QWidget *parent)
    : EditorWindow(427, 240, parent)
{
    setObjectName(QStringLiteral("DecisionWindow"));
    AddTitleAndPicture();
    AddLabel(QStringLiteral("Label2"), tr("Decision"), {20, 46, 57, 20});

    edDecision = new QLineEdit(this);
    edDecision->setObjectName(QStringLiteral("edDecision"));
    edDecision->setGeometry(85, 46, 258, 22);
    // A stored name of any length must come back whole when it is edited.
    edDecision->setMaxLength(std::numeric_limits<int>::max());

    AddLabel(QStringLiteral("Label3"), tr("Notes"), {20, 80, 57, 20});

    // Pastes only text: see PlainTextField for the framework crash it avoids.
    edNotes = new PlainTextField(this);
    edNotes->setObjectName(QStringLiteral("edNotes"));
    edNotes->setGeometry(85, 80, 322, 100);
    edNotes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edNotes->setTabChangesFocus(true);

    btnOK = AddButton(QStringLiteral("btnOK"), tr("Save"), 235, 200);
    btnCancel = AddButton(QStringLiteral("btnCancel"), tr("Cancel"), 327, 200);

    connect(btnOK, &QPushButton::clicked, this, &DecisionWindow::btnOK_Action);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::close);
    PressOnReturn(edDecision, btnOK);
    Open();
    TextFit::Fit(this);
}

void DecisionWindow::Open()
{
    if (Globals::EditRecNo == -1) {
        lblTitle->setText(tr("Create a new decision"));
        SetPurpose(tr("New Decision"));
        Canvas1->setPixmap(Pictures::SymbolAdd48());
    } else {
        lblTitle->setText(tr("Edit decision"));
        SetPurpose(tr("Edit Decision"));
        Canvas1->setPixmap(Pictures::Edit48());
    }
}

bool DecisionWindow::AlreadyGot(const QString &name)
{
    if (!Globals::DB)
        return false;
    // The names alone: reading every decision's lists to compare names would
    // cost as much as the whole file.
    const std::optional<DecisionTable::Names> taken = DecisionTable::ReadNames(*Globals::DB);
    if (!taken)
        return false;
    const QString wanted = DecisionNames::Key(name);
    return std::any_of(taken->names.cbegin(), taken->names.cend(), [&wanted](const QString &other) {
        return DecisionNames::Key(other) == wanted;
    });
}

void DecisionWindow::btnOK_Action()
{
    // The field shows the trimmed name from here on, even when it is refused.
    const QString name = edDecision->text().trimmed();
    edDecision->setText(name);
    if (name.isEmpty()) {
        refuse(tr("You need to supply a decision."));
        return;
    }
    if (!Globals::DB) {
        Messages::DisplayDatabaseError(true);
        return;
    }
    const bool written = Globals::EditRecNo == -1 ? saveNew(name) : saveChanged(name);
    if (!written)
        return;
    Q_EMIT Saved(name);
    accept();
}

bool DecisionWindow::saveNew(const QString &name)
{
    if (AlreadyGot(name)) {
        refuse(duplicateMessage());
        return false;
    }
    Database &db = *Globals::DB;
    DecisionHistory::Recording step(DecisionHistory::NewDecisionName());
    // A failed commit is reported like a failed insert: nothing was kept.
    if (!DecisionTable::Insert(db, name, notesText()) || !db.Commit()) {
        Messages::DisplayDatabaseError(true);
        return false;
    }
    step.Keep();
    return true;
}

bool DecisionWindow::saveChanged(const QString &name)
{
    // A rename that only changes letter case keeps the decision's own name.
    if (!DecisionNames::Same(name, BeforeEditDecision) && AlreadyGot(name)) {
        refuse(duplicateMessage());
        return false;
    }
    Database &db = *Globals::DB;
    std::optional<ResultSet> record = DecisionTable::SelectNotesById(db, Globals::EditRecNo);
    if (!record) {
        Messages::DisplayDatabaseError(true);
        return false;
    }
    if (record->AtEnd())
        return true; // the decision is gone; the refresh shows what is left
    // The name and notes are rewritten only when the user agrees to repair
    // their text.
    const QString question =
        DecisionTable::RepairQuestion(*record, DecisionTable::Part::NameAndNotes);
    if (!question.isEmpty() && !Messages::AskUser(question))
        return false;
    DecisionHistory::Recording step(DecisionHistory::EditDecisionName());
    if (!DecisionTable::UpdateDecision(db, Globals::EditRecNo, name, notesText()) || !db.Commit()) {
        Messages::DisplayDatabaseError(true);
        return false;
    }
    step.Keep();
    record->Close();
    return true;
}

QString DecisionWindow::notesText() const
{
    // toPlainText() would also turn no-break spaces into spaces; the notes are
    // kept exactly as typed, with only the paragraph marks made line breaks.
    QString text = edNotes->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void DecisionWindow::refuse(const QString &message)
{
    Messages::ErrorMsg(message);
    edDecision->setFocus();
}
