/*
 * Test helpers that read decision rows back from Globals::DB, change how the engine treats writes,
 * and drive the modal dialogs an editor opens. FailWrites installs triggers that AllowWrites later
 * drops. StartPendingChange leaves an uncommitted insert, which PendingChangeKept counts after the
 * code under test has run. Answer, OpensNoDialog and ShowAndRun arm ModalDialogs watches before
 * the blocking call, since a modal dialog does not return control until it closes.
 */
#include "EditorFixture.h"

#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "ui/editors/EditorWindow.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWindow>

namespace {

void must(bool ok, const char *what)
{
    if (!ok)
        qFatal("EditorFixture: %s: %s", what, qPrintable(Globals::DB->ErrorMessage()));
}

} // namespace

namespace EditorFixture {

Stored Read(qint64 id)
{
    std::optional<ResultSet> row = DecisionTable::SelectById(*Globals::DB, id);
    if (!row || row->AtEnd())
        return {};
    return {row->Text(QStringLiteral("Decision")), row->Text(QStringLiteral("Notes")),
            row->Text(QStringLiteral("Pros")),     row->Text(QStringLiteral("ProRatings")),
            row->Text(QStringLiteral("Cons")),     row->Text(QStringLiteral("ConRatings"))};
}

QStringList StoredNames()
{
    QStringList names;
    std::optional<ResultSet> rows = DecisionTable::SelectAll(*Globals::DB);
    for (; rows && !rows->AtEnd(); rows->MoveNext())
        names << rows->Text(QStringLiteral("Decision"));
    return names;
}

void FailWrites(const QString &statement)
{
    Database &db = *Globals::DB;
    // Builds a SQLite trigger named after the statement: "INSERT" gives RefuseINSERT, which fires
    // before each INSERT on Decisions and aborts it.
    must(db.Execute(QStringLiteral("CREATE TRIGGER Refuse%1 BEFORE %1 ON Decisions "
                                   "BEGIN SELECT RAISE(ABORT, 'writes refused'); END")
                        .arg(statement)),
         "create trigger");
    must(db.Commit(), "commit trigger");
}

void AllowWrites()
{
    Database &db = *Globals::DB;
    // Drops all three kinds, so it undoes whatever FailWrites set; IF EXISTS makes a trigger that
    // was never created no error.
    for (const char *statement : {"INSERT", "UPDATE", "DELETE"})
        must(db.Execute(
                 QStringLiteral("DROP TRIGGER IF EXISTS Refuse%1").arg(QLatin1String(statement))),
             "drop trigger");
    must(db.Commit(), "commit drop");
}

void StartPendingChange()
{
    Database &db = *Globals::DB;
    must(db.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS Probe (Mark varchar)")),
         "probe table");
    must(db.Commit(), "commit probe table");
    // Left uncommitted: a later rollback removes this row, and a commit keeps it.
    must(db.Execute(QStringLiteral("INSERT INTO Probe (Mark) VALUES ('pending')")),
         "pending change");
}

bool PendingChangeKept()
{
    const auto rows = Globals::DB->Query(QStringLiteral("SELECT count(*) AS n FROM Probe"));
    return rows && rows->Integer(QStringLiteral("n")) > 0;
}

ModalDialogs::Action Answer(QList<Message> *into, bool yes)
{
    return [into, yes](QWidget *dialog) {
        const auto *label = dialog->findChild<QLabel *>(QStringLiteral("stMsg"));
        // The message is recorded before the click, while the dialog and its label are still
        // there.
        into->append({QString::fromLatin1(dialog->metaObject()->className()),
                      label ? label->text() : QString()});
        const QString className = QString::fromLatin1(dialog->metaObject()->className());
        const QString button = className == QLatin1String("AskWindow")
                                   ? (yes ? QStringLiteral("btnYes") : QStringLiteral("btnNo"))
                                   : QStringLiteral("btnOk");
        ModalDialogs::ClickButton(dialog, button);
    };
}

bool OpensNoDialog(const std::function<void()> &commands)
{
    bool opened = false;
    // The 300 ms watch is short because no dialog is expected; a dialog that does appear is
    // closed, so the command is not left blocked.
    ModalDialogs::WhenModalShown(
        [&opened](QWidget *dialog) {
            opened = true;
            dialog->close();
        },
        300);
    commands();
    // The dialogs are modal and open before the command returns, so the
    // watch has seen any of them by now; events the command posted run once
    // more, in case one of them opens a dialog.
    QCoreApplication::processEvents();
    const bool stillOpen = QApplication::activeModalWidget() != nullptr;
    // Clears the watch so it cannot catch a dialog from a later step, and clears the outcome so
    // Ran reflects only later watches.
    ModalDialogs::Reset();
    return !opened && !stillOpen;
}

void ShowAndRun(EditorWindow &window, const ModalDialogs::Action &action)
{
    // Armed before ShowModal, because that call blocks until the editor closes.
    ModalDialogs::WhenModalShown(action);
    window.ShowModal(nullptr);
}

void CloseWithout(EditorWindow &window, const QString &how)
{
    // Any value of how other than "Escape" or "Cancel" closes the window directly.
    if (how == QLatin1String("Escape"))
        ModalDialogs::PressKey(&window, Qt::Key_Escape);
    else if (how == QLatin1String("Cancel"))
        ModalDialogs::ClickButton(&window, QStringLiteral("btnCancel"));
    else
        window.close();
}

void PointAt(QWidget &window, const QPoint &at)
{
    QTest::mouseMove(window.windowHandle(), at);
}

void PointerIn(QWidget &window, const QPoint &clear)
{
    PointAt(window, clear);
    PointAt(window, clear + QPoint(1, 1));
}

} // namespace EditorFixture
