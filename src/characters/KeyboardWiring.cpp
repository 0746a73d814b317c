/*
 * Finds or makes the component that turns key state into relay input and remembers it in _linker
 * between calls. While the remembered linker is active and enabled, a call returns at once.
 * Otherwise it searches the active scene, then the objects kept across loads, and creates a linker
 * only when both searches fail and a relay was given.
 */
#include "characters/KeyboardWiring.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <vector>

namespace Characters {

namespace {

// Depth first, parent before children; an inactive object rules out its whole subtree.
PCKeyboardLinker* FindLinker(Core::GameObject& object) {
    if (!object.ActiveInHierarchy())
        return nullptr;
    if (auto* linker = object.GetComponent<PCKeyboardLinker>())
        return linker;
    for (int i = 0; i < object.ChildCount(); ++i)
        if (auto* linker = FindLinker(object.GetChild(i)))
            return linker;
    return nullptr;
}

} // namespace

void KeyboardWiring::Wire(Core::World& world, InputReader* relay, const IKeyState& keys) {
    if (PCKeyboardLinker* linker = _linker.Get(); linker && linker->IsActiveAndEnabled())
        return;
    _linker.Reset();
    std::vector<Core::GameObject*> roots;
    for (int sceneId : {world.ActiveSceneId(), Core::KeptAcrossLoadsSceneId})
        world.AppendRootObjects(sceneId, roots);
    for (Core::GameObject* root : roots)
        if (PCKeyboardLinker* found = root ? FindLinker(*root) : nullptr) {
            _linker = found;
            break;
        }
    if (!_linker && relay) {
        Core::GameObject& object = world.CreateGameObject("Keyboard");
        auto& linker = object.AddComponent<PCKeyboardLinker>();
        linker._inputReader = relay;
        _linker = linker;
    }
    // A key source set earlier is kept. The address of keys is stored, so it must outlive its use
    // by the linker.
    if (PCKeyboardLinker* linker = _linker.Get(); linker && !linker->_keys)
        linker->_keys = &keys;
}

} // namespace Characters
