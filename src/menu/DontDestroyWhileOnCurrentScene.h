#pragma once

#include "platform/core/Component.h"
#include "platform/core/Connection.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Menu {

// Keeps its object alive across scene loads while the game stays within a set of scenes (the
// lobby's music across the lobby and its sub-scenes, say). Every scene of the set carries a
// copy; the first one to arrive is kept and later copies with the same id remove themselves.
// A load of a scene outside the set removes the kept object and frees its id, so the next copy
// that arrives is kept again.
class DontDestroyWhileOnCurrentScene : public Core::Component {
public:
    // Designer fields.
    // Names the kept object; must not be empty.
    std::string _uniqId;
    // The scenes in which the object may live.
    std::vector<std::string> _scenes;

    // Hash codes of the ids of the world's live kept objects.
    static const std::vector<std::size_t>& ExistingObjects(Core::World& world);

    void Awake() override;
    void OnDestroy() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_uniqId", &DontDestroyWhileOnCurrentScene::_uniqId),
                            Core::Field("_scenes", &DontDestroyWhileOnCurrentScene::_scenes));
    }

private:
    static std::vector<std::size_t>& KeptIn(Core::World& world);
    bool IsKept(std::size_t hash);
    void Register(std::size_t hash);
    void OnSceneLoaded(const std::string& sceneName);

    Core::ScopedConnection _sceneLoadedListener;
    // Set once this copy is the kept one; only that copy frees the id.
    bool _registered = false;
    std::size_t _hash = 0;
};

} // namespace Menu
