/*
 * Caches the renderer's world-space bounding sphere and tells the visibility system when its
 * answer may be stale. Bounds are worked out on demand, and reused while the transform's pose
 * version and the local bounds are unchanged. Disabling keeps the registration, which ends on
 * destruction or when Unregistered is called; without a system, marking due does nothing.
 */
#include "platform/media/Renderer.h"

#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/VisibilitySystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Media {

using Core::Mathf::SameBits;

const Renderer::WorldBounds& Renderer::CurrentBounds() const {
    const Core::Transform& t = GetTransform();
    const uint64_t pose = t.PoseVersion();
    WorldBounds& b = _worldBounds;
    if (b.PoseVersion == pose && SameBits(b.LocalCenter, _boundsCenter) && SameBits(b.LocalRadius, _boundsRadius))
        return b;
    b.PoseVersion = pose;
    b.LocalCenter = _boundsCenter;
    b.LocalRadius = _boundsRadius;
    b.Center = t.TransformPoint(_boundsCenter);
    const Core::Vector3 s = t.LossyScale();
    // The largest axis scale keeps the sphere enclosing: radius 0.5 under scale (1, -3, 2) gives
    // 1.5.
    b.Radius = _boundsRadius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    static uint64_t stamps = 0;
    // One counter serves all renderers, so a stamp also tells apart bounds of different renderers.
    b.Stamp = ++stamps;
    // New bounds may change the answer, even when worked out in the middle of a pass.
    MarkDue();
    return b;
}

const Renderer::WorldBounds& Renderer::BoundsAtKnownPose() const {
    const WorldBounds& b = _worldBounds;
    // The pose version is not compared with the transform's, so callers must already know the pose
    // is current; version 0 forces a full check.
    if (b.PoseVersion != 0 && SameBits(b.LocalCenter, _boundsCenter) && SameBits(b.LocalRadius, _boundsRadius))
        return b;
    return CurrentBounds();
}

Core::Vector3 Renderer::BoundsCenter() const { return CurrentBounds().Center; }

float Renderer::BoundsRadius() const { return CurrentBounds().Radius; }

void Renderer::SetLocalBoundsCenter(const Core::Vector3& center) {
    _boundsCenter = center;
    MarkDue();
}

void Renderer::SetLocalBoundsRadius(float radius) {
    _boundsRadius = radius;
    MarkDue();
}

void Renderer::OnEnable() {
    // Still registered from an earlier enable, so it only needs testing again.
    if (_system)
        MarkDue();
    else if (auto* system = VisibilitySystem::Of(GetWorld()))
        system->Register(*this);
}

void Renderer::OnDisable() { MarkDue(); }

void Renderer::OnDestroy() {
    if (!_system)
        return;
    GetTransform().Unwatch(Core::PoseWatcher::Renderers);
    _system->Forget(*this);
    // Its slot may go to another renderer once the system drops it; and only live renderers
    // that registered watch their transform.
    _system = nullptr;
}

void Renderer::MarkDue() const {
    if (_system)
        _system->MarkDue(*this);
}

void Renderer::Unregistered() {
    GetTransform().Unwatch(Core::PoseWatcher::Renderers);
    _system = nullptr;
}

} // namespace Media
