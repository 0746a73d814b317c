#pragma once

#include <array>
#include <string>

namespace Media {

// The mixer groups an audio source plays through.
enum class AudioGroup { Sfx, Ui, Music };

// The game's audio mixer, a data asset shared by every scene. Only its exposed parameters
// can be read and written: the group volumes in decibels, 0 dB (unchanged) at the start.
class AudioMixer {
public:
    static constexpr const char* SfxVolume = "SfxVolume";
    static constexpr const char* UiVolume = "UiVolume";
    static constexpr const char* MusicVolume = "MusicVolume";
    // At or below this level a group is silent.
    static constexpr float SilenceDecibels = -80.0f;

    // False (and nothing changed) for a name that is not an exposed parameter.
    bool SetFloat(const std::string& name, float decibels);
    // False (and value untouched) for a name that is not an exposed parameter.
    bool GetFloat(const std::string& name, float& value) const;

    float GroupDecibels(AudioGroup group) const { return _decibels[static_cast<size_t>(group)]; }
    // The linear gain the client applies for a group: 0 when silent, 1 at 0 dB.
    float GroupGain(AudioGroup group) const { return DecibelsToGain(GroupDecibels(group)); }
    static float DecibelsToGain(float decibels);

private:
    static int IndexOf(const std::string& name);

    std::array<float, 3> _decibels{0.0f, 0.0f, 0.0f};
};

} // namespace Media
