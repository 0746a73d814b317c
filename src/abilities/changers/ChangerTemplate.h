#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/media/ParticleEffect.h"

#include <string>

namespace Abilities {

// A stat changer holder template made in code: a template root carrying the changer. Holders
// stay active in themselves, so their copies tick.
template <typename T> T& MakeChangerTemplate(Core::World& world, std::string name) {
    return world.CreateTemplate(std::move(name)).AddComponent<T>();
}

// The effect a changer plays, on its own holder.
inline Media::ParticleEffect& AddHolderEffect(Core::GameObject& holder, float seconds, bool looping) {
    auto& fx = holder.AddComponent<Media::ParticleEffect>();
    fx._duration = seconds;
    fx._looping = looping;
    return fx;
}

} // namespace Abilities
