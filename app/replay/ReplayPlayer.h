#pragma once

#include "characters/KeyState.h"
#include "characters/KeyboardWiring.h"
#include "replay/ReplayFile.h"

#include <functional>
#include <optional>
#include <string>

namespace App {

class PlayGame;

// Plays a recorded run again, frame by frame, on a game set up as the recording's was: each
// frame its inputs as the window had given them, the check of the world where one was
// recorded, the autopilots, the world's step, and the keyboard wiring the window does after a
// step. The window and `sim --replay` both play a replay through it.
class ReplayPlayer {
public:
    enum class Status {
        Playing,  // the frame was played
        Finished, // every recorded frame has been played
        OutOfStep // the world is not what the recording saw (Message says where and how)
    };

    ReplayPlayer(PlayGame& game, const ReplayFile& file);

    Status Step();
    // Plays frames until the given frame (or the end, or a fault).
    Status PlayUntil(int frame);
    // "replay out of step at 12.0 s: ..." once it is.
    const std::string& Message() const { return _message; }
    int Frame() const { return _frame; }
    int Frames() const { return _file.Frames; }
    double Seconds() const;
    // Called after every world step (the trace's observer).
    void SetAfterStep(std::function<void()> listener) { _afterStep = std::move(listener); }

private:
    // False, with the reason in _message, when the input cannot be given as it was.
    bool Apply(const ReplayInput& input, float& stepSeconds);
    bool OutOfStep(const std::string& why);
    // A key of the key state pressed or released.
    void Press(const ReplayInput& key);
    template <typename T> T* Control(const ReplayInput& input);

    PlayGame& _game;
    const ReplayFile& _file;
    size_t _next = 0;
    int _frame = 0;
    Characters::KeyState _keys;
    Characters::KeyboardWiring _keyboard;
    std::optional<float> _aspect;
    std::string _message;
    std::function<void()> _afterStep;
    Status _status = Status::Playing;
};

} // namespace App
