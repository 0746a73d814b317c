#include "menu/Lobby.h"

#include "menu/FancyLoad.h"
#include "menu/WidgetSwitches.h"
#include "platform/core/CloneContext.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "progression/PlayerNameRule.h"
#include "progression/SavedValues.h"
#include "progression/ValuesBalancer.h"

#include <climits>
#include <fmt/format.h>
#include <stdexcept>

namespace Menu {

void Lobby::Start() {
    if (!IsLinked())
        throw std::logic_error(fmt::format("Lobby '{}' cannot start without its links", GetGameObject().Name()));
    GetWorld().GetTime().SetTargetFrameRate(TargetFrameRate);
    Values().SetCurrentStage(0);
    ResetScene();
    StoreSelectedBranch(CBranch);
}

void Lobby::OnDestroy() {
    if (!_valuesBalancer || !_valuesBalancer->Values)
        return;
    SaveSettingsData();
}

bool Lobby::IsLinked() const {
    if (_valuesBalancer && _valuesBalancer->Values && MonsterLibrary)
        return true;
    Core::Log::Error("Lobby '{}': _valuesBalancer with its Values and MonsterLibrary must be set",
                     GetGameObject().Name());
    return false;
}

Progression::SavedValues& Lobby::Values() const { return *_valuesBalancer->Values; }

UI::ScreenNavigator* Lobby::Navigator() const { return GetComponent<UI::ScreenNavigator>(); }

void Lobby::ResetScene() {
    if (UI::ScreenNavigator* navigator = Navigator())
        navigator->Back();
    if (Values().PlayerID() < 0)
        Values().SetPlayerID(GetWorld().GetRandom().Range(0, INT_MAX));
    Setup();
}

void Lobby::Setup() {
    SetupSaveNote();
    SetupNickname();
    SetupMoney();
    SetupExperience();
    SetupUnlockBabyButton();
    SetupBabyMonsterToggles();
    SetCurrentMonsterView();
    SetupBestiary();
    SetupSettings();
    SetupDailyRewardView();
    SetupMapSelector();
    SetupEndBattleScreen();
}

void Lobby::SetupSaveNote() {
    const bool kept = Values().IsKept();
    Widgets::Show(SaveNoteText, !kept);
    if (!kept)
        Widgets::Write(SaveNoteText, fmt::format("Progress can't be saved ({})", Values().NotKeptReason()));
}

void Lobby::SetupNickname() {
    if (PlayerNameField)
        PlayerNameField->SetContentWithoutNotify(Values().PlayerName());
}

bool Lobby::SavePlayerName(const std::string& name) {
    if (!IsLinked())
        return false;
    const std::string problem = Progression::PlayerNameRule::Problem(name);
    if (problem.empty()) {
        Values().SetPlayerName(name);
        if (UI::UiAnimation* refusal = _nameRefusal.Get())
            refusal->Stop();
        return true;
    }
    SetupNickname();
    Widgets::Write(_nameRefusalText, fmt::format("<#ff8a7a>Name not changed: {}", problem));
    if (UI::UiAnimation* refusal = _nameRefusal.Get())
        refusal->Play();
    return false;
}

void Lobby::SetupMoney() {
    Widgets::Write(MoneyText, std::to_string(Values().Money()));
    // A second Setup must not listen twice: the new connection replaces the old.
    _moneyListener =
        Values().MoneyChange.AddListener(*this, [this](int current, int delta) { UpdateMoneyUI(current, delta); });
}

void Lobby::UpdateMoneyUI(int current, int) {
    Widgets::Write(MoneyText, std::to_string(current));
    SetupUnlockBabyButton();
}

void Lobby::SetupExperience() {
    const int level = Values().Level();
    const int experience = Values().Experience();
    const int required = _valuesBalancer->RequiredExpForLevel(level);
    Widgets::Write(LevelText, std::to_string(level));
    Widgets::Write(ExperienceText, fmt::format("{}/{}", experience, required));
    if (ExperienceSlider)
        // A damaged save may hold level 0; the bar is then empty rather than undefined.
        ExperienceSlider->SetValue(required > 0 ? static_cast<float>(experience) / static_cast<float>(required) : 0.0f);
}

void Lobby::SetupUnlockBabyButton() {
    Widgets::Write(UnlockCostText, std::to_string(_valuesBalancer->RequiredMoneyForUnlockBaby()));
}

void Lobby::ToBattle(int mapId) {
    if (mapId < 0 || mapId >= Progression::SavedValues::BattleMapsCount)
        return Core::Log::Error("Lobby: there is no battle map {}", mapId);
    if (!IsLinked())
        return;
    ShowBattleEndScreen = false;
    Values().SetCurrentBattleMap(mapId);
    LoadSceneByName(BattleSceneName);
}

void Lobby::Quit() { GetWorld().RequestQuit(); }

void Lobby::ReloadScene() { LoadSceneByName(MenuSceneName); }

void Lobby::LoadSceneByName(const std::string& sceneName) { FancyLoad::LoadScene(sceneName); }

void Lobby::GetMoneyCheat() {
    if (!IsLinked() || !PlayerNameField || PlayerNameField->Content() != CheatPlayerName)
        return;
    Values().ChangeMoney(CheatMoney);
}

void Lobby::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    const auto& s = static_cast<const Lobby&>(source);
    const auto mapAll = [&](const auto& links) {
        auto mapped = links;
        for (auto& link : mapped)
            link = context.Map(link);
        return mapped;
    };
    Egg = context.Map(s.Egg);
    Shine = context.Map(s.Shine);
    CBranch = s.CBranch;
    CStage = s.CStage;
    MonsterLibrary = s.MonsterLibrary;
    MonsterMeshes = mapAll(s.MonsterMeshes);
    BotomBranchesToggles = mapAll(s.BotomBranchesToggles);
    FXStar = context.Map(s.FXStar);
    StatsUI = context.Map(s.StatsUI);
    Stages = context.Map(s.Stages);
    Lock = context.Map(s.Lock);
    StagesLine = context.Map(s.StagesLine);
    AbilityImage = context.Map(s.AbilityImage);
    PercImage = context.Map(s.PercImage);
    StagesLock = mapAll(s.StagesLock);
    ExperienceSlider = context.Map(s.ExperienceSlider);
    NextBabyMonsterButton = context.Map(s.NextBabyMonsterButton);
    PreviousBabyMonsterButton = context.Map(s.PreviousBabyMonsterButton);
    BattleButton = context.Map(s.BattleButton);
    UnlockCostText = context.Map(s.UnlockCostText);
    HealthText = context.Map(s.HealthText);
    AttackText = context.Map(s.AttackText);
    MoneyText = context.Map(s.MoneyText);
    SaveNoteText = context.Map(s.SaveNoteText);
    ExperienceText = context.Map(s.ExperienceText);
    LevelText = context.Map(s.LevelText);
    PlayerNameField = context.Map(s.PlayerNameField);
    _rotationSensetivity = s._rotationSensetivity;
    _unlockedStageCountText = context.Map(s._unlockedStageCountText);
    _bestiaryIcons.clear();
    for (const BestiaryMonsterUI& entry : s._bestiaryIcons)
        _bestiaryIcons.push_back(entry.Mapped(context));
    _valuesBalancer = s._valuesBalancer;
    _defaultMAD = s._defaultMAD;
    _defaultMPD = s._defaultMPD;
    CheatPlayerName = s.CheatPlayerName;
    _nameRefusal = context.Map(s._nameRefusal);
    _nameRefusalText = context.Map(s._nameRefusalText);

    _soundSlider = context.Map(s._soundSlider);
    _musicSlider = context.Map(s._musicSlider);
    _vibrationsToggle = context.Map(s._vibrationsToggle);
    _autoAimToggle = context.Map(s._autoAimToggle);
    _soundToggle = context.Map(s._soundToggle);
    _musicIcon = context.Map(s._musicIcon);
    _vibrationsIcon = context.Map(s._vibrationsIcon);
    _musicMixer = s._musicMixer;

    _focusRect = context.Map(s._focusRect);
    _dailyRewardFX = context.Map(s._dailyRewardFX);
    _giftButtonManager = context.Map(s._giftButtonManager);
    _dayTexts = mapAll(s._dayTexts);
    _rewardAmountTexts = mapAll(s._rewardAmountTexts);
    _clearedMarks = mapAll(s._clearedMarks);

    _lockedMapColor = s._lockedMapColor;
    _bMapsUI.clear();
    for (const BattleMapUI& map : s._bMapsUI)
        _bMapsUI.push_back(map.Mapped(context));
    _endBattleView = context.Map(s._endBattleView);
    _victoryLabel = context.Map(s._victoryLabel);
    _defeatLabel = context.Map(s._defeatLabel);
    _eBPlayTimeText = context.Map(s._eBPlayTimeText);
    _eBLevelText = context.Map(s._eBLevelText);
    _eBKillsCountText = context.Map(s._eBKillsCountText);
    _eBExpRewardText = context.Map(s._eBExpRewardText);
    _eBMoneyRewardText = context.Map(s._eBMoneyRewardText);
    _eBGlobalLevelText = context.Map(s._eBGlobalLevelText);
    _eBGlobalExpText = context.Map(s._eBGlobalExpText);
    _eBGlobalExpSlider = context.Map(s._eBGlobalExpSlider);
    _eBClaimRewardButton = context.Map(s._eBClaimRewardButton);
    _eBLeaveConfirm = context.Map(s._eBLeaveConfirm);
}

} // namespace Menu
