#pragma once

#include "TraceWriter.h"
#include "platform/core/Connection.h"
#include "platform/sdk/AnalyticsSink.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Abilities {
class PercBase;
}
namespace Characters {
class Character;
}
namespace Modes {
class BattleRoyale;
}
namespace Scenes {
class SceneManager;
}

namespace App {

class GameSetup;

// What one stage looked like from the stands.
struct StageReport {
    int Stage = 0;
    int Map = 0;
    std::vector<std::string> KillLog;
    int PlayerKills = 0;
    int PlayerLevel = 0;
    std::vector<std::string> Evolutions;
    std::vector<std::string> Perks;
    std::string Result;
    double Seconds = 0;
};

// Watches a simulated battle from outside the rules: it subscribes to the events a spectator
// could see and reads the screen's texts each frame, writing the trace and collecting the
// report. The game does not know it exists.
class BattleObserver {
public:
    BattleObserver(GameSetup& game, TraceWriter& trace);

    // Call once after every frame.
    void AfterFrame();

    const std::vector<StageReport>& Stages() const { return _stages; }
    bool BattleEnded() const { return _battlesEnded > 0; }
    // Battles that ended back in the menu.
    int BattlesEnded() const { return _battlesEnded; }
    const std::string& CurrentScene() const { return _scene; }
    // Every scene loaded, in order.
    const std::vector<std::string>& Scenes() const { return _scenes; }

private:
    void OnSceneLoaded(const std::string& name);
    void OnAnalytics(const SDK::AnalyticsRecord& record);
    void OnStageStart();
    void OnStageEnd();
    void WatchLobby();
    void WatchNewCharacters();
    void WatchCharacter(Characters::Character& c);
    void WatchTexts();
    void WatchChangers();
    void WatchZone();
    void WatchPickups();
    void WatchChangersOf(Characters::Character& c);
    // Writes the text's line when it changed (an empty text only clears); true when it changed.
    bool Text(const char* event, std::optional<std::string>& shown, const std::string& now,
              std::optional<size_t> row = {});
    StageReport* CurrentStage() { return _stages.empty() || _stageClosed ? nullptr : &_stages.back(); }

    GameSetup& _game;
    TraceWriter& _trace;
    // The game outlives the observer: these stop its listeners with it.
    Core::ScopedConnection _sceneListener;
    Core::ScopedConnection _analyticsListener;
    std::string _scene;
    std::vector<std::string> _scenes;
    Modes::BattleRoyale* _mode = nullptr;
    std::set<int> _knownCharacters;
    std::set<int> _deadCharacters; // told dead, not healed since
    std::map<int, std::set<int>> _knownChangers;
    std::vector<Abilities::PercBase*> _perks; // scratch for the perk walk
    // Pickups on the ground by id, with the text of their changer made when first seen.
    struct LivePickup {
        std::string Text;
        uint64_t SeenAt = 0;
    };
    std::map<int, LivePickup> _livePickups;
    std::multiset<std::string> _vanishedPickups; // this frame's
    uint64_t _pickupPass = 0;
    // The counts of what the walks look at when they last looked: the world's answers for
    // characters, perks and pickups, perks switched on and changers attached. A walk runs only
    // when one has moved, so a frame in which nothing came, went or changed hands costs nothing.
    struct Seen {
        uint64_t Characters = 0;
        uint64_t Perks = 0;
        uint64_t PerkEnables = 0;
        uint64_t Pickups = 0;
        uint64_t CharactersForChangers = 0;
        uint64_t ChangerAttachments = 0;
    };
    Seen _seen;
    // The texts last shown, to write only changes (absent: not yet seen).
    struct ShownTexts {
        std::optional<std::string> Alives;
        std::optional<std::string> Countdown;
        std::vector<std::optional<std::string>> Log;
        std::vector<std::optional<std::string>> Board;
    };
    ShownTexts _texts;
    std::vector<bool> _messagesPlaying;
    std::vector<StageReport> _stages;
    bool _stageClosed = true;
    bool _countdownEnded = false;
    int _battlesEnded = 0;
    int _playerLevel = 0;
    bool _lobbySeen = false;
    double _stageStartTime = 0;
    double _nextZoneTime = 0;
};

} // namespace App
