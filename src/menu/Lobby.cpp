/*
 * Fills the menu screen from the saved values and handles the player's name, money, experience and
 * the way into battle. Start throws unless the links are set, because the Setup steps use them
 * unchecked; ResetScene then makes sure of a player id and runs Setup. Later refreshes reuse
 * single Setup steps, and money changes arrive through a listener. Scene changes leave through
 * LoadSceneByName.
 */
#include "menu/Lobby.h"

#include "menu/FancyLoad.h"
#include "menu/WidgetSwitches.h"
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
    // Comes after ResetScene, so it stores the branch that CBranch holds once Setup is done.
    StoreSelectedBranch(CBranch);
}

void Lobby::OnDestroy() {
    // A lobby whose Start threw can still be destroyed. IsLinked would be too strict here: it also
    // asks for MonsterLibrary and logs an error.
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

// Dereferences both pointers unchecked, so entry points that can run without a successful Start
// call IsLinked first.
Progression::SavedValues& Lobby::Values() const { return *_valuesBalancer->Values; }

UI::ScreenNavigator* Lobby::Navigator() const { return GetComponent<UI::ScreenNavigator>(); }

void Lobby::ResetScene() {
    if (UI::ScreenNavigator* navigator = Navigator())
        navigator->Back();
    // A negative id means none has been given yet. The drawn one is not negative, so later resets
    // keep it.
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
    // An empty problem means the name is accepted.
    const std::string problem = Progression::PlayerNameRule::Problem(name);
    if (problem.empty()) {
        Values().SetPlayerName(name);
        // A refusal still playing from an earlier try would contradict the name just accepted.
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

// The delta is ignored: the text is rewritten from the new balance, so it cannot drift from the
// save.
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
    // With 30 of 120 experience the text reads "30/120" and the bar stands at 0.25.
    if (ExperienceSlider)
        // A damaged save may hold level 0; the bar is then empty rather than undefined.
        ExperienceSlider->SetValue(required > 0 ? static_cast<float>(experience) / static_cast<float>(required) : 0.0f);
}

namespace {

// What the lobby keeps between battles, in the world that outlives the menu scene.
struct BetweenBattles {
    bool ShowBattleEndScreen = false;
};

} // namespace

// Returns a reference into the world's service, so callers change the flag by assigning to the
// call. It starts false.
bool& Lobby::ShowBattleEndScreen(Core::World& world) { return world.Service<BetweenBattles>().ShowBattleEndScreen; }

void Lobby::SetupUnlockBabyButton() {
    Widgets::Write(UnlockCostText, std::to_string(_valuesBalancer->RequiredMoneyForUnlockBaby()));
}

void Lobby::ToBattle(int mapId) {
    // Checked before anything is written, so a refused id leaves the flag, the stored map and the
    // scene as they were.
    if (mapId < 0 || mapId >= Progression::SavedValues::BattleMapsCount)
        return Core::Log::Error("Lobby: there is no battle map {}", mapId);
    if (!IsLinked())
        return;
    ShowBattleEndScreen(GetWorld()) = false;
    // Stored before the load is requested, because the lobby's own fields do not outlive its
    // scene.
    Values().SetCurrentBattleMap(mapId);
    LoadSceneByName(BattleSceneName);
}

void Lobby::Quit() { GetWorld().RequestQuit(); }

void Lobby::ReloadScene() { LoadSceneByName(MenuSceneName); }

void Lobby::LoadSceneByName(const std::string& sceneName) { FancyLoad::LoadScene(GetWorld(), sceneName); }

void Lobby::GetMoneyCheat() {
    if (!IsLinked() || !PlayerNameField || PlayerNameField->Content() != CheatPlayerName)
        return;
    Values().ChangeMoney(CheatMoney);
}

} // namespace Menu
