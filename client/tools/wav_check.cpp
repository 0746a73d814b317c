// Checks a capture of the game's sound (play --audio-capture FILE.wav): 16-bit PCM at 48 kHz
// in stereo, at least the given length, never clipped flat, and sound in every half second
// (the music bed under everything):
//   wav_check battle.wav --seconds 8 --floor 0.01
// Exit codes: 0 passed, 1 failed, 2 bad arguments.
#include "client/audio/WavWriter.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

// A wrong format or a short capture ends the run at once, because the measuring below relies on
// both. Quiet half seconds and clipping are counted instead, so all of them are reported together.
int main(int argc, char** argv) {
    CLI::App app("Checks a WAV capture of the game's sound");
    std::string path;
    double seconds = 1.0;
    double floor = 0.01;
    app.add_option("file", path, "The WAV file")->required();
    app.add_option("--seconds", seconds, "The shortest length it may have")->check(CLI::PositiveNumber);
    app.add_option("--floor", floor, "The quietest a half second may be (RMS, 0 to 1)")->check(CLI::Range(0.0, 1.0));
    CLI11_PARSE(app, argc, argv);

    Client::WavData wav;
    std::string error;
    if (!Client::ReadWav(path, wav, error)) {
        std::fprintf(stderr, "wav_check: %s\n", error.c_str());
        return 1;
    }
    if (wav.Channels != 2 || wav.Rate != 48000 || wav.Bits != 16) {
        std::fprintf(stderr, "wav_check: %s is %d channels at %d Hz, %d bits; 2 at 48000, 16 wanted\n", path.c_str(),
                     wav.Channels, wav.Rate, wav.Bits);
        return 1;
    }
    // Left and right are separate entries in Samples, hence the halving: 768000 samples / 2 /
    // 48000 give 8 seconds.
    const double length = static_cast<double>(wav.Samples.size()) / 2 / wav.Rate;
    // The tiny slack keeps rounding from failing a capture that is exactly as long as asked.
    if (length + 1e-9 < seconds) {
        std::fprintf(stderr, "wav_check: %s lasts %.2f s, %.2f s wanted\n", path.c_str(), length, seconds);
        return 1;
    }
    int failures = 0;
    size_t clipped = 0;
    // Half a second of both channels, 24000 * 2 = 48000 samples, so each window starts on a whole
    // stereo frame.
    const size_t half = static_cast<size_t>(wav.Rate / 2) * 2;
    // A rest shorter than a window is not measured: 8.3 seconds give 16 windows.
    for (size_t start = 0; start + half <= wav.Samples.size(); start += half) {
        double sum = 0.0;
        for (size_t i = start; i < start + half; ++i) {
            sum += static_cast<double>(wav.Samples[i]) * wav.Samples[i];
            // Both ends of the range count as clipped, -32768 included; widening to int first lets
            // that value be negated.
            clipped += std::abs(static_cast<int>(wav.Samples[i])) >= 32767 ? 1 : 0;
        }
        // Scaled to full range as 1: a steady sample value of 328 gives about 0.01001, just above
        // the default floor.
        const double rms = std::sqrt(sum / static_cast<double>(half)) / 32768.0;
        if (rms < floor) {
            std::fprintf(stderr, "wav_check: %.1f s: RMS %.4f, below %.4f\n", static_cast<double>(start) / 2 / wav.Rate,
                         rms, floor);
            ++failures;
        }
    }
    // One sample in a thousand may touch full scale, so 768000 samples allow 768.
    if (clipped > wav.Samples.size() / 1000) {
        std::fprintf(stderr, "wav_check: %zu samples clipped flat\n", clipped);
        ++failures;
    }
    if (failures == 0)
        std::printf("wav_check: %s passed (%.2f s)\n", path.c_str(), length);
    return failures == 0 ? 0 : 1;
}
