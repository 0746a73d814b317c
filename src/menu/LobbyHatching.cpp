// The lobby's unlock of a new baby (the hatching) and the fades of the lock overlay.
#include "menu/Lobby.h"
#include "menu/WidgetSwitches.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "progression/MonsterLibrary.h"
#include "progression/SavedValues.h"

namespace Menu {
namespace {

constexpr float ViewFadeSpeed = 2.0f;
constexpr float HatchFadeSpeed = 1.0f;
constexpr float EggCrackSeconds = 0.8f;
constexpr float ShineSeconds = 0.1f;

} // namespace

void Lobby::Unlock() {
    if (!IsLinked())
        return;
    // The hatching finishes the branch it began with, even if the player flips away meanwhile.
    const int branch = CBranch;
    StartRoutine(Hatching(branch));
    // Only babies are offered for unlocking.
    Values().SetMonsterUnlocked(branch, 0, true);
}

Core::Routine Lobby::Hatching(int branch) {
    StopLockFades();
    _fadeOutLockR = StartRoutine(FadeOut(Lock, HatchFadeSpeed));
    if (Egg)
        Egg->SetTrigger(EggSpawnTrigger);
    co_await Core::WaitForSeconds(EggCrackSeconds);

    if (Shine)
        Shine->Play();
    Widgets::Show(FXStar, true);
    co_await Core::WaitForSeconds(ShineSeconds);

    ShowHatched(branch);
}

void Lobby::ShowHatched(int branch) {
    const bool stillShown = CBranch == branch && CStage == 0;
    if (stillShown) {
        ShowEgg(false);
        ShowMesh(Progression::MonsterLibrary::IndexOf(branch, 0), true);
        if (StatsUI)
            StatsUI->SetAlpha(1.0f);
        if (Stages)
            Stages->SetAlpha(1.0f);
        SetupStats();
        SetupStages();
    }
    ShowBranchToggle(branch, false);
    // The whole bestiary, so its counter counts the new monster too.
    SetupBestiary();
    Widgets::Show(PreviousBabyMonsterButton, true);
    Widgets::Show(NextBabyMonsterButton, true);
    if (const int next = RandomMonsterBabyIdFromLocked(); next >= 0)
        ShowBranchToggle(next, true);
    SetupUnlockBabyButton();
    if (stillShown) {
        StoreSelectedBranch(branch);
        Widgets::SetSelectable(BattleButton, true);
    }
}

void Lobby::StopLockFades() {
    StopRoutine(_fadeInLockR);
    StopRoutine(_fadeOutLockR);
    _fadeInLockR = {};
    _fadeOutLockR = {};
}

void Lobby::ShowLockFor(bool locked) {
    const UI::CanvasGroup* lock = Lock.Get();
    if (!lock)
        return;
    // A fade the other way is turned around; one already going this way is left to finish
    // rather than doubled.
    if (locked) {
        const bool turning = _fadeOutLockR.IsRunning();
        StopRoutine(_fadeOutLockR);
        _fadeOutLockR = {};
        if (!_fadeInLockR.IsRunning() && (turning || !lock->BlocksRaycasts()))
            _fadeInLockR = StartRoutine(FadeIn(Lock, ViewFadeSpeed));
    } else {
        const bool turning = _fadeInLockR.IsRunning();
        StopRoutine(_fadeInLockR);
        _fadeInLockR = {};
        if (!_fadeOutLockR.IsRunning() && (turning || lock->BlocksRaycasts()))
            _fadeOutLockR = StartRoutine(FadeOut(Lock, ViewFadeSpeed));
    }
}

Core::Routine Lobby::FadeIn(Core::Ref<UI::CanvasGroup> group, float speed) {
    if (group)
        group->GetGameObject().SetActive(true);
    float t = 0.0f;
    while (t < 1.0f) {
        t += GetWorld().GetTime().DeltaTime() * speed;
        if (group)
            group->SetAlpha(Core::Mathf::Clamp01(t));
        co_await Core::NextFrame{};
    }
    if (group)
        group->SetBlocksRaycasts(true);
    _fadeInLockR = {};
}

Core::Routine Lobby::FadeOut(Core::Ref<UI::CanvasGroup> group, float speed) {
    if (group)
        group->SetBlocksRaycasts(false);
    float t = 0.0f;
    while (t < 1.0f) {
        t += GetWorld().GetTime().DeltaTime() * speed;
        if (group)
            group->SetAlpha(1.0f - Core::Mathf::Clamp01(t));
        co_await Core::NextFrame{};
    }
    if (group)
        group->GetGameObject().SetActive(false);
    _fadeOutLockR = {};
}

} // namespace Menu
