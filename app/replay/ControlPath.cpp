/*
 * Turns an object into a list of indexes and back. PathOf climbs from the object to its root and
 * FindByPath descends again, so the two must agree on the layout: [0, 2, 1] is scene 0, its root
 * at index 2, that root's child at index 1.
 */
#include "replay/ControlPath.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>

namespace App {

std::vector<int> PathOf(const Core::World& world, const Core::GameObject& object) {
    std::vector<int> path;
    const Core::GameObject* at = &object;
    // Indexes are gathered from the object upwards, with root and scene last; the reverse below
    // puts the scene first.
    for (; at->Parent(); at = at->Parent()) {
        const Core::GameObject& parent = *at->Parent();
        for (int i = 0; i < parent.ChildCount(); ++i)
            if (&parent.GetChild(i) == at) {
                path.push_back(i);
                break;
            }
    }
    std::vector<Core::GameObject*> roots;
    world.AppendRootObjects(at->SceneId(), roots);
    const auto root = std::find(roots.begin(), roots.end(), at);
    path.push_back(static_cast<int>(root - roots.begin()));
    path.push_back(at->SceneId());
    std::reverse(path.begin(), path.end());
    return path;
}

Core::GameObject* FindByPath(const Core::World& world, const std::vector<int>& path) {
    if (path.size() < 2)
        return nullptr;
    std::vector<Core::GameObject*> roots;
    world.AppendRootObjects(path[0], roots);
    if (path[1] < 0 || path[1] >= static_cast<int>(roots.size()))
        return nullptr;
    Core::GameObject* at = roots[static_cast<size_t>(path[1])];
    // Each index is checked against the objects present now, since the path may come from a world
    // built differently.
    for (size_t level = 2; at && level < path.size(); ++level) {
        if (path[level] < 0 || path[level] >= at->ChildCount())
            return nullptr;
        at = &at->GetChild(path[level]);
    }
    return at;
}

} // namespace App
