#include "client/FramePacer.h"

#include <chrono>
#include <thread>

namespace Client {

namespace {

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SleepSeconds(double seconds) {
    // Sleeping overshoots by up to a scheduler tick, so the last stretch is waited out.
    const double until = SteadySeconds() + seconds;
    if (seconds > 0.002)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds - 0.0015));
    while (SteadySeconds() < until)
        std::this_thread::yield();
}

} // namespace

FramePacer::FramePacer() : FramePacer(SteadySeconds, SleepSeconds) {}

FramePacer::FramePacer(Clock clock, Sleep sleep) : _clock(std::move(clock)), _sleep(std::move(sleep)) {}

double FramePacer::Interval(int targetFrameRate) {
    return 1.0 / (targetFrameRate > 0 ? targetFrameRate : DefaultFrameRate);
}

double FramePacer::BeginFrame(int targetFrameRate) {
    const double interval = Interval(targetFrameRate);
    double now = _clock();
    if (!_started) {
        _started = true;
        _previousStart = now;
        _due = now + interval;
        return 0.0;
    }
    if (now < _due) {
        _sleep(_due - now);
        now = _clock();
    }
    // Behind by more than a frame: start the grid again from now rather than rushing.
    _due = now > _due + interval ? now + interval : _due + interval;
    const double delta = now - _previousStart;
    _previousStart = now;
    return delta;
}

} // namespace Client
