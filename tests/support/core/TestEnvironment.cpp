/*
 * Creates a unique folder under the system temp path, lays out the config, data and runtime
 * folders inside it, and points HOME and the XDG variables there. QTemporaryDir removes the whole
 * folder when the object ends.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

void setEnv(const char *name, const QString &value)
{
    qputenv(name, QFile::encodeName(value));
}

} // namespace

TestEnvironment::TestEnvironment()
    : mRoot(QDir::tempPath() + QStringLiteral("/tallyra-test-XXXXXX"))
{
    if (!mRoot.isValid())
        qFatal("Cannot create a temporary home folder");
    // Runs before the variables are set, so each folder they name already exists; making the
    // config path also makes home.
    ResetFolders();
    setEnv("HOME", Home());
    setEnv("XDG_CONFIG_HOME", ConfigHome());
    setEnv("XDG_DATA_HOME", DataHome());
    setEnv("XDG_CACHE_HOME", mRoot.filePath(QStringLiteral("cache")));
    setEnv("XDG_STATE_HOME", mRoot.filePath(QStringLiteral("state")));
    setEnv("XDG_RUNTIME_DIR", RuntimeDir());
    // With the system-wide lists unset, lookups fall back to the specification's defaults instead
    // of what the caller's session set.
    qunsetenv("XDG_CONFIG_DIRS");
    qunsetenv("XDG_DATA_DIRS");
    // A platform the caller chose is kept; otherwise windows render offscreen and need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

TestEnvironment::~TestEnvironment() = default;

QString TestEnvironment::Home() const
{
    return mRoot.filePath(QStringLiteral("home"));
}

QString TestEnvironment::ConfigHome() const
{
    return mRoot.filePath(QStringLiteral("home/.config"));
}

QString TestEnvironment::DataHome() const
{
    return mRoot.filePath(QStringLiteral("home/.local/share"));
}

QString TestEnvironment::RuntimeDir() const
{
    return mRoot.filePath(QStringLiteral("runtime"));
}

void TestEnvironment::ResetFolders() const
{
    for (const QString &folder : {ConfigHome(), DataHome()}) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    QDir().mkpath(RuntimeDir());
    // Owner-only access, as the XDG base directory specification requires of the runtime folder,
    // so Qt does not warn about it.
    QFile::setPermissions(RuntimeDir(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
