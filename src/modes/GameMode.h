#pragma once

#include "modes/PrepareGameSystem.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <memory>
#include <vector>

namespace Modes {

template <typename T> class GameMode;

// The start and end notices of a match, raised by the mode that holds them.
class GameProcessEvents {
public:
    Core::Event<GameProcessEvents> OnGameStarts;
    Core::Event<GameProcessEvents> OnGameEnds;

private:
    template <typename T> friend class GameMode;
    void RaiseGameStarts() const { OnGameStarts.Invoke(); }
    void RaiseGameEnds() const { OnGameEnds.Invoke(); }
};

// The match driver of a play scene, generic over the record type T it keeps per character
// (the character observer or a type derived from it). On creation it runs the scene's
// preparation systems one after another, then starts the match; every frame while the match
// is playing it asks CheckForEnd and ends the match the first time that answers true.
template <typename T> class GameMode : public Core::Component {
public:
    // Designer fields.
    bool _debugMode = false;
    // Run in this order before the match; may be empty (the match then starts on creation).
    std::vector<Core::Ref<PrepareGameSystem>> _prepareGameSystems;
    GameProcessEvents Events;

    // True from the start of the match until its end.
    bool GameIsPlaying() const { return _gameIsPlaying; }
    void SetGameIsPlaying(bool playing) { _gameIsPlaying = playing; }
    bool DEBUGMODE() const { return _debugMode; }

    // The characters still in the match. Records are shared: a mode may keep reading one
    // after removing it (the player's kills at the end of a match).
    std::vector<std::shared_ptr<T>>& ActiveCharacters() { return _activeCharacters; }
    const std::vector<std::shared_ptr<T>>& ActiveCharacters() const { return _activeCharacters; }
    int ActiveCharactersCount() const { return static_cast<int>(_activeCharacters.size()); }

    void Awake() override {
        _activeCharacters.clear();
        StartRoutine(WaiForImportantSystemsAndStart());
        OnAwake();
    }

    void Update() override {
        if (!_gameIsPlaying || !CheckForEnd())
            return;
        _gameIsPlaying = false;
        OnEndGame();
        Events.RaiseGameEnds();
    }

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_debugMode", &GameMode::_debugMode),
                            Core::Field("_prepareGameSystems", &GameMode::_prepareGameSystems),
                            Core::Field("Events", &GameMode::Events));
    }

protected:
    virtual void OnAwake() {}
    // Runs once when preparation is finished, before GameIsPlaying becomes true.
    virtual void OnStartGame() = 0;
    // Asked once per frame while playing; concrete modes may do per-frame match work in it.
    virtual bool CheckForEnd() = 0;
    // Runs once, right after GameIsPlaying has become false.
    virtual void OnEndGame() = 0;

private:
    // A system's answer is sampled before the end-of-frame wait and acted on after it, so
    // every system costs at least one frame even when it is done at once.
    Core::Routine WaiForImportantSystemsAndStart() {
        bool isReady = false;
        size_t currentProcess = 0;
        if (!_prepareGameSystems.empty()) {
            StartSystem(0);
            while (!isReady) {
                bool done = IsSystemDone(currentProcess);
                co_await _oneFrameTimer;
                if (done) {
                    ++currentProcess;
                    if (currentProcess < _prepareGameSystems.size())
                        StartSystem(currentProcess);
                    else
                        isReady = true;
                }
            }
        }
        OnStartGame();
        _gameIsPlaying = true;
        Events.RaiseGameStarts();
    }

    // A missing system (a broken scene link) is reported and counts as done, rather than
    // crashing the scene or holding the match forever.
    void StartSystem(size_t index) {
        if (PrepareGameSystem* system = _prepareGameSystems[index].Get())
            system->StartPreparation();
        else
            Core::Log::Error("Preparation system {} of '{}' is missing; skipping it", index, Name());
    }
    bool IsSystemDone(size_t index) {
        PrepareGameSystem* system = _prepareGameSystems[index].Get();
        return !system || system->IsSystemDoneWithRequiredPreparation();
    }

    bool _gameIsPlaying = false;
    std::vector<std::shared_ptr<T>> _activeCharacters;
    Core::WaitForEndOfFrame _oneFrameTimer;
};

} // namespace Modes
