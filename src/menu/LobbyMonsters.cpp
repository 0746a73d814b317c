// The lobby's monster view: branch bar, current monster, stage selector, stats, bestiary and
// turntable.
#include "menu/Lobby.h"
#include "menu/WidgetSwitches.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/ToggleGroup.h"
#include "progression/MonsterLibrary.h"
#include "progression/SavedValues.h"

#include <cstdint>
#include <fmt/format.h>

namespace Menu {
namespace {

// Shows one monster at a time, named by the shared pair CBranch and CStage, and keeps the branch
// bar, stage selector, stats and bestiary in step with the saved unlocks. SetupBabyMonsterToggles
// picks the first view. After that the arrows go through SwitchToShownBranch to ChangeMonster,
// which resets the stage and has SetCurrentMonsterView redraw everything, while a stage toggle
// leads to ChangeStage, which swaps only the model and stats. Whatever hides the old model must
// run before the pair changes, since the pair is what finds it. The turntable handlers turn the
// model that was current when the pointer went down.
constexpr int BranchLockChild = 1;
constexpr int StageLockChild = 2;
constexpr float LockedPanelAlpha = 0.5f;
// Models and the egg face the camera at this turn about the vertical axis.
constexpr float FacingYaw = 180.0f;

int IndexOf(int branch, int stage) { return Progression::MonsterLibrary::IndexOf(branch, stage); }

// A closed panel stays visible at half alpha but takes no input and lets pointer events through to
// what lies behind it.
void SetPanel(const Core::Ref<UI::CanvasGroup>& group, bool open) {
    if (!group)
        return;
    group->SetAlpha(open ? 1.0f : LockedPanelAlpha);
    group->SetInteractable(open);
    group->SetBlocksRaycasts(open);
}

void ShowLockIcon(const UI::Toggle& toggle, int child, bool shown) {
    if (Core::GameObject* icon = Widgets::ChildAt(toggle.GetGameObject(), child))
        icon->SetActive(shown);
    else
        Core::Log::Error("Lobby: toggle '{}' has no lock icon at child {}", toggle.GetGameObject().Name(), child);
}

void Face(Core::GameObject& object) { object.GetTransform().SetLocalEulerAngles({0.0f, FacingYaw, 0.0f}); }

} // namespace

bool Lobby::IsUnlocked(int branch, int stage) const { return Values().IsMonsterUnlocked(branch, stage); }

// Gives null both for a branch outside the bar and for an unset link, so callers need just one
// check, even with a branch number read from a save.
UI::Toggle* Lobby::BranchToggle(int branch) const {
    return branch >= 0 && branch < BranchCount() ? BotomBranchesToggles[static_cast<size_t>(branch)].Get() : nullptr;
}

void Lobby::ShowBranchToggle(int branch, bool lockShown) {
    if (UI::Toggle* toggle = BranchToggle(branch)) {
        toggle->GetGameObject().SetActive(true);
        ShowLockIcon(*toggle, BranchLockChild, lockShown);
    }
}

Core::GameObject* Lobby::Mesh(int index) const {
    return index >= 0 && index < static_cast<int>(MonsterMeshes.size())
               ? MonsterMeshes[static_cast<size_t>(index)].Get()
               : nullptr;
}

void Lobby::ShowMesh(int index, bool shown) {
    if (Core::GameObject* mesh = Mesh(index))
        mesh->SetActive(shown);
}

// The turn is reset while the model is hidden, so one the player has dragged around faces the
// camera when it is next shown.
void Lobby::PutAwayMesh(int index) {
    if (Core::GameObject* mesh = Mesh(index)) {
        mesh->SetActive(false);
        Face(*mesh);
    }
}

void Lobby::ShowEgg(bool shown) { Widgets::Show(Egg, shown); }

void Lobby::StoreSelectedBranch(int branch) { Values().SetSelectedMonsterBrunch(branch); }

int Lobby::RandomMonsterBabyIdFromLocked() const {
    const std::vector<int> locked = Values().GetLocketBabiesIds();
    if (locked.empty())
        return -1;
    // Seeded afresh from the player's identifier: the same player with the same locked babies is
    // always offered the same one.
    Core::Random generator(static_cast<uint64_t>(static_cast<int64_t>(Values().PlayerID())));
    return locked[static_cast<size_t>(generator.Range(0, static_cast<int>(locked.size())))];
}

int Lobby::ShownSelectedBranch(int firstUnlocked) const {
    // A save may name a branch that is out of range or locked (damaged, or from before a
    // clear); showing or fighting with it would use a monster the player never unlocked.
    const int saved = Values().SelectedMonsterBrunch();
    // The toggle check comes first and also rejects an out-of-range number, so IsUnlocked is asked
    // only about branches on the bar.
    return BranchToggle(saved) && IsUnlocked(saved, CStage) ? saved : firstUnlocked;
}

// Leaves on the bar the unlocked branches plus one locked branch on offer. The view starts on the
// selected unlocked branch, or on the offered one when nothing is unlocked.
void Lobby::SetupBabyMonsterToggles() {
    // Has to come first: CBranch and CStage still name the model on display, and both are
    // overwritten below.
    ShowMesh(IndexOf(CBranch, CStage), false);
    int selected = -1;
    for (int branch = 0; branch < BranchCount(); ++branch) {
        if (IsUnlocked(branch, CStage)) {
            ShowBranchToggle(branch, false);
            // Decided once, at the first unlocked branch, which is also the fallback. With
            // branches 2 and 5 unlocked, a saved 5 gives 5, while a saved 4 gives 2.
            if (selected < 0)
                selected = ShownSelectedBranch(branch);
        } else {
            Widgets::Show(BotomBranchesToggles[static_cast<size_t>(branch)], false);
        }
    }
    if (const int offered = RandomMonsterBabyIdFromLocked(); offered >= 0) {
        // Stays in force only if no unlocked branch was found; otherwise CBranch is replaced by
        // the selected one further down.
        CBranch = offered;
        if (UI::Toggle* toggle = BranchToggle(offered))
            toggle->GetGameObject().SetActive(true);
    }
    CStage = 0;

    // With nothing unlocked the offered baby is the only branch left on the bar, so there is
    // nothing to switch to and no monster to fight with.
    if (selected < 0) {
        Widgets::Show(NextBabyMonsterButton, false);
        Widgets::Show(PreviousBabyMonsterButton, false);
        Widgets::SetSelectable(BattleButton, false);
        if (UI::Toggle* toggle = BranchToggle(CBranch))
            toggle->SetIsOnWithoutNotify(true);
        return;
    }
    ShowEgg(false);
    ShowMesh(IndexOf(selected, 0), true);
    CBranch = selected;
    Widgets::Show(Lock, !IsUnlocked(selected, 0));
    Widgets::SetSelectable(BattleButton, true);
    if (UI::Toggle* toggle = BranchToggle(selected))
        toggle->SetIsOnWithoutNotify(true);
}

// Redraws the whole view for CBranch. The model is taken at stage 0 while the unlock is checked at
// CStage, so CStage must be 0 on entry, as ChangeMonster ensures.
void Lobby::SetCurrentMonsterView() {
    const bool unlocked = IsUnlocked(CBranch, CStage);
    ShowLockFor(!unlocked);
    ShowBranchToggle(CBranch, !unlocked);
    if (unlocked) {
        ShowEgg(false);
        if (Egg)
            Face(Egg->GetGameObject());
    } else {
        ShowEgg(true);
    }
    ShowMesh(IndexOf(CBranch, 0), unlocked);
    SetupStats();
    SetupStages();
    // Looking at a locked baby leaves the saved selection alone, so it keeps naming the last
    // unlocked monster shown.
    if (unlocked)
        StoreSelectedBranch(CBranch);
    Widgets::SetSelectable(BattleButton, unlocked);
    if (UI::Toggle* toggle = BranchToggle(CBranch))
        toggle->SetIsOnWithoutNotify(true);
}

void Lobby::ChangeMonster(int i) {
    if (!IsLinked())
        return;
    if (i < 0 || i >= BranchCount())
        return Core::Log::Error("Lobby: there is no branch {}", i);
    if (UI::Toggle* old = BranchToggle(CBranch))
        old->SetIsOnWithoutNotify(false);
    // The old model is looked up through the current pair, so it is put away before the pair moves
    // on. Choosing the branch already shown also works: its model is hidden, turned back and shown
    // again at stage 0.
    PutAwayMesh(IndexOf(CBranch, CStage));
    CBranch = i;
    CStage = 0;
    SetCurrentMonsterView();
}

void Lobby::SwitchToShownBranch(int step) {
    if (!IsLinked() || BranchCount() == 0)
        return;
    int branch = CBranch;
    // At most one lap: with no other toggle shown the walk comes back to the current branch.
    for (int tried = 0; tried < BranchCount(); ++tried) {
        // The second addition and remainder keep a backward step in range: with 8 branches, going
        // from 0 by -1 gives -1, then 7. Hidden toggles are passed over, so locked branches not on
        // offer are skipped.
        branch = ((branch + step) % BranchCount() + BranchCount()) % BranchCount();
        if (UI::Toggle* toggle = BranchToggle(branch); toggle && toggle->GetGameObject().ActiveSelf())
            return ChangeMonster(branch);
    }
}

void Lobby::SwitchToNextMonster() { SwitchToShownBranch(1); }

void Lobby::SwitchToPreviousMonster() { SwitchToShownBranch(-1); }

void Lobby::TryChangeStageByToggle(bool v) {
    // Changing stage switches one toggle off and another on; the off event is ignored and the on
    // event does the work.
    if (!v || !IsLinked())
        return;
    for (size_t stage = 0; stage < StagesLock.size(); ++stage)
        if (const UI::Toggle* toggle = StagesLock[stage].Get(); toggle && toggle->IsOn())
            return ChangeStage(static_cast<int>(stage));
}

// Checks only the range; SetupStages is what makes the toggles of locked stages non-interactable.
// SetupStages is not called from here, because it would move the selection back to stage 0.
void Lobby::ChangeStage(int i) {
    if (!IsLinked())
        return;
    if (i < 0 || i >= Progression::MonsterLibrary::StagesCount)
        return Core::Log::Error("Lobby: there is no stage {}", i);
    PutAwayMesh(IndexOf(CBranch, CStage));
    CStage = i;
    ShowMesh(IndexOf(CBranch, i), true);
    SetupStats();
}

void Lobby::SetupStats() {
    const Progression::Monster* monster = MonsterLibrary->Get(IndexOf(CBranch, CStage));
    // A library entry that is missing counts as locked. Each use of the monster below is guarded
    // by this flag, so a null one is never read.
    const bool unlocked = monster && IsUnlocked(CBranch, CStage);
    SetPanel(StatsUI, unlocked);
    Widgets::Write(HealthText, unlocked ? std::to_string(monster->stats.Health) : "0");
    Widgets::Write(AttackText, unlocked ? std::to_string(monster->stats.Damage) : "0");
    const bool hasAbility = unlocked && monster->abilityDescription;
    const bool hasPerc = unlocked && !monster->percsDescription.empty();
    if (AbilityImage)
        AbilityImage->SetSprite(hasAbility ? monster->abilityDescription->LobbyIcon : _defaultMAD.LobbyIcon);
    // Only the first perk has a place in the lobby, even if the monster has several.
    if (PercImage)
        PercImage->SetSprite(hasPerc ? monster->percsDescription.front().LobbyIcon : _defaultMPD.LobbyIcon);
}

void Lobby::SetupStages() {
    UI::ToggleGroup* group = Stages ? Stages->GetComponent<UI::ToggleGroup>() : nullptr;
    // No toggle may be on while the loop rewrites them, and none is on for a wholly locked branch,
    // which returns below with switching off still allowed.
    if (group)
        group->SetAllowSwitchOff(true);
    int unlockedCount = 0;
    for (size_t stage = 0; stage < StagesLock.size(); ++stage) {
        UI::Toggle* toggle = StagesLock[stage].Get();
        const bool unlocked = IsUnlocked(CBranch, static_cast<int>(stage));
        // Counted before the null check, so a stage without a linked toggle still adds to the
        // filled line.
        unlockedCount += unlocked ? 1 : 0;
        if (!toggle)
            continue;
        toggle->SetInteractable(unlocked);
        // Set without notifying, so that this reset does not come back through
        // TryChangeStageByToggle as a stage change.
        toggle->SetIsOnWithoutNotify(stage == 0 && unlocked);
        ShowLockIcon(*toggle, StageLockChild, !unlocked);
    }
    if (unlockedCount == 0) {
        SetPanel(Stages, false);
        if (StagesLine)
            StagesLine->SetFillAmount(0.0f);
        return;
    }
    if (group)
        group->SetAllowSwitchOff(false);
    if (Stages) {
        Stages->SetAlpha(1.0f);
        Stages->SetInteractable(true);
        Stages->SetBlocksRaycasts(true);
    }
    // One stage of three fills a third of the line. The divisor cannot be zero here, since at
    // least one stage was counted.
    if (StagesLine)
        StagesLine->SetFillAmount(static_cast<float>(unlockedCount) / static_cast<float>(StagesLock.size()));
}

void Lobby::SetupBestiary() {
    int unlockedCount = 0;
    for (int branch = 0; branch < BranchCount(); ++branch)
        for (int stage = 0; stage < static_cast<int>(StagesLock.size()); ++stage) {
            const bool unlocked = IsUnlocked(branch, stage);
            unlockedCount += unlocked ? 1 : 0;
            // Branch 3 at stage 2 is entry 3 + 8 x 2 = 19. A monster beyond the end of the icon
            // list is still counted, just not drawn.
            if (const size_t index = static_cast<size_t>(IndexOf(branch, stage)); index < _bestiaryIcons.size())
                _bestiaryIcons[index].SetAsUnlocked(unlocked);
        }
    Widgets::Write(_unlockedStageCountText,
                   fmt::format("{} <#64b0ef>/ {}", unlockedCount, MonsterLibrary->Monsters.size()));
}

void Lobby::HelperSetupBestiaryLinks() {
    for (BestiaryMonsterUI& entry : _bestiaryIcons)
        entry.LinkFromBackground();
}

void Lobby::OnMouseDownOnMeshRotatorCatcher(const Core::Vector3& pointerPosition) {
    _mouseDownPos = pointerPosition;
    // Remembered for the whole drag, so the drag goes on turning this model even if the view
    // changes before release.
    _currentMeshId = IndexOf(CBranch, CStage);
}

void Lobby::OnMousePressedOnMeshRotatorCatcher(const Core::Vector3& pointerPosition) {
    _mouseHorizontalDragDelta = pointerPosition.x - _mouseDownPos.x;
    // The start point moves along with the pointer, so each call turns the model only by the
    // movement since the last one. At the default 0.01, 100 pixels to the right turn it by -1
    // degree.
    _mouseDownPos = pointerPosition;
    if (Core::GameObject* mesh = Mesh(_currentMeshId))
        mesh->GetTransform().Rotate({0.0f, -(_rotationSensetivity * _mouseHorizontalDragDelta), 0.0f});
}

void Lobby::OnMouseUpOnMeshRotatorCatcher() {
    _mouseDownPos = Core::Vector3();
    _currentMeshId = 0;
    _mouseHorizontalDragDelta = 0.0f;
}

} // namespace Menu
