/*
 * Builds and maintains the tree of scene objects: who owns whom, which objects are effectively
 * active, and when component hooks run. Ownership travels as unique_ptr between a parent's child
 * list and the World's root list, so reparenting detaches first and then hands the object on.
 * SetActive and SetParent both end in RefreshActiveInHierarchy, which compares the wanted state
 * with the cached one and pushes a difference down through components, then children. Since hooks
 * can change the tree during that walk, it runs over weak snapshots held in per-thread lists
 * reused from walk to walk.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Core {

// The object starts with its own flag on but effectively inactive; it only becomes active once
// RefreshActiveInHierarchy runs.
GameObject::GameObject(World& world, std::string name, int sceneId)
    : Object(world.NextInstanceId()), _world(&world), _name(std::move(name)), _sceneId(sceneId), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer {} of '{}' is outside 0-31", layer, _name);
        return;
    }
    if (layer != _layer)
        _world->LayerChanged();
    _layer = layer;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

// A child follows its parent's cached state. A root is allowed unless it belongs to the template
// scene, which keeps whole template trees inactive.
bool GameObject::ParentAllowsActive() const {
    return _parent ? _parent->_activeInHierarchy : _sceneId != TemplateSceneId;
}

namespace {

// The snapshots a change of activity walks, one pair per level of the walk (hooks may start
// another walk inside one), kept for the next walk: objects switch on and off all the time.
struct SnapshotLists {
    std::vector<Ref<Component>> Components;
    std::vector<Ref<GameObject>> Children;
};

// Claims the lists for one walk and gives them back on scope exit: an outer walk uses level 0, a
// walk started by one of its hooks level 1. Levels are held by pointer, so adding one does not
// move the lists an outer walk still refers to.
class SnapshotLevel {
public:
    SnapshotLevel() : Lists(Take()) {}
    ~SnapshotLevel() { --Depth(); }
    SnapshotLevel(const SnapshotLevel&) = delete;
    SnapshotLevel& operator=(const SnapshotLevel&) = delete;

    SnapshotLists& Lists;

private:
    static std::vector<std::unique_ptr<SnapshotLists>>& Levels() {
        thread_local std::vector<std::unique_ptr<SnapshotLists>> levels;
        return levels;
    }
    static std::size_t& Depth() {
        thread_local std::size_t depth = 0;
        return depth;
    }
    static SnapshotLists& Take() {
        auto& levels = Levels();
        if (Depth() == levels.size())
            levels.push_back(std::make_unique<SnapshotLists>());
        SnapshotLists& s = *levels[Depth()++];
        s.Components.clear();
        s.Children.clear();
        return s;
    }
};

} // namespace

void GameObject::RefreshActiveInHierarchy() {
    const bool want = _activeSelf && !_destroying && ParentAllowsActive();
    if (want == _activeInHierarchy)
        return;
    // Set before any hook or child runs: children read this flag through ParentAllowsActive, and a
    // nested refresh compares against it.
    _activeInHierarchy = want;
    _world->ObjectActivityChanged(*this);

    // Hooks may add, remove or destroy components and children, or flip activation again:
    // walk snapshots and stop as soon as the state we are applying no longer holds.
    const SnapshotLevel level;
    std::vector<Ref<Component>>& components = level.Lists.Components;
    for (const auto& c : _components)
        components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
        // A hook that flipped the state has already run its own walk for the newer state, so
        // carrying on would apply a stale one.
        if (_activeInHierarchy != want)
            return;
        Component* c = ref.Get();
        if (!c)
            continue;
        if (want && !c->_awoken) {
            // Marked before the call, so a nested walk started from Awake cannot run it a second
            // time.
            c->_awoken = true;
            c->CallHook("Awake", [c] { c->Awake(); });
            if (!c->IsAlive() || _activeInHierarchy != want)
                continue;
        }
        c->RefreshLive();
        if (!want)
            c->StopAllRoutines();
    }
    std::vector<Ref<GameObject>>& children = level.Lists.Children;
    for (const auto& child : _children)
        children.emplace_back(child.get());
    for (const Ref<GameObject>& ref : children) {
        if (_activeInHierarchy != want)
            return;
        // Skips children a hook has destroyed or moved to another parent.
        if (GameObject* child = ref.Get(); child && child->_parent == this)
            child->RefreshActiveInHierarchy();
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent || _destroying || (parent && parent->_destroying))
        return;
    // Walks up from the new parent; meeting this object there would make the ownership chain a
    // loop.
    for (const GameObject* p = parent; p; p = p->_parent) {
        if (p == this) {
            Log::Error("'{}' cannot become a child of its own descendant '{}'", _name, parent->_name);
            return;
        }
    }
    // Read before detaching, while the old parent still contributes to these values.
    const Vector3 position = _transform.Position();
    const Quaternion rotation = _transform.Rotation();
    const Vector3 scale = _transform.LossyScale();

    std::unique_ptr<GameObject> self = _parent ? _parent->DetachChild(*this) : _world->TakeRoot(*this);
    _parent = parent;
    _world->HierarchyReordered(*this);
    if (parent) {
        SetSceneRecursive(parent->_sceneId);
        parent->_children.push_back(std::move(self));
    } else {
        _world->AddRoot(std::move(self));
    }
    _transform.Touch();
    if (worldPositionStays) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        Vector3 parentScale = parent ? parent->_transform.LossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 gives a local 3; on an axis where the
        // parent is 0, the 6 is kept as it is.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        _transform.SetLocalScale(
            {safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y), safeDiv(scale.z, parentScale.z)});
    }
    // Comes last, so hooks see the new parent and the final transform.
    RefreshActiveInHierarchy();
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (const auto& child : _children) {
        if (child->_name == name)
            return child.get();
        if (GameObject* found = child->FindChild(name))
            return found;
    }
    return nullptr;
}

// The type must be set before Keep, which reads its hook flags. On an inactive object Awake waits
// for the first activation.
void GameObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& c = *component;
    c._gameObject = this;
    c._type = &type;
    c._instanceId = _world->NextInstanceId();
    Keep(std::move(component));
    _world->ComponentCameOrWent(c);
    if (!_activeInHierarchy)
        return;
    c._awoken = true;
    c.CallHook("Awake", [&c] { c.Awake(); });
    if (c.IsAlive())
        c.RefreshLive();
}

void GameObject::Keep(std::unique_ptr<Component> component) {
    if (component->_type->Hooks & HookTrigger)
        ++_triggerReceivers;
    _components.push_back(std::move(component));
}

void GameObject::SetSceneRecursive(int sceneId) {
    _sceneId = sceneId;
    for (auto& child : _children)
        child->SetSceneRecursive(sceneId);
}

// The child must be in this list, as the search result is used unchecked. The caller receives sole
// ownership: dropping the result destroys the object.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    _children.erase(it);
    owned->_parent = nullptr;
    owned->_transform.Touch();
    return owned;
}

std::unique_ptr<Component> GameObject::DetachComponent(Component& component) {
    auto it =
        std::find_if(_components.begin(), _components.end(), [&](const auto& c) { return c.get() == &component; });
    std::unique_ptr<Component> owned = std::move(*it);
    _components.erase(it);
    if (owned->_type->Hooks & HookTrigger)
        --_triggerReceivers;
    _world->ComponentCameOrWent(*owned);
    return owned;
}

} // namespace Core
