#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Core {

// Points of the frame where subsystems above the core (physics, navigation, rendering,
// scenes) plug their own work in.
enum class FramePhase {
    AfterFixedStep,  // after every FixedUpdate pass: trigger contacts
    BeforeUpdate,    // pending path results
    AfterLateUpdate, // renderer visibility, camera
    SceneSwitch,     // a pending scene load is applied
};

struct WorldOptions {
    uint64_t Seed = 0;
    // The wall clock; when absent the world runs on a simulated clock that advances with
    // unscaled frame time.
    std::unique_ptr<IWallClock> Clock;
};

// The engine runtime: owns every GameObject, runs the frame loop, and holds time, the random
// source, the wall clock and the routine scheduler.
//
// One frame (Step), in this fixed order:
//  1. time advances; waits registered last frame are admitted; pending Starts run;
//  2. fixed steps while the scaled-time accumulator holds one (0.02 s each): pending Starts,
//     every FixedUpdate, then the AfterFixedStep phase (trigger contacts);
//  3. the BeforeUpdate phase (path results);
//  4. pending Starts, then every Update;
//  5. delayed destroys that are due, then routines waiting on frames or seconds;
//  6. every LateUpdate, then the AfterLateUpdate phase;
//  7. routines waiting for the end of the frame;
//  8. the SceneSwitch phase;
//  9. destroyed objects are reclaimed.
// Per-frame hooks run in the order in which components were started (or re-enabled).
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    Random& GetRandom() { return _random; }
    IWallClock& Clock() { return *_clock; }
    // The simulated clock when the world runs on one, else null.
    SimulatedWallClock* SimulatedClock() { return _simulatedClock; }
    RoutineScheduler& Routines() { return _routines; }

    // A new active object in the active scene (or under parent, in its scene).
    GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
    // A new template root: held outside every scene, never active, never updated.
    GameObject& CreateTemplate(std::string name);
    // Deep-copies the hierarchy (components copy their designer fields), places it, then
    // activates it so Awake/OnEnable run on the copy.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            GameObject* parent = nullptr);

    // Runs OnDisable/OnDestroy at once; handles read absent on return; memory is reclaimed at
    // the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys the object once this many scaled seconds have passed.
    void Destroy(GameObject& object, float delaySeconds);
    // Moves the object's root into the set kept across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // The first active object of that name, searching loaded scenes depth-first.
    GameObject* Find(const std::string& name) const;
    // Components on active objects, in depth-first order of the loaded scenes (disabled
    // components included). An answer is kept until a component of its type comes or goes
    // (with its object's active state too) or an object moves in the hierarchy, so asking
    // every frame costs little.
    template <typename T> T* FindObjectOfType() const {
        const std::vector<Component*>& found = Found<T>();
        return found.empty() ? nullptr : ComponentAs<T>(*found.front());
    }
    // Counts the times the kept answer for T was worked out anew: while the count stands, the
    // answer is the same, so a watcher need not look at it again.
    template <typename T> uint64_t FindObjectsOfTypeAnswers() const { return Kept<T>().Answers; }
    // The same answer visited in place, without a list made for it; the visitor must leave the
    // world's objects and components as they are.
    template <typename T, typename Visit> void ForEachObjectOfType(Visit&& visit) const {
        for (Component* c : Found<T>())
            visit(ComponentAs<T>(*c));
    }
    template <typename T> std::vector<T*> FindObjectsOfType() const {
        const std::vector<Component*>& found = Found<T>();
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found)
            out.push_back(ComponentAs<T>(*c));
        return out;
    }
    // The objects whose transform the watcher watches (Transform::Watch) and whose world pose
    // changed since the watcher's last call, each once, without those destroyed meanwhile.
    void TakeChangedPoses(PoseWatcher watcher, std::vector<GameObject*>& out);
    // Counts the changes of any object's layer, so a cache of layers knows when to look.
    uint64_t LayerChanges() const { return _layerChanges; }

    // The player asked to leave the game (the lobby's Quit button): whatever runs the world
    // ends its run after this frame.
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // Scene bookkeeping for the scene manager.
    int ActiveSceneId() const { return _activeSceneId; }
    void SetActiveSceneId(int sceneId) { _activeSceneId = sceneId; }
    int CreateSceneId() { return _nextSceneId++; }
    // Destroys every root object of the scene.
    void UnloadScene(int sceneId);
    // True while a scene's objects are being destroyed (their links to each other break in turn).
    bool IsUnloadingScene() const { return _unloadingScenes > 0; }
    std::vector<GameObject*> RootObjects(int sceneId) const;
    // The same, appended to `out`, for a caller that asks every frame and keeps its buffer.
    void AppendRootObjects(int sceneId, std::vector<GameObject*>& out) const;
    void MarkLevelLoaded() { _time.MarkLevelLoaded(); }

    // Runs one frame of the given real length in seconds.
    void Step(float unscaledDeltaSeconds);
    int AddPhaseCallback(FramePhase phase, std::function<void()> callback);
    void RemovePhaseCallback(int id);

    // Subsystems above the core register themselves here so components can reach them.
    template <typename T> void SetService(T* service) { _services[std::type_index(typeid(T))] = service; }
    template <typename T> T* GetService() const {
        auto it = _services.find(std::type_index(typeid(T)));
        return it == _services.end() ? nullptr : static_cast<T*>(it->second);
    }
    // The world's own T, made (default-constructed) on first use and kept until the world goes,
    // across scene loads: what the components of one world share (the player's slot, a rotation
    // that keeps counting from match to match) lives here, never in a static, so two worlds in
    // one process never see each other's. A service set with SetService answers instead.
    template <typename T> T& Service() {
        if (T* service = GetService<T>())
            return *service;
        auto owned = std::make_shared<T>();
        T* service = owned.get();
        _ownedServices.push_back(std::move(owned));
        SetService<T>(service);
        return *service;
    }

    // Number of components in each per-frame list (for tests and diagnostics).
    int UpdateListSize() const { return static_cast<int>(_lists[0].Items.size()); }

private:
    friend class Component;
    friend class GameObject;
    friend class Transform;

    enum ListKind { UpdateList = 0, FixedList = 1, LateList = 2 };
    struct HookList {
        std::vector<Component*> Items;
        bool Dirty = false;
    };
    struct PhaseCallback {
        int Id;
        FramePhase Phase;
        std::function<void()> Callback;
    };
    struct DelayedDestroy {
        Handle Object;
        double DueAt;
    };

    // Called as components go live or stop being live.
    void OnComponentLive(Component& c);
    void OnComponentNotLive(Component& c);
    void AddToLists(Component& c);
    void RunPendingStarts();
    void RunList(ListKind kind, void (Component::*hook)(), const char* hookName);
    void Compact(ListKind kind);
    void RunPhase(FramePhase phase);
    void ProcessDelayedDestroys();
    void Reclaim();

    void AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> TakeRoot(GameObject& object);
    struct Pose {
        Vector3 Position;
        Quaternion Rotation;
    };
    // Both Instantiate overloads: the copy goes where pose says, or keeps the original's.
    GameObject& InstantiatePlaced(const GameObject& original, const Pose* pose, GameObject* parent);
    std::unique_ptr<GameObject> CloneHierarchy(const GameObject& original, int sceneId, CloneContext& context);
    void CopyFieldsRecursive(const GameObject& original, GameObject& copy, const CloneContext& context);
    void DestroyHooks(GameObject& object);
    void ReleaseHandles(GameObject& object);
    template <typename F> void VisitActive(F&& visit) const;
    template <typename F> static bool VisitActive(GameObject& object, F& visit);
    // What keeps the finds' answers current: a component that comes or goes (or whose object
    // turns active or inactive) drops the answers it belongs in; a move in the hierarchy drops
    // them all.
    void ComponentCameOrWent(Component& component);
    void ObjectActivityChanged(GameObject& object);
    // The moved object's subtree changed place in the hierarchy (and so in the finds' order).
    void HierarchyReordered(GameObject& moved);
    void LayerChanged() { ++_layerChanges; }
    int NextInstanceId() { return _nextInstanceId++; }

    // One kept answer of the finds above.
    struct FoundComponents {
        bool (*Matches)(Component&) = nullptr; // whether a component belongs in the answer
        bool Current = false;
        uint64_t Answers = 0; // times worked out
        std::vector<Component*> Items;
    };
    static int NextFindSlot();
    static bool SubtreeHasMatch(const GameObject& object, const FoundComponents& kept);
    template <typename T> const FoundComponents& Kept() const;
    template <typename T> const std::vector<Component*>& Found() const { return Kept<T>().Items; }

    Time _time;
    Random _random;
    std::unique_ptr<IWallClock> _clock;
    bool _quitRequested = false;
    SimulatedWallClock* _simulatedClock = nullptr;
    RoutineScheduler _routines;
    int _nextInstanceId = 1;

    std::vector<std::unique_ptr<GameObject>> _roots;
    bool _rootsDirty = false;
    HookList _lists[3];
    std::vector<Ref<Component>> _pendingStarts;
    std::vector<std::unique_ptr<GameObject>> _destroyedObjects;
    std::vector<std::unique_ptr<Component>> _destroyedComponents;
    std::vector<DelayedDestroy> _delayedDestroys;
    std::vector<Handle> _dueDestroys; // scratch of ProcessDelayedDestroys
    std::vector<PhaseCallback> _phaseCallbacks;
    int _nextPhaseCallbackId = 1;
    std::unordered_map<std::type_index, void*> _services;
    std::vector<std::shared_ptr<void>> _ownedServices; // in the order made
    std::vector<Handle> _changedPoses[PoseWatcherCount];
    uint64_t _layerChanges = 0;
    mutable std::vector<FoundComponents> _found; // by the type's find slot
    double _fixedAccumulator = 0.0;
    int _activeSceneId = 0;
    int _nextSceneId = 1;
    int _unloadingScenes = 0;
};

template <typename F> bool World::VisitActive(GameObject& object, F& visit) {
    // Returns true from visit to stop.
    if (!object.ActiveInHierarchy())
        return false;
    if (visit(object))
        return true;
    for (int i = 0; i < object.ChildCount(); ++i)
        if (VisitActive(object.GetChild(i), visit))
            return true;
    return false;
}

template <typename F> void World::VisitActive(F&& visit) const {
    for (const auto& root : _roots)
        if (root && VisitActive(*root, visit))
            return;
}

template <typename T> const World::FoundComponents& World::Kept() const {
    static const int slot = NextFindSlot();
    if (static_cast<size_t>(slot) >= _found.size())
        _found.resize(static_cast<size_t>(slot) + 1);
    FoundComponents& kept = _found[static_cast<size_t>(slot)];
    if (!kept.Current) {
        kept.Matches = [](Component& c) { return ComponentAs<T>(c) != nullptr; };
        kept.Items.clear();
        VisitActive([&](GameObject& o) {
            for (int i = 0; i < o.ComponentCount(); ++i)
                if (Component& c = o.GetComponentAt(i); ComponentAs<T>(c))
                    kept.Items.push_back(&c);
            return false;
        });
        kept.Current = true;
        ++kept.Answers;
    }
    return kept;
}

} // namespace Core
