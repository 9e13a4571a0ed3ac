/*
 * Makes one shared temporary folder and a QCoreApplication on the first call to Folder(). Before
 * the application is built, HOME and the XDG config and data variables are pointed into that
 * folder.
 */
#include "FuzzEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace {

struct Environment
{
    Environment()
    {
        // Set before the application exists, so the standard locations
        // never see the real HOME.
        const QString root = folder.path();
        qputenv("HOME", QFile::encodeName(root));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")));
        // QCoreApplication keeps argc and argv for its whole life, so they are members. It is
        // declared last so it is destroyed first, before the folder is removed.
        application = std::make_unique<QCoreApplication>(argc, argv);
    }

    QTemporaryDir folder;
    int argc = 1;
    char name[16] = "tallyra-fuzz";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QCoreApplication> application;
};

} // namespace

namespace FuzzEnvironment {

QString Folder()
{
    // This function-local static is built once, on the first call, and lives until the process
    // exits.
    static Environment environment;
    return environment.folder.path();
}

} // namespace FuzzEnvironment
