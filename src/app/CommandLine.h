#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The program's own command line: --help and --version, and Qt's standard
// options passed on to the application object. It is read before that object
// exists, so the two answers need no display, no single-instance lock and no
// file; anything else is refused there too, instead of being ignored.
namespace CommandLine {

enum class Action
{
    Run,         // start the application (Qt's options are left in argv for it)
    ShowHelp,    // print HelpText() and exit 0
    ShowVersion, // print VersionText() and exit 0
    Refuse,      // print the refusal and exit 2
};

struct Decision
{
    Action action = Action::Run;
    // For Refuse: one line, without the program name and line end.
    QString refusal;
};

// The arguments after the program name. The first of --help, --version or a
// wrong argument decides; the value of a Qt option is never read as an option.
Decision Decide(const QStringList &arguments);

QString HelpText();
// Name and version as the about box shows them.
QString VersionText();

// Answers --help, --version and wrong arguments on the standard streams and
// returns the exit status; nothing when the application is to start.
std::optional<int> HandleBeforeStart(int argc, const char *const *argv);

} // namespace CommandLine
