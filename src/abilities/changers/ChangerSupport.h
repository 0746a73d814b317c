#pragma once

#include "platform/core/Mathf.h"
#include "platform/core/Ref.h"
#include "platform/media/ParticleEffect.h"

#include <algorithm>

namespace Abilities {

// A fraction of a stat as a whole amount: nearest integer (ties to even), at least 1, so a
// tiny fraction of a small stat still does something.
inline int FractionOfStat(float fraction, float stat) { return std::max(1, Core::Mathf::RoundToInt(fraction * stat)); }

// Effects a designer may leave out are played and stopped only when set.
inline void PlayFx(const Core::Ref<Media::ParticleEffect>& fx) {
    if (Media::ParticleEffect* effect = fx.Get())
        effect->Play();
}
inline void StopFx(const Core::Ref<Media::ParticleEffect>& fx) {
    if (Media::ParticleEffect* effect = fx.Get())
        effect->Stop();
}
// Seconds one play of the effect lasts; 0 without one.
inline float FxDuration(const Core::Ref<Media::ParticleEffect>& fx) {
    Media::ParticleEffect* effect = fx.Get();
    return effect ? effect->Duration() : 0.0f;
}

// Removes a changer a perk attached, if it is still there (an evolution may have ended it).
template <typename T> void RemoveChanger(Core::Ref<T>& changer) {
    if (T* live = changer.Get())
        live->Remove();
    changer.Reset();
}

} // namespace Abilities
