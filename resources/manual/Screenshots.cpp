// Takes the pictures of the application's windows for the user manual.
//
//     tallyra-screenshots <output folder> [name ...]
//
// Each window is built by the application's own code, shown on the current
// platform (normally offscreen) and saved as <name>.png at twice the screen
// density, with that density recorded in the file. The run uses a temporary
// home folder holding the first-run options, so the pictures show what a new
// user sees and the developer's own files are never read or changed.

#include "platform/LoginItems.h"
#include "platform/UrlOpener.h"
#include "storage/AppPaths.h"
#include "storage/SupPrefs.h"
#include "ui/dialogs/AboutWindow.h"
#include "ui/dialogs/FirstLaunchWindow.h"
#include "ui/dialogs/PrefsWindow.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

// The windows are only drawn, never pressed: these refuse everything.
class UnusedLoginItems : public LoginItems
{
public:
    bool Contains(const QString &) const override { return false; }
    bool Add(const QString &) override { return false; }
    bool Remove(const QString &) override { return false; }
};

class UnusedUrlOpener : public UrlOpener
{
public:
    bool OpenUrl(const QUrl &) override { return false; }
};

// The pictures the manual can show. The main window joins this list once it
// can be built on its own.
using Maker = std::function<std::unique_ptr<QWidget>()>;

std::map<QString, Maker> windows(LoginItems &loginItems, UrlOpener &urls)
{
    return {
        {QStringLiteral("first-launch"),
         [&] { return std::make_unique<FirstLaunchWindow>(urls, nullptr); }},
        {QStringLiteral("preferences"),
         [&] { return std::make_unique<PrefsWindow>(loginItems, QDir::tempPath()); }},
        {QStringLiteral("about"), [&] { return std::make_unique<AboutWindow>(urls, nullptr); }},
    };
}

// The window's content with a thin grey edge, so it stands out on the page.
QImage picture(QWidget &window)
{
    const QPixmap content = window.grab();
    const qreal ratio = content.devicePixelRatio();
    QImage image(content.size() + QSize(2, 2) * int(ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(0x99, 0x99, 0x99));
    QPainter painter(&image);
    painter.drawPixmap(QPoint(1, 1), content);
    painter.end();
    const int dotsPerMeter = qRound(96.0 * ratio / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

void setEnv(const char *name, const QString &value)
{
    qputenv(name, QFile::encodeName(value));
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    setEnv("HOME", home.path());
    setEnv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")));
    setEnv("XDG_DATA_HOME", home.filePath(QStringLiteral(".local/share")));
    setEnv("XDG_RUNTIME_DIR", home.path());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");

    QApplication app(argc, argv);
    // The tool is not in the program's bin folder; the pictures are where the
    // build put them.
    AppPaths::SetResourcesFolderOverride(QStringLiteral(TALLYRA_RESOURCES_DIR));
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: tallyra-screenshots <output folder> [name ...]\n");
        return 2;
    }
    const QDir output(args.takeFirst());
    QDir().mkpath(output.path());

    // The options as the first run leaves them.
    for (const char *key : {"ShowOnStart", "AutoStart", "ConfirmDeletes", "RatingSound"})
        SupPrefs::PutBoolPref(QString::fromLatin1(key), true);

    UnusedLoginItems loginItems;
    UnusedUrlOpener urls;
    const std::map<QString, Maker> makers = windows(loginItems, urls);
    if (args.isEmpty()) {
        for (const auto &entry : makers)
            args.append(entry.first);
    }
    int status = 0;
    for (const QString &name : args) {
        const auto maker = makers.find(name);
        if (maker == makers.end()) {
            std::fprintf(stderr, "tallyra-screenshots: no window named %s\n", qPrintable(name));
            status = 1;
            continue;
        }
        const std::unique_ptr<QWidget> window = maker->second();
        window->show();
        QApplication::processEvents();
        const QString file = output.filePath(name + QStringLiteral(".png"));
        if (!picture(*window).save(file)) {
            std::fprintf(stderr, "tallyra-screenshots: cannot write %s\n", qPrintable(file));
            status = 1;
        }
        window->close();
    }
    return status;
}
