#include "platform/media/VisibilitySystem.h"

#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/media/Renderer.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

namespace Media {

namespace {
// How far the view may drift from the base before it becomes the base: further, and too
// many renderers would have run out of slack.
constexpr float RebaseTranslation = 1.0f;
constexpr float RebaseTurn = 0.02f;
} // namespace

VisibilitySystem::VisibilitySystem(Core::World& world) : _world(world) {
    _phaseCallback = _world.AddPhaseCallback(Core::FramePhase::AfterLateUpdate, [this] { Refresh(); });
    _world.SetService<VisibilitySystem>(this);
}

VisibilitySystem::~VisibilitySystem() {
    _world.RemovePhaseCallback(_phaseCallback);
    if (_world.GetService<VisibilitySystem>() == this)
        _world.SetService<VisibilitySystem>(nullptr);
    // Renderers outliving the system may register with the next one.
    for (const auto& ref : _renderers)
        if (Renderer* r = ref.Get())
            r->Unregistered();
}

VisibilitySystem* VisibilitySystem::Of(const Core::World& world) { return world.GetService<VisibilitySystem>(); }

Camera* VisibilitySystem::ActiveCamera() const {
    for (auto it = _cameras.rbegin(); it != _cameras.rend(); ++it)
        if (Camera* c = it->Get(); c && c->IsActiveAndEnabled())
            return c;
    return nullptr;
}

std::vector<Renderer*> VisibilitySystem::Renderers() const {
    std::vector<Renderer*> out;
    for (const auto& ref : _renderers)
        if (Renderer* r = ref.Get())
            out.push_back(r);
    return out;
}

void VisibilitySystem::Register(Renderer& renderer) {
    if (renderer._registered)
        return;
    renderer._registered = true;
    // Its bounds may have been worked out before its moves were watched.
    renderer._poseMoved = true;
    renderer.GetTransform().Watch(Core::PoseWatcher::Renderers);
    _renderers.emplace_back(&renderer);
}

void VisibilitySystem::AddCamera(Camera& camera) {
    RemoveCamera(camera);
    _cameras.emplace_back(&camera);
}

void VisibilitySystem::RemoveCamera(Camera& camera) {
    std::erase_if(_cameras, [&](const Core::Ref<Camera>& c) { return !c || c.Get() == &camera; });
}

void VisibilitySystem::Refresh() {
    // Taken once: a handler that moves or destroys the camera affects the next pass, not
    // the rest of this one.
    std::optional<Frustum> view;
    if (Camera* camera = ActiveCamera())
        view = camera->ViewFrustum();
    if (view && (!_lastView || !SameView(*view, *_lastView))) {
        _lastView = view;
        ++_viewStamp;
    }
    const Frustum::Drift drift = view ? DriftOf(*view) : Frustum::Drift{};
    // The world tells which watched renderers' poses changed: the others' bounds stand.
    _world.TakeChangedPoses(Core::PoseWatcher::Renderers, _moved);
    for (Core::GameObject* object : _moved)
        for (int i = 0; i < object->ComponentCount(); ++i)
            if (auto* r = Core::ComponentAs<Renderer>(object->GetComponentAt(i)))
                r->_poseMoved = true;
    // One walk: renderers that are gone are dropped on the way; those that register during the
    // pass (appended behind count) are first seen by the next one.
    const size_t count = _renderers.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        Renderer* r = _renderers[i].Get();
        if (!r)
            continue;
        _renderers[kept++] = _renderers[i];
        bool visible = false;
        if (view && r->IsActiveAndEnabled()) {
            const Renderer::WorldBounds& bounds = r->_poseMoved ? r->CurrentBounds() : r->BoundsAtKnownPose();
            r->_poseMoved = false;
            // The answer holds while the view is as it was, or has moved by less than the slack.
            const bool holds =
                r->_testedBounds == bounds.Stamp &&
                ((r->_slackBase == _baseStamp && drift.Translation + drift.Turn * r->_slackReach < r->_slack) ||
                 r->_testedView == _viewStamp);
            if (!holds)
                Retest(*r, bounds, *view, drift);
            visible = r->_inView;
        }
        if (visible == r->_visible)
            continue;
        r->_visible = visible;
        Notify(r->GetGameObject(), visible);
    }
    _renderers.erase(_renderers.begin() + static_cast<std::ptrdiff_t>(kept),
                     _renderers.begin() + static_cast<std::ptrdiff_t>(count));
}

Frustum::Drift VisibilitySystem::DriftOf(const Frustum& view) {
    if (_base) {
        const Frustum::Drift drift = view.DriftFrom(*_base);
        if (drift.Translation <= RebaseTranslation && drift.Turn <= RebaseTurn)
            return drift;
    }
    _base = view;
    ++_baseStamp;
    return {0.0f, 0.0f};
}

void VisibilitySystem::Retest(Renderer& r, const Renderer::WorldBounds& bounds, const Frustum& view,
                              const Frustum::Drift& drift) {
    float slack;
    r._inView = view.IntersectsSphere(bounds.Center, bounds.Radius, slack);
    r._testedView = _viewStamp;
    r._testedBounds = bounds.Stamp;
    // Kept as slack from the base: the view may drift on from the base as far as the slack
    // less what it has drifted already.
    r._slackReach = Core::Vector3::Distance(bounds.Center, _base->Position());
    r._slack = slack - (drift.Translation + drift.Turn * r._slackReach);
    r._slackBase = _baseStamp;
}

bool VisibilitySystem::SameView(const Frustum& a, const Frustum& b) {
    using Words = std::array<uint32_t, sizeof(Frustum) / sizeof(uint32_t)>;
    static_assert(sizeof(Words) == sizeof(Frustum), "a frustum is made of 32-bit numbers");
    return std::bit_cast<Words>(a) == std::bit_cast<Words>(b);
}

void VisibilitySystem::Notify(Core::GameObject& object, bool visible) {
    // Collected first: a handler may add or destroy components of the object. The scratch
    // list is taken out while in use, so a nested call starts from an empty one.
    std::vector<Core::Ref<Core::Component>> components = std::move(_notified);
    components.clear();
    for (int i = 0; i < object.ComponentCount(); ++i)
        components.emplace_back(&object.GetComponentAt(i));
    for (const auto& ref : components) {
        Core::Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled())
            continue;
        if (visible)
            c->CallHook("OnBecameVisible", [c] { c->OnBecameVisible(); });
        else
            c->CallHook("OnBecameInvisible", [c] { c->OnBecameInvisible(); });
    }
    _notified = std::move(components);
}

} // namespace Media
