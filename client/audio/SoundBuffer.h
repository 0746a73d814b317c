#pragma once

#include <cstddef>
#include <vector>

namespace Client {

// The rate every sound of the game is made and mixed at.
inline constexpr int AudioRate = 48000;

// A made sound: samples in [-1, 1], interleaved when it has two channels (music).
struct SoundBuffer {
    std::vector<float> Samples;
    int Channels = 1;

    size_t Frames() const { return Channels > 0 ? Samples.size() / static_cast<size_t>(Channels) : 0; }
    double Seconds() const { return static_cast<double>(Frames()) / AudioRate; }
};

} // namespace Client
