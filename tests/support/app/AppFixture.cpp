/*
 * Helpers over the one running App: Running casts the application instance, WritePrefs makes the
 * prefs folder and overwrites the file, and Stop closes, then discards, the window.
 */
#include "AppFixture.h"

#include "app/App.h"
#include "storage/AppPaths.h"
#include "storage/SupPrefs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace AppFixture {

App &Running()
{
    // Valid only when the test's application object is an App.
    return *static_cast<App *>(QCoreApplication::instance());
}

void WritePrefs(const QByteArray &contents)
{
    QDir().mkpath(AppPaths::PrefsFolder());
    QFile file(SupPrefs::PrefsPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

void Stop()
{
    Running().Close();
    Running().DiscardMainWindow();
}

} // namespace AppFixture
