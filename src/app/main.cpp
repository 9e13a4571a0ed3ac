#include "App.h"
#include "CommandLine.h"
#include "platform/DisplayCheck.h"

#include <optional>

int main(int argc, char *argv[])
{
    // --help, --version and wrong arguments are answered before the
    // application object connects to the window system.
    if (const std::optional<int> status = CommandLine::HandleBeforeStart(argc, argv))
        return *status;
    // Without a display: one line and status 1, not the framework's abort.
    if (const std::optional<int> status = DisplayCheck::HandleBeforeStart(argc, argv))
        return *status;
    std::optional<DisplayCheck::StartGuard> guard(std::in_place, argc, argv);
    App app(argc, argv);
    guard.reset();
    return app.Run();
}
