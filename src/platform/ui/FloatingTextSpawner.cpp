/*
 * Keeps floating texts in spawn order until they expire. Nothing runs per frame: Spawn and
 * LiveTexts each drop expired entries first, and position and progress are computed from the time
 * the caller passes.
 */
#include "platform/ui/FloatingTextSpawner.h"

#include "platform/core/Mathf.h"
#include "platform/core/World.h"

namespace UI {

float FloatingText::ProgressAt(double time) const {
    // A lifetime of zero or less counts as finished, which also avoids dividing by zero.
    if (Lifetime <= 0.0f)
        return 1.0f;
    return Core::Mathf::Clamp01(static_cast<float>((time - SpawnTime) / Lifetime));
}

double FloatingTextSpawner::Now() const { return GetWorld().GetTime().ElapsedTimeAsDouble(); }

void FloatingTextSpawner::Spawn(const std::string& text, const Core::Vector3& position, const Core::Vector3& direction,
                                float intensity) {
    if (!IsActiveAndEnabled())
        return;
    DropExpired();
    // Speed, colour and lifetime are copied in, so later changes to the spawner affect only new
    // texts.
    _texts.push_back({text, position, direction.Normalized() * _speed, intensity, _color, Now(), _lifetime});
}

const std::vector<FloatingText>& FloatingTextSpawner::LiveTexts() {
    DropExpired();
    return _texts;
}

void FloatingTextSpawner::DropExpired() {
    const double now = Now();
    // Same tolerance as timed waits, so frames that add up to the lifetime end it.
    std::erase_if(_texts, [&](const FloatingText& t) { return now - t.SpawnTime + 1e-6 >= t.Lifetime; });
}

} // namespace UI
