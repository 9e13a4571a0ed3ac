#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// Whether the program can show its windows, settled around the making of the
// application object: when Qt cannot start its platform (no display, an
// unknown -platform) it aborts the process with a page of advice. The
// program says why in one line on the standard error instead and exits with
// status 1, before it has touched any file.
namespace DisplayCheck {

// The platform Qt is asked for by these arguments (without the program name)
// and the environment: the last -platform value, else $QT_QPA_PLATFORM.
// Empty when Qt picks its own.
QString RequestedPlatform(const QStringList &arguments);

// The line (without the program name and line end) saying why no window can
// be shown, or empty when one may be. Only what is certain beforehand: Qt
// picks its own platform and there is no display to connect to. Every other
// failure is caught by StartGuard.
QString Problem(const QStringList &arguments);

// The line for a platform that Qt failed to start: an unknown name with the
// names there are, else the display that could not be reached.
QString FailureLine(const QStringList &arguments);

// The names of the platforms there are, as -platform takes them.
QStringList AvailablePlatforms(const QStringList &arguments);

// Prints Problem's line and returns 1 when there is one; nothing when the
// application object may be made.
std::optional<int> HandleBeforeStart(int argc, const char *const *argv);

// Held while the application object is made. Qt's fatal failure to start its
// platform then ends the process with FailureLine and status 1; the messages
// logged meanwhile go with it. Otherwise they are passed on when the guard
// ends.
class StartGuard
{
public:
    StartGuard(int argc, const char *const *argv);
    ~StartGuard();
    StartGuard(const StartGuard &) = delete;
    StartGuard &operator=(const StartGuard &) = delete;

private:
    struct Message
    {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    static void Handle(QtMsgType type, const QMessageLogContext &context, const QString &text);

    QStringList mArguments;
    QList<Message> mMessages;
    QtMessageHandler mPrevious = nullptr;
};

} // namespace DisplayCheck
