#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Client {

// Writes 16-bit PCM stereo at AudioRate to a WAV file as it comes. The header's lengths are
// written again on every Close, so the file is whole once the writer is closed or destroyed.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False (and error says why) when the file cannot be created.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return _file != nullptr; }
    // Interleaved left, right.
    void Write(const std::vector<int16_t>& samples);
    void Close();
    uint64_t FramesWritten() const { return _frames; }

private:
    void WriteHeader();

    std::FILE* _file = nullptr;
    uint64_t _frames = 0;
};

// A WAV file read back (tools and tests): its format and its samples.
struct WavData {
    int Channels = 0;
    int Rate = 0;
    int Bits = 0;
    std::vector<int16_t> Samples;
};

// False (and error says why) for a file that is not 16-bit PCM WAV.
bool ReadWav(const std::string& path, WavData& data, std::string& error);

} // namespace Client
