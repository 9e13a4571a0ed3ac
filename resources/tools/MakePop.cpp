// Build-time tool: synthesises the application's "Pop" sound and writes it as
// a 16-bit mono AIFF file. The sound is a short bubble-like pop: a sine whose
// pitch rises quickly, over a softer low thump, with a gentle attack (no click)
// and a fast exponential decay. The same input always gives the same file.
//
// Usage: MakePop <output.aiff>

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int SampleRate = 44100;
constexpr double Duration = 0.090; // seconds; the sound must stay well under 150 ms
constexpr double Pi = 3.14159265358979323846;

std::vector<double> synthesise()
{
    const int frames = static_cast<int>(Duration * SampleRate);
    std::vector<double> samples(static_cast<size_t>(frames));

    const double attack = 0.0015; // raised-cosine fade in, avoids a click
    const double release = 0.012; // raised-cosine fade out to exact silence
    double tonePhase = 0.0;
    double thumpPhase = 0.0;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / SampleRate;

        // The pitch glides from 380 Hz up towards 1150 Hz, the way a bubble
        // sounds when it bursts.
        const double toneFrequency = 380.0 + 770.0 * (1.0 - std::exp(-t / 0.018));
        tonePhase += 2.0 * Pi * toneFrequency / SampleRate;
        const double tone = std::sin(tonePhase) * std::exp(-t / 0.020);

        const double thumpFrequency = 170.0 - 40.0 * (t / Duration);
        thumpPhase += 2.0 * Pi * thumpFrequency / SampleRate;
        const double thump = std::sin(thumpPhase) * std::exp(-t / 0.008);

        double envelope = 1.0;
        if (t < attack)
            envelope = 0.5 - 0.5 * std::cos(Pi * t / attack);
        const double remaining = Duration - t;
        if (remaining < release)
            envelope *= 0.5 - 0.5 * std::cos(Pi * remaining / release);

        // Peaks stay near half of full scale: a soft sound, never clipped.
        samples[static_cast<size_t>(i)] = envelope * (0.42 * tone + 0.22 * thump);
    }
    return samples;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakePop <output.aiff>\n");
        return EXIT_FAILURE;
    }

    const std::vector<double> samples = synthesise();

    SF_INFO info{};
    info.samplerate = SampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_AIFF | SF_FORMAT_PCM_16;
    SNDFILE *file = sf_open(argv[1], SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "MakePop: cannot write %s: %s\n", argv[1], sf_strerror(nullptr));
        return EXIT_FAILURE;
    }
    const auto count = static_cast<sf_count_t>(samples.size());
    const sf_count_t written = sf_write_double(file, samples.data(), count);
    const int closed = sf_close(file);
    if (written != count || closed != 0) {
        std::fprintf(stderr, "MakePop: writing %s failed\n", argv[1]);
        std::remove(argv[1]);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
