#pragma once

#include "menu/BattleMapUI.h"
#include "menu/BestiaryMonsterUI.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScreenNavigator.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/WidgetRect.h"
#include "progression/MonsterAbilityDescription.h"
#include "progression/MonsterPercDescription.h"
#include "progression/PeriodGift.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace Progression {
class MonsterLibrary;
class SavedValues;
class ValuesBalancer;
} // namespace Progression

namespace Menu {

// The controller of the menu scene: the player's monster on a turntable with the branch bar and
// stage selector, its stats, the bestiary, money, level and name, the unlock of a new baby, the
// settings, the daily reward, the map selector and the end-of-battle screen. Everything shown
// comes from the saved values through the balancer; the lobby keeps no progress of its own.
//
// Monster models, bestiary entries and library entries share the index branch + 8 x stage. The
// scene wires its controls to the entry points below; a screen navigator on the lobby's object
// opens and closes the menu screens. Scene links left unset are skipped.
//
// Split over Lobby.cpp (start, money, experience, battle), LobbyMonsters.cpp (branch bar, view,
// stages, stats, bestiary, turntable), LobbyHatching.cpp (unlock and the lock fades),
// LobbySettings.cpp, LobbyDailyReward.cpp and LobbyBattleEnd.cpp (maps and the end screen).
class Lobby : public Core::Component {
public:
    static constexpr const char* BattleSceneName = "Battle";
    static constexpr const char* MenuSceneName = "Menu";
    static constexpr const char* EggSpawnTrigger = "Spawn";
    static constexpr int TargetFrameRate = 60;
    static constexpr int CheatMoney = 100;

    // Whether the lobby opens the end-of-battle screen when it starts. Set when a battle ends
    // (the battle-royale mode's services), cleared when a battle starts and once the reward of
    // the screen is claimed, so one battle pays once. The world's, for its whole run.
    static bool& ShowBattleEndScreen(Core::World& world);

    // ---- Designer fields: the monster view ----
    // The egg shown in place of a locked monster; has the trigger "Spawn".
    Core::Ref<Media::Animator> Egg;
    // Played when a monster hatches.
    Core::Ref<UI::UiAnimation> Shine;
    // Branch (0-7) and stage (0-2) shown.
    int CBranch = 0;
    int CStage = 0;
    // Not owned: the library lives for the whole run.
    const Progression::MonsterLibrary* MonsterLibrary = nullptr;
    // One model per monster stage, at branch + 8 x stage.
    std::vector<Core::Ref<Core::GameObject>> MonsterMeshes;
    // The branch bar; child 1 of each toggle is its lock icon.
    std::vector<Core::Ref<UI::Toggle>> BotomBranchesToggles;
    // Shown when a monster hatches.
    Core::Ref<Core::GameObject> FXStar;
    Core::Ref<UI::CanvasGroup> StatsUI;
    // The stage selector; its object carries the stage toggles' group.
    Core::Ref<UI::CanvasGroup> Stages;
    // The lock overlay over a locked monster.
    Core::Ref<UI::CanvasGroup> Lock;
    // Filled to the share of the branch's stages unlocked.
    Core::Ref<UI::Image> StagesLine;
    Core::Ref<UI::Image> AbilityImage;
    Core::Ref<UI::Image> PercImage;
    // One per stage; child 2 of each is its lock icon.
    std::vector<Core::Ref<UI::Toggle>> StagesLock;
    Core::Ref<UI::Slider> ExperienceSlider;
    Core::Ref<UI::Button> NextBabyMonsterButton;
    Core::Ref<UI::Button> PreviousBabyMonsterButton;
    // Selectable only while an unlocked monster is shown; its click is wired in the scene.
    Core::Ref<UI::Button> BattleButton;
    Core::Ref<UI::Text> UnlockCostText;
    Core::Ref<UI::Text> HealthText;
    Core::Ref<UI::Text> AttackText;
    Core::Ref<UI::Text> MoneyText;
    Core::Ref<UI::Text> ExperienceText;
    Core::Ref<UI::Text> LevelText;
    Core::Ref<UI::InputField> PlayerNameField;
    // Shown only when progress cannot be saved this session, with why (the values shown are still
    // the saved ones, but nothing changed now is kept).
    Core::Ref<UI::Text> SaveNoteText;
    // Turntable degrees per pixel of horizontal drag.
    float _rotationSensetivity = 0.01f;
    // "{unlocked} <#64b0ef>/ {library total}"
    Core::Ref<UI::Text> _unlockedStageCountText;
    // At branch + 8 x stage.
    std::vector<BestiaryMonsterUI> _bestiaryIcons;
    // Its Values are the saved values. Not owned.
    Progression::ValuesBalancer* _valuesBalancer = nullptr;
    // Icons shown for a monster without ability or perk, and for a locked one.
    Progression::MonsterAbilityDescription _defaultMAD;
    Progression::MonsterPercDescription _defaultMPD;
    // The name in the name field that makes the money button work.
    std::string CheatPlayerName = "Vexor";
    // Says why a name was refused (in its text), shown while it plays.
    Core::Ref<UI::UiAnimation> _nameRefusal;
    Core::Ref<UI::Text> _nameRefusalText;

    // ---- Designer fields: settings ----
    Core::Ref<UI::Slider> _soundSlider;
    Core::Ref<UI::Slider> _musicSlider;
    Core::Ref<UI::Toggle> _vibrationsToggle;
    // Saved as AimBot, read by the aim assistance.
    Core::Ref<UI::Toggle> _autoAimToggle;
    // Toggles used as icons: on while their setting is on.
    Core::Ref<UI::Toggle> _soundToggle;
    Core::Ref<UI::Toggle> _musicIcon;
    Core::Ref<UI::Toggle> _vibrationsIcon;
    // Not owned: the mixer lives for the whole run.
    Media::AudioMixer* _musicMixer = nullptr;

    // ---- Designer fields: daily reward ----
    // Highlights the slot of the next claim.
    Core::Ref<UI::WidgetRect> _focusRect;
    // Celebrates a daily or end-of-battle reward; the claim waits as long as it plays.
    Core::Ref<UI::UiAnimation> _dailyRewardFX;
    Core::Ref<Progression::PeriodGift> _giftButtonManager;
    // The row's slots: same length, in slot order.
    std::vector<Core::Ref<UI::Text>> _dayTexts;
    std::vector<Core::Ref<UI::Text>> _rewardAmountTexts;
    std::vector<Core::Ref<Core::GameObject>> _clearedMarks;

    // ---- Designer fields: maps and the end of a battle ----
    Media::Color _lockedMapColor = Media::Color(0.3f, 0.3f, 0.3f, 1.0f);
    // In map order.
    std::vector<BattleMapUI> _bMapsUI;
    Core::Ref<Core::GameObject> _endBattleView;
    Core::Ref<Core::GameObject> _victoryLabel;
    Core::Ref<Core::GameObject> _defeatLabel;
    // "#4 of 20", and who killed the player.
    Core::Ref<UI::Text> _eBPlaceText;
    Core::Ref<UI::Text> _eBKillerText;
    Core::Ref<UI::Text> _eBPlayTimeText;
    Core::Ref<UI::Text> _eBLevelText;
    Core::Ref<UI::Text> _eBKillsCountText;
    Core::Ref<UI::Text> _eBExpRewardText;
    Core::Ref<UI::Text> _eBMoneyRewardText;
    Core::Ref<UI::Text> _eBGlobalLevelText;
    Core::Ref<UI::Text> _eBGlobalExpText;
    Core::Ref<UI::Slider> _eBGlobalExpSlider;
    Core::Ref<UI::Button> _eBClaimRewardButton;
    // Asks before the end screen is left with its reward unclaimed.
    Core::Ref<Core::GameObject> _eBLeaveConfirm;
    // Under the "Save replay" button (in a game that keeps replays): what became of the last press.
    Core::Ref<UI::Text> _eBReplayText;

    // ---- Entry points wired to the scene's controls ----
    void SwitchToNextMonster();
    void SwitchToPreviousMonster();
    // A stage toggle's value change: shows the first stage whose toggle is on.
    void TryChangeStageByToggle(bool v);
    // The unlock upgrade's event: hatches the shown baby (already paid for).
    void Unlock();
    // The turntable area: pointer down, drag and up, with the pointer's screen position.
    void OnMouseDownOnMeshRotatorCatcher(const Core::Vector3& pointerPosition);
    void OnMousePressedOnMeshRotatorCatcher(const Core::Vector3& pointerPosition);
    void OnMouseUpOnMeshRotatorCatcher();
    // A map button: stores the map and loads "Battle". Maps outside 0-2 are refused.
    void ToBattle(int mapId);
    // The end screen's way back: with the reward still to claim it asks first.
    void LeaveEndBattleScreen();
    // The question's answers: claim the reward, or leave without it.
    void ClaimBeforeLeaving();
    void LeaveWithoutReward();
    void ReloadScene();
    // Adds 100 money, only while the name field reads exactly CheatPlayerName.
    void GetMoneyCheat();
    // The name field's end of editing (Enter or leaving it): stores the name when
    // Progression::PlayerNameRule takes it; otherwise says why through _nameRefusal and puts the
    // saved name back. False when refused.
    bool SavePlayerName(const std::string& name);
    // Listener of the saved values' MoneyChange.
    void UpdateMoneyUI(int current, int delta);
    void UpdateSound(float value);
    void UpdateMusic(float value);
    void UpdateVibrations(bool value);
    void SaveSettingsData();
    // Back to a fresh save, keeping sound 1, music 1, vibration on and the auto-aim choice.
    void ClearGameData();
    // The Quit button: asks whatever runs the game to end it (the saves are already written).
    void Quit();
    // After ClearGameData: back on the home screen, everything shown from the cleared save
    // (money, name, monster, unlocks) at once.
    void ShowFreshSave();
    // The daily-reward screen's claim button. Refused while the gift is not ready.
    void ClaimDailyGift();
    // Design time: links each bestiary entry's icon and lock from its background's children.
    void HelperSetupBestiaryLinks();

    // ---- Operations: these assume the links that Start checks ----
    void ResetScene();
    void Setup();
    void SetupNickname();
    void SetupSaveNote();
    void SetupMoney();
    void SetupExperience();
    void SetupUnlockBabyButton();
    void SetupBabyMonsterToggles();
    void SetCurrentMonsterView();
    void ChangeMonster(int i);
    void ChangeStage(int i);
    void SetupStats();
    void SetupStages();
    void SetupBestiary();
    void SetupSettings();
    void SetupDailyRewardView();
    void SetupMapSelector();
    void SetupEndBattleScreen();
    // The locked branch to offer next, the same for the same player and locked set; -1 when
    // every baby is unlocked.
    int RandomMonsterBabyIdFromLocked() const;

    // The level, in decibels, of a settings slider value: (0, 1] to (-40, -10], else silence.
    static float AudioLevel(float value);
    // "{minutes}:{seconds}" of the play time rounded to whole seconds; no leading zero.
    static std::string PlayTimeText(float seconds);

    void Start() override;
    void OnDestroy() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(
            Core::Field("Egg", &Lobby::Egg), Core::Field("Shine", &Lobby::Shine),
            Core::Field("CBranch", &Lobby::CBranch), Core::Field("CStage", &Lobby::CStage),
            Core::Field("MonsterLibrary", &Lobby::MonsterLibrary), Core::Field("MonsterMeshes", &Lobby::MonsterMeshes),
            Core::Field("BotomBranchesToggles", &Lobby::BotomBranchesToggles), Core::Field("FXStar", &Lobby::FXStar),
            Core::Field("StatsUI", &Lobby::StatsUI), Core::Field("Stages", &Lobby::Stages),
            Core::Field("Lock", &Lobby::Lock), Core::Field("StagesLine", &Lobby::StagesLine),
            Core::Field("AbilityImage", &Lobby::AbilityImage), Core::Field("PercImage", &Lobby::PercImage),
            Core::Field("StagesLock", &Lobby::StagesLock), Core::Field("ExperienceSlider", &Lobby::ExperienceSlider),
            Core::Field("NextBabyMonsterButton", &Lobby::NextBabyMonsterButton),
            Core::Field("PreviousBabyMonsterButton", &Lobby::PreviousBabyMonsterButton),
            Core::Field("BattleButton", &Lobby::BattleButton), Core::Field("UnlockCostText", &Lobby::UnlockCostText),
            Core::Field("HealthText", &Lobby::HealthText), Core::Field("AttackText", &Lobby::AttackText),
            Core::Field("MoneyText", &Lobby::MoneyText), Core::Field("SaveNoteText", &Lobby::SaveNoteText),
            Core::Field("ExperienceText", &Lobby::ExperienceText), Core::Field("LevelText", &Lobby::LevelText),
            Core::Field("PlayerNameField", &Lobby::PlayerNameField),
            Core::Field("_rotationSensetivity", &Lobby::_rotationSensetivity),
            Core::Field("_unlockedStageCountText", &Lobby::_unlockedStageCountText),
            Core::Field("_bestiaryIcons", &Lobby::_bestiaryIcons),
            Core::Field("_valuesBalancer", &Lobby::_valuesBalancer), Core::Field("_defaultMAD", &Lobby::_defaultMAD),
            Core::Field("_defaultMPD", &Lobby::_defaultMPD), Core::Field("CheatPlayerName", &Lobby::CheatPlayerName),
            Core::Field("_nameRefusal", &Lobby::_nameRefusal),
            Core::Field("_nameRefusalText", &Lobby::_nameRefusalText),
            Core::Field("_soundSlider", &Lobby::_soundSlider), Core::Field("_musicSlider", &Lobby::_musicSlider),
            Core::Field("_vibrationsToggle", &Lobby::_vibrationsToggle),
            Core::Field("_autoAimToggle", &Lobby::_autoAimToggle), Core::Field("_soundToggle", &Lobby::_soundToggle),
            Core::Field("_musicIcon", &Lobby::_musicIcon), Core::Field("_vibrationsIcon", &Lobby::_vibrationsIcon),
            Core::Field("_musicMixer", &Lobby::_musicMixer), Core::Field("_focusRect", &Lobby::_focusRect),
            Core::Field("_dailyRewardFX", &Lobby::_dailyRewardFX),
            Core::Field("_giftButtonManager", &Lobby::_giftButtonManager), Core::Field("_dayTexts", &Lobby::_dayTexts),
            Core::Field("_rewardAmountTexts", &Lobby::_rewardAmountTexts),
            Core::Field("_clearedMarks", &Lobby::_clearedMarks),
            Core::Field("_lockedMapColor", &Lobby::_lockedMapColor), Core::Field("_bMapsUI", &Lobby::_bMapsUI),
            Core::Field("_endBattleView", &Lobby::_endBattleView), Core::Field("_victoryLabel", &Lobby::_victoryLabel),
            Core::Field("_defeatLabel", &Lobby::_defeatLabel), Core::Field("_eBPlayTimeText", &Lobby::_eBPlayTimeText),
            Core::Field("_eBLevelText", &Lobby::_eBLevelText),
            Core::Field("_eBKillsCountText", &Lobby::_eBKillsCountText),
            Core::Field("_eBExpRewardText", &Lobby::_eBExpRewardText),
            Core::Field("_eBMoneyRewardText", &Lobby::_eBMoneyRewardText),
            Core::Field("_eBGlobalLevelText", &Lobby::_eBGlobalLevelText),
            Core::Field("_eBGlobalExpText", &Lobby::_eBGlobalExpText),
            Core::Field("_eBGlobalExpSlider", &Lobby::_eBGlobalExpSlider),
            Core::Field("_eBClaimRewardButton", &Lobby::_eBClaimRewardButton),
            Core::Field("_eBLeaveConfirm", &Lobby::_eBLeaveConfirm));
    }

private:
    // Scene loads go through here only, so the loader can be swapped in one place.
    void LoadSceneByName(const std::string& sceneName);
    // The balancer with its saved values and the library are set; otherwise logged and false.
    bool IsLinked() const;
    Progression::SavedValues& Values() const;
    UI::ScreenNavigator* Navigator() const;

    bool IsUnlocked(int branch, int stage) const;
    int BranchCount() const { return static_cast<int>(BotomBranchesToggles.size()); }
    UI::Toggle* BranchToggle(int branch) const;
    // Shows or hides the toggle and its lock icon (child 1).
    void ShowBranchToggle(int branch, bool lockShown);
    Core::GameObject* Mesh(int index) const;
    void ShowMesh(int index, bool shown);
    // Hides the model and turns it back to face the camera.
    void PutAwayMesh(int index);
    void ShowEgg(bool shown);
    void StoreSelectedBranch(int branch);
    // The saved selected branch when it can be shown, else the first unlocked one.
    int ShownSelectedBranch(int firstUnlocked) const;
    void SwitchToShownBranch(int step);
    void ShowLockFor(bool locked);
    void StopLockFades();

    Core::Routine Hatching(int branch);
    void ShowHatched(int branch);
    Core::Routine FadeIn(Core::Ref<UI::CanvasGroup> group, float speed);
    Core::Routine FadeOut(Core::Ref<UI::CanvasGroup> group, float speed);

    void ApplyAudio(const Core::Ref<UI::Toggle>& icon, float value, std::initializer_list<const char*> parameters);
    void PlaceFocus(const UI::Text& dayText);
    Core::Routine ClaimDailyGiftRoutine();
    void ShowEndBattleNumbers(int exp, int money);
    Core::Routine ClaimEBReward(int exp, int money);
    float RewardClipSeconds() const;
    void PlayRewardFX();

    // The lock overlay's running fades, or none.
    Core::RoutineHandle _fadeInLockR;
    Core::RoutineHandle _fadeOutLockR;
    // Turntable drag state.
    Core::Vector3 _mouseDownPos;
    int _currentMeshId = 0;
    float _mouseHorizontalDragDelta = 0.0f;
    Core::ScopedConnection _moneyListener;
    // The claim button pays the numbers of the last end-of-battle screen only.
    Core::ScopedConnection _claimRewardListener;
};

} // namespace Menu
