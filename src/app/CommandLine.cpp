/*
 * Decides from the raw argv, before any application object exists, whether to start, print help or
 * version, or refuse. Decide walks the arguments in order and returns at the first one that
 * settles the matter. HandleBeforeStart turns argv into strings, calls Decide and writes the
 * answer. It maps the answer to status 0, 1 or 2, or to nothing when the program should start.
 * Qt's options are only checked here and stay in argv for the application object.
 */
#include "CommandLine.h"

#include "BuildInfo.h"
#include "about/VersionStr.h"
#include "storage/SupMisc.h"

#include <cstdio>

namespace {

// Qt's documented options for every QGuiApplication and QApplication on
// Linux (X11 included). The application object takes them out of argv; here
// they are only recognised, with their value, so that they are not refused.
struct QtOption
{
    const char *name;
    bool takesValue;
};

// An entry with takesValue set makes Decide consume the following argument as its value, whatever
// that argument looks like.
constexpr QtOption QtOptions[] = {
    {"-platform", true},        {"-platformpluginpath", true},
    {"-platformtheme", true},   {"-plugin", true},
    {"-qwindowgeometry", true}, {"-qwindowicon", true},
    {"-qwindowtitle", true},    {"-session", true},
    {"-display", true},         {"-geometry", true},
    {"-style", true},           {"-stylesheet", true},
    {"-reverse", false},        {"-widgetcount", false},
};

// The forms -name=value; -style and -stylesheet also take a separate value.
constexpr const char *QtAttachedValueOptions[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};

// Only exact names match: "-style=Fusion" is not found here and is left to isAttachedValueOption.
const QtOption *findQtOption(const QString &name)
{
    for (const QtOption &option : QtOptions) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

bool isAttachedValueOption(const QString &argument)
{
    for (const char *prefix : QtAttachedValueOptions) {
        if (argument.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

// The refusal quotes the argument by its start alone.
CommandLine::Decision refuse(const QString &reason, const QString &argument)
{
    // The reason carries a %1 that is filled with an excerpt of the argument rather than the whole
    // argument.
    return {CommandLine::Action::Refuse, reason.arg(SupMisc::Excerpt(argument))};
}

// Writes all of text and flushes: a --help into a full disk or a closed pipe
// is a failure, not a success.
bool writeAll(std::FILE *stream, const QString &text)
{
    // A short write or a failed flush both give false, so a caller can tell that the text did not
    // fully reach the stream.
    const QByteArray bytes = text.toLocal8Bit();
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) ==
               size_t(bytes.size()) &&
           std::fflush(stream) == 0;
}

} // namespace

namespace CommandLine {

// Example: ["-style", "Fusion", "--help"] skips "Fusion" as the value of -style and returns
// ShowHelp. ["--version", "bogus"] returns ShowVersion before "bogus" is seen. ["-style"] alone is
// refused for a missing value. An empty list runs.
Decision Decide(const QStringList &arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--help"))
            return {Action::ShowHelp, {}};
        if (argument == QLatin1String("--version"))
            return {Action::ShowVersion, {}};
        // Plain words such as file names and a lone "-" are refused at once.
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
            return refuse(QStringLiteral("unexpected argument '%1'"), argument);

        // Qt accepts its options with one or two dashes.
        const QString name = argument.startsWith(QLatin1String("--")) ? argument.mid(1) : argument;
        // The value is inside the argument itself, so nothing further is consumed. "--style=x"
        // reaches here as "-style=x".
        if (isAttachedValueOption(name))
            continue;
        const QtOption *option = findQtOption(name);
        if (!option)
            return refuse(QStringLiteral("unknown option '%1'"), argument);
        if (option->takesValue) {
            if (i + 1 >= arguments.size())
                return refuse(QStringLiteral("option '%1' needs a value"), argument);
            // The next argument is taken as the value even if it starts with a dash: in "-style
            // --help", "--help" becomes the style name.
            ++i;
        }
    }
    // The default Decision is Run with no refusal text.
    return {};
}

QString HelpText()
{
    const QString program = QString::fromLatin1(BuildInfo::ExecutableName);
    return QStringLiteral("Usage: %1 [OPTION]...\n"
                          "Weigh the reasons for and against a decision.\n"
                          "\n"
                          "Starts %2, or brings the copy that is already running to the\n"
                          "front.\n"
                          "\n"
                          "  --help      show this help and exit\n"
                          "  --version   show the version and exit\n"
                          "\n"
                          "Qt's standard options are accepted as well, among them -platform NAME,\n"
                          "-style NAME, -display DISPLAY, -session ID and -reverse.\n"
                          "\n"
                          "The files it keeps, and how to back them up: see %1(1).\n")
        .arg(program, QString::fromLatin1(BuildInfo::DisplayName));
}

QString VersionText()
{
    return QString::fromLatin1(BuildInfo::DisplayName) + QLatin1Char(' ') +
           VersionStr::GetVersionStr() + QLatin1Char('\n');
}

std::optional<int> HandleBeforeStart(int argc, const char *const *argv)
{
    QStringList arguments;
    // Starts at 1 so that argv[0], the program path, is never judged.
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    const QString program = QString::fromLatin1(BuildInfo::ExecutableName);
    const Decision decision = Decide(arguments);
    switch (decision.action) {
    case Action::Run:
        return std::nullopt;
    case Action::ShowHelp:
    case Action::ShowVersion: {
        const QString text = decision.action == Action::ShowHelp ? HelpText() : VersionText();
        // Help and version go to stdout and give 0 only when fully written; if not, a note goes to
        // stderr and the status is 1.
        if (writeAll(stdout, text))
            return 0;
        writeAll(stderr, program + QStringLiteral(": cannot write to the standard output\n"));
        return 1;
    }
    case Action::Refuse:
        // For example: "NAME: unknown option '-x' (try 'NAME --help')", with NAME the executable
        // name.
        writeAll(stderr,
                 QStringLiteral("%1: %2 (try '%1 --help')\n").arg(program, decision.refusal));
        return 2;
    }
    // Reached only if action holds a value that no case names; it is treated like a refusal.
    return 2;
}

} // namespace CommandLine
