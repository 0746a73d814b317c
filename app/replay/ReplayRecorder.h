#pragma once

#include "characters/KeyState.h"
#include "platform/core/PlayerActions.h"
#include "replay/ReplayFile.h"

#include <array>
#include <optional>

namespace Core {
class World;
}

namespace App {

// Records a run in the window as it is played: everything the player does to the game from
// outside its frames (through Core::PlayerActions), the key state the keyboard linker reads,
// the camera's aspect and each frame's length, and a check of the world every few seconds.
// While it lives it is the one listener of the player's actions.
class ReplayRecorder : public Core::IPlayerActionListener {
public:
    static constexpr int CheckEveryFrames = 300;

    ReplayRecorder(Core::World& world, ReplayHeader header, const Characters::IKeyState& keys);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Just before the world steps a frame of stepSeconds: what the keys and the window did since
    // the last frame, and the check when one is due. Then the frame counts.
    void BeforeStep(float stepSeconds);
    void OnPlayerAction(const Core::PlayerAction& action) override;
    // A battle began (watching a replay starts at the last one).
    void NoteBattleStart() { _file.Header.WatchFrom = _frame; }

    // The replay of the run so far.
    ReplayFile File() const;
    int Frame() const { return _frame; }

private:
    void Add(ReplayInput input);
    void RecordKeys();

    Core::World& _world;
    const Characters::IKeyState& _keys;
    ReplayFile _file;
    int _frame = 0;
    std::optional<float> _aspect;
    // The keys held at the last frame's step.
    std::array<bool, static_cast<size_t>(Characters::KeyCode::Count)> _held{};
};

} // namespace App
