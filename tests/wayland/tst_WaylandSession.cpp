#include "TestMain.h"

#include "AppFixture.h"
#include "DecisionFixture.h"
#include "EventLoop.h"
#include "ModalDialogs.h"
#include "TestServices.h"

#include "app/App.h"
#include "storage/Globals.h"
#include "storage/SupPrefs.h"
#include "ui/dialogs/AboutWindow.h"
#include "ui/dialogs/Messages.h"
#include "ui/dialogs/PrefsWindow.h"
#include "ui/main/MainWindow.h"

#include <QClipboard>
#include <QDialog>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QWindow>

#include <functional>

// The application on a real Wayland compositor (run by
// tests/wayland/weston-run.sh): the window shown, its place and size on quit,
// the dialogs tied to the main window, and pasting from an empty clipboard.
class TestWaylandSession : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestServices> mServices;

    static App &app() { return AppFixture::Running(); }

    // A started application with one decision "A" selected, its window shown
    // and drawn by the compositor.
    MainWindow *start()
    {
        AppFixture::WritePrefs(
            "X=321\nY=123\nW=451\nH=484\nShowOnStart=True\nAutoStart=False\n"
            "ProIdx=-1\nConIdx=-1\nDecision=0\nConfirmDeletes=True\nRatingSound=True\n"
            "FirstLaunch=False\n");
        DecisionFixture::OpenFreshDatabase();
        DecisionFixture::AddDecision(QStringLiteral("A"), DecisionFixture::Numbered("Pro", 2));
        DecisionFixture::CloseDatabase();
        if (!app().Start(mServices->services()))
            return nullptr;
        MainWindow *window = app().mainWindow();
        return QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }

private Q_SLOTS:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland")); }

    void init()
    {
        TestMain::Environment().ResetFolders();
        ModalDialogs::Reset();
        mServices = std::make_unique<TestServices>();
    }
    void cleanup()
    {
        AppFixture::Stop();
        mServices.reset();
    }

    void startUpShowsTheMainWindow()
    {
        MainWindow *window = start();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(window->windowHandle()->isExposed());
    }

    // Wayland never says where a window is: the stored place stays as it
    // was, the size is stored.
    void quitKeepsThePlaceAndStoresTheSize()
    {
        MainWindow *window = start();
        QVERIFY(window);
        window->resize(520, 560);
        QTRY_COMPARE(window->width(), 520);

        QCOMPARE(EventLoop::Quit(), 0);
        QCOMPARE(SupPrefs::GetPref(QStringLiteral("X")), QStringLiteral("321"));
        QCOMPARE(SupPrefs::GetPref(QStringLiteral("Y")), QStringLiteral("123"));
        QCOMPARE(SupPrefs::GetPref(QStringLiteral("W")), QStringLiteral("520"));
        QCOMPARE(SupPrefs::GetPref(QStringLiteral("H")),
                 QString::number(window->ContentSize().height()));
    }

    // Every dialog is application-modal and the compositor is told it
    // belongs over the main window (xdg_toplevel.set_parent).
    void dialogsAreModalOverTheMainWindow_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QString>("button");
        QTest::newRow("decision editor") << 0 << "btnCancel";
        QTest::newRow("reason editor") << 1 << "btnCancel";
        QTest::newRow("question") << 2 << "btnNo";
        QTest::newRow("notice") << 3 << "btnOk";
        QTest::newRow("notice box") << 4 << "btnOk";
        QTest::newRow("about") << 5 << "btnOk";
        QTest::newRow("preferences") << 6 << "btnCancel";
    }
    void dialogsAreModalOverTheMainWindow()
    {
        QFETCH(int, dialog);
        QFETCH(QString, button);
        MainWindow *window = start();
        QVERIFY(window);
        Services &services = mServices->services();
        const std::function<void()> open[] = {
            [window] { window->DecisionAdd(); },
            [window] { window->ReasonAdd(true); },
            [] { Messages::AskUser(QStringLiteral("Sure?")); },
            [] { Messages::InfoMsg(QStringLiteral("Note")); },
            [] { Messages::ErrorBox(QStringLiteral("Failed")); },
            [&services, window] { AboutWindow::ShowModal(services.urls, window); },
            [&services] { PrefsWindow::ShowModal(services.loginItems); },
        };

        bool exposed = false;
        QWindow *parent = nullptr;
        bool modal = false;
        ModalDialogs::WhenModalShown([&](QWidget *shown) {
            exposed = QTest::qWaitForWindowExposed(shown);
            parent = shown->windowHandle()->transientParent();
            modal = shown->isModal() && QApplication::activeModalWidget() == shown;
            ModalDialogs::ClickButton(shown, button);
        });
        open[dialog]();
        QVERIFY(ModalDialogs::Ran());
        QVERIFY(exposed);
        QVERIFY(modal);
        QCOMPARE(parent, window->windowHandle());
    }

    // The headless compositor has no seat, so there is no clipboard at all:
    // pasting into the notes must neither crash nor insert anything.
    void pasteFromAnEmptyClipboard()
    {
        MainWindow *window = start();
        QVERIFY(window);
        QVERIFY(QGuiApplication::clipboard()->mimeData()->formats().isEmpty());
        QString notes;
        ModalDialogs::WhenModalShown([&notes](QWidget *editor) {
            auto *edit = editor->findChild<QPlainTextEdit *>(QStringLiteral("edNotes"));
            QTest::keyClicks(edit, QStringLiteral("kept"));
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            notes = edit->toPlainText();
            ModalDialogs::ClickButton(editor, QStringLiteral("btnCancel"));
        });
        window->DecisionAdd();
        QVERIFY(ModalDialogs::Ran());
        QCOMPARE(notes, QStringLiteral("kept"));
    }
};

TALLYRA_TEST_MAIN_WITH(TestWaylandSession, App)
#include "tst_WaylandSession.moc"
