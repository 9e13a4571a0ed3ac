/*
 * Drives the preferences window, which shows four option check boxes and saves them to the
 * preferences file when OK is pressed. The tests check its layout, focus order and how each box
 * loads from the stored text. They also check the order in which OK writes keys and updates the
 * login item, and that leaving without OK changes nothing. Most tests open the window modally
 * through runModal, with an action that clicks as a user would. They then inspect the preferences
 * file and the login-item calls recorded by FakeLoginItems, or by XdgLoginItems on a temporary
 * autostart folder.
 */
#include "TestMain.h"

#include "FakeLoginItems.h"
#include "ModalDialogs.h"
#include "OpenWindows.h"
#include "platform/XdgLoginItems.h"
#include "storage/SupPrefs.h"
#include "ui/dialogs/PrefsWindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>

namespace {

// kKeys and kBoxes are paired by index: each preference key with the check box that shows it.
const QStringList kKeys = {"ShowOnStart", "AutoStart", "ConfirmDeletes", "RatingSound"};
const QStringList kBoxes = {"cbShowOnStart", "cbAutoStart", "cbConfirm", "cbRatingSound"};

QByteArray prefsFileBytes()
{
    // An empty name or an unreadable file both give an empty array. Tests comparing bytes before
    // and after then see a missing file as empty.
    const QString path = SupPrefs::PrefFileName();
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList prefsFileLines()
{
    // SkipEmptyParts drops the blank piece after the final newline, so the list holds exactly the
    // stored lines.
    return QString::fromLatin1(prefsFileBytes()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QCheckBox *box(QWidget *dialog, const QString &name)
{
    return dialog->findChild<QCheckBox *>(name);
}

} // namespace

class TestPrefsWindow : public QObject
{
    Q_OBJECT

private:
    // Folder holding an empty file with the program's name. Windows built on this folder find the
    // program there, which okSyncsLoginItem needs for login-item calls to happen.
    QTemporaryDir mBinFolder;
    QString mAppFileItem;

    // Shows the window modally, runs action on it and checks that the window
    // was driven and has gone.
    void runModal(LoginItems &loginItems, const ModalDialogs::Action &action, const QString &folder)
    {
        // The window lives on the stack, so it is destroyed when runModal returns.
        PrefsWindow window(loginItems, folder);
        ModalDialogs::WhenModalShown(action);
        window.exec();
        QVERIFY(ModalDialogs::Ran());
        // After the action the window must be hidden, whichever way the action left it.
        QVERIFY(!window.isVisible());
    }

    void runModal(LoginItems &loginItems, const ModalDialogs::Action &action)
    {
        // Uses the folder that holds the program file.
        runModal(loginItems, action, mBinFolder.path());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(mBinFolder.isValid());
        // Only opening the file for writing is needed; this creates it empty.
        mAppFileItem = mBinFolder.filePath(QStringLiteral("quorvane-tallyra"));
        QFile program(mAppFileItem);
        QVERIFY(program.open(QIODevice::WriteOnly));
    }

    void init()
    {
        ModalDialogs::Reset();
        TestMain::Environment().ResetFolders();
    }

    // Every window a test showed must be gone when it ends.
    void cleanup() { QCOMPARE(OpenWindows::Visible(), QStringList()); }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("text");
        QTest::newRow("cbShowOnStart")
            << "cbShowOnStart" << QRect(20, 14, 273, 20) << "Show app window when app starts";
        QTest::newRow("cbAutoStart")
            << "cbAutoStart" << QRect(20, 39, 288, 20) << "Start app when you log in";
        QTest::newRow("cbConfirm") << "cbConfirm" << QRect(20, 64, 139, 20) << "Confirm deletions";
        QTest::newRow("cbRatingSound")
            << "cbRatingSound" << QRect(20, 88, 281, 20) << "Play sound when changing rating stars";
        QTest::newRow("Canvas1") << "Canvas1" << QRect(381, 14, 32, 32) << "";
        QTest::newRow("btnOK") << "btnOK" << QRect(241, 126, 80, 20) << "OK";
        QTest::newRow("btnCancel") << "btnCancel" << QRect(333, 126, 80, 20) << "Cancel";
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(QString, text);
        FakeLoginItems loginItems;
        PrefsWindow window(loginItems, mBinFolder.path());
        // The window has a fixed 433×166 size: minimum and maximum are equal.
        QCOMPARE(window.size(), QSize(433, 166));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(window.windowTitle(), QStringLiteral("Preferences"));
        QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(window.windowFlags() &
                  (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        auto *control = window.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), rect);
        if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            QCOMPARE(button->text(), text);
            // The caption must be readable in full with the fonts of this desktop.
            QVERIFY2(button->sizeHint().width() <= rect.width(), qPrintable(name));
        }
        // Neither push button may be default. This is why Return presses nothing in
        // leavingWithoutOkWritesNothing.
        if (auto *push = qobject_cast<QPushButton *>(control))
            QVERIFY(!push->isDefault() && !push->autoDefault());
        if (auto *check = qobject_cast<QCheckBox *>(control))
            QVERIFY(!check->isChecked()); // nothing stored: every box reads false
        if (name == QLatin1String("Canvas1"))
            QCOMPARE(control->focusPolicy(), Qt::NoFocus);
    }

    void tabOrder()
    {
        FakeLoginItems loginItems;
        PrefsWindow window(loginItems, mBinFolder.path());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Focus starts on Cancel, passes OK and the four boxes, then wraps back to Cancel. That
        // takes six Tab presses in all.
        const QStringList expected = {"btnCancel", "btnOK",         "cbShowOnStart", "cbAutoStart",
                                      "cbConfirm", "cbRatingSound", "btnCancel"};
        QCOMPARE(QApplication::focusWidget()->objectName(), expected.first());
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(&window, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), expected.at(i));
        }
        window.close();
    }

    // Stored texts of the four keys, and which boxes show checked.
    void loadsBoxes_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QList<bool>>("checked");
        // A null string marks a key that is not written at all, unlike an empty text.
        const QString missing; // written as no line at all
        QTest::newRow("all true") << QStringList{"True", "True", "True", "True"}
                                  << QList<bool>{true, true, true, true};
        QTest::newRow("only ShowOnStart") << QStringList{"True", "False", "False", "False"}
                                          << QList<bool>{true, false, false, false};
        QTest::newRow("only AutoStart") << QStringList{"False", "True", "False", "False"}
                                        << QList<bool>{false, true, false, false};
        QTest::newRow("only ConfirmDeletes") << QStringList{"False", "False", "True", "False"}
                                             << QList<bool>{false, false, true, false};
        QTest::newRow("only RatingSound") << QStringList{"False", "False", "False", "True"}
                                          << QList<bool>{false, false, false, true};
        QTest::newRow("letter case ignored")
            << QStringList{"TRUE", "true", "tRuE", "True"} << QList<bool>{true, true, true, true};
        QTest::newRow("missing keys") << QStringList{missing, missing, missing, missing}
                                      << QList<bool>{false, false, false, false};
        QTest::newRow("other texts")
            << QStringList{"yes", "1", " True", "Truee"} << QList<bool>{false, false, false, false};
    }
    void loadsBoxes()
    {
        QFETCH(QStringList, stored);
        QFETCH(QList<bool>, checked);
        SupPrefs::PutPref(QStringLiteral("X"),
                          QStringLiteral("-1")); // the file exists in every row
        for (int i = 0; i < kKeys.size(); ++i) {
            // Only the null entries are skipped; every other text is stored exactly as given,
            // spaces included.
            if (!stored.at(i).isNull())
                SupPrefs::PutPref(kKeys.at(i), stored.at(i));
        }
        FakeLoginItems loginItems;
        PrefsWindow window(loginItems, mBinFolder.path());
        for (int i = 0; i < kBoxes.size(); ++i)
            QCOMPARE(box(&window, kBoxes.at(i))->isChecked(), checked.at(i));
    }

    // OK on a fresh file: the four keys arrive in their order, and the login
    // item is brought in line after AutoStart and before ConfirmDeletes.
    void okWritesInOrder()
    {
        FakeLoginItems loginItems;
        QStringList keysWrittenAtLoginCall;
        // Runs on each login-item call and records which keys are already stored at that moment.
        loginItems.onCall = [&] {
            for (const QString &key : kKeys) {
                if (!SupPrefs::GetPref(key).isEmpty())
                    keysWrittenAtLoginCall.append(key);
            }
        };
        runModal(loginItems, [](QWidget *dialog) {
            QTest::mouseClick(box(dialog, "cbShowOnStart"), Qt::LeftButton);
            QTest::mouseClick(box(dialog, "cbAutoStart"), Qt::LeftButton);
            QTest::mouseClick(box(dialog, "cbRatingSound"), Qt::LeftButton);
            ModalDialogs::ClickButton(dialog, "btnOK");
        });
        QCOMPARE(prefsFileLines(), QStringList({"ShowOnStart=True", "AutoStart=True",
                                                "ConfirmDeletes=False", "RatingSound=True"}));
        // Checking AutoStart gives one Remove followed by one Add.
        QCOMPARE(loginItems.calls,
                 QStringList({"Remove Quorvane Tallyra", "Add Quorvane Tallyra"}));
        // Both calls saw only ShowOnStart and AutoStart stored, so the list repeats those two.
        // ConfirmDeletes and RatingSound are written after the login item is updated.
        QCOMPARE(keysWrittenAtLoginCall,
                 QStringList({"ShowOnStart", "AutoStart", "ShowOnStart", "AutoStart"}));
    }

    // OK without changes rewrites every key in the Boolean text form, keeping
    // the file's other lines, and re-syncs the login item.
    void okWithoutChangesRewritesKeys()
    {
        SupPrefs::PutPref(QStringLiteral("X"), QStringLiteral("12"));
        SupPrefs::PutPref(QStringLiteral("ratingsound"), QStringLiteral("tRUE"));
        SupPrefs::PutPref(QStringLiteral("AutoStart"), QStringLiteral("False"));
        FakeLoginItems loginItems;
        loginItems.items = {"Quorvane Tallyra"};
        runModal(loginItems, [](QWidget *dialog) { ModalDialogs::ClickButton(dialog, "btnOK"); });
        // The existing lines keep their place, and the key in lower case is rewritten in place
        // with its value as True. The two keys not yet stored are added at the end.
        QCOMPARE(prefsFileLines(), QStringList({"X=12", "ratingsound=True", "AutoStart=False",
                                                "ShowOnStart=False", "ConfirmDeletes=False"}));
        // With AutoStart stored as False, syncing only removes the existing item.
        QCOMPARE(loginItems.calls, QStringList({"Remove Quorvane Tallyra"}));
        QVERIFY(loginItems.items.isEmpty());
    }

    void okSyncsLoginItem_data()
    {
        QTest::addColumn<bool>("autoStart");
        QTest::addColumn<bool>("programThere");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<int>("expectedCalls");
        // Each OK first removes the item (1 call) and, only when AutoStart is checked, adds it
        // again (2 calls).
        QTest::newRow("checked") << true << true << false << 2;
        QTest::newRow("clear") << false << true << false << 1;
        // When the program file is not in the given folder, no login-item call is made at all.
        QTest::newRow("checked, program elsewhere") << true << false << false << 0;
        QTest::newRow("clear, program elsewhere") << false << false << false << 0;
        // A refusing fake still receives both calls, and the options are saved as in the other
        // rows.
        QTest::newRow("checked, login items refuse") << true << true << true << 2;
    }
    void okSyncsLoginItem()
    {
        QFETCH(bool, autoStart);
        QFETCH(bool, programThere);
        QFETCH(bool, refuse);
        QFETCH(int, expectedCalls);
        QTemporaryDir emptyFolder;
        FakeLoginItems loginItems;
        loginItems.refuse = refuse;
        SupPrefs::PutBoolPref(QStringLiteral("AutoStart"), autoStart);
        // The last argument picks the folder that holds the program file or an empty one.
        runModal(
            loginItems, [](QWidget *dialog) { ModalDialogs::ClickButton(dialog, "btnOK"); },
            programThere ? mBinFolder.path() : emptyFolder.path());
        QCOMPARE(loginItems.calls.size(), expectedCalls);
        if (expectedCalls > 0)
            QCOMPARE(loginItems.calls.first(), "Remove Quorvane Tallyra");
        if (expectedCalls > 1)
            QCOMPARE(loginItems.calls.at(1), "Add Quorvane Tallyra");
        // The option is saved whatever became of the login item.
        QCOMPARE(SupPrefs::GetPref(QStringLiteral("AutoStart")), SupPrefs::BoolText(autoStart));
        QCOMPARE(SupPrefs::GetPref(QStringLiteral("RatingSound")), SupPrefs::BoolText(false));
    }

    void repeatedOkLeavesOneLoginItem()
    {
        SupPrefs::PutBoolPref(QStringLiteral("AutoStart"), true);
        FakeLoginItems loginItems;
        // Each pass removes the item before adding it, so three OKs leave one entry, not three.
        for (int i = 0; i < 3; ++i)
            runModal(loginItems,
                     [](QWidget *dialog) { ModalDialogs::ClickButton(dialog, "btnOK"); });
        QCOMPARE(loginItems.items, QStringList{"Quorvane Tallyra"});
    }

    // With the desktop's autostart folder: OK with the box checked leaves one
    // entry for the program, OK with it clear leaves none.
    void okKeepsTheAutostartEntry()
    {
        QTemporaryDir autostart;
        XdgLoginItems loginItems(mAppFileItem, autostart.path());
        // Checked twice, then clear: the second checked pass must not add a second file.
        for (bool checked : {true, true, false}) {
            SupPrefs::PutBoolPref(QStringLiteral("AutoStart"), checked);
            runModal(loginItems,
                     [](QWidget *dialog) { ModalDialogs::ClickButton(dialog, "btnOK"); });
            // Counts the files in the autostart folder: one entry while the box is checked, none
            // after it is cleared.
            QCOMPARE(QDir(autostart.path()).entryList(QDir::Files).size(), checked ? 1 : 0);
            QCOMPARE(loginItems.Contains(QStringLiteral("Quorvane Tallyra")), checked);
        }
    }

    // Ways to leave without OK, after every box was toggled.
    void leavingWithoutOkWritesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
    }
    void leavingWithoutOkWritesNothing()
    {
        QFETCH(QString, how);
        // First-run state: start at login is on, yet no login item exists.
        for (const QString &key : kKeys)
            SupPrefs::PutBoolPref(key, true);
        // The file's exact bytes are kept so any rewrite at all, even of the same values, fails
        // the comparison.
        const QByteArray before = prefsFileBytes();
        FakeLoginItems loginItems;
        runModal(loginItems, [how](QWidget *dialog) {
            for (const QString &name : kBoxes)
                QTest::mouseClick(box(dialog, name), Qt::LeftButton);
            // Return presses nothing: no button is the default.
            ModalDialogs::PressKey(dialog, Qt::Key_Return);
            // Return must leave the window open so that each row's own way of leaving is what
            // closes it.
            QVERIFY(dialog->isVisible());
            // The close-box row closes the native window the way the window manager's close button
            // would.
            if (how == QLatin1String("cancel"))
                ModalDialogs::ClickButton(dialog, "btnCancel");
            else if (how == QLatin1String("escape"))
                ModalDialogs::PressKey(dialog, Qt::Key_Escape);
            else
                dialog->windowHandle()->close();
        });
        // Neither the file nor the login items may be touched when the window is left without OK.
        QCOMPARE(prefsFileBytes(), before);
        QVERIFY(loginItems.calls.isEmpty());
    }

    // The menu's entry point: one window at a time, and the file item is the
    // program beside the running executable.
    void showModalUsesOneWindowAndTheRunningProgram()
    {
        // ShowModal looks for the program beside the running executable, so the file must exist
        // there for OK to update the login item.
        const QString program =
            QCoreApplication::applicationDirPath() + QStringLiteral("/quorvane-tallyra");
        QVERIFY2(QFileInfo(program).isFile(), "the tests are built together with the program");
        SupPrefs::PutBoolPref(QStringLiteral("AutoStart"), true);
        FakeLoginItems loginItems;
        bool secondShown = false;
        // The inner action is registered before the nested ShowModal call. It would catch a second
        // window if ShowModal opened one.
        ModalDialogs::WhenModalShown([&](QWidget *dialog) {
            // A second window would show up here and be cancelled.
            ModalDialogs::WhenModalShown(
                [&](QWidget *second) {
                    secondShown = true;
                    ModalDialogs::ClickButton(second, "btnCancel");
                },
                500);
            // Called while the first window is open; it must not open another window.
            PrefsWindow::ShowModal(loginItems);
            ModalDialogs::ClickButton(dialog, "btnOK");
        });
        PrefsWindow::ShowModal(loginItems);
        // The inner action never ran, so the nested call opened nothing.
        QVERIFY(!secondShown);
        // Drops the inner action that never ran, so it cannot act on a later test's dialog.
        ModalDialogs::Reset();
        QCOMPARE(loginItems.calls,
                 QStringList({"Remove Quorvane Tallyra", "Add Quorvane Tallyra"}));
    }
};

TALLYRA_TEST_MAIN(TestPrefsWindow)
#include "tst_PrefsWindow.moc"
