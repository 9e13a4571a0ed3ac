/*
 * Checks that LoginItemSync::AppFileItem reports an entry named exactly quorvane-tallyra in the
 * given folder, as a file or a link to one, and returns an empty string otherwise. Each data row
 * names a setup that the test builds in a fresh temporary folder before comparing.
 */
#include "TestMain.h"

#include "platform/LoginItemSync.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TestLoginItemSync : public QObject
{
    Q_OBJECT

private:
    // Makes an empty file; a failed QVERIFY here leaves only this helper, though the failure is
    // still recorded.
    static void touch(const QString &path)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private Q_SLOTS:
    // What the executable folder holds, and whether that counts as the
    // application's file item.
    void appFileItem_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("found");
        QTest::newRow("executable under its own name") << "file" << true;
        QTest::newRow("nothing there") << "" << false;
        QTest::newRow("renamed") << "renamed" << false;
        // Differs only in letter case, so the name must match case-sensitively.
        QTest::newRow("other letter case") << "case" << false;
        QTest::newRow("folder of that name") << "folder" << false;
        QTest::newRow("symbolic link to the executable") << "link" << true;
    }
    void appFileItem()
    {
        QFETCH(QString, setup);
        QFETCH(bool, found);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString item = folder.filePath(QStringLiteral("quorvane-tallyra"));
        if (setup == QLatin1String("file")) {
            touch(item);
        } else if (setup == QLatin1String("renamed")) {
            touch(folder.filePath(QStringLiteral("quorvane-tallyra-old")));
        } else if (setup == QLatin1String("case")) {
            touch(folder.filePath(QStringLiteral("Quorvane-Tallyra")));
        } else if (setup == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(item));
        } else if (setup == QLatin1String("link")) {
            touch(folder.filePath(QStringLiteral("real-program")));
            // The link points at a file of another name; the expected result is the link's own
            // path, not its target.
            QVERIFY(QFile::link(folder.filePath(QStringLiteral("real-program")), item));
        }
        // A miss must give an empty QString, not some other path in the folder.
        QCOMPARE(LoginItemSync::AppFileItem(folder.path()), found ? item : QString());
    }
};

TALLYRA_TEST_MAIN(TestLoginItemSync)
#include "tst_LoginItemSync.moc"
