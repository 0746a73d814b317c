#include "modes/BattleRoyale.h"

#include "ai/AiInput.h"
#include "ai/senses/PointOfInterest.h"
#include "ai/senses/SceneInfo.h"
#include "characters/Character.h"
#include "characters/HealthAdapter.h"
#include "characters/PlayerCharacterInput.h"
#include "characters/actions/AtackAction.h"
#include "levelup/PlayerLevelUp.h"
#include "modes/BRZoneDamager.h"
#include "modes/CameraShakeHandler.h"
#include "modes/DefaultBattleServices.h"
#include "modes/IBattleServices.h"
#include "platform/core/CloneContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/VirtualCamera.h"
#include "platform/navigation/GridGraph.h"
#include "platform/navigation/ScenePathfinder.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimation.h"
#include "progression/LevelSystem.h"
#include "progression/SavedValues.h"
#include "progression/ValuesBalancer.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace Modes {

namespace {

// Random draws before a spawn falls back to a search: the sixth is never tested.
constexpr int SpawnTries = 6;
constexpr int TargetFrameRate = 60;
constexpr const char* PlayerSpawnFailure = "Failed to find spawn pos for player.";
constexpr const char* BotSpawnFailure = "Failed to find spawn pos for bot.";

void SetAlpha(UI::Text& text, float alpha) { text.SetColor(text.Color().WithAlpha(alpha)); }

// The object's place among its parent's children; -1 for a root.
int SiblingIndex(const Core::GameObject& object) {
    const Core::GameObject* parent = object.Parent();
    if (!parent)
        return -1;
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (&parent->GetChild(i) == &object)
            return i;
    return -1;
}

// Re-parenting appends a child, so taking the object out and putting it back makes it the last.
void MoveToLastSibling(Core::GameObject& object) {
    Core::GameObject* parent = object.Parent();
    if (!parent || &parent->GetChild(parent->ChildCount() - 1) == &object)
        return;
    object.SetParent(nullptr, false);
    object.SetParent(parent, false);
}

void LockCharacter(Characters::Character& character, bool locked) {
    character.SetMovementLocked(locked);
    character.SetAttackLocked(locked);
}

Progression::SavedValues* SavedOf(const Progression::ValuesBalancer* balancer) {
    return balancer ? balancer->Values : nullptr;
}

} // namespace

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
        _info->_startingAlivesCount = std::max(_info->_startingAlivesCount, FieldEnemiesCount(_info->Stage) + 1);
        if (UI::Text* counter = _alivesCountText.Get())
            counter->SetContent(fmt::format("Alives: {}", _info->_startingAlivesCount));
    }
    return _info;
}

void BattleRoyale::RefreshAlivesCount() {
    if (UI::Text* counter = _alivesCountText.Get())
        counter->SetContent(fmt::format("Alives: {}", Info().AlivesCount()));
}

IBattleServices& BattleRoyale::Services() { return ResolveServices(_services, GetWorld(), _defaultServices); }

Characters::Character* BattleRoyale::Player() const { return _playerLink.Get(); }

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
    for (const auto& line : _battleLogTexts)
        if (UI::Text* text = line.Get())
            text->GetGameObject().SetActive(false);
    for (const auto& row : _topKillersTexts)
        if (UI::Text* text = row.Get()) {
            Core::GameObject* rowObject = text->GetGameObject().Parent();
            (rowObject ? *rowObject : text->GetGameObject()).SetActive(false);
        }
    _topKillersResult.assign(_topKillersTexts.size(), TopKillerRow{0, 0});
    PlayAmbient(true);
}

void BattleRoyale::PlayAmbient(bool play) {
    const Progression::SavedValues* saved = SavedOf(_valuesBalancer);
    const int map = saved ? saved->CurrentBattleMap() : 0;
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

void BattleRoyale::OnStartGame() {
    Navigation::ScenePathfinder* map = _map.Get();
    _ground = map ? map->GroundGraph() : nullptr;
    PlayAmbient(false);
    SetupZone();
    SpawnPlayer();
    SpawnBots();
    if (Info().Stage <= 1)
        _matchStatistics = BRMatchStatistics{};
    _countdown = StartRoutine(ReadyStadyGo());
}

bool BattleRoyale::CheckForEnd() {
    BRState& zone = Info();
    if (_zoneIsMooving && zone.CurrentZoneRadius > _minimalZoneRadius)
        zone.CurrentZoneRadius -= _zoneSpeed * GetWorld().GetTime().DeltaTime();
    return ActiveCharactersCount() < 2 || !PlayerIsAlive();
}

void BattleRoyale::OnEndGame() {
    if (BRZoneDamager* damager = _playerZoneDamager.Get())
        damager->SetEnabled(false);
    if (!_matchStatistics)
        _matchStatistics = BRMatchStatistics{};
    // A stage that ended before its countdown did was never played.
    if (_matchStartTime)
        _matchStatistics->PlayTime +=
            static_cast<float>(Core::DateTime::SecondsBetween(GetWorld().Clock().Now(), *_matchStartTime));
    if (_playerBRObserver)
        _matchStatistics->KillsCount += _playerBRObserver->KillsCount();

    const bool alive = PlayerIsAlive();
    if (alive && Info().Stage < StagesCount) {
        StartRoutine(StageEnds());
        return;
    }
    SaveBattleResult(alive);
    StartRoutine(StageEnds());
    if (DEBUGMODE())
        Core::Log::Info(alive ? "Cause: only one player left alive." : "Cause: player is dead.");
}

void BattleRoyale::SaveBattleResult(bool won) {
    Characters::Character* player = _playerLink.Get();
    Progression::LevelSystem* levels = player ? player->GetComponent<Progression::LevelSystem>() : nullptr;
    _matchStatistics->LocalLevel = levels ? levels->Level() : 0;
    if (levels)
        levels->ResetLevel();
    Progression::SavedValues* saved = SavedOf(_valuesBalancer);
    // The result and its record are one save: a battle is never counted without its record.
    const Progression::SavedValues::Action action(saved);
    if (saved) {
        saved->SetCurrentStage(0);
        saved->SetBattleMapPassed(Info().ActiveMapID, won);
        saved->SetWasLastBattleWinned(won);
    }
    Services().ShowBattleEndScreen();
    _matchStatistics->WasLastBattleWinned = won;
    if (saved)
        saved->SetLBRStatistics(*_matchStatistics);
    else
        Core::Log::Error("Battle royale '{}' has no saved values; the battle's result is not stored", Name());
}

// ---------------------------------------------------------------------------------------------
// Zone and spawns

void BattleRoyale::SetupZone() {
    BRState& zone = Info();
    const Core::Vector3 p = GetWorld().GetRandom().InsideUnitSphere();
    const Core::Vector3 origin = GetTransform().Position();
    const float reach = _startingZoneRadius * 0.5f;
    zone.ZoneCenter = {origin.x + p.x * reach, 0.0f, origin.z + p.z * reach};
    zone.CurrentZoneRadius = _startingZoneRadius;

    Core::GameObject& center = GetWorld().CreateGameObject("CenterOfZone", &GetGameObject());
    center.GetTransform().SetPosition(zone.ZoneCenter);
    if (_aiSceneInfo)
        _aiSceneInfo->AddPOI(std::make_shared<AI::PointOfInterest>(center.GetTransform(), false));
    else
        Core::Log::Error("Battle royale '{}' has no scene info for the zone's centre", Name());
}

Core::Vector3 BattleRoyale::FindSpawnPoint(float radius, const char* failure) {
    if (!_ground)
        throw std::runtime_error(fmt::format("{} The scene has no ground graph.", failure));
    const Core::Vector3 origin = GetTransform().Position();
    Core::Vector3 candidate;
    for (int counter = SpawnTries; --counter > 0;) {
        const Core::Vector3 p = GetWorld().GetRandom().InsideUnitSphere();
        candidate = {origin.x + p.x * radius * 0.5f, 0.0f, origin.z + p.z * radius * 0.5f};
        const Navigation::GraphNode node = _ground->NearestNode(candidate, false);
        if (node.Found && node.Walkable)
            return candidate;
    }
    // Five unlucky draws on a map with ground to spare are bad luck, not a broken scene: the
    // match must still start.
    if (const std::optional<Core::Vector3> fallback = NearestWalkableInReach(candidate, origin, radius * 0.5f)) {
        Core::Log::Warning("{} Spawning on the nearest walkable node instead.", failure);
        return *fallback;
    }
    throw std::runtime_error(failure);
}

std::optional<Core::Vector3> BattleRoyale::NearestWalkableInReach(const Core::Vector3& candidate,
                                                                  const Core::Vector3& origin, float reach) const {
    std::optional<Core::Vector3> best;
    float bestSq = 0.0f;
    const float reachSq = reach * reach;
    // Row by row, so equal distances go to the smaller z, then the smaller x.
    for (int z = 0; z < _ground->Depth(); ++z)
        for (int x = 0; x < _ground->Width(); ++x) {
            if (!_ground->IsWalkable({x, z}))
                continue;
            Core::Vector3 centre = _ground->CellCentre({x, z});
            centre.y = 0.0f;
            const Core::Vector3 fromOrigin{centre.x - origin.x, 0.0f, centre.z - origin.z};
            if (fromOrigin.SqrMagnitude() > reachSq)
                continue;
            const float sq = (centre - candidate).SqrMagnitude();
            if (!best || sq < bestSq) {
                best = centre;
                bestSq = sq;
            }
        }
    return best;
}

void BattleRoyale::SpawnPlayer() {
    const Core::Vector3 spawn = FindSpawnPoint(_startingZoneRadius, PlayerSpawnFailure);
    Characters::Character* player = Characters::Character::PlayerCharacter().Get();
    if (player) {
        player->GetTransform().SetPosition(spawn);
    } else {
        const Core::GameObject* original = _playerTemplate.Get();
        if (!original)
            throw std::runtime_error("Battle royale has no player template.");
        Core::GameObject& object = GetWorld().Instantiate(*original, spawn, Core::Quaternion::Identity());
        GetWorld().DontDestroyOnLoad(object);
        if (const Progression::SavedValues* saved = SavedOf(_valuesBalancer))
            object.SetName(saved->PlayerName());
        player = object.GetComponent<Characters::Character>();
        if (!player)
            throw std::runtime_error("The player template has no Character.");
    }
    _playerLink = player;

    auto& damager = player->GetGameObject().AddComponent<BRZoneDamager>();
    damager.Init(*this, *player, _outZoneDamage);
    _playerZoneDamager = damager;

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

    Progression::PlayerLevelUp* levelUp = Progression::PlayerLevelUp::Instance();
    if (levelUp)
        levelUp->SetCharacter(player);
    else
        Core::Log::Error("No player level-up handler: the player's level-ups give no rewards");
    LockCharacter(*player, true);
    if (levelUp)
        levelUp->SetLevelSystem(player->GetComponent<Progression::LevelSystem>());

    _playerBRObserver = AddCharacterToGame(*player, false);
}

void BattleRoyale::ShakeCamera() {
    if (Menu::CameraShakeHandler* shaker = _cameraShaker.Get())
        shaker->Shake(ShakeDuration, ShakeAmplitude, ShakeFrequency);
    // What shakes the camera is felt in the hands too, while vibration is on.
    if (SDK::Haptics* haptics = SDK::Haptics::Of(GetWorld()))
        haptics->Vibrate();
}

void BattleRoyale::Announce(const char* sound) {
    if (Media::AudioSource* announcer = _announcer.Get())
        announcer->PlayOneShot({sound, 0.0f});
}

void BattleRoyale::SpawnBots() {
    if (!_botLinks) {
        _botLinks.emplace();
        for (int n = 0; n < _maxBotsOnSceneCount; ++n)
            SpawnBot(n);
    }
    StartRoutine(FakeBattle(FieldEnemiesCount(Info().Stage)));
}

int BattleRoyale::FieldEnemiesCount(int stage) const {
    const int enemies = _valuesBalancer ? _valuesBalancer->EnemiesOnMapCount(stage) : 0;
    return std::max(enemies, _maxBotsOnSceneCount);
}

void BattleRoyale::SpawnBot(int botNum) {
    const Core::Vector3 spawn = FindSpawnPoint(Info().CurrentZoneRadius, BotSpawnFailure);
    const Core::GameObject* original = _botTemplate.Get();
    if (!original)
        throw std::runtime_error("Battle royale has no bot template.");
    Core::GameObject& object = GetWorld().Instantiate(*original, spawn, Core::Quaternion::Identity());
    auto* bot = object.GetComponent<Characters::Character>();
    if (!bot)
        throw std::runtime_error("The bot template has no Character.");
    bot->SetCommand(botNum + 1);
    if (_valuesBalancer) {
        object.SetName(_valuesBalancer->GetEnemyName(bot->CharacterID()));
        if (auto* levels = object.GetComponent<Progression::LevelSystem>())
            levels->AddExp(_valuesBalancer->GetEnemyInitExp(Info().Stage));
    }

    AI::AiInput* ai = object.ChildCount() > 0 ? object.GetChild(0).GetComponent<AI::AiInput>() : nullptr;
    if (!ai)
        throw std::runtime_error(fmt::format("Bot {} has no AiInput on its first child.", object.Name()));
    ai->CreateAiStatesForBattleRoyale(InfoPtr());

    object.AddComponent<BRZoneDamager>().Init(*this, *bot, _outZoneDamage);
    _botLinks->push_back(ai);
    LockCharacter(*bot, true);
    AddCharacterToGame(*bot, true);
}

std::shared_ptr<BRCharacterObserver> BattleRoyale::AddCharacterToGame(Characters::Character& c, bool isBot) {
    auto observer = std::make_shared<BRCharacterObserver>(c, *this, !isBot);
    observer->OnDied.AddListener(*this, [this](BRCharacterObserver& co) { OnCharacterDied(co); });
    observer->OnKillMade.AddListener(*this, [this](BRCharacterObserver& co) { OnCharacterMadeKill(co); });
    ActiveCharacters().push_back(observer);
    _observers.push_back(observer);
    return observer;
}

void BattleRoyale::OnCharacterDied(BRCharacterObserver& co) {
    auto& active = ActiveCharacters();
    std::erase_if(active, [&](const std::shared_ptr<BRCharacterObserver>& o) { return o.get() == &co; });
    ++Info().GlobalKillsCount;
    RefreshAlivesCount();
}

// ---------------------------------------------------------------------------------------------
// Countdown, stage end, leaving

Core::Routine BattleRoyale::ReadyStadyGo() {
    UI::Text* text = _rSGText.Get();
    const float baseSize = text ? text->FontSize() : 0.0f;
    for (int i = 3; i >= 1; --i) {
        if ((text = _rSGText.Get())) {
            text->SetContent(std::to_string(i));
            text->SetFontSize(baseSize);
        }
        Announce(CountdownSound);
        for (float t = 0.0f; t < 1.0f;) {
            t += 2.0f * GetWorld().GetTime().DeltaTime();
            const float k = Core::Mathf::Clamp01(t);
            if ((text = _rSGText.Get())) {
                SetAlpha(*text, k);
                text->SetFontSize(baseSize * (1.0f + k));
            }
            co_await Core::NextFrame{};
        }
        for (float t = 0.0f; t < 1.0f;) {
            t += 2.0f * GetWorld().GetTime().DeltaTime();
            const float k = Core::Mathf::Clamp01(t);
            if ((text = _rSGText.Get())) {
                SetAlpha(*text, 1.0f - k);
                text->SetFontSize(baseSize * (2.0f + 0.5f * k));
            }
            co_await Core::NextFrame{};
        }
    }
    if ((text = _rSGText.Get()))
        text->GetGameObject().SetActive(false);
    Announce(GoSound);
    Services().SendLevelStart(Info().ActiveMapID, "classic");
    if (Characters::Character* player = _playerLink.Get())
        LockCharacter(*player, false);
    for (AI::AiInput* bot : Bots())
        if (Characters::Character* character = bot->GetCharacter())
            LockCharacter(*character, false);
    _matchStartTime = GetWorld().Clock().Now();
    _zoneIsMooving = true;
}

Core::Routine BattleRoyale::StageEnds() {
    const bool won = PlayerIsAlive();
    const int stage = Info().Stage;
    Announce(!won ? DefeatSound : stage < StagesCount ? StageClearedSound : VictorySound);
    UI::Text* text = _stageClearedText.Get();
    const float baseSize = text ? text->FontSize() : 0.0f;
    if (text) {
        text->GetGameObject().SetActive(true);
        text->SetContent(won ? fmt::format("Stage cleared\n{}/3", stage) : std::string("Defeat"));
    }
    for (float t = 0.0f; t < 1.0f;) {
        t += GetWorld().GetTime().DeltaTime();
        const float k = Core::Mathf::Clamp01(t);
        if ((text = _stageClearedText.Get())) {
            SetAlpha(*text, k);
            text->SetFontSize(baseSize * (1.0f + k));
        }
        co_await Core::NextFrame{};
    }
    for (float t = 0.0f; t < 1.0f;) {
        t += GetWorld().GetTime().DeltaTime();
        const float k = Core::Mathf::Clamp01(t);
        if ((text = _stageClearedText.Get())) {
            SetAlpha(*text, 1.0f - k);
            text->SetFontSize(baseSize * (2.0f + 0.5f * k));
        }
        co_await Core::NextFrame{};
    }
    if ((text = _stageClearedText.Get()))
        text->GetGameObject().SetActive(false);
    if (UI::Image* fade = _fadeImage.Get()) {
        fade->GetGameObject().SetActive(true);
        fade->SetColor(fade->Color().WithAlpha(0.0f));
    }
    for (float t = 0.0f; t < 1.0f;) {
        t += GetWorld().GetTime().DeltaTime();
        if (UI::Image* fade = _fadeImage.Get())
            fade->SetColor(fade->Color().WithAlpha(Core::Mathf::Clamp01(t)));
        co_await Core::NextFrame{};
    }

    Characters::Character* player = _playerLink.Get();
    if (won && stage < StagesCount) {
        if (Progression::SavedValues* saved = SavedOf(_valuesBalancer))
            saved->SetCurrentStage(stage);
        if (BRZoneDamager* damager = _playerZoneDamager.Get())
            GetWorld().Destroy(*damager);
        if (player)
            player->GetTransform().SetPosition(Core::Vector3::Zero());
        Services().LoadScene("Hub");
        co_return;
    }
    if (player) {
        player->StopAllRoutines();
        GetWorld().Destroy(player->GetGameObject());
    }
    const float radiusShare = Info().CurrentZoneRadius / _startingZoneRadius;
    const int progress =
        won ? 100
            : Core::Mathf::RoundToInt(((1.0f - radiusShare) / 3.0f + static_cast<float>(stage - 1) / 3.0f) * 100.0f);
    Services().SendLevelFinish(Info().ActiveMapID, progress, "classic");
    Services().CallEndLevelAd([this, self = Core::Ref<BattleRoyale>(this)] {
        if (self)
            Services().LoadScene("Menu");
    });
}

void BattleRoyale::SetPause(bool value) { GetWorld().GetTime().SetTimeScale(value ? 0.0f : 1.0f); }

void BattleRoyale::ExitBattle() {
    // The match is over for the frame too: a missing player must not be scored as a defeat.
    SetGameIsPlaying(false);
    // A countdown left running would start the match (and report its start) behind the exit.
    if (_countdown.IsRunning())
        StopRoutine(_countdown);
    if (Characters::Character* player = _playerLink.Get())
        GetWorld().Destroy(player->GetGameObject());
    SetPause(false);
    const int progress = Core::Mathf::RoundToInt(static_cast<float>(Info().Stage) / 3.0f * 100.0f);
    Services().SendLevelFinish(Info().ActiveMapID, progress, "Exit from pause");
    Services().CallEndLevelAd([this, self = Core::Ref<BattleRoyale>(this)] {
        if (self)
            Services().LoadScene("Menu");
    });
}

// ---------------------------------------------------------------------------------------------
// Kill feed

void BattleRoyale::ShowLogLine(const std::string& content) {
    if (_battleLogTexts.empty())
        return;
    const int index = _cBattleLogText;
    UI::Text* text = _battleLogTexts[static_cast<size_t>(index)].Get();
    _cBattleLogText = (_cBattleLogText + 1) % static_cast<int>(_battleLogTexts.size());
    _battleLogHides.resize(_battleLogTexts.size());
    if (!text)
        return;
    Core::GameObject& line = text->GetGameObject();
    line.SetActive(true);
    text->SetContent(content);
    MoveToLastSibling(line);
    // The line's earlier text has had its time: its timer must not hide this one.
    Core::RoutineHandle& hide = _battleLogHides[static_cast<size_t>(index)];
    if (hide.IsRunning())
        StopRoutine(hide);
    hide = StartRoutine(HideKillLog(line));
}

void BattleRoyale::ShowKillLog(Characters::Character* killer, Characters::Character& killed) {
    if (!GameIsPlaying())
        return;
    if (killer)
        ShowLogLine(fmt::format("{} killed {}.", killer->ToString(), killed.ToString()));
    else
        ShowLogLine(fmt::format("{} died in accident.", killed.ToString()));
}

Core::Routine BattleRoyale::HideKillLog(Core::Ref<Core::GameObject> line) {
    const int place = line ? SiblingIndex(*line) : -1;
    co_await _popupHiderTimer;
    // A line pushed up by a newer one stays until it is used again.
    if (Core::GameObject* object = line.Get(); object && SiblingIndex(*object) == place)
        object->SetActive(false);
}

void BattleRoyale::ShowKillMessage(int killStreak) {
    const int count = static_cast<int>(_fbKSAnimations.size());
    if (count == 0)
        return;
    const int index = killStreak < 1 ? 0 : std::min(killStreak, count) - 1;
    UI::UiAnimation* message = _fbKSAnimations[static_cast<size_t>(index)].Get();
    if (!message)
        return;
    message->GetGameObject().SetActive(true);
    message->Play();
    // The message the stopped routine would have hidden stays shown.
    if (_fbShowRoutine.IsRunning())
        StopRoutine(_fbShowRoutine);
    _fbShowRoutine = StartRoutine(HideFBLog(index));
}

Core::Routine BattleRoyale::HideFBLog(int id) {
    co_await _popupHiderTimer;
    UI::UiAnimation* message =
        id < static_cast<int>(_fbKSAnimations.size()) ? _fbKSAnimations[static_cast<size_t>(id)].Get() : nullptr;
    if (message)
        message->GetGameObject().SetActive(false);
    _fbShowRoutine = {};
}

int BattleRoyale::RowToGiveUp(const std::vector<TopKillerRow>& rows, int kills) {
    int weakest = -1;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (weakest < 0 || rows[static_cast<size_t>(i)].second <= rows[static_cast<size_t>(weakest)].second)
            weakest = i;
    if (weakest < 0 || rows[static_cast<size_t>(weakest)].second >= kills)
        return -1;
    return weakest;
}

void BattleRoyale::OnCharacterMadeKill(BRCharacterObserver& co) {
    Characters::Character* killer = co.Target();
    if (_topKillersResult.empty() || !killer)
        return;
    const int id = killer->CharacterID();
    const int kills = co.KillsCount();
    const auto fill = [&](size_t row) {
        _topKillersResult[row] = {id, kills};
        if (UI::Text* text = _topKillersTexts[row].Get()) {
            text->SetContent(fmt::format("{} - {} kills", killer->ToString(), kills));
            Core::GameObject* rowObject = text->GetGameObject().Parent();
            (rowObject ? *rowObject : text->GetGameObject()).SetActive(true);
        }
    };
    for (size_t row = 0; row < _topKillersResult.size(); ++row) {
        if (_topKillersResult[row].first == id || _topKillersResult[row].second <= 0) {
            fill(row);
            return;
        }
    }
    if (const int row = RowToGiveUp(_topKillersResult, kills); row >= 0)
        fill(static_cast<size_t>(row));
}

Core::Routine BattleRoyale::FakeBattle(int maxEnemiesCount) {
    Core::Random& random = GetWorld().GetRandom();
    co_await Core::WaitForSeconds(static_cast<float>(random.Range(10, 13)));
    while (maxEnemiesCount + 1 - Info().GlobalKillsCount > ActiveCharactersCount()) {
        co_await Core::WaitForSeconds(static_cast<float>(random.Range(0, 2)));
        ++Info().GlobalKillsCount;
        RefreshAlivesCount();
        const std::string killer = _valuesBalancer ? _valuesBalancer->GetEnemyName(0) : "Player";
        const std::string killed = _valuesBalancer ? _valuesBalancer->GetEnemyName(0) : "Player";
        ShowLogLine(fmt::format("{} killed {}.", killer, killed));
    }
}

// ---------------------------------------------------------------------------------------------

void BattleRoyale::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    GameMode::CopyDesignerFields(source, context);
    const auto& s = static_cast<const BattleRoyale&>(source);
    _valuesBalancer = s._valuesBalancer;
    _playerTemplate = context.Map(s._playerTemplate);
    _inputUI = context.Map(s._inputUI);
    _camera = context.Map(s._camera);
    _cameraShaker = context.Map(s._cameraShaker);
    _map = context.Map(s._map);
    _aiSceneInfo = s._aiSceneInfo;
    _botTemplate = context.Map(s._botTemplate);
    _maxBotsOnSceneCount = s._maxBotsOnSceneCount;
    _startingZoneRadius = s._startingZoneRadius;
    _minimalZoneRadius = s._minimalZoneRadius;
    _zoneSpeed = s._zoneSpeed;
    _outZoneDamage = s._outZoneDamage;
    const auto mapAll = [&](auto& to, const auto& from) {
        to.clear();
        for (const auto& link : from)
            to.push_back(context.Map(link));
    };
    mapAll(_visualDebris, s._visualDebris);
    _alivesCountText = context.Map(s._alivesCountText);
    _rSGText = context.Map(s._rSGText);
    _stageClearedText = context.Map(s._stageClearedText);
    _fadeImage = context.Map(s._fadeImage);
    _announcer = context.Map(s._announcer);
    mapAll(_battleLogTexts, s._battleLogTexts);
    mapAll(_fbKSAnimations, s._fbKSAnimations);
    mapAll(_topKillersTexts, s._topKillersTexts);
    _services = s._services;
}

} // namespace Modes
