#pragma once

#include "platform/core/Ref.h"

namespace UI {
class Text;
}

namespace Modes {

// The clock of one fade: each frame t grows by the frame time over the fade's length until it
// reaches 1. A routine ticks it, applies Value and waits for the next frame, so the last frame
// shows the fade's end and the routine goes on one frame later.
class FadeClock {
public:
    explicit FadeClock(float seconds) : _rate(1.0f / seconds) {}

    // Advances by one frame; false, without advancing, once the fade is over.
    bool Tick(float deltaTime);
    // t clamped to [0, 1].
    float Value() const;

private:
    float _rate;
    float _t = 0.0f;
};

// A text that fades in while growing from its base size to twice it, then fades out growing on
// to two and a half times: the countdown's numbers and the stage's result.
class TextPulse {
public:
    TextPulse(Core::Ref<UI::Text> text, float baseSize, float halfSeconds);

    // Shows one frame of the pulse; false once both halves are over.
    bool Tick(float deltaTime);

private:
    void Apply(float k);

    Core::Ref<UI::Text> _text;
    float _baseSize;
    float _halfSeconds;
    FadeClock _clock;
    bool _fadingOut = false;
};

} // namespace Modes
