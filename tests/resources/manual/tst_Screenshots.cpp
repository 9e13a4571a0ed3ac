#include "TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

// The tool that takes the manual's window pictures: tallyra-screenshots.
class TestScreenshots : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir mOutput;

    static QString tool()
    {
        // Built in the build tree's resources/manual folder, out of bin/.
        return QCoreApplication::applicationDirPath() +
               QStringLiteral("/../resources/manual/tallyra-screenshots");
    }

    // Runs the tool for the named windows; returns its exit code.
    int take(const QStringList &names,
             const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(tool(), QStringList{mOutput.path()} + names);
        if (!process.waitForFinished(60000))
            return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QImage picture(const QString &name) const
    {
        return QImage(mOutput.filePath(name + QStringLiteral(".png")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(mOutput.isValid());
        QVERIFY2(QFile::exists(tool()), qPrintable(tool()));
    }

    // Each picture is the window's content at twice the density plus a one
    // point edge, and records that density.
    void takesTheWindow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("minimumHeight");
        QTest::addColumn<int>("maximumHeight");
        // The main window is taller than its content by its menu bar.
        QTest::newRow("main window") << "main-window" << 451 << 485 << 540;
        QTest::newRow("decision editor") << "decision-editor" << 427 << 240 << 240;
        QTest::newRow("reason editor") << "reason-editor" << 427 << 178 << 178;
    }

    void takesTheWindow()
    {
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(int, minimumHeight);
        QFETCH(int, maximumHeight);
        QCOMPARE(take({name}), 0);
        const QImage image = picture(name);
        QVERIFY(!image.isNull());
        QCOMPARE(image.width(), 2 * width + 4);
        QVERIFY2(image.height() >= 2 * minimumHeight + 4 && image.height() <= 2 * maximumHeight + 4,
                 qPrintable(QString::number(image.height())));
        QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), 192);
    }

    // The sample decision's pros outweigh its cons: the verdict line at the
    // bottom of the main window is drawn in the pros' green.
    void mainWindowShowsTheVerdict()
    {
        QCOMPARE(take({QStringLiteral("main-window")}), 0);
        const QImage image = picture(QStringLiteral("main-window"));
        QVERIFY(!image.isNull());
        const QColor green(0x00, 0x80, 0x40);
        int greenPixels = 0;
        for (int y = image.height() * 7 / 8; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                greenPixels += image.pixelColor(x, y) == green ? 1 : 0;
        }
        QVERIFY2(greenPixels > 50, qPrintable(QString::number(greenPixels)));
    }

    // The pictures of the data commands: the File menu with every item, and
    // the restore window with its sample backups, newest first.
    void takesTheDataWindows()
    {
        QCOMPARE(take({QStringLiteral("file-menu"), QStringLiteral("restore-window")}), 0);
        const QImage menu = picture(QStringLiteral("file-menu"));
        const QImage restore = picture(QStringLiteral("restore-window"));
        QVERIFY(!menu.isNull() && !restore.isNull());
        // The whole File menu, a tall list, is in the picture.
        QVERIFY2(menu.height() > menu.width(), qPrintable(QString::number(menu.height())));
        QCOMPARE(qRound(restore.dotsPerMeterX() * 0.0254), 192);
    }

    // The Edit menu offers to undo the step just taken, by its name.
    void takesTheEditMenu()
    {
        QCOMPARE(take({QStringLiteral("edit-menu")}), 0);
        QVERIFY(!picture(QStringLiteral("edit-menu")).isNull());
    }

    // The view windows are taken from the sample decisions; the run writes
    // nothing into the caller's home or XDG folders, although it opens the
    // windows that keep options and history.
    void takesTheViewWindowsInItsOwnHome()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        for (const char *name :
             {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            environment.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name)));
        const QStringList names = {QStringLiteral("decisions-overview"),
                                   QStringLiteral("verdict-history"),
                                   QStringLiteral("details-pane"), QStringLiteral("main-window")};
        QCOMPARE(take(names, environment), 0);
        for (const QString &name : names)
            QVERIFY2(!picture(name).isNull(), qPrintable(name));
        // The details pane adds to the main window's height, not its width.
        const QImage details = picture(QStringLiteral("details-pane"));
        const QImage main = picture(QStringLiteral("main-window"));
        QCOMPARE(details.width(), main.width());
        QVERIFY(details.height() > main.height());
        QCOMPARE(
            QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
    }

    // An unknown name fails the run; the windows named with it are still taken.
    void unknownNameFails()
    {
        QFile::remove(mOutput.filePath(QStringLiteral("reason-editor.png")));
        QCOMPARE(take({QStringLiteral("no-such-window"), QStringLiteral("reason-editor")}), 1);
        QVERIFY(!picture(QStringLiteral("reason-editor")).isNull());
    }
};

TALLYRA_TEST_MAIN(TestScreenshots)
#include "tst_Screenshots.moc"
