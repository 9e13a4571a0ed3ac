#include "App.h"
#include "CommandLine.h"

int main(int argc, char *argv[])
{
    // --help, --version and wrong arguments are answered before the
    // application object connects to the window system.
    if (const std::optional<int> status = CommandLine::HandleBeforeStart(argc, argv))
        return *status;
    App app(argc, argv);
    return app.Run();
}
