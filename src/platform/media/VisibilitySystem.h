#pragma once

#include "platform/core/Ref.h"
#include "platform/media/Frustum.h"
#include "platform/media/Renderer.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Core {
class Component;
class GameObject;
class World;
} // namespace Core

namespace Media {

class Camera;

// Works out, after every LateUpdate, which renderers the active camera sees, in the window
// and headless alike, so bots follow the same on-screen rules everywhere.
//
// One pass, renderers in the order they registered (first enabled):
// - a renderer is visible when it is on (enabled, object active), a camera is active and the
//   renderer's bounding sphere meets the camera's view;
// - when that differs from the last pass, every live component of the renderer's object gets
//   OnBecameVisible or OnBecameInvisible. So a renderer that comes on outside the view raises
//   nothing, switching a visible one off makes it invisible at the next pass, and with no
//   camera nothing is visible.
// The active camera is the live camera enabled last. Create the system before the scene: a
// renderer or camera that came on while no system existed is unknown to it until it next
// comes on.
//
// A pass looks only at the renderers whose answer may have changed: those that moved, came on
// or went off or got new bounds since the last pass, and, when the view moved, those too near
// an edge of it for their slack to cover any drift from the base view. When the base view is
// renewed or the camera comes or goes, it looks at them all. The others would keep their
// answers (and raise nothing) if looked at, so the notices and their order are the same.
class VisibilitySystem {
public:
    explicit VisibilitySystem(Core::World& world);
    ~VisibilitySystem();
    VisibilitySystem(const VisibilitySystem&) = delete;
    VisibilitySystem& operator=(const VisibilitySystem&) = delete;

    // The system registered with the world, if any.
    static VisibilitySystem* Of(const Core::World& world);

    Camera* ActiveCamera() const;
    // Live renderers known to the system, in pass order.
    std::vector<Renderer*> Renderers() const;

    // Called by renderers and cameras as they come on and go off.
    void Register(Renderer& renderer);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);

    // The per-frame pass (run by the world after LateUpdate).
    void Refresh();

private:
    friend class Renderer;

    // The renderer's answer may have changed: it is looked at in the next pass (or in this
    // one, when the pass has not reached it yet).
    void MarkDue(const Renderer& renderer);
    // The renderer is being destroyed: its slot is to be dropped.
    void Forget(const Renderer& renderer);
    // The object's pose changed: its renderers' bounds are to be worked out anew.
    void NoteMoved(Core::GameObject& object);
    // The per-renderer step of a pass: its answer now, and a notice when that changed.
    void Visit(size_t slot, const std::optional<Frustum>& view, const Frustum::Drift& drift);
    // When the view moved: marks due those near an edge whose slack no longer covers the drift.
    void MarkNearEdgeDue(const Frustum::Drift& drift);
    // The first due slot at or after from, or end.
    size_t NextDue(size_t from, size_t end) const;
    // Drops the slots of renderers that are gone, keeping the order.
    void Compact();
    void Notify(Core::GameObject& object, bool visible);
    // How far the view has moved from the base, taking the view as the new base when that is
    // too far (or the lens changed).
    Frustum::Drift DriftOf(const Frustum& view);
    // Tests r against the view, noting the slack of the answer.
    void Retest(Renderer& r, const Renderer::WorldBounds& bounds, const Frustum& view, const Frustum::Drift& drift);
    // How far the renderer's centre has moved in the view's space since its last test, at
    // most; infinite when its radius changed.
    static float MovedSinceTest(const Renderer& r, const Renderer::WorldBounds& bounds);
    // Bit for bit: only then does every test against it come out as before.
    static bool SameView(const Frustum& a, const Frustum& b);

    Core::World& _world;
    int _phaseCallback;
    std::vector<Core::Ref<Renderer>> _renderers; // in pass order; a renderer knows its slot
    // One bit per slot: to be looked at in the next pass; and its answer may change whenever
    // the view moves (its slack does not cover the drift allowed before the base is renewed).
    std::vector<uint64_t> _due;
    std::vector<uint64_t> _nearEdge;
    // For each slot near an edge, what its slack check reads, kept here to be read in one
    // sweep: the base it is measured from, its reach, its centre's move and its slack.
    struct EdgeCheck {
        uint64_t Base = 0;
        float Reach = 0.0f;
        float Moved = 0.0f;
        float Slack = 0.0f;
    };
    std::vector<EdgeCheck> _edges;
    size_t _gone = 0;      // renderers destroyed since the last compaction
    bool _hadView = false; // a camera was active at the last pass
    std::vector<Core::Ref<Camera>> _cameras;
    std::optional<Frustum> _lastView;
    std::vector<Core::GameObject*> _moved;             // scratch for Refresh
    std::vector<Core::Ref<Core::Component>> _notified; // scratch for Notify
    uint64_t _viewStamp = 0; // changes with the view; renderers remember the one they were tested in
    // The view slack is measured from, and a number that changes with it. A moving camera
    // leaves it behind for a while; once it has gone too far, the current view takes over.
    std::optional<Frustum> _base;
    uint64_t _baseStamp = 0;
};

} // namespace Media
