#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Client {

// The sound card, through SDL: 16-bit stereo at AudioRate, fed by queueing each frame's mix.
// The queue is kept short, so what is heard stays close to what is seen: a mix that finds
// the queue full (the game ran ahead) is dropped rather than played late.
class AudioDevice {
public:
    // At most this much sound waits in the queue.
    static constexpr double MaxQueuedSeconds = 0.2;
    // Queued as silence at the start, so the first frames' jitter never runs the queue dry.
    static constexpr double LeadSeconds = 0.05;

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False (and error says why) when there is no device to play on.
    bool Open(std::string& error);
    bool IsOpen() const { return _device != 0; }
    // The driver SDL chose ("dummy" without a sound card).
    const std::string& Driver() const { return _driver; }
    void Queue(const std::vector<int16_t>& samples);

private:
    uint32_t _device = 0;
    bool _started = false;
    std::string _driver;
};

} // namespace Client
