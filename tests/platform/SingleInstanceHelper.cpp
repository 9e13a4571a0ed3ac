// A stand-in for a launch of the application in the single-instance tests:
//     tallyra_single_instance_helper <folder>[:<folder>...] <name> [timeout ms]
// prints its role on one line; as the running instance it then prints
// "reopen <activation token or ->" for every request, until it is killed.
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QMetaEnum>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 3)
        return 2;
    const int timeoutMs =
        arguments.size() > 3 ? arguments.at(3).toInt() : SingleInstance::DefaultTimeoutMs;

    SingleInstance instance(arguments.at(1).split(QLatin1Char(':')), arguments.at(2));
    const SingleInstance::Role role = instance.Start(timeoutMs);
    std::printf("%s\n", QMetaEnum::fromType<SingleInstance::Role>().valueToKey(int(role)));
    std::fflush(stdout);
    if (role != SingleInstance::Role::Primary)
        return 0;

    QObject::connect(&instance, &SingleInstance::ReopenRequested, [] {
        const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
        std::printf("reopen %s\n", token.isEmpty() ? "-" : token.constData());
        std::fflush(stdout);
    });
    return app.exec();
}
