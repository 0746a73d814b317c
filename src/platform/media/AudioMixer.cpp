/*
 * Stores group volumes in decibels under exposed names and turns a level into linear gain; both
 * accessors resolve the name through IndexOf, whose -1 makes them return false before the array is
 * touched.
 */
#include "platform/media/AudioMixer.h"

#include <cmath>

namespace Media {

int AudioMixer::IndexOf(const std::string& name) {
    if (name == SfxVolume)
        return static_cast<int>(AudioGroup::Sfx);
    if (name == UiVolume)
        return static_cast<int>(AudioGroup::Ui);
    if (name == MusicVolume)
        return static_cast<int>(AudioGroup::Music);
    return -1;
}

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
    int index = IndexOf(name);
    if (index < 0)
        return false;
    _decibels[static_cast<size_t>(index)] = decibels;
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
    int index = IndexOf(name);
    if (index < 0)
        return false;
    value = _decibels[static_cast<size_t>(index)];
    return true;
}

float AudioMixer::DecibelsToGain(float decibels) {
    if (decibels <= SilenceDecibels)
        return 0.0f;
    // The level is an amplitude ratio: -20 dB gives 0.1 and +20 dB gives 10.
    return std::pow(10.0f, decibels / 20.0f);
}

} // namespace Media
