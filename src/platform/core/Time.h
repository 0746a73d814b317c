#pragma once

namespace Core {

// The engine's clocks of game time. Read by game code; advanced only by the World's frame
// loop. Times are kept in double precision and handed out as float, as the game expects.
class Time {
public:
    // Scaled seconds of this frame (the fixed step while FixedUpdate runs).
    float DeltaTime() const { return static_cast<float>(_inFixedStep ? _fixedDeltaTime : _deltaTime); }
    float UnscaledDeltaTime() const { return static_cast<float>(_unscaledDeltaTime); }
    float FixedDeltaTime() const { return static_cast<float>(_fixedDeltaTime); }
    void SetFixedDeltaTime(float seconds);

    // Scaled seconds since the run began (at the start of this frame).
    float ElapsedTime() const { return static_cast<float>(_inFixedStep ? _fixedTime : _time); }
    double ElapsedTimeAsDouble() const { return _time; }
    float FixedTime() const { return static_cast<float>(_fixedTime); }
    float UnscaledTime() const { return static_cast<float>(_unscaledTime); }
    double UnscaledTimeAsDouble() const { return _unscaledTime; }
    // Scaled seconds since the active scene was loaded.
    float TimeSinceLevelLoad() const { return static_cast<float>(_time - _levelLoadTime); }

    // 1 is real time; 0 pauses every scaled clock and wait.
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale);

    int FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixedStep; }

    // The frame rate the presenting loop aims for; -1 means the platform's default.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    // A frame longer than this counts as this long, so a stall never floods the fixed steps.
    float MaximumDeltaTime() const { return static_cast<float>(_maximumDeltaTime); }
    void SetMaximumDeltaTime(float seconds);

private:
    friend class World;
    // Starts a frame of the given real length; returns the scaled time to simulate.
    double BeginFrame(double unscaledSeconds);
    void BeginFixedStep();
    void EndFixedStep() { _inFixedStep = false; }
    void MarkLevelLoaded() { _levelLoadTime = _time; }

    double _deltaTime = 0.0;
    double _unscaledDeltaTime = 0.0;
    // Kept at float precision, as set, so frames of 0.02f add up to whole steps exactly.
    double _fixedDeltaTime = 0.02f;
    double _time = 0.0;
    double _fixedTime = 0.0;
    double _unscaledTime = 0.0;
    double _levelLoadTime = 0.0;
    double _maximumDeltaTime = 1.0 / 3.0;
    float _timeScale = 1.0f;
    int _frameCount = 0;
    int _targetFrameRate = -1;
    bool _inFixedStep = false;
};

} // namespace Core
