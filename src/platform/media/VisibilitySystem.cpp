#include "platform/media/VisibilitySystem.h"

#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/media/Renderer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace Media {

namespace {
// How far the view may drift from the base before it becomes the base: further, and too
// many renderers would have run out of slack.
constexpr float RebaseTranslation = 1.0f;
constexpr float RebaseTurn = 0.02f;
// How much further a move of the centre can carry it in the view's space: a view turned by a
// rotation of squared length n stretches by at most max(1, 2n - 1), and every view short of a
// new base has n within 1e-3 of 1 (Frustum::DriftFrom). The rest covers rounding.
constexpr float MoveStretch = 1.02f;

// Slot bits, 64 to a word.
constexpr size_t WordBits = 64;
bool TestBit(const std::vector<uint64_t>& bits, size_t i) { return (bits[i / WordBits] >> (i % WordBits)) & 1u; }
void SetBit(std::vector<uint64_t>& bits, size_t i) { bits[i / WordBits] |= uint64_t{1} << (i % WordBits); }
void AssignBit(std::vector<uint64_t>& bits, size_t i, bool value) {
    const uint64_t mask = uint64_t{1} << (i % WordBits);
    bits[i / WordBits] = value ? bits[i / WordBits] | mask : bits[i / WordBits] & ~mask;
}

// Whether the view's drift from the base plus the centre's move since the test (each in view
// space) come short of the slack. One expression for every use, so each gives the same answer.
bool WithinSlack(const Frustum::Drift& drift, float reach, float moved, float slack) {
    return drift.Translation + drift.Turn * reach + moved < slack;
}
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
    if (renderer._system)
        return;
    renderer._system = this;
    // Its bounds may have been worked out before its moves were watched.
    renderer._poseMoved = true;
    renderer.GetTransform().Watch(Core::PoseWatcher::Renderers);
    renderer._slot = _renderers.size();
    _renderers.emplace_back(&renderer);
    _edges.emplace_back();
    if (_due.size() * WordBits < _renderers.size()) {
        _due.push_back(0);
        _nearEdge.push_back(0);
    }
    SetBit(_due, renderer._slot);
}

void VisibilitySystem::MarkDue(const Renderer& renderer) { SetBit(_due, renderer._slot); }

void VisibilitySystem::Forget(const Renderer& renderer) {
    MarkDue(renderer);
    ++_gone;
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
    const uint64_t viewBefore = _viewStamp;
    const uint64_t baseBefore = _baseStamp;
    if (view && (!_lastView || !SameView(*view, *_lastView))) {
        _lastView = view;
        ++_viewStamp;
    }
    const Frustum::Drift drift = view ? DriftOf(*view) : Frustum::Drift{};
    // The world tells which watched renderers' poses changed: the others' bounds stand.
    _world.TakeChangedPoses(Core::PoseWatcher::Renderers, _moved);
    for (Core::GameObject* object : _moved)
        NoteMoved(*object);
    // A new base, or a camera come or gone, may change anyone's answer; a moved view, those
    // near an edge.
    const bool everyone = _baseStamp != baseBefore || view.has_value() != _hadView;
    _hadView = view.has_value();
    if (!everyone && _viewStamp != viewBefore)
        MarkNearEdgeDue(drift);
    // In slot order; those that register during the pass (behind count) are first seen by the
    // next one, and one marked due behind the walk by a handler waits for it too.
    const size_t count = _renderers.size();
    for (size_t i = everyone ? 0 : NextDue(0, count); i < count; i = everyone ? i + 1 : NextDue(i + 1, count)) {
        AssignBit(_due, i, false);
        Visit(i, view, drift);
    }
    // Gone renderers' slots are dropped with a pass that walks them all anyway, or once they
    // are half of all.
    if (_gone > 0 && (everyone || 2 * _gone > _renderers.size()))
        Compact();
}

void VisibilitySystem::NoteMoved(Core::GameObject& object) {
    // Each registered renderer watches its transform once: once that many are found, the
    // components left hold no renderer whose bounds could be out of date (one that never
    // registered works its bounds out anew when it does).
    int watching = object.GetTransform().WatchCount(Core::PoseWatcher::Renderers);
    for (int i = 0; watching > 0 && i < object.ComponentCount(); ++i)
        if (auto* r = Core::ComponentAs<Renderer>(object.GetComponentAt(i))) {
            r->_poseMoved = true;
            if (r->_system)
                --watching;
            if (r->_system == this)
                MarkDue(*r);
        }
}

void VisibilitySystem::Visit(size_t slot, const std::optional<Frustum>& view, const Frustum::Drift& drift) {
    Renderer* r = _renderers[slot].Get();
    if (!r)
        return;
    bool visible = false;
    bool nearEdge = false;
    if (view && r->IsActiveAndEnabled()) {
        const Renderer::WorldBounds& bounds = r->_poseMoved ? r->CurrentBounds() : r->BoundsAtKnownPose();
        AssignBit(_due, slot, false); // seen to now
        r->_poseMoved = false;
        const bool sameBounds = r->_testedBounds == bounds.Stamp;
        const float moved = sameBounds ? 0.0f : MovedSinceTest(*r, bounds);
        // The answer holds while the view and the bounds are as they were, or the view's drift
        // and the centre's move together come short of the slack.
        const bool holds = (sameBounds && r->_testedView == _viewStamp) ||
                           (r->_slackBase == _baseStamp && WithinSlack(drift, r->_slackReach, moved, r->_slack));
        if (!holds)
            Retest(*r, bounds, *view, drift);
        visible = r->_inView;
        // Every drift short of a new base is at most this (and float rounding keeps the order),
        // so a renderer whose slack covers it holds whatever the view does until then.
        const float stays = holds ? moved : 0.0f;
        nearEdge = !(r->_slackBase == _baseStamp &&
                     WithinSlack({RebaseTranslation, RebaseTurn}, r->_slackReach, stays, r->_slack));
        if (nearEdge)
            _edges[slot] = {r->_slackBase, r->_slackReach, stays, r->_slack};
    }
    AssignBit(_nearEdge, slot, nearEdge);
    if (visible == r->_visible)
        return;
    r->_visible = visible;
    Notify(r->GetGameObject(), visible);
}

void VisibilitySystem::MarkNearEdgeDue(const Frustum::Drift& drift) {
    // The check a visit would make first; those that pass it would keep their answers.
    for (size_t w = 0; w < _nearEdge.size(); ++w)
        for (uint64_t bits = _nearEdge[w]; bits != 0; bits &= bits - 1) {
            const size_t i = w * WordBits + static_cast<size_t>(std::countr_zero(bits));
            const EdgeCheck& e = _edges[i];
            if (e.Base != _baseStamp || !WithinSlack(drift, e.Reach, e.Moved, e.Slack))
                SetBit(_due, i);
        }
}

size_t VisibilitySystem::NextDue(size_t from, size_t end) const {
    for (size_t w = from / WordBits; w * WordBits < end; ++w) {
        uint64_t bits = _due[w];
        if (w == from / WordBits)
            bits &= ~uint64_t{0} << (from % WordBits);
        if (bits)
            return std::min(end, w * WordBits + static_cast<size_t>(std::countr_zero(bits)));
    }
    return end;
}

void VisibilitySystem::Compact() {
    size_t kept = 0;
    for (size_t i = 0; i < _renderers.size(); ++i) {
        Renderer* r = _renderers[i].Get();
        if (!r)
            continue;
        // Slot kept is at or before i, and was read already.
        const bool due = TestBit(_due, i);
        const bool nearEdge = TestBit(_nearEdge, i);
        _renderers[kept] = _renderers[i];
        _edges[kept] = _edges[i];
        AssignBit(_due, kept, due);
        AssignBit(_nearEdge, kept, nearEdge);
        r->_slot = kept++;
    }
    _renderers.resize(kept);
    _edges.resize(kept);
    const size_t words = (kept + WordBits - 1) / WordBits;
    _due.resize(words);
    _nearEdge.resize(words);
    if (const size_t tail = kept % WordBits; tail != 0) {
        const uint64_t keep = (uint64_t{1} << tail) - 1;
        _due.back() &= keep;
        _nearEdge.back() &= keep;
    }
    _gone = 0;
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
    r._testedCenter = bounds.Center;
    r._testedRadius = bounds.Radius;
    // Kept as slack from the base: the view may drift on from the base as far as the slack
    // less what it has drifted already.
    r._slackReach = Core::Vector3::Distance(bounds.Center, _base->Position());
    r._slack = slack - (drift.Translation + drift.Turn * r._slackReach);
    r._slackBase = _baseStamp;
}

float VisibilitySystem::MovedSinceTest(const Renderer& r, const Renderer::WorldBounds& bounds) {
    // A new radius moves the sphere's edges by a different amount than its centre: test again.
    if (!Core::Mathf::SameBits(bounds.Radius, r._testedRadius))
        return std::numeric_limits<float>::infinity();
    return MoveStretch * Core::Vector3::Distance(bounds.Center, r._testedCenter);
}

bool VisibilitySystem::SameView(const Frustum& a, const Frustum& b) { return Core::Mathf::SameBits(a, b); }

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
