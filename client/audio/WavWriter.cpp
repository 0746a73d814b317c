/*
 * Writes 16-bit stereo PCM to a WAV file and reads such files back. The sizes in the header are
 * not known until the end, so Open writes a header for zero frames, Write appends samples and
 * counts them, and Close writes the header again with the real sizes. ReadWav works apart from the
 * writer and walks the file chunk by chunk, so it also accepts files with extra chunks before the
 * sound.
 */
#include "client/audio/WavWriter.h"

#include "client/audio/SoundBuffer.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Client {

namespace {

constexpr int Channels = 2;
constexpr int BytesPerFrame = Channels * 2;

void Put32(std::array<unsigned char, 44>& header, size_t at, uint32_t value) {
    // Lowest byte first, whatever the machine's own order: 48000 is stored as 80 BB 00 00 in hex.
    for (size_t i = 0; i < 4; ++i)
        header[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

void Put16(std::array<unsigned char, 44>& header, size_t at, uint16_t value) {
    header[at] = static_cast<unsigned char>(value);
    header[at + 1] = static_cast<unsigned char>(value >> 8);
}

uint32_t Get32(const std::vector<unsigned char>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint16_t Get16(const std::vector<unsigned char>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

} // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path, std::string& error) {
    // Finishes a file that is still open, so its header gets its sizes before the handle is
    // replaced.
    Close();
    _file = std::fopen(path.c_str(), "wb");
    if (!_file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    _frames = 0;
    WriteHeader();
    return true;
}

void WavWriter::WriteHeader() {
    // The size fields hold 32 bits; the cap leaves room for the 36 added below, so that sum cannot
    // wrap.
    const auto data = static_cast<uint32_t>(std::min<uint64_t>(_frames * BytesPerFrame, 0xffffffffu - 36));
    std::array<unsigned char, 44> header{};
    std::memcpy(&header[0], "RIFF", 4);
    // The RIFF size leaves out its own 8 bytes, so the 44-byte header counts as 36.
    Put32(header, 4, 36 + data);
    std::memcpy(&header[8], "WAVEfmt ", 8);
    Put32(header, 16, 16);
    Put16(header, 20, 1); // PCM
    Put16(header, 22, Channels);
    Put32(header, 24, AudioRate);
    Put32(header, 28, AudioRate * BytesPerFrame);
    Put16(header, 32, BytesPerFrame);
    Put16(header, 34, 16);
    std::memcpy(&header[36], "data", 4);
    Put32(header, 40, data);
    std::fseek(_file, 0, SEEK_SET);
    std::fwrite(header.data(), 1, header.size(), _file);
    // Back to the end, so that the next Write appends and does not overwrite the start.
    std::fseek(_file, 0, SEEK_END);
}

void WavWriter::Write(const std::vector<int16_t>& samples) {
    if (!_file)
        return;
    // WAV is little-endian, as this machine is.
    std::fwrite(samples.data(), sizeof(int16_t), samples.size(), _file);
    // Counts pairs of samples: 960 samples are 480 frames.
    _frames += samples.size() / Channels;
}

void WavWriter::Close() {
    if (!_file)
        return;
    WriteHeader();
    std::fclose(_file);
    // Makes a second Close, such as the destructor's, do nothing.
    _file = nullptr;
}

bool ReadWav(const std::string& path, WavData& data, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = path + " is not a WAV file";
        return false;
    }
    // Skips "RIFF", the file size and "WAVE"; the first chunk starts here.
    size_t at = 12;
    bool format = false;
    while (at + 8 <= b.size()) {
        const uint32_t size = Get32(b, at + 4);
        const size_t body = at + 8;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && body + 16 <= b.size()) {
            format = Get16(b, body) == 1;
            data.Channels = Get16(b, body + 2);
            data.Rate = static_cast<int>(Get32(b, body + 4));
            data.Bits = Get16(b, body + 14);
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // The format chunk has to come before the data, as the samples cannot be judged
            // without it.
            if (!format || data.Bits != 16) {
                error = path + " is not 16-bit PCM";
                return false;
            }
            // The stated size is capped at the bytes really present and rounded down to whole
            // samples: 5 bytes give 2 samples.
            const size_t bytes = std::min<size_t>(size, b.size() - body) / 2 * 2;
            data.Samples.resize(bytes / 2);
            std::memcpy(data.Samples.data(), b.data() + body, bytes);
            return true;
        }
        // Chunks are padded to an even length that their size does not count, so a size of 5 moves
        // on by 6.
        at = body + size + (size & 1);
    }
    error = path + " has no sound data";
    return false;
}

} // namespace Client
