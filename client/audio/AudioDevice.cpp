/*
 * Opens an SDL playback device without a callback and feeds it blocks of samples through SDL's
 * queue. Queue does nothing until Open has succeeded. _started and _device record how far Open
 * got, so the destructor undoes just those steps, the device before the subsystem.
 */
#include "client/audio/AudioDevice.h"

#include "client/audio/SoundBuffer.h"

#include <SDL.h>

namespace Client {

namespace {

constexpr int Channels = 2;
constexpr size_t BytesPerSecond = AudioRate * Channels * sizeof(int16_t);

} // namespace

AudioDevice::~AudioDevice() {
    if (_device != 0)
        SDL_CloseAudioDevice(_device);
    if (_started)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    _started = true;
    SDL_AudioSpec want{};
    want.freq = AudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = Channels;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the card takes.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        error = SDL_GetError();
        return false;
    }
    if (const char* driver = SDL_GetCurrentAudioDriver())
        _driver = driver;
    const std::vector<int16_t> lead(static_cast<size_t>(LeadSeconds * AudioRate) * Channels, 0);
    SDL_QueueAudio(_device, lead.data(), static_cast<Uint32>(lead.size() * sizeof(int16_t)));
    // SDL opens a device paused; starting it after the silence is queued makes the lead play
    // first.
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void AudioDevice::Queue(const std::vector<int16_t>& samples) {
    if (_device == 0 || samples.empty())
        return;
    // Looks at what already waits, so a block is queued whole or dropped whole.
    if (SDL_GetQueuedAudioSize(_device) > static_cast<Uint32>(MaxQueuedSeconds * BytesPerSecond))
        return;
    SDL_QueueAudio(_device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
}

} // namespace Client
