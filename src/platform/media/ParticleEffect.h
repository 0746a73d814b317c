#pragma once

#include "platform/core/Component.h"

namespace Media {

// A particle effect the client draws. Playing runs for its duration in scaled game time (so a
// pause freezes it) and then stops by itself unless it loops; Emit adds a burst whether or
// not the effect is playing. The effect stops when its object is switched off.
class ParticleEffect : public Core::Component {
public:
    float _duration = 1.0f; // seconds of one play
    bool _looping = false;
    bool _playOnAwake = false; // plays whenever the component comes on

    // Starts playing; an effect already playing keeps its start.
    void Play();
    void Stop();
    // Emits count particles at once (negative counts are ignored).
    void Emit(int count);

    bool IsPlaying() const;
    float Duration() const { return _duration; }
    // Scaled seconds since the current play started; 0 when stopped.
    float PlayTime() const;
    // Particles emitted by Emit over the effect's life: the client draws the new ones.
    int EmittedCount() const { return _emittedCount; }
    // Plays started over the effect's life: the client restarts its drawing when it grows.
    int PlayCount() const { return _playCount; }

    void OnEnable() override;
    void OnDisable() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_duration", &ParticleEffect::_duration),
                            Core::Field("_looping", &ParticleEffect::_looping),
                            Core::Field("_playOnAwake", &ParticleEffect::_playOnAwake));
    }

private:
    double Now() const;

    bool _playing = false;
    double _startTime = 0.0;
    int _emittedCount = 0;
    int _playCount = 0;
};

} // namespace Media
