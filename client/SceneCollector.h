#pragma once

#include "client/MeshLibrary.h"
#include "client/MotionTracker.h"
#include "client/ParticleTracker.h"
#include "client/SceneFrame.h"
#include "platform/physics/LayerMask.h"

#include <optional>
#include <vector>

namespace Core {
class GameObject;
class World;
} // namespace Core
namespace Media {
class Camera;
class Renderer;
} // namespace Media
namespace Physics {
class Collider;
}

namespace Client {

// Gathers what the active scene holds into a SceneFrame, generically: every live renderer by
// its body look (with the animator's motion and the material's tint and ghost flag), every
// solid box, sphere and capsule collider on the level layers as level geometry (the ground
// layer's as floors), every playing particle effect, a burst where a body dies, and the
// camera's view. Creature meshes are modelled once per look and kept.
class SceneCollector {
public:
    // The ground, obstacle and water layers of the battle maps.
    static Physics::LayerMask DefaultLevelLayers();

    explicit SceneCollector(Physics::LayerMask levelLayers = DefaultLevelLayers()) : _levelLayers(levelLayers) {}

    // aspect: the window's width over its height.
    void Collect(Core::World& world, const std::vector<Core::GameObject*>& roots, float aspect,
                 const std::optional<ZoneView>& zone, SceneFrame& frame);

    // The camera the frame is drawn from: the visibility system's active camera, else the
    // last live camera of the scene; null when there is none.
    static Media::Camera* FindCamera(Core::World& world, const std::vector<Core::GameObject*>& roots);

    // The vertical field of view the window shows for a camera's: the camera's on windows as
    // wide as the UI's 16:9 reference or wider; on narrower ones the reference's view across
    // and more above and below, as the UI fits the reference whole.
    static float FittedFieldOfView(float fieldOfView, float aspect);

    // The colour level geometry on this layer is drawn in, varied a little by the object.
    static Media::Color LevelColor(int layer, int instanceId);

private:
    void Walk(Core::GameObject& object, SceneFrame& frame);
    void AddRenderer(Media::Renderer& renderer, SceneFrame& frame);
    void AddCollider(Physics::Collider& collider, bool hasRenderer, SceneFrame& frame);
    void SetView(Media::Camera* camera, float aspect, SceneFrame& frame);
    void AddFloor(const Media::Camera* camera, SceneFrame& frame);

    Physics::LayerMask _levelLayers;
    MeshLibrary _meshes;
    MotionTracker _motion;
    ParticleTracker _particles;
    double _now = 0.0;
    float _deltaTime = 0.0f;
};

} // namespace Client
