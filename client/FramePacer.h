#pragma once

#include <functional>

namespace Client {

// Holds the window's frames to the game's target frame rate. Frames begin on a grid of the
// target interval, so the game never runs faster than the target (sleeping too long in one
// frame does not make the next ones come early); a slow frame is not made up with a burst
// of quick ones — its real length goes to the world, whose fixed steps catch up.
class FramePacer {
public:
    using Clock = std::function<double()>;     // seconds, monotonic
    using Sleep = std::function<void(double)>; // seconds

    // The rate used when the game asks for the platform's default (-1) or for nothing sensible.
    static constexpr int DefaultFrameRate = 60;

    // The real clock and sleep.
    FramePacer();
    FramePacer(Clock clock, Sleep sleep);

    // Seconds between frames for a target frame rate as the game sets it.
    static double Interval(int targetFrameRate);

    // Waits until the next frame is due at this rate and returns the real seconds since the
    // previous frame began (0 for the first frame).
    double BeginFrame(int targetFrameRate);

private:
    Clock _clock;
    Sleep _sleep;
    bool _started = false;
    double _previousStart = 0.0;
    double _due = 0.0;
};

} // namespace Client
