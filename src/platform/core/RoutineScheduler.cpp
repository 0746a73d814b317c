/*
 * Runs coroutines as routines that pause and resume with the frame. Start registers the coroutine,
 * links it into its owner's list and runs the first pass; each co_await then parks the routine's
 * handle in a queue through an await_suspend function. BeginFrame has to come before ResumeTimed,
 * because it moves newly parked waits into the queues that ResumeTimed drains. Queues hold handles
 * rather than pointers, so entries left by ended routines no longer resolve and are skipped.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <exception>

namespace Core {

// Returning normally takes the coroutine to its final suspend point, so Resume finds it done and
// its waiters go on as after a normal end.
void RoutinePromise::unhandled_exception() {
    // Like any failing routine: report it and let only this routine end.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

void RoutineHandle::await_suspend(std::coroutine_handle<RoutinePromise> waiter) const {
    RoutinePromise& w = waiter.promise();
    if (RoutinePromise* target = RoutineTable::Resolve(_handle))
        w.Scheduler->WaitForRoutine(w, *target);
}

void WaitForSeconds::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    h.promise().Scheduler->WaitScaled(h.promise(), Seconds);
}
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    h.promise().Scheduler->WaitRealtime(h.promise(), Seconds);
}
void NextFrame::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    h.promise().Scheduler->WaitNextFrame(h.promise());
}
void WaitForEndOfFrame::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    h.promise().Scheduler->WaitEndOfFrame(h.promise());
}

RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    std::coroutine_handle<RoutinePromise> coroutine = routine.Release();
    if (!coroutine)
        return {};
    RoutinePromise& p = coroutine.promise();
    p.Scheduler = this;
    p.Owner = &owner;
    p.Self = RoutineTable::Register(&p);
    p.NextInOwner = owner._routines;
    if (owner._routines)
        owner._routines->PrevInOwner = &p;
    owner._routines = &p;
    ++_activeCount;
    // Copied before the first pass, which may run to the end and free the frame that p lives in.
    RoutineHandle handle(p.Self);
    Resume(p);
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (RoutinePromise* p = RoutineTable::Resolve(handle.GetHandle()))
        Kill(*p);
}

void RoutineScheduler::StopAll(Component& owner) {
    // Kill unlinks the head even when that routine is running and its frame must stay, so the loop
    // always advances.
    while (owner._routines)
        Kill(*owner._routines);
}

void RoutineScheduler::Unlink(RoutinePromise& p) {
    if (!p.Owner)
        return;
    if (p.PrevInOwner)
        p.PrevInOwner->NextInOwner = p.NextInOwner;
    else
        p.Owner->_routines = p.NextInOwner;
    if (p.NextInOwner)
        p.NextInOwner->PrevInOwner = p.PrevInOwner;
    p.PrevInOwner = p.NextInOwner = nullptr;
    // A cleared owner turns the second Unlink, made by Finish after Kill, into a no-op.
    p.Owner = nullptr;
}

void RoutineScheduler::Kill(RoutinePromise& p) {
    if (p.Dead)
        return;
    p.Dead = true;
    Unlink(p);
    // A routine that stops itself (or destroys its owner) finishes once its pass returns.
    if (!p.Running)
        Finish(p, false);
}

void RoutineScheduler::Resume(RoutinePromise& p) {
    auto coroutine = std::coroutine_handle<RoutinePromise>::from_promise(p);
    p.Running = true;
    coroutine.resume();
    p.Running = false;
    // p is still readable here: final_suspend keeps a finished frame, and Kill leaves a running
    // one alone.
    if (coroutine.done())
        Finish(p, true);
    else if (p.Dead)
        Finish(p, false);
}

void RoutineScheduler::Finish(RoutinePromise& p, bool completed) {
    Unlink(p);
    RoutineTable::Unregister(p.Self);
    // The list lives inside the frame, so it is moved out before destroy frees it.
    std::vector<Handle> waiters = std::move(p.Waiters);
    std::coroutine_handle<RoutinePromise>::from_promise(p).destroy();
    --_activeCount;
    for (Handle w : waiters) {
        // Waiters of a completed routine continue within this call; those of a stopped one are put
        // off, so that stopping does not resume them in the middle of the caller's code.
        if (completed)
            ResumeHandle(w);
        else
            _nextFrameIncoming.push_back(w);
    }
}

void RoutineScheduler::ResumeHandle(Handle h) {
    RoutinePromise* p = RoutineTable::Resolve(h);
    if (p && !p->Dead && !p->Running)
        Resume(*p);
}

void RoutineScheduler::WaitScaled(RoutinePromise& p, double seconds) {
    // A routine killed during its own pass is not queued; control returns to Resume, which frees
    // it.
    if (!p.Dead)
        _scaledIncoming.push_back({_time.ElapsedTimeAsDouble() + seconds, _sequence++, p.Self});
}

void RoutineScheduler::WaitRealtime(RoutinePromise& p, double seconds) {
    if (!p.Dead)
        _realtimeIncoming.push_back({_time.UnscaledTimeAsDouble() + seconds, _sequence++, p.Self});
}

void RoutineScheduler::WaitNextFrame(RoutinePromise& p) {
    if (!p.Dead)
        _nextFrameIncoming.push_back(p.Self);
}

void RoutineScheduler::WaitEndOfFrame(RoutinePromise& p) {
    if (!p.Dead)
        _endOfFrame.push_back(p.Self);
}

void RoutineScheduler::WaitForRoutine(RoutinePromise& waiter, RoutinePromise& target) {
    if (waiter.Dead)
        return;
    // On its own waiter list the routine could never end, and so would never be resumed.
    if (&waiter == &target) {
        Log::Error("A routine cannot wait for itself; resuming it next frame");
        _nextFrameIncoming.push_back(waiter.Self);
        return;
    }
    target.Waiters.push_back(waiter.Self);
}

void RoutineScheduler::BeginFrame() {
    for (const TimedWait& w : _scaledIncoming)
        _scaled.push(w);
    _scaledIncoming.clear();
    for (const TimedWait& w : _realtimeIncoming)
        _realtime.push(w);
    _realtimeIncoming.clear();
    // Relies on ResumeTimed having emptied _nextFrameReady; leftovers would be swapped back into
    // the incoming list.
    _nextFrameReady.swap(_nextFrameIncoming);
}

void RoutineScheduler::ResumeDue(TimedQueue& queue, double now) {
    // Tolerance: frame lengths that add up to the wait must end it, despite rounding.
    constexpr double tolerance = 1e-6;
    // A wait due at 1.0 ends when now is 0.9999995, as 1.0 <= 1.0000005. Waits begun by resumed
    // routines go to the incoming lists, so a zero wait cannot keep this loop going.
    while (!queue.empty() && queue.top().DueAt <= now + tolerance) {
        Handle h = queue.top().Routine;
        queue.pop();
        ResumeHandle(h);
    }
}

void RoutineScheduler::ResumeTimed() {
    for (Handle h : _nextFrameReady)
        ResumeHandle(h);
    _nextFrameReady.clear();
    ResumeDue(_scaled, _time.ElapsedTimeAsDouble());
    ResumeDue(_realtime, _time.UnscaledTimeAsDouble());
}

void RoutineScheduler::ResumeEndOfFrame() {
    // A routine that awaits the end of frame again during the loop lands in the other list, which
    // keeps this iteration valid and defers it to the next call.
    _endOfFrameProcessing.swap(_endOfFrame);
    for (Handle h : _endOfFrameProcessing)
        ResumeHandle(h);
    _endOfFrameProcessing.clear();
}

} // namespace Core
