#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/media/BodyLook.h"
#include "platform/media/Material.h"

namespace Media {

class VisibilitySystem;

// Something drawn: a body look with a material, bounded by a sphere. The visibility system
// keeps IsVisible in line with the active camera after every LateUpdate and tells the
// object's components through OnBecameVisible / OnBecameInvisible.
class Renderer : public Core::Component {
public:
    BodyLook _look;
    Material _material;

    const BodyLook& Look() const { return _look; }
    void SetLook(const BodyLook& look) { _look = look; }
    const Material& CurrentMaterial() const { return _material; }
    void SetMaterial(const Material& material) { _material = material; }

    // Whether the active camera saw it at the last visibility pass.
    bool IsVisible() const { return _visible; }
    // The bounding sphere in the object's own space, its radius before the object's scale.
    // Set through the setters: the visibility system hears of the change and tests the
    // renderer again at its next pass.
    const Core::Vector3& LocalBoundsCenter() const { return _boundsCenter; }
    float LocalBoundsRadius() const { return _boundsRadius; }
    void SetLocalBoundsCenter(const Core::Vector3& center);
    void SetLocalBoundsRadius(float radius);
    // In the world.
    Core::Vector3 BoundsCenter() const;
    // Grows with the largest axis of the object's scale.
    float BoundsRadius() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_look", &Renderer::_look), Core::Field("_material", &Renderer::_material),
                            Core::Field("_boundsCenter", &Renderer::_boundsCenter),
                            Core::Field("_boundsRadius", &Renderer::_boundsRadius));
    }

private:
    friend class VisibilitySystem;

    // The world bounds as last worked out, with what they were worked out from: the visibility
    // pass reads them for every renderer every frame, and most renderers stand still.
    struct WorldBounds {
        uint64_t PoseVersion = 0; // 0: never worked out
        Core::Vector3 LocalCenter;
        float LocalRadius = 0.0f;
        Core::Vector3 Center;
        float Radius = 0.0f;
        uint64_t Stamp = 0; // a new number each time they are worked out
    };
    const WorldBounds& CurrentBounds() const;
    // The same, for a renderer whose pose is known not to have changed since its bounds were
    // last worked out (the visibility system hears of every move of a registered renderer).
    const WorldBounds& BoundsAtKnownPose() const;
    // Tells the system it registered with that its answer may have changed.
    void MarkDue() const;
    void Unregistered();

    Core::Vector3 _boundsCenter;
    float _boundsRadius = 1.0f;
    mutable WorldBounds _worldBounds;
    // The last test against the camera's view, and what it was made with: a standing renderer
    // seen by a standing camera need not be tested again, nor one that it and the camera
    // together have not moved far enough from since to change the answer (the slack, measured
    // from the system's base view: see VisibilitySystem).
    uint64_t _testedView = 0;
    uint64_t _testedBounds = 0;
    Core::Vector3 _testedCenter;
    float _testedRadius = 0.0f;
    uint64_t _slackBase = 0;
    float _slack = 0.0f;
    float _slackReach = 0.0f; // its distance from the base view's position
    bool _inView = false;
    bool _visible = false;
    bool _poseMoved = false;             // since the visibility system last worked its bounds out
    VisibilitySystem* _system = nullptr; // the one it registered with
    size_t _slot = 0;                    // its place in that system's pass order
};

} // namespace Media
