/*
 * Drives a tree of game objects frame by frame and carries their components from creation to
 * destruction. New objects hang under a parent or in _roots; a component that goes live waits in
 * _pendingStarts, gets its Start, and then joins the per-frame lists that Step walks. Hooks may
 * create, disable or destroy things while those lists are being walked, so removal leaves an empty
 * slot or a parked object behind. Compact closes the gaps in a hook list before its next pass, and
 * Reclaim frees the parked memory and closes the gaps in _roots once the frame's work is done.
 */
#include "platform/core/World.h"

#include "platform/core/CloneContext.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerActions.h"

#include <algorithm>

namespace Core {
World::World(WorldOptions options) : _random(options.Seed), _clock(std::move(options.Clock)), _routines(_time) {
    // With no clock given, the world owns a simulated one and keeps a second, plain pointer to it,
    // by which Step moves it forward. With a clock given that pointer stays null.
    if (!_clock) {
        auto simulated = std::make_unique<SimulatedWallClock>();
        _simulatedClock = simulated.get();
        _clock = std::move(simulated);
    }
}

World::~World() {
    // The size is read anew each turn, because an OnDestroy hook may add roots and those must be
    // destroyed too. Destroy empties the slot without shifting the others, so the index stays
    // right.
    for (size_t i = 0; i < _roots.size(); ++i)
        if (_roots[i])
            Destroy(*_roots[i]);
    Reclaim();
    // The objects' last hooks may still have read the world's own services; they go last, the
    // newest first, as one may have been made using another.
    while (!_ownedServices.empty())
        _ownedServices.pop_back();
}

void World::ComponentCameOrWent(Component& component) {
    // Current is tested before Matches: a slot that has not been filled yet has a null Matches,
    // and Current turns true only after Matches is set.
    for (FoundComponents& kept : _found)
        if (kept.Current && kept.Matches(component))
            kept.Current = false;
}

void World::ObjectActivityChanged(GameObject& object) {
    for (FoundComponents& kept : _found) {
        if (!kept.Current)
            continue;
        for (const auto& c : object._components) {
            if (kept.Matches(*c)) {
                kept.Current = false;
                break;
            }
        }
    }
}

void World::HierarchyReordered(GameObject& moved) {
    // Only the moved subtree's components change their place in an answer; an answer without
    // any of them stays in order (effects and texts are reparented all the time in a battle,
    // and a find over the whole world is costly with a crowd in it).
    for (FoundComponents& kept : _found)
        if (kept.Current && SubtreeHasMatch(moved, kept))
            kept.Current = false;
}

bool World::SubtreeHasMatch(const GameObject& object, const FoundComponents& kept) {
    for (const auto& c : object._components)
        if (kept.Matches(*c))
            return true;
    for (const auto& child : object._children)
        if (SubtreeHasMatch(*child, kept))
            return true;
    return false;
}

int World::NextFindSlot() {
    // Each type takes its number once, through the static in Kept, so the numbering is common to
    // every world in the process while the answers stay in each world's own _found.
    static int next = 0;
    return next++;
}

GameObject& World::CreateGameObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name), parent ? parent->SceneId() : _activeSceneId);
    // The reference is taken before the pointer is moved away. It stays good when the owning
    // vector grows, since that moves pointers and not objects.
    GameObject& ref = *object;
    if (parent) {
        ref._parent = parent;
        parent->_children.push_back(std::move(object));
    } else {
        AddRoot(std::move(object));
    }
    ref.RefreshActiveInHierarchy();
    return ref;
}

// Unlike CreateGameObject this does not refresh the activity, so nothing here wakes the object. It
// does sit in _roots, told apart by its scene id.
GameObject& World::CreateTemplate(std::string name) {
    auto object = std::make_unique<GameObject>(*this, std::move(name), TemplateSceneId);
    GameObject& ref = *object;
    AddRoot(std::move(object));
    return ref;
}

GameObject& World::Instantiate(const GameObject& original, GameObject* parent) {
    return InstantiatePlaced(original, nullptr, parent);
}

GameObject& World::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               GameObject* parent) {
    const Pose pose{position, rotation};
    return InstantiatePlaced(original, &pose, parent);
}

GameObject& World::InstantiatePlaced(const GameObject& original, const Pose* pose, GameObject* parent) {
    // Copying takes two passes over the original. The first builds the whole tree and notes each
    // original with its copy; the second copies fields, when every partner a field may refer to is
    // already in the context.
    CloneContext context;
    int sceneId = parent ? parent->SceneId() : _activeSceneId;
    std::unique_ptr<GameObject> copy = CloneHierarchy(original, sceneId, context);
    CopyFieldsRecursive(original, *copy, context);
    GameObject& ref = *copy;
    if (parent) {
        ref._parent = parent;
        parent->_children.push_back(std::move(copy));
    } else {
        AddRoot(std::move(copy));
    }
    // Whatever the copy read of its pose while it had no parent is out of date now.
    ref._transform.Touch();
    // Placed before activation, so Awake already sees its spawn point.
    if (pose) {
        ref._transform.SetPosition(pose->Position);
        ref._transform.SetRotation(pose->Rotation);
    }
    ref.RefreshActiveInHierarchy();
    return ref;
}

// Builds the bare tree: object settings, local pose and empty components, with designer fields
// left to CopyFieldsRecursive. The copy has no parent and its activity is not refreshed until
// InstantiatePlaced has linked and placed it.
std::unique_ptr<GameObject> World::CloneHierarchy(const GameObject& original, int sceneId, CloneContext& context) {
    auto copy = std::make_unique<GameObject>(*this, original._name, sceneId);
    copy->_tag = original._tag;
    copy->_layer = original._layer;
    copy->_activeSelf = original._activeSelf;
    copy->_transform._localPosition = original._transform._localPosition;
    copy->_transform._localRotation = original._transform._localRotation;
    copy->_transform._localScale = original._transform._localScale;
    context.Add(original, *copy);
    for (const auto& source : original._components) {
        const ComponentType& type = *source->_type;
        // A component that cannot be made is left out, so the copy may hold fewer components than
        // the original, and their indices need not agree. That is why CopyFieldsRecursive pairs
        // components through the context.
        if (!type.Create) {
            Log::Error("Component {} of '{}' cannot be copied: it has no default constructor", type.Name,
                       original._name);
            continue;
        }
        std::unique_ptr<Component> component = type.Create();
        component->_gameObject = copy.get();
        component->_type = &type;
        component->_instanceId = NextInstanceId();
        component->_enabled = source->_enabled;
        context.Add(*source, *component);
        copy->Keep(std::move(component));
    }
    for (const auto& child : original._children) {
        std::unique_ptr<GameObject> childCopy = CloneHierarchy(*child, sceneId, context);
        childCopy->_parent = copy.get();
        copy->_children.push_back(std::move(childCopy));
    }
    return copy;
}

void World::CopyFieldsRecursive(const GameObject& original, GameObject& copy, const CloneContext& context) {
    for (const auto& source : original._components) {
        Component* target = context.Map(source.get());
        // Map answers with the source itself when no copy was noted, as for a component
        // CloneHierarchy left out. Copying then would write the original onto itself.
        if (target == source.get())
            continue;
        if (source->_type->CopyFields)
            source->_type->CopyFields(*target, *source, context);
    }
    // Children, unlike components, can be paired by index: CloneHierarchy copies each one, in
    // order.
    for (size_t i = 0; i < original._children.size(); ++i)
        CopyFieldsRecursive(*original._children[i], *copy._children[i], context);
}

// The order matters: mark, deactivate, run hooks, release handles, detach, park. A hook that
// destroys the same object or one below it returns at once on the mark. The memory lives on in
// _destroyedObjects until Reclaim, so callers further up the stack can finish with the object.
void World::Destroy(GameObject& object) {
    if (object._destroying || !object.IsAlive())
        return;
    // Flag the whole subtree first so nothing in it can be re-activated or re-parented by
    // the hooks that follow.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o._destroying = true;
        for (auto& child : o._children)
            mark(*child);
    };
    mark(object);
    object.RefreshActiveInHierarchy();
    DestroyHooks(object);
    // Handles go after the hooks of the whole subtree have run, so an OnDestroy can still reach
    // its siblings and children through them.
    ReleaseHandles(object);
    std::unique_ptr<GameObject> owned = object._parent ? object._parent->DetachChild(object) : TakeRoot(object);
    _destroyedObjects.push_back(std::move(owned));
}

// Runs an object's own components before its children. Both loops go by index and read the size
// each turn, since a hook may add to either vector.
void World::DestroyHooks(GameObject& object) {
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        // Met when a component's own Destroy is under way and its OnDestroy destroys the object:
        // the hook must not run twice.
        if (c._destroying)
            continue;
        c._destroying = true;
        c.RefreshLive();
        c.StopAllRoutines();
        if (c._awoken)
            c.CallHook("OnDestroy", [&c] { c.OnDestroy(); });
    }
    for (size_t i = 0; i < object._children.size(); ++i)
        DestroyHooks(*object._children[i]);
}

void World::ReleaseHandles(GameObject& object) {
    for (auto& c : object._components)
        c->ReleaseHandle();
    for (auto& child : object._children)
        ReleaseHandles(*child);
    object.ReleaseHandle();
}

void World::Destroy(Component& component) {
    // When the object is already being destroyed, DestroyHooks takes care of its components, so
    // there is nothing to do here.
    if (component._destroying || !component.IsAlive() || component._gameObject->_destroying)
        return;
    component._destroying = true;
    component.RefreshLive();
    component.StopAllRoutines();
    if (component._awoken)
        component.CallHook("OnDestroy", [&component] { component.OnDestroy(); });
    component.ReleaseHandle();
    // Parked rather than freed, as the call may come from one of the component's own methods.
    _destroyedComponents.push_back(component._gameObject->DetachComponent(component));
}

void World::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        Destroy(object);
        return;
    }
    // Keeps a handle, so an object destroyed earlier by other means just fails to resolve later.
    // Asked at 10.0 s with a delay of 2.5, it falls due at 12.5 s of scaled time.
    _delayedDestroys.push_back({object.GetHandle(), _time.ElapsedTimeAsDouble() + delaySeconds});
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->_parent)
        root = root->_parent;
    if (root->IsTemplate()) {
        Log::Warning("'{}' is a template; templates are kept anyway", root->_name);
        return;
    }
    // The root keeps its place in _roots; what changes is the scene id, by which UnloadScene picks
    // what to destroy.
    root->SetSceneRecursive(KeptAcrossLoadsSceneId);
}

GameObject* World::Find(const std::string& name) const {
    GameObject* found = nullptr;
    VisitActive([&](GameObject& o) {
        if (o.Name() == name)
            found = &o;
        return found != nullptr;
    });
    return found;
}

void World::TakeChangedPoses(PoseWatcher watcher, std::vector<GameObject*>& out) {
    const int index = static_cast<int>(watcher);
    out.clear();
    for (Handle h : _changedPoses[index]) {
        if (Object* o = ObjectTable::Resolve(h)) {
            auto& object = static_cast<GameObject&>(*o);
            // Lowered as the change is handed out, so the object's next change can be noted for
            // this watcher again.
            object._transform._changeNoted[index] = false;
            out.push_back(&object);
        }
    }
    _changedPoses[index].clear();
}

void World::UnloadScene(int sceneId) {
    // The roots are gathered first, as weak references: the hooks run by Destroy may add roots or
    // destroy another one on this list, which then reads null below.
    std::vector<Ref<GameObject>> roots;
    for (const auto& root : _roots)
        if (root && root->SceneId() == sceneId)
            roots.emplace_back(root.get());
    // A count and not a flag, so an unload started from within another does not end the outer
    // one's state early.
    ++_unloadingScenes;
    for (const Ref<GameObject>& root : roots)
        if (GameObject* o = root.Get())
            Destroy(*o);
    --_unloadingScenes;
}

std::vector<GameObject*> World::RootObjects(int sceneId) const {
    std::vector<GameObject*> out;
    AppendRootObjects(sceneId, out);
    return out;
}

void World::AppendRootObjects(int sceneId, std::vector<GameObject*>& out) const {
    for (const auto& root : _roots)
        if (root && root->SceneId() == sceneId)
            out.push_back(root.get());
}

void World::AddRoot(std::unique_ptr<GameObject> object) {
    // The object remembers its slot so that TakeRoot finds it without a search; Reclaim must
    // rewrite it whenever it moves a root.
    object->_rootIndex = static_cast<int>(_roots.size());
    _roots.push_back(std::move(object));
}

std::unique_ptr<GameObject> World::TakeRoot(GameObject& object) {
    // Leave a hole; holes are closed at the end of the frame so iterations stay valid.
    std::unique_ptr<GameObject> owned = std::move(_roots[static_cast<size_t>(object._rootIndex)]);
    object._rootIndex = -1;
    _rootsDirty = true;
    return owned;
}

// A component that has had its Start goes straight back to the end of its lists when re-enabled.
// Otherwise it is queued, and _pendingStart keeps it from being queued twice if it is switched off
// and on while waiting.
void World::OnComponentLive(Component& c) {
    if (c._started) {
        AddToLists(c);
    } else if (!c._pendingStart) {
        c._pendingStart = true;
        _pendingStarts.emplace_back(&c);
    }
}

void World::OnComponentNotLive(Component& c) {
    for (int kind = 0; kind < 3; ++kind) {
        int& index = c._listIndex[kind];
        if (index >= 0) {
            // Blanked, not erased: RunList may be in the middle of this list, and erasing would
            // shift components past its index.
            _lists[kind].Items[static_cast<size_t>(index)] = nullptr;
            _lists[kind].Dirty = true;
            index = -1;
        }
    }
}

void World::AddToLists(Component& c) {
    // The order must match ListKind: update, fixed, late.
    static constexpr uint8_t masks[3] = {HookUpdate, HookFixedUpdate, HookLateUpdate};
    for (int kind = 0; kind < 3; ++kind) {
        // The index test prevents a double entry. A component that disables and re-enables itself
        // in Start is listed by OnComponentLive, and RunPendingStarts then calls here again.
        if ((c._type->Hooks & masks[kind]) && c._listIndex[kind] < 0) {
            c._listIndex[kind] = static_cast<int>(_lists[kind].Items.size());
            _lists[kind].Items.push_back(&c);
        }
    }
}

void World::RunPendingStarts() {
    // Index loop: a Start may create components that start in this same pass.
    for (size_t i = 0; i < _pendingStarts.size(); ++i) {
        Component* c = _pendingStarts[i].Get();
        if (!c)
            continue;
        // Cleared before the live test, so a component found disabled leaves the queue and can be
        // queued again when it next goes live.
        c->_pendingStart = false;
        if (!c->_live || c->_started)
            continue;
        // Set before the call, so that going live again inside Start leads to the lists and not to
        // a second Start.
        c->_started = true;
        c->CallHook("Start", [c] { c->Start(); });
        // Start may have destroyed or disabled its own component.
        if (c->IsAlive() && c->_live)
            AddToLists(*c);
    }
    _pendingStarts.clear();
}

void World::Compact(ListKind kind) {
    HookList& list = _lists[kind];
    if (!list.Dirty)
        return;
    // Closes gaps while keeping the order: {A, null, B} becomes {A, B}, and B's stored index goes
    // from 2 to 1.
    size_t out = 0;
    for (Component* c : list.Items) {
        if (!c)
            continue;
        c->_listIndex[kind] = static_cast<int>(out);
        list.Items[out++] = c;
    }
    list.Items.resize(out);
    list.Dirty = false;
}

void World::RunList(ListKind kind, void (Component::*hook)(), const char* hookName) {
    Compact(kind);
    // Components added during the pass wait for the next one.
    std::vector<Component*>& items = _lists[kind].Items;
    // The count is fixed after compacting, so additions land beyond it. A component that stops
    // being live during the pass leaves a null, which the loop skips.
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = items[i])
            c->CallHook(hookName, [c, hook] { (c->*hook)(); });
}

int World::AddPhaseCallback(FramePhase phase, std::function<void()> callback) {
    int id = _nextPhaseCallbackId++;
    _phaseCallbacks.push_back({id, phase, std::move(callback)});
    return id;
}

void World::RemovePhaseCallback(int id) {
    // Cleared now, erased at the end of the frame: the list may be being walked.
    for (PhaseCallback& c : _phaseCallbacks)
        if (c.Id == id)
            c.Callback = nullptr;
}

// Callbacks of one phase run in the order they were added; removed ones are empty until Reclaim
// and are passed over.
void World::RunPhase(FramePhase phase) {
    for (size_t i = 0; i < _phaseCallbacks.size(); ++i)
        if (_phaseCallbacks[i].Phase == phase && _phaseCallbacks[i].Callback)
            _phaseCallbacks[i].Callback();
}

void World::ProcessDelayedDestroys() {
    if (_delayedDestroys.empty())
        return;
    const double now = _time.ElapsedTimeAsDouble();
    // The list is kept for the next time (a destroy inside one of these may come back here).
    std::vector<Handle> due = std::move(_dueDestroys);
    due.clear();
    auto kept = std::remove_if(_delayedDestroys.begin(), _delayedDestroys.end(), [&](const DelayedDestroy& d) {
        // An object due at 12.5 goes when the clock reads 12.4999995, because the rounding error
        // is below the tolerance.
        if (d.DueAt > now + 1e-6) // same tolerance as timed waits
            return false;
        due.push_back(d.Object);
        return true;
    });
    _delayedDestroys.erase(kept, _delayedDestroys.end());
    // The due entries have already left _delayedDestroys, so a hook may schedule further ones.
    // Each handle is resolved just before use, as an earlier destroy may have taken the object
    // along.
    for (Handle h : due)
        if (Object* o = ObjectTable::Resolve(h))
            Destroy(static_cast<GameObject&>(*o));
    _dueDestroys = std::move(due);
}

void World::Reclaim() {
    _destroyedComponents.clear();
    _destroyedObjects.clear();
    if (_rootsDirty) {
        size_t out = 0;
        for (auto& root : _roots) {
            if (!root)
                continue;
            root->_rootIndex = static_cast<int>(out);
            // With no gap before it, a root is moved onto itself, which unique_ptr assignment
            // withstands.
            _roots[out++] = std::move(root);
        }
        _roots.resize(out);
        _rootsDirty = false;
    }
    std::erase_if(_phaseCallbacks, [](const PhaseCallback& c) { return !c.Callback; });
}

void World::Step(float unscaledDeltaSeconds) {
    // What the game does inside its frame is its own, never the player's.
    const PlayerActions::Span frame;
    const double scaled = _time.BeginFrame(unscaledDeltaSeconds);
    if (_simulatedClock)
        _simulatedClock->Advance(_time.UnscaledDeltaTime());
    _routines.BeginFrame();
    RunPendingStarts();

    // Tolerance: frame lengths that add up to a whole step must not lose it to rounding.
    _fixedAccumulator += scaled;
    const double step = _time._fixedDeltaTime;
    // With 0.015 left over and 0.033 added, a 0.02 step runs twice and 0.008 carries into the next
    // frame. A short frame may run no step.
    while (_fixedAccumulator + 1e-9 >= step) {
        _fixedAccumulator -= step;
        _time.BeginFixedStep();
        RunPendingStarts();
        RunList(FixedList, &Component::FixedUpdate, "FixedUpdate");
        RunPhase(FramePhase::AfterFixedStep);
        _time.EndFixedStep();
    }

    RunPhase(FramePhase::BeforeUpdate);
    // Run again so that components made in the fixed steps or the phase above get their Start
    // before their first Update. Those made during Update wait for the next frame.
    RunPendingStarts();
    RunList(UpdateList, &Component::Update, "Update");
    ProcessDelayedDestroys();
    _routines.ResumeTimed();
    RunList(LateList, &Component::LateUpdate, "LateUpdate");
    RunPhase(FramePhase::AfterLateUpdate);
    _routines.ResumeEndOfFrame();
    RunPhase(FramePhase::SceneSwitch);
    // Comes last, when this frame's walks over objects, lists and callbacks are over and their
    // memory and slots can go.
    Reclaim();
}

} // namespace Core
