/*
 * Plays a stage as two routines that run on the mode. ReadyStadyGo counts down, unlocks the
 * characters, notes the start time and sets the zone moving. EndStage turns that start time into
 * play time, saves the result if the battle is over, and starts StageEnds, which shows the result,
 * fades to black and leaves for the hub or the menu. ExitBattle leaves early, from whichever point
 * the stage has reached. UI objects and the player are looked up again after a wait, because a
 * pointer taken before it may be stale.
 */
#include "modes/MatchFlow.h"

#include "ai/AiInput.h"
#include "characters/Character.h"
#include "modes/BRZoneDamager.h"
#include "modes/BattleRoyale.h"
#include "modes/Fade.h"
#include "modes/IBattleServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/BRMatchStatistics.h"
#include "progression/LevelSystem.h"
#include "progression/SavedValues.h"

#include <fmt/format.h>
#include <string>

namespace Modes {

namespace {

// Each number of the countdown fades in and out over this, each half of the result over the
// stage's, and the screen then fades to black over the stage's too.
constexpr float CountdownFadeSeconds = 0.5f;
constexpr float StageFadeSeconds = 1.0f;

} // namespace

void MatchFlow::SetLocked(Characters::Character& character, bool locked) {
    character.SetMovementLocked(locked);
    character.SetAttackLocked(locked);
}

float MatchFlow::DeltaTime() const { return _mode.GetWorld().GetTime().DeltaTime(); }

// A mode without an announcer simply stays silent.
void MatchFlow::Announce(const char* sound) {
    if (Media::AudioSource* announcer = _mode._announcer.Get())
        announcer->PlayOneShot({sound, 0.0f});
}

// The handle is kept so that ExitBattle can stop a countdown that is still running.
void MatchFlow::StartCountdown() { _countdown = _mode.StartRoutine(ReadyStadyGo()); }

Core::Routine MatchFlow::ReadyStadyGo() {
    UI::Text* text = _mode._rSGText.Get();
    // Read once, before the first pulse, so that every number starts from the same size whatever
    // the previous pulse left behind.
    const float baseSize = text ? text->FontSize() : 0.0f;
    for (int i = 3; i >= 1; --i) {
        if ((text = _mode._rSGText.Get())) {
            text->SetContent(std::to_string(i));
            text->SetFontSize(baseSize);
        }
        Announce(CountdownSound);
        // The pulse advances by one frame's time per pass and ends the loop itself, so a number
        // lasts as long as its pulse.
        for (TextPulse pulse(_mode._rSGText, baseSize, CountdownFadeSeconds); pulse.Tick(DeltaTime());)
            co_await Core::NextFrame{};
    }
    if ((text = _mode._rSGText.Get()))
        text->GetGameObject().SetActive(false);
    Announce(GoSound);
    _mode.Services().SendLevelStart(_mode.Info().ActiveMapID, "classic");
    if (Characters::Character* player = _mode.Player())
        SetLocked(*player, false);
    for (AI::AiInput* bot : _mode.Bots())
        if (Characters::Character* character = bot->GetCharacter())
            SetLocked(*character, false);
    // Set only here, after the last wait: a countdown that is stopped early leaves it empty, and
    // EndStage then adds no play time.
    _matchStartTime = _mode.GetWorld().Clock().Now();
    _mode.GetZone().StartMooving();
}

// Play time and kills are added to what the record already holds, so it sums up the stages of one
// battle. Surviving stage 1 or 2 goes straight to StageEnds; surviving stage 3, or dying in any
// stage, saves the battle's result first.
void MatchFlow::EndStage(BRMatchStatistics& statistics) {
    if (BRZoneDamager* damager = _mode.PlayerZoneDamager())
        damager->SetEnabled(false);
    // A stage that ended before its countdown did was never played.
    if (_matchStartTime)
        statistics.PlayTime +=
            static_cast<float>(Core::DateTime::SecondsBetween(_mode.GetWorld().Clock().Now(), *_matchStartTime));
    if (const auto& observer = _mode.PlayerObserver())
        statistics.KillsCount += observer->KillsCount();

    const bool alive = _mode.PlayerIsAlive();
    if (alive && _mode.Info().Stage < StagesCount) {
        _mode.StartRoutine(StageEnds());
        return;
    }
    // The save reads the level from the player's object, which StageEnds destroys when the battle
    // is over, so it has to come first.
    SaveBattleResult(statistics, alive);
    _mode.StartRoutine(StageEnds());
    if (_mode.DEBUGMODE())
        Core::Log::Info(alive ? "Cause: only one player left alive." : "Cause: player is dead.");
}

void MatchFlow::SaveBattleResult(BRMatchStatistics& statistics, bool won) {
    Characters::Character* player = _mode.Player();
    Progression::LevelSystem* levels = player ? player->GetComponent<Progression::LevelSystem>() : nullptr;
    // The level must be copied into the record before ResetLevel wipes it; without a player or a
    // level system it is recorded as 0.
    statistics.LocalLevel = levels ? levels->Level() : 0;
    if (levels)
        levels->ResetLevel();
    Progression::SavedValues* saved = _mode.Saved();
    // The result and its record are one save: a battle is never counted without its record.
    const Progression::SavedValues::Action action(saved);
    if (saved) {
        // Stage 0 marks that no battle is under way; StageEnds stores the number of the cleared
        // stage instead when the battle goes on.
        saved->SetCurrentStage(0);
        saved->SetBattleMapPassed(_mode.Info().ActiveMapID, won);
        saved->SetWasLastBattleWinned(won);
    }
    _mode.Services().ShowBattleEndScreen();
    // Has to be set before the record is handed to the saved values below.
    statistics.WasLastBattleWinned = won;
    if (saved)
        saved->SetLBRStatistics(statistics);
    else
        Core::Log::Error("Battle royale '{}' has no saved values; the battle's result is not stored", _mode.Name());
}

Core::Routine MatchFlow::StageEnds() {
    // Outcome and stage are fixed before the first wait, so the sound, the text and the way out
    // agree even if the mode changes during the fades.
    const bool won = _mode.PlayerIsAlive();
    const int stage = _mode.Info().Stage;
    Announce(!won ? DefeatSound : stage < StagesCount ? StageClearedSound : VictorySound);
    UI::Text* text = _mode._stageClearedText.Get();
    const float baseSize = text ? text->FontSize() : 0.0f;
    if (text) {
        text->GetGameObject().SetActive(true);
        text->SetContent(won ? fmt::format("Stage cleared\n{}/3", stage) : std::string("Defeat"));
    }
    for (TextPulse pulse(_mode._stageClearedText, baseSize, StageFadeSeconds); pulse.Tick(DeltaTime());)
        co_await Core::NextFrame{};
    if ((text = _mode._stageClearedText.Get()))
        text->GetGameObject().SetActive(false);
    if (UI::Image* fade = _mode._fadeImage.Get()) {
        fade->GetGameObject().SetActive(true);
        // The fade starts fully transparent, whatever alpha the image had, so the screen does not
        // jump to black.
        fade->SetColor(fade->Color().WithAlpha(0.0f));
    }
    for (FadeClock clock(StageFadeSeconds); clock.Tick(DeltaTime());) {
        // Fetched again each frame; if the image disappears, the clock still runs out and the
        // stage still ends.
        if (UI::Image* fade = _mode._fadeImage.Get())
            fade->SetColor(fade->Color().WithAlpha(clock.Value()));
        co_await Core::NextFrame{};
    }

    Characters::Character* player = _mode.Player();
    // Between stages the player is not destroyed: it only loses its zone damager and returns to
    // the origin before the hub loads.
    if (won && stage < StagesCount) {
        if (Progression::SavedValues* saved = _mode.Saved())
            saved->SetCurrentStage(stage);
        if (BRZoneDamager* damager = _mode.PlayerZoneDamager())
            _mode.GetWorld().Destroy(*damager);
        if (player)
            player->GetTransform().SetPosition(Core::Vector3::Zero());
        _mode.Services().LoadScene("Hub");
        co_return;
    }
    if (player) {
        player->StopAllRoutines();
        _mode.GetWorld().Destroy(player->GetGameObject());
    }
    // A defeat is scored by cleared stages plus the share of the zone already closed, each stage
    // being worth a third. Dying in stage 2 with the zone at half its starting radius gives (0.5 /
    // 3 + 1 / 3) * 100 = 50.
    const float radiusShare = _mode.Info().CurrentZoneRadius / _mode._startingZoneRadius;
    const int progress =
        won ? 100
            : Core::Mathf::RoundToInt(((1.0f - radiusShare) / 3.0f + static_cast<float>(stage - 1) / 3.0f) * 100.0f);
    _mode.Services().SendLevelFinish(_mode.Info().ActiveMapID, progress, "classic");
    ReturnToMenu();
}

void MatchFlow::ExitBattle() {
    // The match is over for the frame too: a missing player must not be scored as a defeat.
    _mode.SetGameIsPlaying(false);
    // A countdown left running would start the match (and report its start) behind the exit.
    if (_countdown.IsRunning())
        _mode.StopRoutine(_countdown);
    if (Characters::Character* player = _mode.Player())
        _mode.GetWorld().Destroy(player->GetGameObject());
    _mode.SetPause(false);
    // Leaving counts the current stage as a whole and ignores the zone, unlike a defeat: stage 2
    // gives 67.
    const int progress = Core::Mathf::RoundToInt(static_cast<float>(_mode.Info().Stage) / 3.0f * 100.0f);
    _mode.Services().SendLevelFinish(_mode.Info().ActiveMapID, progress, "Exit from pause");
    ReturnToMenu();
}

void MatchFlow::ReturnToMenu() {
    // The callback holds a Ref rather than this object or _mode, since the ad may finish after
    // both are gone and a plain reference would then dangle.
    _mode.Services().CallEndLevelAd([self = Core::Ref<BattleRoyale>(&_mode)] {
        if (BattleRoyale* mode = self.Get())
            mode->Services().LoadScene("Menu");
    });
}

} // namespace Modes
