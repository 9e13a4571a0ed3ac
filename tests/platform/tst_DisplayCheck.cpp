/*
 * Tests the decisions DisplayCheck makes before the application exists. RequestedPlatform names
 * the platform chosen by the arguments or by QT_QPA_PLATFORM. Problem returns text when no display
 * looks reachable and an empty string otherwise. Each row starts with the display-related
 * variables unset and sets at most one of them. availablePlatforms checks the listing of the
 * platform plugins.
 */
#include "SavedVariables.h"
#include "TestMain.h"

#include "platform/DisplayCheck.h"

#include <algorithm>

// What is settled before the application object is made. The whole program
// without a display is tested in app/CommandLine; here, that a display in
// any form Qt takes is never refused beforehand.
class TestDisplayCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the arguments, one variable name and its value (an empty name sets nothing),
    // the platform expected from RequestedPlatform, and whether Problem must return text.
    void problem_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("refused");
        QTest::newRow("nothing") << QStringList() << QByteArray() << QByteArray() << QString()
                                 << true;
        // A DISPLAY that is set but empty is refused, just like an unset one.
        QTest::newRow("empty DISPLAY")
            << QStringList() << QByteArray("DISPLAY") << QByteArray("") << QString() << true;
        QTest::newRow("DISPLAY") << QStringList() << QByteArray("DISPLAY") << QByteArray(":0")
                                 << QString() << false;
        QTest::newRow("WAYLAND_DISPLAY") << QStringList() << QByteArray("WAYLAND_DISPLAY")
                                         << QByteArray("wayland-0") << QString() << false;
        QTest::newRow("WAYLAND_SOCKET") << QStringList() << QByteArray("WAYLAND_SOCKET")
                                        << QByteArray("3") << QString() << false;
        // Wayland's default socket may be there.
        QTest::newRow("Wayland session") << QStringList() << QByteArray("XDG_SESSION_TYPE")
                                         << QByteArray("wayland") << QString() << false;
        // Unlike the wayland session type, an x11 session type with no DISPLAY is still refused.
        QTest::newRow("X11 session") << QStringList() << QByteArray("XDG_SESSION_TYPE")
                                     << QByteArray("x11") << QString() << true;
        QTest::newRow("-display") << QStringList{"-display", ":1"} << QByteArray() << QByteArray()
                                  << QString() << false;
        QTest::newRow("--display")
            << QStringList{"--display", ":1"} << QByteArray() << QByteArray() << QString() << false;
        // A platform that is asked for is tried by Qt; its failure is caught
        // then.
        QTest::newRow("QT_QPA_PLATFORM") << QStringList() << QByteArray("QT_QPA_PLATFORM")
                                         << QByteArray("offscreen") << "offscreen" << false;
        // The last -platform or --platform wins over earlier ones and over the variable: here vnc
        // then minimal gives minimal.
        QTest::newRow("-platform over QT_QPA_PLATFORM")
            << QStringList{"-platform", "vnc", "--platform", "minimal"}
            << QByteArray("QT_QPA_PLATFORM") << QByteArray("offscreen") << "minimal" << false;
        // Values of Qt's options are not options.
        QTest::newRow("-display as a title") << QStringList{"-qwindowtitle", "-display", "-reverse"}
                                             << QByteArray() << QByteArray() << QString() << true;
        // A trailing -platform with no value requests no platform, so the result is empty and the
        // row is refused.
        QTest::newRow("-platform without a value")
            << QStringList{"-platform"} << QByteArray() << QByteArray() << QString() << true;
    }
    void problem()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(QString, platform);
        QFETCH(bool, refused);
        // These five are the variables each row starts without.
        const SavedVariables saved{"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                   "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"};
        // Clearing them keeps the test runner's own display settings out of every row.
        saved.UnsetAll();
        if (!variable.isEmpty())
            qputenv(variable.constData(), value);
        QCOMPARE(DisplayCheck::RequestedPlatform(arguments), platform);
        // Only whether Problem returns any text is checked, not its wording.
        QCOMPARE(!DisplayCheck::Problem(arguments).isEmpty(), refused);
    }

    void availablePlatforms()
    {
        // Both offscreen and xcb must be listed, and the names must come back sorted.
        const QStringList names = DisplayCheck::AvailablePlatforms({});
        QVERIFY2(names.contains("offscreen"), qPrintable(names.join(", ")));
        QVERIFY(names.contains("xcb"));
        QVERIFY(std::is_sorted(names.begin(), names.end()));
    }
};

TALLYRA_TEST_MAIN(TestDisplayCheck)
#include "tst_DisplayCheck.moc"
