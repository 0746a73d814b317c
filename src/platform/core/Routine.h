#pragma once

#include "platform/core/Handle.h"

#include <coroutine>
#include <cstddef>
#include <utility>
#include <vector>

namespace Core {

class Component;
class RoutineScheduler;
struct RoutinePromise;
using RoutineTable = HandleTable<RoutinePromise>;

// A weak handle to a started routine. Awaiting it (`co_await handle;`) waits until that
// routine has ended; a handle to an ended routine completes at once.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(Handle h) : _handle(h) {}

    bool IsRunning() const { return RoutineTable::Resolve(_handle) != nullptr; }
    explicit operator bool() const { return IsRunning(); }
    Handle GetHandle() const { return _handle; }
    bool operator==(const RoutineHandle&) const = default;

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(std::coroutine_handle<RoutinePromise> waiter) const;
    void await_resume() const noexcept {}

private:
    Handle _handle;
};

// The return type of a timed routine: `Routine Countdown() { co_await WaitForSeconds(1); }`.
// Nothing runs until it is handed to Component::StartRoutine, which runs the first pass at
// once. An unstarted Routine frees its frame when dropped.
class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;

    Routine() = default;
    explicit Routine(std::coroutine_handle<RoutinePromise> h) : _coroutine(h) {}
    Routine(Routine&& other) noexcept : _coroutine(std::exchange(other._coroutine, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _coroutine = std::exchange(other._coroutine, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_coroutine); }

private:
    friend class RoutineScheduler;
    std::coroutine_handle<RoutinePromise> Release() { return std::exchange(_coroutine, nullptr); }
    void Reset() {
        if (_coroutine)
            _coroutine.destroy();
        _coroutine = nullptr;
    }

    std::coroutine_handle<RoutinePromise> _coroutine;
};

// The scheduler's bookkeeping for one routine; it lives inside the coroutine frame.
struct RoutinePromise {
    Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception();

    // Frames come from those of ended routines (BlockPool), so the routines a battle
    // starts all the time (repath cycles, timers) stop asking the heap once it has warmed up.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    RoutineScheduler* Scheduler = nullptr;
    Component* Owner = nullptr;
    // The owner's intrusive list of routines, so stopping them all needs no allocation.
    RoutinePromise* PrevInOwner = nullptr;
    RoutinePromise* NextInOwner = nullptr;
    Handle Self;
    // True while a pass is executing: the frame must not be freed under its own feet.
    bool Running = false;
    // Stopped (or its owner destroyed or deactivated): never resumed again.
    bool Dead = false;
    std::vector<Handle> Waiters;
};

// Waits for scaled game seconds: frozen while the time scale is 0. Even a wait of 0 lasts
// until the next frame.
struct WaitForSeconds {
    float Seconds;
    explicit WaitForSeconds(float seconds) : Seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const noexcept {}
};

// Waits for real (unscaled) seconds, running on through a pause.
struct WaitForSecondsRealtime {
    float Seconds;
    explicit WaitForSecondsRealtime(float seconds) : Seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after LateUpdate; reusable.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const noexcept {}
};

} // namespace Core
