#pragma once

#include "platform/core/Routine.h"

#include <cstdint>
#include <queue>
#include <vector>

namespace Core {

class Time;

// Resumes the World's routines at their points of the frame:
// - BeginFrame admits the waits registered during the previous frame, so a routine never
//   resumes in the frame it suspended in (end-of-frame waits and waits on other routines
//   excepted);
// - ResumeTimed (after Update) resumes next-frame waits, then scaled-second waits, then
//   real-second waits, each group in order of due time and then of suspension;
// - ResumeEndOfFrame (after LateUpdate) resumes end-of-frame waits in order of suspension.
// A routine waiting on another resumes at once when that one completes, and in the next
// frame when it is stopped instead.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine's first pass inside this call. The handle reads as not running if the
    // routine ended during that pass.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Component& owner);

    void BeginFrame();
    void ResumeTimed();
    void ResumeEndOfFrame();

    // Routines started and not yet ended.
    int ActiveCount() const { return _activeCount; }

    // Called by the awaiters.
    void WaitScaled(RoutinePromise& p, double seconds);
    void WaitRealtime(RoutinePromise& p, double seconds);
    void WaitNextFrame(RoutinePromise& p);
    void WaitEndOfFrame(RoutinePromise& p);
    void WaitForRoutine(RoutinePromise& waiter, RoutinePromise& target);

private:
    struct TimedWait {
        double DueAt;
        uint64_t Sequence;
        Handle Routine;
        bool operator>(const TimedWait& o) const { return DueAt != o.DueAt ? DueAt > o.DueAt : Sequence > o.Sequence; }
    };
    using TimedQueue = std::priority_queue<TimedWait, std::vector<TimedWait>, std::greater<TimedWait>>;

    void Resume(RoutinePromise& p);
    void ResumeHandle(Handle h);
    void ResumeDue(TimedQueue& queue, double now);
    void Kill(RoutinePromise& p);
    void Finish(RoutinePromise& p, bool completed);
    static void Unlink(RoutinePromise& p);

    const Time& _time;
    uint64_t _sequence = 0;
    int _activeCount = 0;
    TimedQueue _scaled;
    TimedQueue _realtime;
    std::vector<TimedWait> _scaledIncoming;
    std::vector<TimedWait> _realtimeIncoming;
    std::vector<Handle> _nextFrameIncoming;
    std::vector<Handle> _nextFrameReady;
    std::vector<Handle> _endOfFrame;
    std::vector<Handle> _endOfFrameProcessing;
};

} // namespace Core
