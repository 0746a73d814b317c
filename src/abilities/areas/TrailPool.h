#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Core {
class Component;
class GameObject;
class Transform;
class World;
} // namespace Core
namespace Physics {
class Collider;
}

namespace Abilities {

class Disabler;

// The areas a trail ability drops, made once when the ability is created and reused in turn:
// spawning takes the next member out into the world where the pool sits (at the monster) and
// switches it on; its timer sends it back. A member whose turn comes while it is still out
// stays where it is, its timer running on.
class TrailPool {
public:
    // Creates the pool parent below the owner and size copies of the area template below it,
    // each switched off, its OnDeactivate returning it and its first Trigger reporting to
    // onTriggered.
    void Build(Core::Component& owner, const std::string& parentName, const Disabler* areaTemplate, int size,
               std::function<void(Physics::Collider&)> onTriggered);
    // Puts the member at the current index out and moves the index on; false for an empty pool.
    bool SpawnNext();
    // Back under the pool parent, at its centre.
    void Return(Core::Transform& area);
    // Destroys every member still there, those out in the world included.
    void DestroyAll();

    Core::GameObject* Parent() const { return _poolParent.Get(); }
    const std::vector<Core::Ref<Disabler>>& Members() const { return _members; }
    int CurrentIndex() const { return _current; }

    // Whether a trail used at startTime still spawns: the seconds part (0-59) of the whole
    // wall-clock seconds since then is below the duration.
    static bool StillSpawning(Core::World& world, const Core::DateTime& startTime, float duration);

private:
    Core::Ref<Core::GameObject> _poolParent;
    std::vector<Core::Ref<Disabler>> _members;
    int _current = 0;
};

} // namespace Abilities
