#pragma once

#include "platform/core/DesignerFields.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace Physics {
class Collider;
}

namespace Core {

class Component;

// Which per-frame hooks a component type overrides: only those get a place in the World's
// per-frame lists, so components without per-frame work cost nothing per frame. Likewise only
// components with trigger hooks are handed trigger messages.
enum HookMask : uint8_t {
    HookNone = 0,
    HookUpdate = 1 << 0,
    HookFixedUpdate = 1 << 1,
    HookLateUpdate = 1 << 2,
    HookTrigger = 1 << 3, // OnTriggerEnter or OnTriggerExit
};

// What the engine knows about one component type: its name for the log, how to make a fresh
// one and copy its designer fields (for cloning templates), which per-frame hooks it
// overrides, and a small number of its own so per-type tables can be plain arrays.
struct ComponentType {
    std::string Name;
    std::unique_ptr<Component> (*Create)() = nullptr;
    // Null for a type without designer fields.
    void (*CopyFields)(Component& to, const Component& from, const CloneContext& context) = nullptr;
    uint8_t Hooks = HookNone;
    int Index = 0;
};

std::string DemangledTypeName(const char* mangled);
// 0, 1, 2, ... in the order types are first used.
int NextComponentTypeIndex();

// Hooks are public virtuals, so an override is visible as a member pointer of another class.
template <typename T> uint8_t DetectHooks() {
    uint8_t mask = HookNone;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        mask |= HookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        mask |= HookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        mask |= HookLateUpdate;
    using TriggerHook = void (Component::*)(Physics::Collider&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>)
        mask |= HookTrigger;
    return mask;
}

template <typename T> const ComponentType& ComponentTypeOf() {
    static const ComponentType type = [] {
        ComponentType t;
        t.Name = DemangledTypeName(typeid(T).name());
        if constexpr (std::is_default_constructible_v<T>)
            t.Create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        if constexpr (HasDesignerFields<T>)
            t.CopyFields = [](Component& to, const Component& from, const CloneContext& context) {
                CopyDesignerFields(static_cast<T&>(to), static_cast<const T&>(from), context);
            };
        t.Hooks = DetectHooks<T>();
        t.Index = NextComponentTypeIndex();
        return t;
    }();
    return type;
}

} // namespace Core
