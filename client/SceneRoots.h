#pragma once

#include "platform/core/GameObject.h"

#include <vector>

namespace Core {
class World;
}

namespace Client {

// The root objects the client draws this frame: those of the active scene, then those kept
// across scene loads (the player's character between stages).
class SceneRoots {
public:
    void Refresh(Core::World& world);
    const std::vector<Core::GameObject*>& Roots() const { return _roots; }

    // The first live component of type T under the roots, depth first; null when there is none.
    template <typename T> T* FindLive() const {
        for (Core::GameObject* root : _roots)
            if (T* found = root ? FindIn<T>(*root) : nullptr)
                return found;
        return nullptr;
    }

private:
    template <typename T> static T* FindIn(Core::GameObject& object) {
        if (!object.ActiveInHierarchy())
            return nullptr;
        if (T* component = object.GetComponent<T>(); component && component->IsActiveAndEnabled())
            return component;
        for (int i = 0; i < object.ChildCount(); ++i)
            if (T* found = FindIn<T>(object.GetChild(i)))
                return found;
        return nullptr;
    }

    std::vector<Core::GameObject*> _roots;
};

} // namespace Client
