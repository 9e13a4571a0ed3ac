/*
 * Tests DesktopPreviewLauncher against desktop entries written into the test environment's data
 * home. FindPreview finds the viewer by the entry's application id and returns its path, or an
 * empty string when there is none. OpenWith runs the entry's Exec line on a document. init resets
 * the folders so each test starts with no entry.
 */
#include "TestMain.h"

#include "platform/DesktopPreviewLauncher.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

class TestDesktopPreviewLauncher : public QObject
{
    Q_OBJECT

private:
    static QString entryPath()
    {
        return TestMain::Environment().DataHome() +
               QStringLiteral("/applications/com.apple.Preview.desktop");
    }

    static void writeEntry(const QByteArray &exec)
    {
        QVERIFY(QDir().mkpath(QFileInfo(entryPath()).path()));
        QFile entry(entryPath());
        QVERIFY(entry.open(QIODevice::WriteOnly));
        // Each test supplies the Exec command. %f is the desktop-entry field code that stands for
        // one file path.
        entry.write("[Desktop Entry]\nType=Application\nName=Preview\nExec=" + exec + "\n");
    }

private Q_SLOTS:
    void init() { TestMain::Environment().ResetFolders(); }

    void noViewerOnAPlainDesktop() { QCOMPARE(DesktopPreviewLauncher().FindPreview(), QString()); }

    void findsTheViewerByItsApplicationId()
    {
        writeEntry("true %f");
        QCOMPARE(DesktopPreviewLauncher().FindPreview(), entryPath());
    }

    void opensTheDocumentWithTheViewer()
    {
        // Required by the build (scripts/install-deps.sh installs it), so a
        // missing gio fails here rather than skipping the launch.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty(),
                 "gio is not installed");
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString copy = work.filePath(QStringLiteral("copied.pdf"));
        // The launch copies the document to a known place. The copy shows that a name holding an
        // apostrophe, double quotes, spaces and $1 reached the command intact.
        writeEntry("cp %f " + QFile::encodeName(copy));
        const QString document = work.filePath(QStringLiteral("user's \"manual\" $1.pdf"));
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4 test");
        file.close();

        DesktopPreviewLauncher launcher;
        launcher.OpenWith(launcher.FindPreview(), document);
        QTRY_VERIFY(QFile::exists(copy));
        QFile copied(copy);
        // The file holds "%PDF-1.4 test", which is 13 bytes. QTRY waits because the launch runs
        // apart from the test and the copy may exist before it is complete.
        QTRY_VERIFY(copied.size() == 13);
    }
};

TALLYRA_TEST_MAIN(TestDesktopPreviewLauncher)
#include "tst_DesktopPreviewLauncher.moc"
