#pragma once

#include "platform/core/DateTime.h"

namespace Core {

// The date and time of day as the player's machine shows it. Play time, trail lifetimes and the
// daily gift read this rather than game time, so pausing does not stop them.
class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual DateTime Now() const = 0;
};

// The machine's local time, to the microsecond.
class RealWallClock : public IWallClock {
public:
    DateTime Now() const override;
};

// A clock that only moves when told to. A headless simulation advances it by the unscaled frame
// time, so wall-clock durations match the simulated play whatever speed it runs at.
class SimulatedWallClock : public IWallClock {
public:
    static DateTime DefaultStart() { return DateTime::FromParts(2026, 1, 1, 12, 0, 0); }

    explicit SimulatedWallClock(DateTime start = DefaultStart()) : _origin(start) {}

    DateTime Now() const override { return _origin.AddSeconds(_elapsedSeconds); }
    // Moves the clock by seconds (a negative value turns it back).
    void Advance(double seconds) { _elapsedSeconds += seconds; }
    // Jumps to the given time.
    void SetNow(DateTime now) {
        _origin = now;
        _elapsedSeconds = 0.0;
    }

private:
    // Kept as origin plus a running sum so that many small frame steps do not each round to a
    // whole microsecond and drift.
    DateTime _origin;
    double _elapsedSeconds = 0.0;
};

} // namespace Core
