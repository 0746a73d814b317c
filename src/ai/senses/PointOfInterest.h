#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

#include <string>

namespace Core {
class GameObject;
class Transform;
} // namespace Core

namespace AI {

class SceneInfo;

// A place a bot can walk to: a thin wrapper around a scene transform (its anchor), so its
// position is always where the anchor is now. Shared (std::shared_ptr) by the scene info, the
// controllers and the actions that point at it; removing it from a list leaves the anchor alone.
class PointOfInterest {
public:
    PointOfInterest(Core::Transform& anchor, bool isDynamic);
    virtual ~PointOfInterest() = default;
    PointOfInterest(const PointOfInterest&) = delete;
    PointOfInterest& operator=(const PointOfInterest&) = delete;

    // Raised by a scene info when it removes the point.
    Core::Event<SceneInfo> OnRemoveFromScenePool;
    // Shown to designers; the game never writes it.
    std::string name;
    // Points that move (characters, moving objects) keep being re-planned by the chase.
    bool IsDynamic = false;

    // Null once the anchor's object is destroyed.
    Core::Transform* Anchor() const;
    void SetAnchor(Core::Transform& anchor);
    // The anchor's world position now; the origin once the anchor is gone.
    Core::Vector3 Position() const;
    // Moves the anchor.
    void SetPosition(const Core::Vector3& position);

    // The anchor object's name.
    virtual std::string ToString() const;

private:
    Core::Ref<Core::GameObject> _anchor;
};

} // namespace AI
