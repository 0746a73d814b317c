#pragma once

#include "platform/core/Component.h"

#include <string>

namespace UI {

// A one-shot animation of a widget (a flash, a pop-in): played from its start, it runs for its
// duration and ends. The client draws the named clip at Progress. Switching the component
// off stops it.
class UiAnimation : public Core::Component {
public:
    std::string _clip;
    float _duration = 0.5f;     // seconds
    bool _unscaledTime = false; // runs through a pause

    // Starts from the beginning, also when it is already playing.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // 0 at the start, 1 at the end (and when it has never played or was stopped).
    float Progress() const;
    // Plays started over the animation's life.
    int PlayCount() const { return _playCount; }

    void OnDisable() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_clip", &UiAnimation::_clip),
                            Core::Field("_duration", &UiAnimation::_duration),
                            Core::Field("_unscaledTime", &UiAnimation::_unscaledTime));
    }

private:
    double Now() const;
    double Elapsed() const { return Now() - _startTime; }

    bool _playing = false;
    double _startTime = 0.0;
    int _playCount = 0;
};

} // namespace UI
