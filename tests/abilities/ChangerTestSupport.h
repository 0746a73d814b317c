#pragma once

#include "abilities/changers/ChangerTemplate.h"
#include "characters/Character.h"
#include "characters/actions/StatsChanger.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

#include <string>

namespace AbilityTests {

// Live changers of type T on the character.
template <typename T> int CountOf(const Characters::Character& character) {
    int count = 0;
    for (const auto& changer : character.ChangersList)
        count += dynamic_cast<const T*>(changer.Get()) != nullptr ? 1 : 0;
    return count;
}

inline double Now(TestSupport::TestWorld& t) { return t.World.GetTime().ElapsedTimeAsDouble(); }

// Steps frames until the world clock has passed the time (in world seconds).
inline void StepUntil(TestSupport::TestWorld& t, double time) {
    while (Now(t) < time - 1e-6)
        t.StepFrame();
}

// A static trigger volume with the tag, as the areas of the area abilities are.
inline Core::GameObject& TaggedArea(Core::World& world, const std::string& tag, const Core::Vector3& at,
                                    float radius = 1.0f) {
    Core::GameObject& area = world.CreateGameObject(tag + " area");
    area.SetActive(false);
    area.SetTag(tag);
    area.GetTransform().SetPosition(at);
    auto& sphere = area.AddComponent<Physics::SphereCollider>();
    sphere._radius = radius;
    sphere._isTrigger = true;
    area.SetActive(true);
    return area;
}

} // namespace AbilityTests
