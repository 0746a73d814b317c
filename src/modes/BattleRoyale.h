#pragma once

#include "modes/BRCharacterObserver.h"
#include "modes/BRState.h"
#include "modes/GameMode.h"
#include "modes/KillFeed.h"
#include "modes/MatchFlow.h"
#include "modes/SimulatedField.h"
#include "modes/Zone.h"
#include "platform/core/Ref.h"
#include "progression/BRMatchStatistics.h"

#include <memory>
#include <optional>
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
class ScenePathfinder;
}
namespace Progression {
class SavedValues;
class ValuesBalancer;
} // namespace Progression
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
// returns to the menu. The mode itself spawns and keeps the characters; the zone, the match
// flow (countdown, stage end, results), the kill feed and the simulated rest of the field are
// plain parts of it, run on its routines in the order the mode calls them.
class BattleRoyale : public GameMode<BRCharacterObserver> {
public:
    using BRState = Modes::BRState;

    static constexpr float ShakeDuration = 0.5f;
    static constexpr float ShakeAmplitude = 0.1f;
    static constexpr float ShakeFrequency = 10.0f;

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
    void ExitBattle() { _flow.ExitBattle(); }
    // Shows the alive count of the match state on the counter.
    void RefreshAlivesCount();

    Zone& GetZone() { return _zone; }
    const Zone& GetZone() const { return _zone; }
    MatchFlow& GetMatchFlow() { return _flow; }
    const MatchFlow& GetMatchFlow() const { return _flow; }
    KillFeed& GetKillFeed() { return _feed; }
    const KillFeed& GetKillFeed() const { return _feed; }
    SimulatedField& GetSimulatedField() { return _field; }

    // What the match looks like now (for the HUD, tools and tests).
    Characters::Character* Player() const;
    bool PlayerIsAlive() const;
    const std::shared_ptr<BRCharacterObserver>& PlayerObserver() const { return _playerBRObserver; }
    BRZoneDamager* PlayerZoneDamager() const;
    std::vector<AI::AiInput*> Bots() const;
    IBattleServices& Services();
    // The saved values of the balancer, or null.
    Progression::SavedValues* Saved() const;

    // The result record of the world's battle in progress, shared by its stages (each a scene of
    // its own); null before the first stage started.
    static const BRMatchStatistics* MatchStatistics(Core::World& world);
    // Forgets the battle in progress (a battle opened straight at its first stage).
    static void ResetMatchStatistics(Core::World& world);

    static constexpr auto DesignerFields() {
        return Core::Fields(
            GameMode::DesignerFields(), Core::Field("_valuesBalancer", &BattleRoyale::_valuesBalancer),
            Core::Field("_playerTemplate", &BattleRoyale::_playerTemplate),
            Core::Field("_inputUI", &BattleRoyale::_inputUI), Core::Field("_camera", &BattleRoyale::_camera),
            Core::Field("_cameraShaker", &BattleRoyale::_cameraShaker), Core::Field("_map", &BattleRoyale::_map),
            Core::Field("_aiSceneInfo", &BattleRoyale::_aiSceneInfo),
            Core::Field("_botTemplate", &BattleRoyale::_botTemplate),
            Core::Field("_maxBotsOnSceneCount", &BattleRoyale::_maxBotsOnSceneCount),
            Core::Field("_startingZoneRadius", &BattleRoyale::_startingZoneRadius),
            Core::Field("_minimalZoneRadius", &BattleRoyale::_minimalZoneRadius),
            Core::Field("_zoneSpeed", &BattleRoyale::_zoneSpeed),
            Core::Field("_outZoneDamage", &BattleRoyale::_outZoneDamage),
            Core::Field("_visualDebris", &BattleRoyale::_visualDebris),
            Core::Field("_alivesCountText", &BattleRoyale::_alivesCountText),
            Core::Field("_rSGText", &BattleRoyale::_rSGText),
            Core::Field("_stageClearedText", &BattleRoyale::_stageClearedText),
            Core::Field("_fadeImage", &BattleRoyale::_fadeImage), Core::Field("_announcer", &BattleRoyale::_announcer),
            Core::Field("_battleLogTexts", &BattleRoyale::_battleLogTexts),
            Core::Field("_fbKSAnimations", &BattleRoyale::_fbKSAnimations),
            Core::Field("_topKillersTexts", &BattleRoyale::_topKillersTexts),
            Core::Field("_services", &BattleRoyale::_services));
    }

protected:
    void OnAwake() override;
    void OnStartGame() override;
    bool CheckForEnd() override;
    void OnEndGame() override;

private:
    void SpawnPlayer();
    void SpawnBots();
    void SpawnBot(int botNum);
    void ShakeCamera();
    void OnCharacterDied(BRCharacterObserver& co);
    void ShowAlivesCount(int count);
    void PlayAmbient(bool play);

    Core::Ref<Characters::Character> _playerLink;
    Core::Ref<BRZoneDamager> _playerZoneDamager;
    std::shared_ptr<BRCharacterObserver> _playerBRObserver;
    // Absent until the bots of this scene were spawned.
    std::optional<std::vector<Core::Ref<AI::AiInput>>> _botLinks;
    // Every observer made, so the listeners they put on characters never outlive them.
    std::vector<std::shared_ptr<BRCharacterObserver>> _observers;
    std::shared_ptr<BRState> _info;
    std::unique_ptr<DefaultBattleServices> _defaultServices;

    Zone _zone{*this};
    MatchFlow _flow{*this};
    KillFeed _feed{*this};
    SimulatedField _field{*this};

    // Shared by the stages of one battle: the world's, outliving this stage's scene.
    static std::optional<BRMatchStatistics>& MatchRecord(Core::World& world);
};

} // namespace Modes
