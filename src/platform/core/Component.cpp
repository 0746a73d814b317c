/*
 * Tracks whether a component is live, meaning enabled, on an active object and not being
 * destroyed, and passes routine requests to the world's scheduler. Changes of that state go
 * through RefreshLive, which keeps _live, the world's records and the OnEnable and OnDisable calls
 * in step.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Core {

Component::~Component() {
    // Normally stopped on the way out already; a world torn down mid-routine lands here.
    if (_routines && _gameObject)
        GetWorld().Routines().StopAll(*this);
}

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }
World& Component::GetWorld() const { return _gameObject->GetWorld(); }
const std::string& Component::Name() const { return _gameObject->Name(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // Before Awake just the flag is stored, so OnEnable can't run ahead of Awake.
    if (_awoken)
        RefreshLive();
}

void Component::RefreshLive() {
    bool want = _enabled && !_destroying && _gameObject->ActiveInHierarchy();
    // Without a change no hook runs, so OnEnable and OnDisable alternate.
    if (want == _live)
        return;
    // Set before the hook: if OnEnable calls SetEnabled(false), the nested pass sees _live true
    // and runs OnDisable.
    _live = want;
    World& world = GetWorld();
    if (want) {
        world.OnComponentLive(*this);
        CallHook("OnEnable", [this] { OnEnable(); });
    } else {
        world.OnComponentNotLive(*this);
        CallHook("OnDisable", [this] { OnDisable(); });
    }
}

void Component::ReportHookException(const char* hook, const char* what) const noexcept {
    try {
        Log::Error("{} of {} on '{}' failed: {}", hook, _type ? _type->Name : "component",
                   _gameObject ? _gameObject->Name() : std::string("?"), what);
    } catch (...) {
        // Nothing more can be said if even the log fails.
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsAlive() || !_gameObject->ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '{}' is inactive!", Name());
        return {};
    }
    return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    // A handle that resolves to nothing, or to another component's routine, is ignored.
    RoutinePromise* p = RoutineTable::Resolve(handle.GetHandle());
    if (p && p->Owner == this)
        GetWorld().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (_routines)
        GetWorld().Routines().StopAll(*this);
}

} // namespace Core
