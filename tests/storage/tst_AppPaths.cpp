#include "SavedVariables.h"
#include "TestMain.h"

#include "storage/AppPaths.h"

#include <QDir>

#include <pwd.h>
#include <unistd.h>

// Where the per-user folders are: the XDG variables when they hold absolute
// paths, else the home folder, which comes from the password database when
// HOME cannot be used.
class TestAppPaths : public QObject
{
    Q_OBJECT

private:
    static QString accountHome()
    {
        const passwd *entry = ::getpwuid(::getuid());
        return entry ? QFile::decodeName(entry->pw_dir) : QString();
    }

private Q_SLOTS:
    // "~" in the expected folders stands for HOME, "<account>" for the
    // home in the password database.
    void userFolders_data()
    {
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QByteArray>("xdg");
        QTest::addColumn<QString>("prefs");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("cache");

        const QByteArray unset;
        QTest::newRow("defaults in the home folder")
            << QByteArray("/h/me") << unset << "~/.config/Quorvane"
            << "~/.local/share/Quorvane"
            << "~/.cache/Quorvane";
        QTest::newRow("absolute XDG values")
            << QByteArray("/h/me") << QByteArray("/x/") << "/x/config/Quorvane"
            << "/x/data/Quorvane"
            << "/x/cache/Quorvane";
        // Taken as they are, they would follow the current folder.
        QTest::newRow("relative XDG values are ignored")
            << QByteArray("/h/me") << QByteArray("x/") << "~/.config/Quorvane"
            << "~/.local/share/Quorvane"
            << "~/.cache/Quorvane";
        QTest::newRow("XDG values at the root folder")
            << QByteArray("/h/me") << QByteArray("/") << "~/.config/Quorvane"
            << "~/.local/share/Quorvane"
            << "~/.cache/Quorvane";
        QTest::newRow("empty XDG values")
            << QByteArray("/h/me") << QByteArray("") << "~/.config/Quorvane"
            << "~/.local/share/Quorvane"
            << "~/.cache/Quorvane";
        // Without HOME the framework puts the folders at the root, as
        // /.config and /.local when running as root.
        QTest::newRow("HOME unset") << unset << unset << "<account>/.config/Quorvane"
                                    << "<account>/.local/share/Quorvane"
                                    << "<account>/.cache/Quorvane";
        QTest::newRow("HOME empty") << QByteArray("") << unset << "<account>/.config/Quorvane"
                                    << "<account>/.local/share/Quorvane"
                                    << "<account>/.cache/Quorvane";
        QTest::newRow("HOME relative") << QByteArray("me") << unset << "<account>/.config/Quorvane"
                                       << "<account>/.local/share/Quorvane"
                                       << "<account>/.cache/Quorvane";
        QTest::newRow("HOME is the root folder")
            << QByteArray("/") << unset << "<account>/.config/Quorvane"
            << "<account>/.local/share/Quorvane"
            << "<account>/.cache/Quorvane";
        QTest::newRow("HOME unset, absolute XDG values")
            << unset << QByteArray("/x/") << "/x/config/Quorvane"
            << "/x/data/Quorvane"
            << "/x/cache/Quorvane";
    }
    void userFolders()
    {
        QFETCH(QByteArray, home);
        QFETCH(QByteArray, xdg);
        QFETCH(QString, prefs);
        QFETCH(QString, data);
        QFETCH(QString, cache);
        const QString account = accountHome();
        if (prefs.startsWith("<account>") && (account.isEmpty() || QDir(account).isRoot()))
            QSKIP("this account has no home folder in the password database");

        const SavedVariables saved{"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
        SavedVariables::Set("HOME", home);
        // Each variable is xdg and its kind, or xdg alone when that is empty
        // or the root folder.
        const auto xdgValue = [&xdg](const char *kind) {
            return xdg.isEmpty() || xdg == "/" ? xdg : xdg + kind;
        };
        SavedVariables::Set("XDG_CONFIG_HOME", xdgValue("config"));
        SavedVariables::Set("XDG_DATA_HOME", xdgValue("data"));
        SavedVariables::Set("XDG_CACHE_HOME", xdgValue("cache"));

        const auto expand = [&](QString path) {
            return path.replace("<account>", QDir::cleanPath(account))
                .replace("~", QString::fromLocal8Bit(home));
        };
        QCOMPARE(AppPaths::PrefsFolder(), expand(prefs));
        QCOMPARE(AppPaths::DataFolder(), expand(data));
        QCOMPARE(AppPaths::CacheFolder(), expand(cache));
    }
};

TALLYRA_TEST_MAIN(TestAppPaths)
#include "tst_AppPaths.moc"
