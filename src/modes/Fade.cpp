/*
 * Computes fade progress from frame times and turns it into a text's alpha and size, one Tick per
 * frame.
 */
#include "modes/Fade.h"

#include "platform/core/Mathf.h"
#include "platform/ui/Text.h"

#include <utility>

namespace Modes {

bool FadeClock::Tick(float deltaTime) {
    if (_t >= 1.0f)
        return false;
    _t += _rate * deltaTime;
    return true;
}

float FadeClock::Value() const { return Core::Mathf::Clamp01(_t); }

TextPulse::TextPulse(Core::Ref<UI::Text> text, float baseSize, float halfSeconds)
    : _text(std::move(text)), _baseSize(baseSize), _halfSeconds(halfSeconds), _clock(halfSeconds) {}

bool TextPulse::Tick(float deltaTime) {
    // The refused tick that ends the fade-in starts the fade-out in the same call, so no frame is
    // lost: with halves of 0.5 s and frames of 0.25 s, four calls draw and the fifth returns
    // false.
    if (!_fadingOut && !_clock.Tick(deltaTime)) {
        _fadingOut = true;
        _clock = FadeClock(_halfSeconds);
    }
    if (_fadingOut && !_clock.Tick(deltaTime))
        return false;
    Apply(_clock.Value());
    return true;
}

void TextPulse::Apply(float k) {
    UI::Text* text = _text.Get();
    if (!text)
        return;
    const float alpha = _fadingOut ? 1.0f - k : k;
    text->SetColor(text->Color().WithAlpha(alpha));
    // Both halves meet at twice the base: 40 grows to 80, then to 100.
    text->SetFontSize(_baseSize * (_fadingOut ? 2.0f + 0.5f * k : 1.0f + k));
}

} // namespace Modes
