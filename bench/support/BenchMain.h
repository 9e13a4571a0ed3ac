#pragma once

#include "platform/SoundOutput.h"
#include "ui/Services.h"
#include "ui/controls/SoundPlayer.h"

#include "platform/LoginItems.h"
#include "platform/PreviewLauncher.h"
#include "platform/SystemTray.h"
#include "platform/UrlOpener.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <vector>

// What every benchmark program shares: a private HOME and XDG folders, a
// widget application on the offscreen platform (unless another is asked
// for), services that play, open and register nothing, and a "--smoke"
// switch that keeps only each benchmark's smallest size, run once.
namespace BenchMain {

class QuietSound : public SoundOutput
{
public:
    void Play(const QString &, std::optional<qreal>) override {}
    void Beep() override {}
};

class NoUrls : public UrlOpener
{
public:
    bool OpenUrl(const QUrl &) override { return true; }
};

class NoPreview : public PreviewLauncher
{
public:
    QString FindPreview() const override { return {}; }
    void OpenWith(const QString &, const QString &) override {}
};

class NoLoginItems : public LoginItems
{
public:
    bool Contains(const QString &) const override { return false; }
    bool Add(const QString &) override { return true; }
    bool Remove(const QString &) override { return true; }
};

class AlwaysTray : public SystemTray
{
public:
    bool IsAvailable() const override { return true; }
};

struct BenchServices
{
    QuietSound output;
    SoundPlayer sound{output};
    NoUrls urls;
    NoPreview preview;
    NoLoginItems loginItems;
    AlwaysTray tray;
    Services services{sound, urls, preview, loginItems, tray};
};

// The folder the program's data goes to (the database file is made there).
QString DataFolder();
// Opens Globals::DB on a fresh database of this shape in the data folder;
// when it cannot be written, the run is skipped with that error.
bool OpenDatabase(benchmark::State &state, int decisions, int reasonsPerSide,
                  int firstDecisionReasons);

// Registers run as name at every size, in microseconds with a linear
// complexity fit; under --smoke at smokeSize alone, for a single iteration.
void Register(const char *name, void (*run)(benchmark::State &), const std::vector<int64_t> &sizes,
              int64_t smokeSize);

// Hands the memory the allocator holds free back to the system. The long
// jobs (import, Export All, restore) call it between iterations, untimed, so
// that every size starts from fresh memory as a user's one run of them does.
// Left alone, glibc keeps a small size's freed buffers for the next iteration
// but returns buffers above its adaptive thresholds, and only the largest
// sizes would pay for their pages again.
void ReturnFreeMemory();

// Runs the registered benchmarks; registerAll is called once the
// application exists.
int Run(int argc, char **argv, const std::function<void()> &registerAll);

} // namespace BenchMain
