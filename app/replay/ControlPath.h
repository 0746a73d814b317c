#pragma once

#include <string>
#include <vector>

namespace Core {
class GameObject;
class World;
} // namespace Core

namespace App {

// Where an object stands in the world, as a replay names the control the player worked: its
// root's scene and place among that scene's roots, then its place among its parent's children at
// each level down. A replay makes the same objects in the same order, so it finds the same one.
std::vector<int> PathOf(const Core::World& world, const Core::GameObject& object);
// The object at the path, or null.
Core::GameObject* FindByPath(const Core::World& world, const std::vector<int>& path);

} // namespace App
