#pragma once

#include <string>

namespace Client {

struct WindowOptions {
    std::string Title = "Monster Royale";
    int Width = 1280;
    int Height = 720;
    bool FullScreen = false;
    // When set: after ScreenshotAfterSeconds of game time the frame is written to this PNG
    // file and the run ends. Screenshot runs step the world by whole frames (FixedStep).
    std::string ScreenshotPath;
    double ScreenshotAfterSeconds = 0.0;
    // When set: at the same moment the visible UI is written to this file as JSON (see UiDump)
    // and the run ends; with a screenshot both are written.
    std::string UiDumpPath;
    // When set: the inputs of this script (see InputScript) are played at their frames. A
    // script that cannot be read, or has a bad line, ends the run before the window opens
    // (BadInput). Script runs step the world by whole frames.
    std::string InputScriptPath;
    // Steps the world by one frame of the target rate per frame instead of by real time, so a
    // seeded run shows the same pictures on any machine.
    bool FixedStep = false;
    // Never waits for the next frame to be due (benchmarks).
    bool Unpaced = false;
    // Ends the run after this many frames (0: when the window closes).
    int MaxFrames = 0;
    // When set, everything the mixer plays is also written to this WAV file (16-bit PCM,
    // 48 kHz stereo) for the whole run.
    std::string AudioCapturePath;
    // Opens no sound card (benchmarks); a capture still works.
    bool NoAudioDevice = false;
    // Waits for the GPU at the end of every frame, so frame times include the drawing.
    bool FinishEachFrame = false;
    // Watching a replay (GameSession::Replay): recorded frames per shown frame at first, one of
    // ReplaySpeeds.
    double ReplaySpeed = 1.0;
};

// The speeds a replay can be watched at.
inline constexpr double ReplaySpeeds[] = {0.5, 1.0, 2.0, 4.0};

enum class RunStatus {
    Closed,            // the player closed the window (or the game said it was finished)
    ScreenshotWritten, // the screenshot and/or the UI dump is written
    NoDisplay,         // no display to open a window on: the app falls back to `sim`
    BadInput,          // the input script is unreadable or wrong, or a click found no widget
    Failed,            // something else went wrong; Message says what
};

struct RunResult {
    RunStatus Status = RunStatus::Closed;
    std::string Message;
};

} // namespace Client
