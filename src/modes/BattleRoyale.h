#pragma once

#include "modes/BRCharacterObserver.h"
#include "modes/BRState.h"
#include "modes/GameMode.h"
#include "platform/core/DateTime.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "progression/BRMatchStatistics.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace AI {
class AiInput;
class SceneInfo;
} // namespace AI
namespace Characters {
class Character;
class PlayerCharacterInput;
} // namespace Characters
namespace Core {
class GameObject;
}
namespace Media {
class AudioSource;
class ParticleEffect;
class VirtualCamera;
} // namespace Media
namespace Menu {
class CameraShakeHandler;
}
namespace Navigation {
class GridGraph;
class ScenePathfinder;
} // namespace Navigation
namespace Progression {
class ValuesBalancer;
}
namespace UI {
class Image;
class Text;
class UiAnimation;
} // namespace UI

namespace Modes {

class BRZoneDamager;
class DefaultBattleServices;
class IBattleServices;

// The game mode of a battle stage. It places the safe zone, spawns the player and the bots on
// walkable ground, counts down with everybody locked, shrinks the zone every frame and ends the
// stage when the player is dead or at most one character is left. A won first or second stage
// sends the player on through the hub; otherwise the battle's results are stored and the game
// returns to the menu. It also runs the kill feed: the rotating kill log, the player's kill
// messages, the top-killers board and the simulated rest of the field.
class BattleRoyale : public GameMode<BRCharacterObserver> {
public:
    using BRState = Modes::BRState;
    // (CharacterID, kills) of one board row; a row with kills <= 0 is empty.
    using TopKillerRow = std::pair<int, int>;

    static constexpr int StagesCount = 3;
    static constexpr float PopupHideSeconds = 5.0f;
    static constexpr float ShakeDuration = 0.5f;
    static constexpr float ShakeAmplitude = 0.1f;
    static constexpr float ShakeFrequency = 10.0f;
    // What the announcer plays: each number of the countdown, its end, and a stage's result.
    static constexpr const char* CountdownSound = "ui/countdown";
    static constexpr const char* GoSound = "ui/go";
    static constexpr const char* StageClearedSound = "ui/stage_cleared";
    static constexpr const char* VictorySound = "ui/victory";
    static constexpr const char* DefeatSound = "ui/defeat";

    // Designer fields.
    // Balancing data; its Values are the saved values.
    Progression::ValuesBalancer* _valuesBalancer = nullptr;
    // The player character, created when no player character exists yet.
    Core::Ref<Core::GameObject> _playerTemplate;
    Core::Ref<Characters::PlayerCharacterInput> _inputUI;
    Core::Ref<Media::VirtualCamera> _camera;
    Core::Ref<Menu::CameraShakeHandler> _cameraShaker;
    // Its first graph is the ground that spawn points are tested on.
    Core::Ref<Navigation::ScenePathfinder> _map;
    AI::SceneInfo* _aiSceneInfo = nullptr;
    // A bot character whose first child carries its controller.
    Core::Ref<Core::GameObject> _botTemplate;
    int _maxBotsOnSceneCount = 1;
    // About twice the map's radius.
    float _startingZoneRadius = 60.0f;
    float _minimalZoneRadius = 3.0f;
    // Units per second.
    float _zoneSpeed = 1.0f;
    // Per second outside the zone.
    int _outZoneDamage = 1;
    // One ambient effect per battle map, indexed by map id.
    std::vector<Core::Ref<Media::ParticleEffect>> _visualDebris;
    Core::Ref<UI::Text> _alivesCountText;
    Core::Ref<UI::Text> _rSGText;
    Core::Ref<UI::Text> _stageClearedText;
    Core::Ref<UI::Image> _fadeImage;
    // Calls the countdown and the stage's result; none: silent.
    Core::Ref<Media::AudioSource> _announcer;
    // The kill-log lines, used in rotation.
    std::vector<Core::Ref<UI::Text>> _battleLogTexts;
    // Entry 0 is the first-kill message, entry k - 1 the message for a streak of k; the last
    // also serves longer streaks; an entry may be empty.
    std::vector<Core::Ref<UI::UiAnimation>> _fbKSAnimations;
    // One text per board row; a row's object is its text's parent.
    std::vector<Core::Ref<UI::Text>> _topKillersTexts;
    // Scene loads, the end-of-level ad, level events and the lobby's end screen; when null the
    // world's services are used, or a DefaultBattleServices without any.
    IBattleServices* _services = nullptr;

    BattleRoyale();
    ~BattleRoyale() override;

    // The match state, created on first use (which also sets the alive counter).
    BRState& Info();
    // The same record, shared with the bots that read it.
    std::shared_ptr<BRState> InfoPtr();

    // Registers a character with the match; the observer lives as long as the mode.
    std::shared_ptr<BRCharacterObserver> AddCharacterToGame(Characters::Character& c, bool isBot);
    // Time scale 0 while paused, 1 otherwise.
    void SetPause(bool value);
    // Leaves the battle from the pause menu; nothing is saved.
    void ExitBattle();

    // Kill feed.
    // Writes the log line of a death while the match is playing; killer may be null.
    void ShowKillLog(Characters::Character* killer, Characters::Character& killed);
    // 0 and 1 show the first-kill message; k shows the streak message of k (the last one for
    // longer streaks).
    void ShowKillMessage(int killStreak);
    // Keeps the killer's row of the top-killers board up to date.
    void OnCharacterMadeKill(BRCharacterObserver& co);
    // The row a full board gives up to a killer with this many kills: the one with the fewest
    // kills (the lowest such row on the board when several tie), and only when the killer has
    // more; -1 when no row is given up.
    static int RowToGiveUp(const std::vector<TopKillerRow>& rows, int kills);

    // What the match looks like now (for the HUD, tools and tests).
    Characters::Character* Player() const;
    const std::shared_ptr<BRCharacterObserver>& PlayerObserver() const { return _playerBRObserver; }
    std::vector<AI::AiInput*> Bots() const;
    bool ZoneIsMooving() const { return _zoneIsMooving; }
    // Empty until the countdown has ended.
    std::optional<Core::DateTime> MatchStartTime() const { return _matchStartTime; }
    const std::vector<TopKillerRow>& TopKillersResult() const { return _topKillersResult; }
    int CurrentBattleLogText() const { return _cBattleLogText; }
    bool KillMessageHiding() const { return _fbShowRoutine.IsRunning(); }
    IBattleServices& Services();

    // The result record of the battle in progress, shared by its stages; null before the first
    // stage started.
    static const BRMatchStatistics* MatchStatistics() { return _matchStatistics ? &*_matchStatistics : nullptr; }
    // Forgets the battle in progress (a new session, tests).
    static void ResetMatchStatistics() { _matchStatistics.reset(); }

    // Routines, started by the mode itself.
    Core::Routine ReadyStadyGo();
    Core::Routine StageEnds();
    // Invents kills among made-up contestants until the alive counter matches the real field.
    Core::Routine FakeBattle(int maxEnemiesCount);
    // The enemies a stage counts: the balancing's, and never fewer than the real bots, so the
    // counter never drops below the characters still standing.
    int FieldEnemiesCount(int stage) const;
    Core::Routine HideKillLog(Core::Ref<Core::GameObject> line);
    Core::Routine HideFBLog(int id);

    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;

protected:
    void OnAwake() override;
    void OnStartGame() override;
    bool CheckForEnd() override;
    void OnEndGame() override;

private:
    void SetupZone();
    void SpawnPlayer();
    void SpawnBots();
    void SpawnBot(int botNum);
    // A walkable point within radius / 2 of the mode: one of five random draws, else the
    // walkable node within that reach nearest to the last draw (with a warning); throws failure
    // only when that reach holds no walkable ground at all.
    Core::Vector3 FindSpawnPoint(float radius, const char* failure);
    std::optional<Core::Vector3> NearestWalkableInReach(const Core::Vector3& candidate, const Core::Vector3& origin,
                                                        float reach) const;
    void ShakeCamera();
    void Announce(const char* sound);
    void OnCharacterDied(BRCharacterObserver& co);
    void RefreshAlivesCount();
    void ShowLogLine(const std::string& text);
    void PlayAmbient(bool play);
    bool PlayerIsAlive() const;
    void SaveBattleResult(bool won);

    Core::Ref<Characters::Character> _playerLink;
    Core::Ref<BRZoneDamager> _playerZoneDamager;
    std::shared_ptr<BRCharacterObserver> _playerBRObserver;
    // Absent until the bots of this scene were spawned.
    std::optional<std::vector<Core::Ref<AI::AiInput>>> _botLinks;
    // Every observer made, so the listeners they put on characters never outlive them.
    std::vector<std::shared_ptr<BRCharacterObserver>> _observers;
    bool _zoneIsMooving = false;
    Core::WaitForSeconds _popupHiderTimer{PopupHideSeconds};
    Navigation::GridGraph* _ground = nullptr;
    std::shared_ptr<BRState> _info;
    std::optional<Core::DateTime> _matchStartTime;
    Core::RoutineHandle _countdown;
    std::unique_ptr<DefaultBattleServices> _defaultServices;

    int _cBattleLogText = 0;
    // The hide timer of each log line's current text.
    std::vector<Core::RoutineHandle> _battleLogHides;
    Core::RoutineHandle _fbShowRoutine;
    std::vector<TopKillerRow> _topKillersResult;

    // Shared by the stages of one battle.
    static inline std::optional<BRMatchStatistics> _matchStatistics;
};

} // namespace Modes
