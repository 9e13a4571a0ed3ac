#include "DecisionFixture.h"
#include "EditingMainWindow.h"
#include "EditorFixture.h"
#include "ModalDialogs.h"
#include "TestMain.h"

#include "app/MenuBar1.h"
#include "storage/AppPaths.h"
#include "storage/Database.h"
#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "storage/SupPrefs.h"
#include "ui/commands/DecisionHistory.h"
#include "ui/editors/DecisionWindow.h"
#include "ui/editors/ReasonWindow.h"
#include "ui/main/ReasonListView.h"
#include "ui/main/ReasonRow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRandomGenerator>

#include <algorithm>
#include <memory>

// A long random session: seeded random user operations through the real
// commands and editors, and after every step the database, the rows on
// screen and the verdict compared with a small model of what the user did.
//
// The steps run in chunks; every chunk after the first runs in a new process
// of this test on the same files (a real restart), which reads the model the
// previous chunk left. Within a chunk, restarts close and reopen the database
// and the windows. Environment: TALLYRA_SESSION_STEPS (default 400),
// TALLYRA_SESSION_SEED (default random), TALLYRA_SESSION_CHUNK (default 250);
// scripts/soak.sh sets them. A failure names the seed and the step it failed
// at, with the log of the steps before it; since every step is checked, steps
// 1 … that step are the shortest failing prefix, and that prefix is run once
// more from empty files to tell a reproducible failure from a timing one.

namespace {

struct Reason
{
    QString text;
    QString rating;
    friend bool operator==(const Reason &a, const Reason &b)
    {
        return a.text == b.text && a.rating == b.rating;
    }
};

struct Decision
{
    qint64 id = 0;
    QString name;
    QString notes;
    QList<Reason> pros;
    QList<Reason> cons;
    QList<Reason> &Side(bool pro) { return pro ? pros : cons; }
    const QList<Reason> &Side(bool pro) const { return pro ? pros : cons; }
    friend bool operator==(const Decision &a, const Decision &b)
    {
        return a.id == b.id && a.name == b.name && a.notes == b.notes && a.pros == b.pros &&
               a.cons == b.cons;
    }
};

// What the user has done, kept apart from the program's own code.
struct Model
{
    QList<Decision> decisions; // ascending ID, as the selector lists them
    int selected = -1;
    bool confirmDeletes = true;
    QMap<QString, int> counts; // operations done so far, by kind
    int failedAt = 0;          // the step that failed, 0 for none
    // The stored decisions before each step that can be undone, and after
    // each one undone: kept while the program runs, never saved.
    QList<QList<Decision>> undoable;
    QList<QList<Decision>> redoable;

    void Recorded(const QList<Decision> &before)
    {
        if (before == decisions)
            return; // a write that changed nothing is no step
        undoable.append(before);
        if (undoable.size() > DecisionHistory::Limit)
            undoable.removeFirst();
        redoable.clear();
    }

    // Moves to the state at the end of `from`, keeping the present one on
    // `to`; true when there was one. The decision the step changed is
    // selected, or while it is gone the one that was, or else the last.
    bool Step(QList<QList<Decision>> &from, QList<QList<Decision>> &to)
    {
        if (from.isEmpty())
            return false;
        const QList<Decision> target = from.takeLast();
        to.append(decisions);
        const auto changed = [](const QList<Decision> &a, const QList<Decision> &b) -> qint64 {
            for (const Decision &d : a) {
                auto it = std::find_if(b.begin(), b.end(),
                                       [&](const Decision &e) { return e.id == d.id; });
                if (it == b.end() || !(*it == d))
                    return d.id;
            }
            return -1;
        };
        qint64 affected = changed(target, decisions);
        const qint64 wasSelected = selected < 0 ? -1 : decisions.at(selected).id;
        if (affected < 0)
            affected = wasSelected;
        decisions = target;
        selected = int(decisions.size()) - 1;
        for (int row = 0; row < decisions.size(); ++row) {
            if (decisions.at(row).id == affected)
                selected = row;
        }
        return true;
    }

    Decision *Selected() { return selected < 0 ? nullptr : &decisions[selected]; }

    bool NameTaken(const QString &name, qint64 except) const
    {
        return std::any_of(decisions.begin(), decisions.end(), [&](const Decision &d) {
            return d.id != except && d.name.toUpper() == name.toUpper();
        });
    }

    qint64 NextId() const
    {
        qint64 id = 0;
        for (const Decision &d : decisions)
            id = qMax(id, d.id);
        return id + 1; // SQLite's choice for a table without AUTOINCREMENT
    }

    // Highest rating first; equal ratings keep their stored order.
    static QList<Reason> Displayed(const QList<Reason> &stored)
    {
        QList<Reason> rows = stored;
        std::stable_sort(rows.begin(), rows.end(), [](const Reason &a, const Reason &b) {
            return a.rating.toInt() > b.rating.toInt();
        });
        return rows;
    }

    QString Verdict() const
    {
        if (selected < 0)
            return {};
        const Decision &d = decisions.at(selected);
        if (d.pros.isEmpty() && d.cons.isEmpty())
            return {};
        qint64 p = 0;
        qint64 c = 0;
        for (const Reason &r : d.pros)
            p += r.rating.toInt();
        for (const Reason &r : d.cons)
            c += r.rating.toInt();
        const QString quoted = QLatin1Char('"') + d.name + QLatin1Char('"');
        if (p == c)
            return QStringLiteral("Undecided about ") + quoted;
        const qint64 small = qMin(p, c);
        const qint64 large = qMax(p, c);
        const qint64 margin = 100 - (200 * small + large) / (2 * large);
        return (p > c ? QStringLiteral("In favour of ") : QStringLiteral("Currently against ")) +
               quoted + QStringLiteral(" by a margin of ") + QString::number(margin) +
               QLatin1Char('%');
    }

    QJsonObject ToJson() const
    {
        const auto side = [](const QList<Reason> &reasons) {
            QJsonArray array;
            for (const Reason &r : reasons)
                array.append(QJsonArray{r.text, r.rating});
            return array;
        };
        QJsonArray all;
        for (const Decision &d : decisions)
            all.append(QJsonObject{{"id", d.id},
                                   {"name", d.name},
                                   {"notes", d.notes},
                                   {"pros", side(d.pros)},
                                   {"cons", side(d.cons)}});
        QJsonObject done;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            done.insert(it.key(), it.value());
        return {{"decisions", all},
                {"selected", selected},
                {"confirmDeletes", confirmDeletes},
                {"counts", done},
                {"failedAt", failedAt}};
    }

    static Model FromJson(const QJsonObject &json)
    {
        const auto side = [](const QJsonValue &value) {
            QList<Reason> reasons;
            for (const QJsonValue &pair : value.toArray())
                reasons.append({pair[0].toString(), pair[1].toString()});
            return reasons;
        };
        Model model;
        for (const QJsonValue &d : json["decisions"].toArray())
            model.decisions.append({d["id"].toInteger(), d["name"].toString(),
                                    d["notes"].toString(), side(d["pros"]), side(d["cons"])});
        model.selected = json["selected"].toInt();
        model.confirmDeletes = json["confirmDeletes"].toBool();
        model.failedAt = json["failedAt"].toInt();
        const QJsonObject done = json["counts"].toObject();
        for (auto it = done.begin(); it != done.end(); ++it)
            model.counts.insert(it.key(), it.value().toInt());
        return model;
    }
};

QString listText(const QList<Reason> &reasons, bool ratings)
{
    QStringList entries;
    for (const Reason &r : reasons)
        entries << (ratings ? r.rating : r.text);
    return entries.join(QLatin1Char('\n'));
}

QString refusedNote(bool refused)
{
    return refused ? QStringLiteral(" (refused)") : QString();
}

QString databasePath()
{
    return QDir(AppPaths::DataFolder()).filePath(QStringLiteral("Quorvane Tallyra.db"));
}

// Texts the user might type: quotes, SQL, per cent signs, emoji, right-to-left
// script, white space around, names that differ only in letter case.
const QStringList Words = {QStringLiteral("Move"),   QStringLiteral("move"),
                           QStringLiteral("it's"),   QStringLiteral("\"quoted\""),
                           QStringLiteral("a\\b"),   QStringLiteral("'; DROP TABLE Decisions; --"),
                           QStringLiteral("100%"),   QStringLiteral("%1 %s"),
                           QStringLiteral("😀"),      QStringLiteral("עברית"),
                           QStringLiteral("Lisboa"), QStringLiteral("CHEAP"),
                           QStringLiteral("cheap"),  QStringLiteral("x"),
                           QStringLiteral("Ünïcödé")};

} // namespace

class TestRandomSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void session();

private:
    // The whole session from empty files; the step it failed at, 0 when it
    // passed, -1 when a process broke off without saying.
    int runSession(int steps, int chunk);
    // One chunk of steps in this process, from the files and model as they
    // are; the step it failed at, or 0.
    int runChunk(int from, int to);
    Model savedModel() const;
    bool step(int number);
    bool userStep(int number, int kind);
    // Edit > Undo or Redo, from the menu or its shortcut.
    bool undoOrRedo(int number, bool back);
    QString mismatch();
    void start();
    void stop();
    QString text(int maxWords, bool padded);
    QString saveModelPath() const;

    // The editors and dialogs, answered by a modal action; false when the
    // expected dialog did not come up.
    bool withModal(const ModalDialogs::Action &action, const std::function<void()> &command);
    // Types name and notes into the decision editor the command opens and
    // presses OK (Cancel after a refusal); true when it ran and exactly the
    // expected refusal message, if any, came up.
    bool saveDecisionEditor(const QString &typed, const QString &notes, bool refused,
                            const std::function<void()> &command);

    quint32 mSeed = 0;
    QRandomGenerator mRandom;
    Model mModel;
    std::unique_ptr<EditingMainWindow> mApp;
    QStringList mLog;
};

void TestRandomSession::initTestCase()
{
    // A later chunk works on the files of the process that started it.
    const QByteArray home = qgetenv("TALLYRA_SESSION_HOME");
    if (!home.isEmpty()) {
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", home + "/.config");
        qputenv("XDG_DATA_HOME", home + "/.local/share");
    }
}

QString TestRandomSession::saveModelPath() const
{
    return QDir(AppPaths::DataFolder()).filePath(QStringLiteral("session-model.json"));
}

void TestRandomSession::start()
{
    Globals::DB = Database::Connect(databasePath());
    if (!Globals::DB->IsOpen())
        qFatal("cannot reopen the database: %s", qPrintable(Globals::DB->ErrorMessage()));
    mApp = std::make_unique<EditingMainWindow>();
}

void TestRandomSession::stop()
{
    // What quitting does: the window stores its settings, the database closes.
    mApp->window.SaveSettings();
    mApp.reset();
    DecisionFixture::CloseDatabase();
}

bool TestRandomSession::withModal(const ModalDialogs::Action &action,
                                  const std::function<void()> &command)
{
    ModalDialogs::Reset();
    ModalDialogs::WhenModalShown(action);
    command();
    const bool ran = ModalDialogs::Ran();
    ModalDialogs::Reset();
    return ran && !QApplication::activeModalWidget();
}

bool TestRandomSession::saveDecisionEditor(const QString &typed, const QString &notes, bool refused,
                                           const std::function<void()> &command)
{
    QList<EditorFixture::Message> messages;
    const bool ran =
        withModal(EditorFixture::OnEditor<DecisionWindow>([&](DecisionWindow &editor) {
                      editor.edDecision->setText(typed);
                      editor.edNotes->setPlainText(notes);
                      if (refused)
                          ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages));
                      ModalDialogs::ClickButton(&editor, QStringLiteral("btnOK"));
                      if (editor.isVisible())
                          ModalDialogs::ClickButton(&editor, QStringLiteral("btnCancel"));
                  }),
                  command);
    return ran && messages.size() == (refused ? 1 : 0);
}

QString TestRandomSession::text(int maxWords, bool padded)
{
    QStringList words;
    const int count = mRandom.bounded(1, maxWords + 1);
    for (int i = 0; i < count; ++i)
        words << Words.at(mRandom.bounded(Words.size()));
    QString result = words.join(QLatin1Char(' '));
    if (padded && mRandom.bounded(4) == 0)
        result = QStringLiteral("  ") + result + QStringLiteral(" \t");
    return result;
}

void TestRandomSession::session()
{
    const int steps = qEnvironmentVariableIsSet("TALLYRA_SESSION_STEPS")
                          ? qEnvironmentVariableIntValue("TALLYRA_SESSION_STEPS")
                          : 400;
    const int chunk = qEnvironmentVariableIsSet("TALLYRA_SESSION_CHUNK")
                          ? qEnvironmentVariableIntValue("TALLYRA_SESSION_CHUNK")
                          : 250;
    mSeed = qEnvironmentVariableIsSet("TALLYRA_SESSION_SEED")
                ? quint32(qEnvironmentVariableIntValue("TALLYRA_SESSION_SEED"))
                : QRandomGenerator::global()->bounded(1u << 30);

    // A later chunk: run it and leave.
    if (qEnvironmentVariableIsSet("TALLYRA_SESSION_FROM")) {
        const int from = qEnvironmentVariableIntValue("TALLYRA_SESSION_FROM");
        mModel = savedModel();
        QCOMPARE(runChunk(from, qMin(from + chunk, steps)), 0);
        return;
    }

    qInfo("seed %u, %d steps, a new process every %d (TALLYRA_SESSION_SEED, _STEPS, _CHUNK)", mSeed,
          steps, chunk);
    const int failedAt = runSession(steps, chunk);
    if (failedAt == 0) {
        QStringList done;
        const QMap<QString, int> counts = savedModel().counts;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            done << QStringLiteral("%1 %2").arg(it.value()).arg(it.key());
        qInfo("%d steps passed, seed %u, %d process restarts: %s", steps, mSeed,
              int((steps - 1) / chunk), qPrintable(done.join(QStringLiteral(", "))));
        return;
    }
    if (failedAt < 0)
        QFAIL(
            qPrintable(QStringLiteral("a process of the session broke off (seed %1)").arg(mSeed)));

    // Every step is checked, so no shorter prefix fails; a second run of the
    // prefix from empty files tells whether the failure depends on timing.
    qWarning("running steps 1…%d of seed %u again from empty files", failedAt, mSeed);
    const int again = runSession(failedAt, chunk);
    QFAIL(qPrintable(
        again == failedAt
            ? QStringLiteral("seed %1: steps 1…%2 are the shortest failing prefix (it fails again; "
                             "scripts/soak.sh %2 %1)")
                  .arg(mSeed)
                  .arg(failedAt)
            : QStringLiteral("seed %1 failed at step %2 once, but not when its steps 1…%2 ran "
                             "again: a failure that depends on timing")
                  .arg(mSeed)
                  .arg(failedAt)));
}

int TestRandomSession::runSession(int steps, int chunk)
{
    TestMain::Environment().ResetFolders();
    mModel = Model();
    mLog.clear();
    DecisionFixture::OpenFreshDatabase();
    DecisionFixture::CloseDatabase();
    SupPrefs::PutBoolPref(BoolPref::ConfirmDeletes, mModel.confirmDeletes);
    const int failedAt = runChunk(0, qMin(chunk, steps));
    if (failedAt != 0)
        return failedAt;

    for (int from = chunk; from < steps; from += chunk) {
        QProcess next;
        next.setProcessChannelMode(QProcess::ForwardedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TALLYRA_SESSION_HOME"), qEnvironmentVariable("HOME"));
        environment.insert(QStringLiteral("TALLYRA_SESSION_FROM"), QString::number(from));
        environment.insert(QStringLiteral("TALLYRA_SESSION_SEED"), QString::number(mSeed));
        environment.insert(QStringLiteral("TALLYRA_SESSION_STEPS"), QString::number(steps));
        environment.insert(QStringLiteral("TALLYRA_SESSION_CHUNK"), QString::number(chunk));
        next.setProcessEnvironment(environment);
        next.start(QCoreApplication::applicationFilePath(), {QStringLiteral("session")});
        next.waitForFinished(-1);
        if (next.exitStatus() != QProcess::NormalExit || next.exitCode() != 0) {
            const int childFailedAt = savedModel().failedAt;
            return childFailedAt > from ? childFailedAt : -1;
        }
    }
    return 0;
}

Model TestRandomSession::savedModel() const
{
    QFile saved(saveModelPath());
    if (!saved.open(QIODevice::ReadOnly))
        return {};
    return Model::FromJson(QJsonDocument::fromJson(saved.readAll()).object());
}

int TestRandomSession::runChunk(int from, int to)
{
    // Each chunk draws its own numbers, so any chunk can be rerun alone.
    const quint32 seeds[] = {mSeed, quint32(from)};
    mRandom = QRandomGenerator(seeds, seeds + 2);
    start();
    // Right after a restart the window shows what was stored.
    QString problem = mismatch();
    int failedAt = problem.isEmpty() ? 0 : qMax(from, 1);
    for (int number = from + 1; failedAt == 0 && number <= to; ++number) {
        if (!step(number))
            problem = QStringLiteral("the expected dialog did not come up");
        if (problem.isEmpty())
            problem = mismatch();
        if (!problem.isEmpty())
            failedAt = number;
    }
    if (failedAt != 0) {
        qWarning("seed %u fails at step %d: %s", mSeed, failedAt, qPrintable(problem));
        qWarning("steps %d…%d of that seed:\n  %s", from + 1, failedAt,
                 qPrintable(mLog.join(QStringLiteral("\n  "))));
    }
    stop();
    mModel.failedAt = failedAt;
    QFile saved(saveModelPath());
    if (!saved.open(QIODevice::WriteOnly) ||
        saved.write(QJsonDocument(mModel.ToJson()).toJson()) < 0)
        return failedAt == 0 ? -1 : failedAt;
    return failedAt;
}

bool TestRandomSession::step(int number)
{
    // Undo and redo are drawn apart from the other steps, one in ten.
    const int kind = mRandom.bounded(110);
    if (kind >= 100)
        return undoOrRedo(number, kind < 105);
    const QList<Decision> before = mModel.decisions;
    const bool done = userStep(number, kind);
    mModel.Recorded(before);
    return done;
}

bool TestRandomSession::undoOrRedo(int number, bool back)
{
    const bool byKey = mRandom.bounded(2) == 0;
    const QString what = back ? QStringLiteral("undo") : QStringLiteral("redo");
    mLog << QStringLiteral("%1: %2%3").arg(number).arg(what, byKey ? " (key)" : "");
    ++mModel.counts[what];
    MainWindow &window = mApp->window;
    QAction *item = window.menuBar()->findChild<QAction *>(back ? QStringLiteral("EditUndo")
                                                                : QStringLiteral("EditRedo"));
    if (!item)
        return false;
    mApp->MenuBar()->EnableEditItems();
    const bool possible = back ? !mModel.undoable.isEmpty() : !mModel.redoable.isEmpty();
    if (item->isEnabled() != possible)
        return false;
    if (byKey) {
        // Keys reach the window the user works in: the active one.
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keyClick(target, Qt::Key_Z,
                        back ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
    } else {
        item->trigger();
    }
    if (back)
        mModel.Step(mModel.undoable, mModel.redoable);
    else
        mModel.Step(mModel.redoable, mModel.undoable);
    return !QApplication::activeModalWidget();
}

bool TestRandomSession::userStep(int number, int kind)
{
    MainWindow &window = mApp->window;
    Decision *current = mModel.Selected();
    const bool pro = mRandom.bounded(2) == 0;
    const auto log = [&](const QString &what) {
        mLog << QStringLiteral("%1: %2").arg(number).arg(what);
        // The kind of operation: its first words, without the details.
        const QString kind =
            what.section(QLatin1Char(' '), 0, what.startsWith("close") ? 6 : 1) +
            (what.endsWith("(refused)") || what.endsWith("answer no") ? QStringLiteral(", refused")
                                                                      : QString());
        ++mModel.counts[kind];
    };

    if (kind < 10 || mModel.decisions.isEmpty()) {
        // A new decision; a blank or taken name is refused and the editor cancelled.
        const QString typed = mRandom.bounded(10) == 0 ? QStringLiteral("   ") : text(3, true);
        const QString notes =
            mRandom.bounded(2) ? QString() : text(4, false) + "\n" + text(3, true);
        const QString name = typed.trimmed();
        const bool refused = name.isEmpty() || mModel.NameTaken(name, -1);
        log(QStringLiteral("add decision \"%1\"%2").arg(typed, refusedNote(refused)));
        const bool ran = saveDecisionEditor(typed, notes, refused, [&] { window.DecisionAdd(); });
        if (!refused) {
            mModel.decisions.append({mModel.NextId(), name, notes, {}, {}});
            mModel.selected = int(mModel.decisions.size()) - 1;
        }
        return ran;
    }
    if (kind < 16) {
        // A rename with new notes, often a case-only change of its own name.
        const int row = mRandom.bounded(int(mModel.decisions.size()));
        mApp->SelectDecision(row);
        mModel.selected = row;
        Decision &d = mModel.decisions[row];
        const QString typed = mRandom.bounded(3) == 0 ? d.name.toUpper() : text(3, true);
        const QString notes = text(3, false);
        const QString name = typed.trimmed();
        const bool refused = name.isEmpty() || mModel.NameTaken(name, d.id);
        log(QStringLiteral("rename row %1 to \"%2\"%3")
                .arg(QString::number(row), typed, refusedNote(refused)));
        const bool ran = saveDecisionEditor(typed, notes, refused, [&] { window.DecisionEdit(); });
        if (!refused) {
            d.name = name;
            d.notes = notes;
        }
        return ran;
    }
    if (kind < 20) {
        // Delete the selected decision, asked first; the answer is random.
        const int row = mRandom.bounded(int(mModel.decisions.size()));
        mApp->SelectDecision(row);
        mModel.selected = row;
        const bool yes = mRandom.bounded(4) != 0;
        log(QStringLiteral("delete decision row %1, answer %2")
                .arg(row)
                .arg(yes ? QStringLiteral("yes") : QStringLiteral("no")));
        QList<EditorFixture::Message> messages;
        const bool ran =
            withModal(EditorFixture::Answer(&messages, yes), [&] { window.DecisionDelete(); });
        if (yes) {
            mModel.decisions.removeAt(row);
            mModel.selected = int(mModel.decisions.size()) - 1;
        }
        return ran && messages.size() == 1 && messages.at(0).window == QLatin1String("AskWindow");
    }
    if (kind < 28) {
        const int row = mRandom.bounded(int(mModel.decisions.size()));
        log(QStringLiteral("select decision row %1").arg(row));
        mApp->SelectDecision(row);
        mModel.selected = row;
        return true;
    }
    if (kind < 31) {
        log(QStringLiteral("close the window and show it again"));
        window.close();
        if (window.isVisible())
            return false;
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    if (kind < 33) {
        log(QStringLiteral("restart"));
        stop();
        start();
        // The history lasts as long as the program.
        mModel.undoable.clear();
        mModel.redoable.clear();
        return true;
    }
    if (!current)
        return true; // the reason commands need a selected decision
    QList<Reason> &stored = current->Side(pro);
    const QList<Reason> shown = Model::Displayed(stored);
    ReasonListView *list = pro ? window.ProList : window.ConList;
    const QString sideName = pro ? QStringLiteral("pro") : QStringLiteral("con");

    if (kind < 65 || shown.isEmpty()) {
        // A new reason; a blank one is refused and the editor cancelled.
        const QString typed = mRandom.bounded(15) == 0 ? QStringLiteral(" ") : text(4, true);
        const int rating = mRandom.bounded(1, 11);
        const bool refused = typed.trimmed().isEmpty();
        log(QStringLiteral("add %1 reason \"%2\" rated %3%4")
                .arg(sideName, typed, QString::number(rating), refusedNote(refused)));
        QList<EditorFixture::Message> messages;
        const bool ran =
            withModal(EditorFixture::OnEditor<ReasonWindow>([&](ReasonWindow &editor) {
                          editor.edReason->setText(typed);
                          editor.SetRating(rating);
                          if (refused)
                              ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages));
                          ModalDialogs::ClickButton(&editor, QStringLiteral("btnOK"));
                          if (editor.isVisible())
                              ModalDialogs::ClickButton(&editor, QStringLiteral("btnCancel"));
                      }),
                      [&] { window.ReasonAdd(pro); });
        if (!refused)
            stored.append({typed.trimmed(), QString::number(rating)});
        return ran && messages.size() == (refused ? 1 : 0);
    }
    if (kind < 85) {
        // Edit one row: new text, or the same text with another rating.
        const int row = mRandom.bounded(int(shown.size()));
        list->SelectOnly(row);
        const Reason old = shown.at(row);
        const QString typed = mRandom.bounded(3) == 0 ? old.text : text(4, true);
        const int rating = mRandom.bounded(1, 11);
        // One arg() call: a typed "%1" must not be filled in.
        log(QStringLiteral("edit %1 row %2 to \"%3\" rated %4")
                .arg(sideName, QString::number(row), typed, QString::number(rating)));
        const bool ran = withModal(EditorFixture::OnEditor<ReasonWindow>([&](ReasonWindow &editor) {
                                       editor.edReason->setText(typed);
                                       editor.SetRating(rating);
                                       ModalDialogs::ClickButton(&editor, QStringLiteral("btnOK"));
                                   }),
                                   [&] { window.ReasonEdit(pro); });
        QList<Reason> kept;
        for (const Reason &r : std::as_const(stored)) {
            if (r.text.compare(old.text, Qt::CaseInsensitive) != 0 || r.rating != old.rating)
                kept << r;
        }
        kept.append({typed.trimmed(), QString::number(rating)});
        stored = kept;
        return ran;
    }
    // Delete some rows; the rest are stored in the order shown.
    QList<int> rows;
    for (int row = 0; row < shown.size(); ++row) {
        if (mRandom.bounded(3) == 0)
            rows << row;
    }
    if (rows.isEmpty())
        rows << mRandom.bounded(int(shown.size()));
    QStringList rowNames;
    for (const int row : std::as_const(rows))
        rowNames << QString::number(row);
    log(QStringLiteral("delete %1 rows %2").arg(sideName, rowNames.join(QLatin1Char(' '))));
    mApp->SelectRows(pro, rows);
    window.ReasonDelete(pro);
    stored.clear();
    for (int row = 0; row < shown.size(); ++row) {
        if (!rows.contains(row))
            stored << shown.at(row);
    }
    return !QApplication::activeModalWidget();
}

QString TestRandomSession::mismatch()
{
    // The database, read through a connection of its own: only what was
    // committed shows there.
    std::unique_ptr<Database> db = Database::Connect(databasePath());
    std::optional<ResultSet> rows = db->IsOpen() ? DecisionTable::SelectAll(*db) : std::nullopt;
    if (!rows)
        return QStringLiteral("cannot read the database: ") + db->ErrorMessage();
    if (rows->RowCount() != mModel.decisions.size())
        return QStringLiteral("%1 decisions stored, %2 expected")
            .arg(rows->RowCount())
            .arg(mModel.decisions.size());
    for (const Decision &d : std::as_const(mModel.decisions)) {
        const QStringList expected = {QString::number(d.id),
                                      d.name,
                                      d.notes,
                                      listText(d.pros, false),
                                      listText(d.pros, true),
                                      listText(d.cons, false),
                                      listText(d.cons, true)};
        const QStringList actual = {rows->Text("ID"),         rows->Text("Decision"),
                                    rows->Text("Notes"),      rows->Text("Pros"),
                                    rows->Text("ProRatings"), rows->Text("Cons"),
                                    rows->Text("ConRatings")};
        if (actual != expected)
            return QStringLiteral("stored row %1 is [%2], expected [%3]")
                .arg(d.id)
                .arg(actual.join(" | "), expected.join(" | "));
        rows->MoveNext();
    }

    // The selector, the two lists and the verdict.
    const MainWindow &window = mApp->window;
    QStringList names;
    for (const Decision &d : std::as_const(mModel.decisions))
        names << d.name;
    if (mApp->DecisionNames() != names)
        return QStringLiteral("the selector lists [%1], expected [%2]")
            .arg(mApp->DecisionNames().join(" | "), names.join(" | "));
    for (int row = 0; row < mModel.decisions.size(); ++row) {
        if (window.pmDecisions->itemData(row).toLongLong() != mModel.decisions.at(row).id)
            return QStringLiteral("selector row %1 has the wrong ID").arg(row);
    }
    if (window.pmDecisions->currentIndex() != mModel.selected)
        return QStringLiteral("selector row %1 is selected, expected %2")
            .arg(window.pmDecisions->currentIndex())
            .arg(mModel.selected);
    for (const bool pro : {true, false}) {
        const QList<Reason> shown =
            mModel.selected < 0 ? QList<Reason>()
                                : Model::Displayed(mModel.decisions.at(mModel.selected).Side(pro));
        QStringList expected;
        for (const Reason &r : shown)
            expected << r.text + QStringLiteral(" / ") + r.rating;
        QStringList actual;
        const QStringList texts = mApp->Column(pro, ReasonRow::ReasonText);
        const QStringList ratings = mApp->Column(pro, ReasonRow::RatingText);
        for (int row = 0; row < texts.size(); ++row)
            actual << texts.at(row) + QStringLiteral(" / ") + ratings.at(row);
        if (actual != expected)
            return QStringLiteral("the %1 list shows [%2], expected [%3]")
                .arg(pro ? QStringLiteral("pro") : QStringLiteral("con"), actual.join(" | "),
                     expected.join(" | "));
    }
    if (window.lblResult->text() != mModel.Verdict())
        return QStringLiteral("the verdict reads \"%1\", expected \"%2\"")
            .arg(window.lblResult->text(), mModel.Verdict());
    return {};
}

TALLYRA_TEST_MAIN(TestRandomSession)
#include "tst_RandomSession.moc"
