#pragma once

#include <vector>

namespace Core {
class GameObject;
class World;
} // namespace Core

namespace Client {

// The root objects the client draws this frame: those of the active scene, then those kept
// across scene loads (the player's character between stages).
class SceneRoots {
public:
    void Refresh(Core::World& world);
    const std::vector<Core::GameObject*>& Roots() const { return _roots; }

private:
    std::vector<Core::GameObject*> _roots;
};

} // namespace Client
