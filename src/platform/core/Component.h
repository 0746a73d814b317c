#pragma once

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <exception>
#include <string>

namespace Physics {
class Collider;
}

namespace Core {

class GameObject;
class Transform;
class World;

// A behaviour attached to a GameObject. The engine calls its hooks in this order:
// Awake when its object is first active in the hierarchy (even if the component is
// disabled), OnEnable each time it becomes active and enabled, Start once before its first
// FixedUpdate or Update, then per frame FixedUpdate (per fixed step), Update, LateUpdate,
// and OnDisable / OnDestroy on the way out. Hooks are public so the engine can see which
// per-frame hooks a type overrides; override them publicly.
//
// Designer fields (named `_camelCase`) are data set by scene data before the object is
// activated. A type lists them once in `static constexpr auto DesignerFields()` (see
// DesignerFields.h); instantiating a template copies what is listed, links mapped into the
// copy. Runtime state starts fresh in the copy.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const std::string& Name() const;
    const ComponentType& Type() const { return *_type; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const { return _live; }
    // True once Start has run.
    bool HasStarted() const { return _started; }

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

    // Runs the first pass inside this call. Refused (logged, not started) when the object is
    // not active in the hierarchy. The routine stops when the object is deactivated or
    // destroyed, or this component is destroyed; disabling the component does not stop it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Physics::Collider& /*other*/) {}
    virtual void OnTriggerExit(Physics::Collider& /*other*/) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Calls one of this component's hooks the way the engine does: an exception escaping it
    // is logged with the component and object it came from, and the frame goes on (the
    // component may be left half set up, as its author's error message says).
    template <typename F> void CallHook(const char* hook, F&& call) noexcept {
        try {
            call();
        } catch (const std::exception& e) {
            ReportHookException(hook, e.what());
        } catch (...) {
            ReportHookException(hook, "unknown exception");
        }
    }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;

    // Brings _live in line with enabled/active/destroyed, calling OnEnable/OnDisable.
    void RefreshLive();
    void ReportHookException(const char* hook, const char* what) const noexcept;

    GameObject* _gameObject = nullptr;
    const ComponentType* _type = nullptr;
    RoutinePromise* _routines = nullptr;
    // Positions in the World's per-frame lists (-1 when absent).
    int _listIndex[3] = {-1, -1, -1};
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;
    bool _pendingStart = false;
    bool _destroying = false;
};

} // namespace Core

// The GetComponent family above is defined with GameObject; every user of a component gets
// the definitions, so no translation unit is left with an undefined instantiation.
#include "platform/core/GameObject.h"
