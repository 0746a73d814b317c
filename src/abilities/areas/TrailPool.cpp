/*
 * Cycles a fixed set of areas between a parent object and the world. Build wires each copy's
 * OnDeactivate to Return, so SpawnNext only has to send areas out and their own timers bring them
 * back. The listeners hold this pool's address, so it must stay in place while its areas exist.
 */
#include "abilities/areas/TrailPool.h"

#include "abilities/areas/Disabler.h"
#include "abilities/areas/Trigger.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <cmath>

namespace Abilities {

void TrailPool::Build(Core::Component& owner, const std::string& parentName, const Disabler* areaTemplate, int size,
                      std::function<void(Physics::Collider&)> onTriggered) {
    Core::World& world = owner.GetWorld();
    Core::GameObject& parent = world.CreateGameObject(parentName, &owner.GetGameObject());
    parent.GetTransform().SetLocalPosition(Core::Vector3::Zero());
    _poolParent = parent;
    // Without a template the pool stays empty, and SpawnNext then returns false, which ends the
    // trail's routine.
    if (!areaTemplate)
        return;
    for (int i = 0; i < size; ++i) {
        Core::GameObject& copy = world.Instantiate(areaTemplate->GetGameObject(), &parent);
        copy.SetActive(false);
        auto* area = copy.GetComponent<Disabler>();
        area->OnDeactivate.AddListener(owner, [this](Core::Transform& t) { Return(t); });
        // The copy is already switched off, so the search has to include inactive objects.
        if (auto* trigger = copy.GetComponentInChildren<Trigger>(true))
            trigger->OnEnterEvent.AddListener(owner, onTriggered);
        _members.emplace_back(area);
    }
}

bool TrailPool::SpawnNext() {
    if (_members.empty())
        return false;
    // A member that has been destroyed is passed over, but its turn still counts: the index moves
    // on and the result is true.
    if (Disabler* area = _members[static_cast<size_t>(_current)].Get()) {
        Core::GameObject& object = area->GetGameObject();
        object.SetParent(nullptr);
        object.SetActive(true);
    }
    // Wraps round at the end: with five members, index 4 is followed by (4 + 1) % 5 = 0.
    _current = (_current + 1) % static_cast<int>(_members.size());
    return true;
}

void TrailPool::Return(Core::Transform& area) {
    Core::GameObject* parent = _poolParent.Get();
    if (!parent)
        return;
    // The parent must be set first, because the zero below is relative to it; without a parent it
    // would mean the world's origin.
    area.GetGameObject().SetParent(parent);
    area.SetLocalPosition(Core::Vector3::Zero());
}

void TrailPool::DestroyAll() {
    for (const auto& member : _members)
        if (Disabler* area = member.Get())
            area->GetWorld().Destroy(area->GetGameObject());
    _members.clear();
}

bool TrailPool::StillSpawning(Core::World& world, const Core::DateTime& startTime, float duration) {
    constexpr long secondsPerMinute = 60;
    const double elapsed = world.Clock().Now() - startTime;
    // Whole seconds are compared, so 2.9 s counts as 2 and a duration of 2.5 still spawns.
    const long seconds = static_cast<long>(std::floor(elapsed)) % secondsPerMinute;
    return duration > static_cast<float>(seconds);
}

} // namespace Abilities
