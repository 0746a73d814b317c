#include "platform/media/VisibilitySystem.h"

#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/media/Renderer.h"

#include <optional>

namespace Media {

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
            r->_registered = false;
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
    std::erase_if(_renderers, [](const Core::Ref<Renderer>& r) { return !r; });
    // Taken once: a handler that moves or destroys the camera affects the next pass, not
    // the rest of this one.
    std::optional<Frustum> view;
    if (Camera* camera = ActiveCamera())
        view = camera->ViewFrustum();
    // Renderers that register during the pass are first seen by the next one.
    const size_t count = _renderers.size();
    for (size_t i = 0; i < count; ++i) {
        Renderer* r = _renderers[i].Get();
        if (!r)
            continue;
        bool visible = false;
        if (view && r->IsActiveAndEnabled()) {
            const Renderer::WorldBounds& bounds = r->CurrentBounds();
            visible = view->IntersectsSphere(bounds.Center, bounds.Radius);
        }
        if (visible == r->_visible)
            continue;
        r->_visible = visible;
        Notify(r->GetGameObject(), visible);
    }
}

void VisibilitySystem::Notify(Core::GameObject& object, bool visible) {
    // Collected first: a handler may add or destroy components of the object.
    std::vector<Core::Ref<Core::Component>> components;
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
}

} // namespace Media
