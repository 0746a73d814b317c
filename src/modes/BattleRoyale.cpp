/*
 * Runs one battle stage through the game-mode hooks: the start hook sets up the zone, the
 * characters and the countdown, the end check also moves the zone, and the end hook passes the
 * battle's statistics to the match flow. Each spawned character gets an observer, whose death and
 * kill events update the match state, the alive counter and the kill feed. The match state belongs
 * to this stage and is shared with its bots, whereas the statistics and the player character can
 * carry over from one stage's scene to the next.
 */
#include "modes/BattleRoyale.h"

#include "ai/AiInput.h"
#include "characters/Character.h"
#include "characters/HealthAdapter.h"
#include "characters/PlayerCharacterInput.h"
#include "characters/actions/AtackAction.h"
#include "levelup/PlayerLevelUp.h"
#include "modes/BRZoneDamager.h"
#include "modes/CameraShakeHandler.h"
#include "modes/DefaultBattleServices.h"
#include "modes/IBattleServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/VirtualCamera.h"
#include "platform/navigation/ScenePathfinder.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/Text.h"
#include "progression/LevelSystem.h"
#include "progression/SavedValues.h"
#include "progression/ValuesBalancer.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace Modes {

namespace {

constexpr int TargetFrameRate = 60;
constexpr const char* PlayerSpawnFailure = "Failed to find spawn pos for player.";
constexpr const char* BotSpawnFailure = "Failed to find spawn pos for bot.";

// The battle in progress, kept in the world across its stages' scene loads.
struct BattleInProgress {
    // Empty means no battle has been recorded, which differs from a record whose values are still
    // at their defaults.
    std::optional<BRMatchStatistics> Statistics;
};

} // namespace

// Defaulted here and not in the header, because the header only forward-declares
// DefaultBattleServices and the unique_ptr member needs the complete type to delete it.
BattleRoyale::BattleRoyale() = default;
BattleRoyale::~BattleRoyale() = default;

// ---------------------------------------------------------------------------------------------
// Match state

BRState& BattleRoyale::Info() { return *InfoPtr(); }

std::shared_ptr<BRState> BattleRoyale::InfoPtr() {
    if (!_info) {
        if (_valuesBalancer) {
            _info = std::make_shared<BRState>(*this, *_valuesBalancer, _minimalZoneRadius, _startingZoneRadius);
        } else {
            Core::Log::Error("Battle royale '{}' has no values balancer; the match runs as stage 1 on map 0", Name());
            _info = std::make_shared<BRState>(*this, 1, 0, 20, _minimalZoneRadius, _startingZoneRadius);
        }
        // The field's own enemy count can exceed the number the state was built with. Taking the
        // larger keeps the alive counter from starting too low for the deaths it will subtract: a
        // state built with 20 and a field of 24 enemies starts from 25, the extra one being the
        // player.
        _info->_startingAlivesCount = std::max(_info->_startingAlivesCount, _field.EnemiesCount(_info->Stage) + 1);
        ShowAlivesCount(_info->_startingAlivesCount);
    }
    return _info;
}

void BattleRoyale::RefreshAlivesCount() { ShowAlivesCount(Info().AlivesCount()); }

void BattleRoyale::ShowAlivesCount(int count) {
    if (UI::Text* counter = _alivesCountText.Get())
        counter->SetContent(fmt::format("Alives: {}", count));
}

IBattleServices& BattleRoyale::Services() { return ResolveServices(_services, GetWorld(), _defaultServices); }

// Null without a balancer, and also when the balancer has no values linked, so callers check the
// result before use.
Progression::SavedValues* BattleRoyale::Saved() const { return _valuesBalancer ? _valuesBalancer->Values : nullptr; }

Characters::Character* BattleRoyale::Player() const { return _playerLink.Get(); }

BRZoneDamager* BattleRoyale::PlayerZoneDamager() const { return _playerZoneDamager.Get(); }

// Empty before the bots are spawned. Links whose bot no longer exists are skipped, so the result
// can be shorter than the number spawned, and an index is no lasting identity for a bot.
std::vector<AI::AiInput*> BattleRoyale::Bots() const {
    std::vector<AI::AiInput*> bots;
    if (_botLinks)
        for (const auto& bot : *_botLinks)
            if (AI::AiInput* ai = bot.Get())
                bots.push_back(ai);
    return bots;
}

bool BattleRoyale::PlayerIsAlive() const {
    const Characters::Character* player = _playerLink.Get();
    return player && player->Healty() > 0;
}

// ---------------------------------------------------------------------------------------------
// Game-mode hooks

void BattleRoyale::OnAwake() {
    GetWorld().GetTime().SetTargetFrameRate(TargetFrameRate);
    _feed.Clear();
    PlayAmbient(true);
}

void BattleRoyale::PlayAmbient(bool play) {
    const Progression::SavedValues* saved = Saved();
    const int map = saved ? saved->CurrentBattleMap() : 0;
    // Map ids index the effects directly, so with 2 effects only maps 0 and 1 are accepted. A bad
    // id is logged and the match goes on without ambience; an empty entry within the range is
    // skipped silently.
    if (map < 0 || map >= static_cast<int>(_visualDebris.size())) {
        Core::Log::Error("Battle royale '{}' has no ambient effect for battle map {}", Name(), map);
        return;
    }
    if (Media::ParticleEffect* effect = _visualDebris[static_cast<size_t>(map)].Get()) {
        // The effect has no pause of its own: stopping it is the nearest.
        if (play)
            effect->Play();
        else
            effect->Stop();
    }
}

// The order matters: the zone is set up before the spawns because bots are placed by the match
// state's current zone radius, which starts at 0, and the countdown comes last, when every
// character is registered and locked.
void BattleRoyale::OnStartGame() {
    PlayAmbient(false);
    _zone.Setup();
    SpawnPlayer();
    SpawnBots();
    // Only a first stage starts a fresh record; later stages keep the one already in the world, so
    // the results cover the whole battle.
    if (Info().Stage <= 1)
        MatchRecord(GetWorld()) = BRMatchStatistics{};
    _flow.StartCountdown();
}

std::optional<BRMatchStatistics>& BattleRoyale::MatchRecord(Core::World& world) {
    return world.Service<BattleInProgress>().Statistics;
}

// The pointer refers to the record held by the world, so it must not be kept past
// ResetMatchStatistics, which destroys that record.
const BRMatchStatistics* BattleRoyale::MatchStatistics(Core::World& world) {
    const std::optional<BRMatchStatistics>& record = MatchRecord(world);
    return record ? &*record : nullptr;
}

void BattleRoyale::ResetMatchStatistics(Core::World& world) { MatchRecord(world).reset(); }

bool BattleRoyale::CheckForEnd() {
    // The check itself advances the zone by one frame's time, so calling it twice in a frame would
    // shrink the zone twice.
    _zone.Shrink(GetWorld().GetTime().DeltaTime());
    // The player counts among the active characters: with one bot left the count is 2 and the
    // stage goes on, and that bot's death makes it 1 and ends it. A player who is missing
    // altogether counts as not alive.
    return ActiveCharactersCount() < 2 || !PlayerIsAlive();
}

void BattleRoyale::OnEndGame() {
    std::optional<BRMatchStatistics>& record = MatchRecord(GetWorld());
    // A battle opened directly at a later stage has no record yet, since only a first stage
    // creates one at its start.
    if (!record)
        record = BRMatchStatistics{};
    _flow.EndStage(*record);
}

// ---------------------------------------------------------------------------------------------
// Spawns

void BattleRoyale::SpawnPlayer() {
    const Core::Vector3 spawn = _zone.FindSpawnPoint(_startingZoneRadius, PlayerSpawnFailure);
    Characters::Character* player = Characters::Character::PlayerCharacter(GetWorld()).Get();
    if (player) {
        player->GetTransform().SetPosition(spawn);
    } else {
        const Core::GameObject* original = _playerTemplate.Get();
        if (!original)
            throw std::runtime_error("Battle royale has no player template.");
        Core::GameObject& object = GetWorld().Instantiate(*original, spawn, Core::Quaternion::Identity());
        // Keeps the new player through scene loads, so the next stage finds it above and only
        // moves it. The saved name is therefore applied once, on creation.
        GetWorld().DontDestroyOnLoad(object);
        if (const Progression::SavedValues* saved = Saved())
            object.SetName(saved->PlayerName());
        player = object.GetComponent<Characters::Character>();
        if (!player)
            throw std::runtime_error("The player template has no Character.");
    }
    _playerLink = player;

    auto& damager = player->GetGameObject().AddComponent<BRZoneDamager>();
    damager.Init(*this, *player, _outZoneDamage);
    _playerZoneDamager = damager;

    // The listeners are registered with the mode as their owner because they capture it, and the
    // player can outlive it. Only a negative change shakes the camera, so healing does not.
    if (Characters::HealthAdapter* health = player->HealtyStats.Get())
        health->OnHealtyChange.AddListener(*this, [this](int, int delta) {
            if (delta < 0)
                ShakeCamera();
        });
    if (Abilities::AtackAction* attack = player->AttactAbility.Get())
        attack->OnHitTarget.AddListener(*this, [this](Characters::Character&) { ShakeCamera(); });

    if (Media::VirtualCamera* camera = _camera.Get()) {
        camera->Follow = player->GetGameObject();
        camera->LookAt = player->GetGameObject();
    }
    if (Characters::PlayerCharacterInput* input = _inputUI.Get()) {
        input->ResetInputReader();
        input->SetCharacter(player);
    }

    Progression::PlayerLevelUp* levelUp = Progression::PlayerLevelUp::Instance(GetWorld());
    if (levelUp)
        levelUp->SetCharacter(player);
    else
        Core::Log::Error("No player level-up handler: the player's level-ups give no rewards");
    MatchFlow::SetLocked(*player, true);
    if (levelUp)
        levelUp->SetLevelSystem(player->GetComponent<Progression::LevelSystem>());

    _playerBRObserver = AddCharacterToGame(*player, false);
}

void BattleRoyale::ShakeCamera() {
    // The shaker and the haptics are looked up separately, so a scene lacking one still gets the
    // other.
    if (Menu::CameraShakeHandler* shaker = _cameraShaker.Get())
        shaker->Shake(ShakeDuration, ShakeAmplitude, ShakeFrequency);
    // What shakes the camera is felt in the hands too, while vibration is on.
    if (SDK::Haptics* haptics = SDK::Haptics::Of(GetWorld()))
        haptics->Vibrate();
}

void BattleRoyale::SpawnBots() {
    if (!_botLinks) {
        // The list must exist before the loop, as SpawnBot appends to it. Its existence also marks
        // the bots as spawned: a second call would create none, even if the first made zero, and
        // would only start the field again.
        _botLinks.emplace();
        for (int n = 0; n < _maxBotsOnSceneCount; ++n)
            SpawnBot(n);
    }
    _field.Start(Info().Stage);
}

void BattleRoyale::SpawnBot(int botNum) {
    const Core::Vector3 spawn = _zone.FindSpawnPoint(Info().CurrentZoneRadius, BotSpawnFailure);
    const Core::GameObject* original = _botTemplate.Get();
    if (!original)
        throw std::runtime_error("Battle royale has no bot template.");
    Core::GameObject& object = GetWorld().Instantiate(*original, spawn, Core::Quaternion::Identity());
    auto* bot = object.GetComponent<Characters::Character>();
    if (!bot)
        throw std::runtime_error("The bot template has no Character.");
    // Numbers start at 1 and differ per bot, so bot 0 gets command 1 and no two bots share one.
    bot->SetCommand(botNum + 1);
    if (_valuesBalancer) {
        object.SetName(_valuesBalancer->GetEnemyName(bot->CharacterID()));
        if (auto* levels = object.GetComponent<Progression::LevelSystem>())
            levels->AddExp(_valuesBalancer->GetEnemyInitExp(Info().Stage));
    }

    AI::AiInput* ai = object.ChildCount() > 0 ? object.GetChild(0).GetComponent<AI::AiInput>() : nullptr;
    if (!ai)
        throw std::runtime_error(fmt::format("Bot {} has no AiInput on its first child.", object.Name()));
    // Bots receive the shared pointer, not a plain reference, so the state stays valid for as long
    // as a bot holds it.
    ai->CreateAiStatesForBattleRoyale(InfoPtr());

    object.AddComponent<BRZoneDamager>().Init(*this, *bot, _outZoneDamage);
    _botLinks->push_back(ai);
    MatchFlow::SetLocked(*bot, true);
    AddCharacterToGame(*bot, true);
}

// Puts the observer in two lists: the active one, which shrinks with each death and decides the
// end of the stage, and the full one, which keeps it alive for the mode's lifetime. The streak
// display is on for whoever is not a bot.
std::shared_ptr<BRCharacterObserver> BattleRoyale::AddCharacterToGame(Characters::Character& c, bool isBot) {
    auto observer = std::make_shared<BRCharacterObserver>(c, *this, !isBot);
    observer->OnDied.AddListener(*this, [this](BRCharacterObserver& co) { OnCharacterDied(co); });
    observer->OnKillMade.AddListener(*this, [this](BRCharacterObserver& co) { _feed.OnCharacterMadeKill(co); });
    ActiveCharacters().push_back(observer);
    _observers.push_back(observer);
    return observer;
}

void BattleRoyale::OnCharacterDied(BRCharacterObserver& co) {
    auto& active = ActiveCharacters();
    // Removing the observer here does not destroy it, although its own death event is still being
    // raised, because the full list holds another reference.
    std::erase_if(active, [&](const std::shared_ptr<BRCharacterObserver>& o) { return o.get() == &co; });
    // The counter is derived from this tally, so it must be raised before the refresh: from 20
    // starters, the first death shows 19.
    ++Info().GlobalKillsCount;
    RefreshAlivesCount();
}

// Sets the time scale of the whole world. Resuming sets it to 1 whatever it was before the pause,
// so a different scale in use at that point is not restored.
void BattleRoyale::SetPause(bool value) { GetWorld().GetTime().SetTimeScale(value ? 0.0f : 1.0f); }

// ---------------------------------------------------------------------------------------------

} // namespace Modes
