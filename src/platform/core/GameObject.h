#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <memory>
#include <memory_resource>
#include <string>
#include <type_traits>
#include <vector>

namespace Core {

class World;

namespace Detail {
// Whether the components of one concrete type are a T: not asked yet, no or yes.
enum class Kinship : uint8_t { Unknown, No, Yes };
// By concrete type; an empty vector is constant-initialised, so reading it needs no guard.
template <typename T> constinit inline std::vector<Kinship> KnownKinship;
template <typename T> Kinship& KinshipWith(const ComponentType& type) {
    std::vector<Kinship>& known = KnownKinship<T>;
    const size_t index = static_cast<size_t>(type.Index);
    if (index >= known.size())
        known.resize(index + 1, Kinship::Unknown);
    return known[index];
}
} // namespace Detail

// The component as a T, or null. A component's type never changes, so the answer of the first
// dynamic_cast is kept per concrete type: lookups run every frame, and a failing dynamic_cast
// walks the whole class tree each time.
template <typename T> T* ComponentAs(Component& c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return &c; // every component is one
    } else {
        Detail::Kinship& kinship = Detail::KinshipWith<T>(c.Type());
        if (kinship == Detail::Kinship::Unknown)
            kinship = dynamic_cast<T*>(&c) ? Detail::Kinship::Yes : Detail::Kinship::No;
        if (kinship == Detail::Kinship::No)
            return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(&c);
        else
            return dynamic_cast<T*>(&c); // an interface beside Component
    }
}

// Scene ids with a fixed meaning; loaded scenes get ids from 0 upwards.
constexpr int KeptAcrossLoadsSceneId = -1; // objects kept alive across scene loads
constexpr int TemplateSceneId = -2;        // designer templates: never active, never updated

// A named node of a scene: a transform, components, children. Owned by its parent (or by
// the World when it is a root); destroyed through World::Destroy.
class GameObject : public Object {
public:
    GameObject(World& world, std::string name, int sceneId);
    ~GameObject() override;

    World& GetWorld() const { return *_world; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // Collision layer, 0-31.
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int SceneId() const { return _sceneId; }
    bool IsTemplate() const { return _sceneId == TemplateSceneId; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    GameObject* Parent() const { return _parent; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    GameObject& GetChild(int index) const { return *_children[static_cast<size_t>(index)]; }
    // Depth-first search by name among descendants (not this object).
    GameObject* FindChild(const std::string& name) const;

    template <typename T, typename... A> T& AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *component;
        Attach(std::move(component), ComponentTypeOf<T>());
        return ref;
    }
    template <typename T> T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = ComponentAs<T>(*c))
                return t;
        return nullptr;
    }
    template <typename T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (auto* t = ComponentAs<T>(*c))
                out.push_back(t);
    }
    // This object first, then descendants depth-first; inactive ones only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && !IsTemplate())
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (const auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <typename T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && !IsTemplate())
            return;
        GetComponents<T>(out);
        for (const auto& child : _children)
            child->GetComponentsInChildren<T>(out, includeInactive);
    }
    // This object first, then its ancestors.
    template <typename T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (auto* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }
    int ComponentCount() const { return static_cast<int>(_components.size()); }
    Component& GetComponentAt(int index) const { return *_components[static_cast<size_t>(index)]; }
    // Whether any of its components overrides a trigger hook: trigger messages pass the others by.
    bool HasTriggerReceivers() const { return _triggerReceivers > 0; }

private:
    friend class World;
    friend class Component;

    void Attach(std::unique_ptr<Component> component, const ComponentType& type);
    // Adds a component whose type is set to the list, keeping the counts of hooks.
    void Keep(std::unique_ptr<Component> component);
    // Walks the hierarchy when the effective active state changes (Awake/OnEnable or
    // OnDisable and routine stops), re-checking after every hook since hooks may change it.
    void RefreshActiveInHierarchy();
    bool ParentAllowsActive() const;
    void SetSceneRecursive(int sceneId);
    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    std::unique_ptr<Component> DetachComponent(Component& component);

    World* _world;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    int _sceneId;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroying = false;
    GameObject* _parent = nullptr;
    // Position in the World's root list while this is a root (-1 otherwise).
    int _rootIndex = -1;
    Transform _transform;
    // From the thread's pool: objects come and go all through a battle.
    std::pmr::vector<std::unique_ptr<Component>> _components{BlockPool::Resource()};
    int _triggerReceivers = 0; // components whose type has HookTrigger
    std::pmr::vector<std::unique_ptr<GameObject>> _children{BlockPool::Resource()};
};

template <typename T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const { return _gameObject->GetComponentInParent<T>(); }

} // namespace Core
