/*
 * Checks the about box: its fixed size, each control's place, text, cursor and look, the version
 * line, centring over the main window, the two links, and which inputs close it. A FakeUrlOpener
 * stands in for the system's URL handler and collects in opened each URL the window asks for, so
 * nothing is launched. Modal runs go through ModalDialogs. WhenModalShown sets a callback that
 * inspects and dismisses the dialog once it is up, and Ran confirms that the callback fired. After
 * each test, no window may still be visible.
 */
#include "TestMain.h"

#include "BuildInfo.h"
#include "FakeUrlOpener.h"
#include "ModalDialogs.h"
#include "OpenWindows.h"
#include "about/MakerInfo.h"
#include "about/VersionStr.h"
#include "ui/dialogs/AboutWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QWindow>

class TestAboutWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Reset before each test, so Ran and any callback set in a test belong to that test alone.
    void init() { ModalDialogs::Reset(); }

    // A window left visible would carry into the next test, so every test must close what it
    // opened.
    void cleanup() { QCOMPARE(OpenWindows::Visible(), QStringList()); }

    // Each row names a child control by object name and gives its geometry in the window, its
    // text, whether it acts as a link, and its tooltip; Canvas1 holds the picture and has no text.
    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("link");
        QTest::addColumn<QString>("toolTip");
        // The expected version line uses the same build numbers as the window, so this row holds
        // for any version built; versionOfThisBuild pins the exact format for 1.0.
        const QString version =
            QStringLiteral("Version ") +
            VersionStr::GetVersionStr(BuildInfo::VersionMajor, BuildInfo::VersionMinor);
        QTest::newRow("stProgramName")
            << "stProgramName" << QRect(20, 14, 295, 20) << "Quorvane Tallyra" << false << "";
        QTest::newRow("stVersion")
            << "stVersion" << QRect(20, 44, 295, 20) << version << false << "";
        QTest::newRow("stCopyright") << "stCopyright" << QRect(20, 66, 361, 20)
                                     << QString::fromUtf8(MakerInfo::Copyright) << false << "";
        QTest::newRow("stEmail") << "stEmail" << QRect(20, 100, 191, 20)
                                 << QString::fromUtf8(MakerInfo::SupportEmail) << true
                                 << "Open default email application to compose an email";
        QTest::newRow("stURL") << "stURL" << QRect(20, 124, 271, 20)
                               << QString::fromUtf8(MakerInfo::WebSite) << true
                               << "Open default web browser and go to applications' website";
        QTest::newRow("Canvas1") << "Canvas1" << QRect(333, 14, 48, 48) << "" << false << "";
        QTest::newRow("btnOk") << "btnOk" << QRect(160, 188, 80, 20) << "OK" << false << "";
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(QString, text);
        QFETCH(bool, link);
        QFETCH(QString, toolTip);
        FakeUrlOpener urls;
        AboutWindow window(urls, nullptr);
        // A minimum size equal to the maximum means the box cannot be resized.
        QCOMPARE(window.size(), QSize(401, 228));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(window.windowTitle(), QStringLiteral("About"));
        QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);

        auto *control = window.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), rect);
        QCOMPARE(control->toolTip(), toolTip);
        // Links show a pointing hand; every other listed control shows the plain arrow.
        QCOMPARE(control->cursor().shape(), link ? Qt::PointingHandCursor : Qt::ArrowCursor);
        if (auto *button = qobject_cast<QPushButton *>(control)) {
            QCOMPARE(button->text(), text);
            // Neither default nor auto-default, which is what lets Return do nothing, as
            // onlyOkAndCloseBoxClose checks.
            QVERIFY(!button->isDefault() && !button->autoDefault());
        }
        // Canvas1 is also a QLabel, but it holds the picture, so the text and font checks skip it.
        if (auto *label = qobject_cast<QLabel *>(control);
            label && name != QLatin1String("Canvas1")) {
            QCOMPARE(label->text(), text);
            // Links are pure blue and underlined and other labels are black; only the program name
            // is bold.
            QCOMPARE(label->palette().color(QPalette::WindowText),
                     link ? QColor(0, 0, 255) : QColor(Qt::black));
            QCOMPARE(label->font().underline(), link);
            QCOMPARE(label->font().bold(), name == QLatin1String("stProgramName"));
            // Labels allow no text selection or keyboard interaction; links act through the mouse
            // press alone.
            QCOMPARE(label->textInteractionFlags(), Qt::NoTextInteraction);
            // Readable in full with the fonts of this desktop.
            QVERIFY2(label->sizeHint().width() <= rect.width(), qPrintable(label->text()));
        }
    }

    void versionOfThisBuild()
    {
        // The run is skipped rather than failed on other versions, because the expected string
        // below is written out for 1.0.
        if (BuildInfo::VersionMajor != 1 || BuildInfo::VersionMinor != 0)
            QSKIP("the check below is for version 1.0");
        FakeUrlOpener urls;
        AboutWindow window(urls, nullptr);
        // The minor number takes two digits, so 1 and 0 give 1.00.
        QCOMPARE(window.findChild<QLabel *>("stVersion")->text(), QStringLiteral("Version 1.00"));
    }

    // The about box sits centred over the main window wherever that is, even
    // partly off the screen.
    void centredOverMainWindow_data()
    {
        QTest::addColumn<QRect>("mainGeometry");
        QTest::newRow("top left") << QRect(10, 10, 451, 484);
        QTest::newRow("far right, odd size") << QRect(700, 300, 600, 501);
        QTest::newRow("smaller than the about box") << QRect(200, 150, 300, 100);
    }
    void centredOverMainWindow()
    {
        QFETCH(QRect, mainGeometry);
        QWidget mainWindow;
        mainWindow.setGeometry(mainGeometry);
        mainWindow.show();
        FakeUrlOpener urls;
        QRect shownAt;
        QRect mainAt;
        // The callback runs while the box is shown modally. It records both geometries at that
        // moment, then clicks OK so that ShowModal returns.
        ModalDialogs::WhenModalShown([&](QWidget *dialog) {
            shownAt = dialog->geometry();
            mainAt = mainWindow.geometry();
            ModalDialogs::ClickButton(dialog, "btnOk");
        });
        AboutWindow::ShowModal(urls, &mainWindow);
        QVERIFY(ModalDialogs::Ran());
        // For the row at 700,300 sized 600 by 501, the main window's centre is 999,550, because Qt
        // takes the mean of the first and last pixel and rounds down. The 401 by 228 box must have
        // its centre within one pixel of that.
        QCOMPARE(shownAt.size(), QSize(401, 228));
        // The main window must not have been moved or resized to make room for the box.
        QCOMPARE(mainAt.size(), mainGeometry.size());
        // Half a pixel either way, depending on how the odd half is dropped.
        QVERIFY2(qAbs(shownAt.center().x() - mainAt.center().x()) <= 1,
                 qPrintable(QStringLiteral("%1,%2 over %3,%4 %5x%6")
                                .arg(shownAt.x())
                                .arg(shownAt.y())
                                .arg(mainAt.x())
                                .arg(mainAt.y())
                                .arg(mainAt.width())
                                .arg(mainAt.height())));
        QVERIFY2(qAbs(shownAt.center().y() - mainAt.center().y()) <= 1,
                 qPrintable(QString::number(shownAt.y())));
        // Closing the main window keeps the visible-window check after the test passing.
        mainWindow.close();
    }

    // The links act on the press; the e-mail link takes the label's text at
    // that moment, the web link the stored site whatever the label shows.
    void linksOpenOnPress_data()
    {
        // expected is the one URL the press must open, or empty when nothing may open; a non-empty
        // labelText replaces the label's text before the press.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("labelText");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("expected");
        const QString web = QStringLiteral("https://") + QString::fromUtf8(MakerInfo::WebSite);
        QTest::newRow("e-mail") << "stEmail"
                                << "" << Qt::LeftButton
                                << QStringLiteral("mailto:") +
                                       QString::fromUtf8(MakerInfo::SupportEmail);
        QTest::newRow("e-mail, label changed")
            << "stEmail"
            << "someone.else@example.org" << Qt::LeftButton << "mailto:someone.else@example.org";
        QTest::newRow("web") << "stURL"
                             << "" << Qt::LeftButton << web;
        QTest::newRow("web, label changed") << "stURL"
                                            << "elsewhere.example.org" << Qt::LeftButton << web;
        // A right-button press, or a press on a label that is not a link, must open nothing.
        QTest::newRow("right button") << "stEmail"
                                      << "" << Qt::RightButton << "";
        QTest::newRow("not a link") << "stCopyright"
                                    << "" << Qt::LeftButton << "";
    }
    void linksOpenOnPress()
    {
        QFETCH(QString, label);
        QFETCH(QString, labelText);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, expected);
        FakeUrlOpener urls;
        AboutWindow window(urls, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *target = window.findChild<QLabel *>(label);
        if (!labelText.isEmpty())
            target->setText(labelText);
        // The press lands at 5,10 inside the label; the URL must already be opened at this point,
        // before any release.
        QTest::mousePress(target, button, Qt::NoModifier, QPoint(5, 10));
        QCOMPARE(urls.opened, expected.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(expected)});
        QTest::mouseRelease(target, button, Qt::NoModifier, QPoint(5, 10));
        // The release must not open the URL a second time.
        QCOMPARE(urls.opened.size(), expected.isEmpty() ? 0 : 1);
        // Closed here so the visible-window check after the test still passes.
        QVERIFY(window.isVisible()); // opening a link leaves the box open
        window.close();
    }

    // Return and Escape do nothing; OK and the close box close the box.
    void onlyOkAndCloseBoxClose_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << "ok";
        QTest::newRow("close box") << "close";
    }
    void onlyOkAndCloseBoxClose()
    {
        QFETCH(QString, how);
        FakeUrlOpener urls;
        AboutWindow window(urls, nullptr);
        bool stayedAfterKeys = false;
        ModalDialogs::WhenModalShown([&](QWidget *dialog) {
            // Return, Enter and Escape are pressed first and must leave the box visible. Only then
            // is it closed, either by OK or by closing its window handle as the native close box
            // would.
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                ModalDialogs::PressKey(dialog, key);
            stayedAfterKeys = dialog->isVisible();
            if (how == QLatin1String("ok"))
                ModalDialogs::ClickButton(dialog, "btnOk");
            else
                dialog->windowHandle()->close();
        });
        // exec returns only once the callback has closed the box.
        window.exec();
        QVERIFY(ModalDialogs::Ran());
        QVERIFY(stayedAfterKeys);
        QVERIFY(!window.isVisible());
        // Neither way of closing may open a link.
        QVERIFY(urls.opened.isEmpty());
    }
};

TALLYRA_TEST_MAIN(TestAboutWindow)
#include "tst_AboutWindow.moc"
