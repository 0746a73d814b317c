#include "platform/media/Renderer.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/VisibilitySystem.h"

#include <algorithm>
#include <cmath>

namespace Media {

Core::Vector3 Renderer::BoundsCenter() const { return GetTransform().TransformPoint(_boundsCenter); }

float Renderer::BoundsRadius() const {
    Core::Vector3 s = GetTransform().LossyScale();
    return _boundsRadius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

void Renderer::OnEnable() {
    if (_registered)
        return;
    if (auto* system = VisibilitySystem::Of(GetWorld()))
        system->Register(*this);
}

void Renderer::CopyDesignerFields(const Core::Component& source, const Core::CloneContext&) {
    const auto& s = static_cast<const Renderer&>(source);
    _look = s._look;
    _material = s._material;
    _boundsCenter = s._boundsCenter;
    _boundsRadius = s._boundsRadius;
}

} // namespace Media
