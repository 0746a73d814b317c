/*
 * Builds a complete menu world for the lobby tests: saved values, a monster library, a mixer,
 * haptics, and a "Menu" scene with its widgets linked and wired as in the game. Open loads that
 * scene and returns its lobby, and tests then act on widgets or lobby methods and read back saved
 * values and widget state. The data outlives the scenes, while each load builds new objects, so
 * references to the old lobby or its widgets end with a reload. BuildMenu keeps the root inactive
 * until all the links and the test's own changes are in place.
 */
#pragma once

#include "menu/FancyLoad.h"
#include "menu/Lobby.h"
#include "platform/core/Log.h"
#include "platform/media/AudioMixer.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/ToggleGroup.h"
#include "progression/BuyNewMonster.h"
#include "progression/EconomyTestSupport.h"
#include "progression/MonsterLibrary.h"
#include "progression/PeriodGift.h"
#include "progression/UpgradeDisplayer.h"
#include "support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace LobbyTest {

// The sprite the library gives a monster stage's ability or first perk, e.g. "ability 3/1".
inline std::string Icon(const char* what, int branch, int stage) {
    return std::string(what) + " " + std::to_string(branch) + "/" + std::to_string(stage);
}

// 24 stages: health 100 + 10 x branch + 100 x stage, damage 10 + branch + 5 x stage; an ability
// from stage 1 on, a perk on stage 2 only.
inline void FillLibrary(Progression::MonsterLibrary& library) {
    // Stage is the outer loop, so a monster sits at stage x 8 + branch. Branch 3 at stage 1 has
    // index 11, health 100 + 30 + 100 = 230 and damage 10 + 3 + 5 = 18. The first eight entries
    // are the babies.
    for (int stage = 0; stage < 3; ++stage)
        for (int branch = 0; branch < 8; ++branch) {
            auto monster = std::make_unique<Progression::Monster>();
            monster->Id = "monster " + std::to_string(branch) + "/" + std::to_string(stage);
            monster->MonsterBranchID = branch;
            monster->MonsterBranchStage = stage;
            monster->stats.Health = 100 + 10 * branch + 100 * stage;
            monster->stats.Damage = 10 + branch + 5 * stage;
            if (stage >= 1) {
                Progression::MonsterAbilityDescription ability;
                ability.LobbyIcon = Icon("ability", branch, stage);
                monster->abilityDescription = ability;
            }
            if (stage == 2) {
                Progression::MonsterPercDescription perc;
                perc.LobbyIcon = Icon("perc", branch, stage);
                monster->percsDescription.push_back(perc);
            }
            library.Monsters.push_back(std::move(monster));
        }
}

// The game around a menu scene: saved values, the library, the mixer and haptics, a "Battle"
// scene that is empty and a "Menu" scene built like the designers' one: the money front, the
// lobby with every link set and its controls wired, the unlock button and the gift button. The store outlives scene
// loads, so a reload sees what the last lobby left.
class LobbyWorld {
public:
    static constexpr float RewardClipSeconds = 1.0f;
    // The number of day slots BuildDailyReward creates; the lobby's day, amount and cleared lists
    // each get this many entries.
    static constexpr int DaySlots = 7;

    LobbyWorld() {
        // The economy draws its random numbers and its time from the test world, so both follow
        // the world that the test steps.
        E.Balancer.SetRandom(&T.World.GetRandom());
        E.Balancer.SetClock(&T.World.Clock());
        FillLibrary(Library);
        T.Scenes.Register("Battle", [](Core::World&) {});
        // The builder captures this and runs on each load of "Menu", so a LobbyWorld has to stay
        // at the address where it was built.
        T.Scenes.Register("Menu", [this](Core::World&) { BuildMenu(); });
    }

    // Declared first, so it captures messages from the construction of the other members and is
    // still there while they are destroyed.
    Core::LogCapture Log;
    // Before the world: the lobby saves its settings while the world destroys it.
    EconomyTest::SavedData E;
    // Like the saved values, the library and the mixer come before the world, because lobbies in
    // that world hold pointers to them.
    Progression::MonsterLibrary Library;
    Media::AudioMixer Mixer;
    TestSupport::TestWorld T;
    // Built on the world, so it has to be declared after it.
    SDK::Haptics Haptics{T.World};
    // Runs on the lobby's fields before it is activated (a scene with other designer values).
    std::function<void(Menu::Lobby&)> Configure;

    // Loads the menu and runs the frame in which the lobby starts.
    Menu::Lobby& Open() {
        // Goes to the scene manager directly instead of through FancyLoad, whose requests are what
        // FinishLoad waits for.
        T.Scenes.LoadScene("Menu");
        T.StepFrames(2);
        return Lobby();
    }
    // Steps until a load asked of the scene loader has replaced the scene.
    void FinishLoad() { T.StepFrames(5); }
    // Looks the lobby up on each call, since a reload replaces it. The exception turns a missing
    // lobby into a failed test instead of a null access.
    Menu::Lobby& Lobby() const {
        Menu::Lobby* lobby = T.World.FindObjectOfType<Menu::Lobby>();
        if (!lobby)
            throw std::logic_error("no lobby in the scene");
        return *lobby;
    }
    Progression::SavedValues& Values() { return E.Values; }

    // The controls the scene adds around the lobby, from the menu built last.
    UI::Button& UnlockButton() const { return *_unlockButton; }
    UI::Button& GiftButton() const { return *_giftButton; }
    UI::Button& ClaimGiftButton() const { return *_claimGiftButton; }
    Core::GameObject& DailyScreen() const { return *_dailyScreen; }

    // Lobby widget state, read through the lobby's own links.
    static bool Shown(const Core::GameObject& object) { return object.ActiveInHierarchy(); }
    static bool Shown(const Core::Ref<Core::GameObject>& object) { return object && object->ActiveInHierarchy(); }
    template <typename C> static bool Shown(const Core::Ref<C>& component) {
        return component && component->GetGameObject().ActiveInHierarchy();
    }
    // The child index depends on the toggle: 1 for the branch toggles and 2 for the stage toggles,
    // matching the lockChild values given to MakeToggle.
    static bool LockIconShown(const UI::Toggle& toggle, int child) {
        return toggle.GetGameObject().GetChild(child).ActiveSelf();
    }
    // The branches whose toggle is shown, in toggle order.
    std::vector<int> ShownBranches() const {
        std::vector<int> shown;
        // Looks only at each toggle's own state, so the answer does not depend on whether the
        // screen around the bar is shown.
        for (int b = 0; b < 8; ++b)
            if (Lobby().BotomBranchesToggles[static_cast<size_t>(b)]->GetGameObject().ActiveSelf())
                shown.push_back(b);
        return shown;
    }
    // The branches whose toggle shows its lock icon.
    std::vector<int> LockedToggles() const {
        std::vector<int> locked;
        // Goes through the shown branches only; a hidden toggle is left out whatever its lock icon
        // says.
        for (int b : ShownBranches())
            if (LockIconShown(*Lobby().BotomBranchesToggles[static_cast<size_t>(b)], 1))
                locked.push_back(b);
        return locked;
    }
    // Degrees about the vertical axis; BuildMonsterView starts the meshes at 180.
    float MeshYaw(int index) const {
        return Lobby().MonsterMeshes[static_cast<size_t>(index)]->GetTransform().LocalEulerAngles().y;
    }
    bool MeshShown(int index) const { return Lobby().MonsterMeshes[static_cast<size_t>(index)]->ActiveSelf(); }
    float Decibels(const char* parameter) const {
        // Remains 0 if GetFloat writes nothing.
        float value = 0.0f;
        Mixer.GetFloat(parameter, value);
        return value;
    }
    // Stores a finished battle as the battle-royale mode leaves it.
    void EndBattle(bool won, float playTime, int localLevel = 3, int kills = 2) {
        Modes::BRMatchStatistics statistics;
        statistics.PlayTime = playTime;
        statistics.LocalLevel = localLevel;
        statistics.KillsCount = kills;
        statistics.WasLastBattleWinned = won;
        Values().SetLBRStatistics(statistics);
        // The flag belongs to the world, not to a lobby, so it can be set before the menu exists.
        // It is not enough by itself: with a play time of 0 the end screen stays closed.
        Menu::Lobby::ShowBattleEndScreen(T.World) = true;
    }

private:
    // BuildMenu sets these four anew on each load, so after a reload the accessors above return
    // the new controls.
    Core::Ref<UI::Button> _unlockButton;
    Core::Ref<UI::Button> _giftButton;
    Core::Ref<UI::Button> _claimGiftButton;
    Core::Ref<Core::GameObject> _dailyScreen;

    Core::GameObject& Make(const std::string& name, Core::GameObject* parent, bool active = true) {
        Core::GameObject& object = T.Create(name, parent);
        object.SetActive(active);
        return object;
    }
    // The component is added after the object's active state is set. Where links must be in place
    // before a component wakes, the builders use Make with active false and add the component
    // themselves.
    template <typename C> C& MakeWith(const std::string& name, Core::GameObject* parent, bool active = true) {
        return Make(name, parent, active).AddComponent<C>();
    }
    // A toggle whose lock icon is its child lockChild (the children before it are decoration).
    UI::Toggle& MakeToggle(const std::string& name, Core::GameObject* parent, int lockChild) {
        // The loop adds one decoration for each index below lockChild, so the lock lands exactly
        // there: with 2, the children are deco 0, deco 1 and the lock.
        auto& toggle = MakeWith<UI::Toggle>(name, parent);
        for (int c = 0; c < lockChild; ++c)
            Make(name + " deco " + std::to_string(c), &toggle.GetGameObject());
        Make(name + " lock", &toggle.GetGameObject());
        return toggle;
    }

    void BuildMenu();
    void BuildMonsterView(Menu::Lobby& lobby, Core::GameObject& screen);
    void BuildStages(Menu::Lobby& lobby, Core::GameObject& screen);
    void BuildBestiary(Menu::Lobby& lobby, Core::GameObject& screen);
    void BuildUnlockButton(Menu::Lobby& lobby, Core::GameObject& screen);
    void BuildSettings(Menu::Lobby& lobby, Core::GameObject& screen);
    void BuildDailyReward(Menu::Lobby& lobby, Core::GameObject& screen, UI::ScreenNavigator& navigator);
    void BuildMaps(Menu::Lobby& lobby, Core::GameObject& screen);
    void BuildEndBattle(Menu::Lobby& lobby, Core::GameObject& screen);
};

inline void LobbyWorld::BuildMenu() {
    EconomyTest::MakeMoneyFront(T, E.Balancer);
    // Inactive until the end of this method, so the lobby wakes only after its links are set and
    // Configure has had its turn.
    Core::GameObject& root = Make("Lobby", nullptr, false);
    Core::GameObject& main = Make("Main screen", &root);
    // The navigator's screens are the pop-ups over the main screen; "Home" is none of them.
    auto& navigator = root.AddComponent<UI::ScreenNavigator>();
    navigator._initialScreen = &Make("Home", &root);
    auto& lobby = root.AddComponent<Menu::Lobby>();
    lobby._valuesBalancer = &E.Balancer;
    lobby.MonsterLibrary = &Library;
    // Names that differ from those of Icon, so a test can tell these defaults from an icon that
    // came out of the library.
    lobby._defaultMAD.LobbyIcon = "no ability";
    lobby._defaultMPD.LobbyIcon = "no perc";
    lobby._musicMixer = &Mixer;

    BuildMonsterView(lobby, main);
    BuildStages(lobby, main);
    BuildBestiary(lobby, main);
    BuildUnlockButton(lobby, main);
    BuildSettings(lobby, main);
    BuildDailyReward(lobby, main, navigator);
    BuildMaps(lobby, main);
    // Gets the root and not the main screen, so the end-of-battle view is a sibling of the main
    // screen, like the daily screen.
    BuildEndBattle(lobby, root);
    if (Configure)
        Configure(lobby);
    // From here the lobby can wake and start. A link set later would be missing during that start.
    root.SetActive(true);
}

inline void LobbyWorld::BuildMonsterView(Menu::Lobby& lobby, Core::GameObject& screen) {
    // One mesh for each of the 3 x 8 monsters, top-level and hidden, so a visible mesh was turned
    // on by the lobby.
    for (int i = 0; i < 24; ++i) {
        Core::GameObject& mesh = Make("Mesh " + std::to_string(i), nullptr, false);
        mesh.GetTransform().SetLocalEulerAngles({0, 180, 0});
        lobby.MonsterMeshes.emplace_back(&mesh);
    }
    Core::GameObject& bar = Make("Branch bar", &screen);
    for (int b = 0; b < 8; ++b) {
        auto& toggle = MakeToggle("Branch " + std::to_string(b), &bar, 1);
        // Reacts only to a toggle going on; without the check, switching a branch off would select
        // its monster. The index b is captured by value, so each listener keeps its own branch.
        toggle.OnValueChanged.AddPersistentListener(lobby, [&lobby, b](bool on) {
            if (on)
                lobby.ChangeMonster(b);
        });
        lobby.BotomBranchesToggles.emplace_back(&toggle);
    }
    lobby.Egg = &MakeWith<Media::Animator>("Egg", nullptr);
    lobby.Shine = &MakeWith<UI::UiAnimation>("Shine", &screen);
    lobby.FXStar = &Make("FX star", nullptr, false);
    lobby.StatsUI = &MakeWith<UI::CanvasGroup>("Stats", &screen);
    lobby.Lock = &MakeWith<UI::CanvasGroup>("Lock", &screen);
    lobby.AbilityImage = &MakeWith<UI::Image>("Ability", &screen);
    lobby.PercImage = &MakeWith<UI::Image>("Perc", &screen);
    lobby.ExperienceSlider = &MakeWith<UI::Slider>("Experience", &screen);
    lobby.NextBabyMonsterButton = &MakeWith<UI::Button>("Next", &screen);
    lobby.PreviousBabyMonsterButton = &MakeWith<UI::Button>("Previous", &screen);
    // The listener calls the same public method that a test can call directly, so a click and a
    // direct call take the same path.
    lobby.NextBabyMonsterButton->OnClick.AddPersistentListener(lobby, [&lobby] { lobby.SwitchToNextMonster(); });
    lobby.PreviousBabyMonsterButton->OnClick.AddPersistentListener(lobby,
                                                                   [&lobby] { lobby.SwitchToPreviousMonster(); });
    lobby.BattleButton = &MakeWith<UI::Button>("Battle", &screen);
    // Goes over the addresses of the links, so each text field gets a Text object of its own.
    for (auto* text : {&lobby.UnlockCostText, &lobby.HealthText, &lobby.AttackText, &lobby.MoneyText,
                       &lobby.ExperienceText, &lobby.LevelText, &lobby.SaveNoteText})
        *text = &MakeWith<UI::Text>("Text", &screen);
    lobby.PlayerNameField = &MakeWith<UI::InputField>("Name", &screen);
}

inline void LobbyWorld::BuildStages(Menu::Lobby& lobby, Core::GameObject& screen) {
    Core::GameObject& stages = Make("Stages", &screen);
    lobby.Stages = &stages.AddComponent<UI::CanvasGroup>();
    // The group ties the three stage toggles together; the branch toggles are built without one.
    auto& group = stages.AddComponent<UI::ToggleGroup>();
    for (int s = 0; s < 3; ++s) {
        auto& toggle = MakeToggle("Stage " + std::to_string(s), &stages, 2);
        toggle.SetGroup(&group);
        // Passes on only the new state and not the stage, so the lobby has to work out for itself
        // which toggle is on.
        toggle.OnValueChanged.AddPersistentListener(lobby, [&lobby](bool on) { lobby.TryChangeStageByToggle(on); });
        lobby.StagesLock.emplace_back(&toggle);
    }
    lobby.StagesLine = &MakeWith<UI::Image>("Stages line", &screen);
}

inline void LobbyWorld::BuildBestiary(Menu::Lobby& lobby, Core::GameObject& screen) {
    Core::GameObject& page = Make("Bestiary", &screen);
    for (int i = 0; i < 24; ++i) {
        auto& bg = MakeWith<UI::Image>("Entry " + std::to_string(i), &page);
        MakeWith<UI::Image>("Icon", &bg.GetGameObject());
        MakeWith<UI::Image>("Lock", &bg.GetGameObject());
        // Only the background is linked here; the two null links are left to
        // HelperSetupBestiaryLinks, which therefore runs after all entries and their children
        // exist.
        lobby._bestiaryIcons.push_back({&bg, nullptr, nullptr});
    }
    lobby.HelperSetupBestiaryLinks();
    lobby._unlockedStageCountText = &MakeWith<UI::Text>("Bestiary counter", &page);
}

inline void LobbyWorld::BuildUnlockButton(Menu::Lobby& lobby, Core::GameObject& screen) {
    // Created inactive, so that neither the upgrade nor its displayer wakes before its links are
    // set.
    Core::GameObject& object = Make("Unlock button", &screen, false);
    auto& unlock = object.AddComponent<Progression::BuyNewMonster>();
    unlock._balance = &E.Balancer;
    unlock._savedValues = &E.Values;
    // The end of the purchase path: a click calls TryBuyUpgrade on the displayer, the displayer
    // works on this upgrade, and a completed upgrade calls Unlock on the lobby.
    unlock._onUpgrade.AddPersistentListener(lobby, [&lobby] { lobby.Unlock(); });
    auto& button = object.AddComponent<UI::Button>();
    _unlockButton = &button;
    auto& displayer = object.AddComponent<Progression::UpgradeDisplayer>();
    displayer._currentUpgrade = &unlock;
    displayer._upgradeButton = &button;
    button.OnClick.AddPersistentListener(displayer, [&displayer] { displayer.TryBuyUpgrade(); });
    object.SetActive(true);
}

inline void LobbyWorld::BuildSettings(Menu::Lobby& lobby, Core::GameObject& screen) {
    Core::GameObject& page = Make("Settings", &screen);
    lobby._soundSlider = &MakeWith<UI::Slider>("Sound", &page);
    lobby._musicSlider = &MakeWith<UI::Slider>("Music", &page);
    lobby._vibrationsToggle = &MakeWith<UI::Toggle>("Vibrations", &page);
    // Gets no listener, unlike the controls wired below, so a click changes nothing but the toggle
    // until the lobby saves its settings.
    lobby._autoAimToggle = &MakeWith<UI::Toggle>("Auto aim", &page);
    // This and the next two are outputs: the lobby switches them to show whether sound, music and
    // vibration are on.
    lobby._soundToggle = &MakeWith<UI::Toggle>("Sound icon", &page);
    lobby._musicIcon = &MakeWith<UI::Toggle>("Music icon", &page);
    lobby._vibrationsIcon = &MakeWith<UI::Toggle>("Vibrations icon", &page);
    lobby._soundSlider->OnValueChanged.AddPersistentListener(lobby, [&lobby](float v) { lobby.UpdateSound(v); });
    lobby._musicSlider->OnValueChanged.AddPersistentListener(lobby, [&lobby](float v) { lobby.UpdateMusic(v); });
    lobby._vibrationsToggle->OnValueChanged.AddPersistentListener(lobby,
                                                                  [&lobby](bool v) { lobby.UpdateVibrations(v); });
}

inline void LobbyWorld::BuildDailyReward(Menu::Lobby& lobby, Core::GameObject& screen, UI::ScreenNavigator& navigator) {
    // Placed on the navigator's object and inactive, so it is a pop-up that appears only when the
    // navigator opens it.
    Core::GameObject& daily = Make("Daily screen", &navigator.GetGameObject(), false);
    _dailyScreen = &daily;
    Core::GameObject& row = Make("Row", &daily);
    for (int i = 0; i < DaySlots; ++i) {
        Core::GameObject& slot = Make("Slot " + std::to_string(i), &row);
        // Each slot has a width of its own, 100 for slot 0 up to 106 for slot 6, so a size copied
        // from a slot tells which one it came from.
        slot.AddComponent<UI::WidgetRect>()._size = {100.0f + static_cast<float>(i), 120.0f};
        lobby._dayTexts.emplace_back(&MakeWith<UI::Text>("Day", &slot));
        lobby._rewardAmountTexts.emplace_back(&MakeWith<UI::Text>("Amount", &slot));
        lobby._clearedMarks.emplace_back(&Make("Cleared", &slot));
    }
    lobby._focusRect = &MakeWith<UI::WidgetRect>("Focus", &daily, false);
    auto& claim = MakeWith<UI::Button>("Claim gift", &daily);
    _claimGiftButton = &claim;
    claim.OnClick.AddPersistentListener(lobby, [&lobby] { lobby.ClaimDailyGift(); });
    lobby._dailyRewardFX = &MakeWith<UI::UiAnimation>("Reward FX", nullptr, false);
    // Gives the clip a known length, so tests can step just past the end of the celebration.
    lobby._dailyRewardFX->_duration = RewardClipSeconds;

    Core::GameObject& giftObject = Make("Gift", &screen, false);
    auto& giftButton = MakeWith<UI::Button>("Gift button", &giftObject);
    _giftButton = &giftButton;
    // The gift button only opens the daily screen; the reward itself is claimed by the other
    // button, on that screen.
    giftButton.OnClick.AddPersistentListener(navigator, [&navigator, &daily] { navigator.Open(daily); });
    // Added while the gift object is inactive, so its button and the saved values are linked
    // before it wakes.
    auto& gift = giftObject.AddComponent<Progression::PeriodGift>();
    gift._claimButton = &giftButton;
    gift._savedValues = &E.Values;
    giftObject.SetActive(true);
    lobby._giftButtonManager = &gift;
}

inline void LobbyWorld::BuildMaps(Menu::Lobby& lobby, Core::GameObject& screen) {
    Core::GameObject& page = Make("Maps", &screen);
    for (int map = 0; map < 3; ++map) {
        Core::GameObject& card = Make("Map " + std::to_string(map), &page);
        Menu::BattleMapUI ui;
        ui.Icon = &card.AddComponent<UI::Image>();
        ui.Button = &card.AddComponent<UI::Button>();
        ui.RequiredLevelText = &MakeWith<UI::Text>("Required", &card);
        // Lock and new markers are both created active, so a hidden one was turned off by the
        // lobby.
        ui.LockMarker = &Make("Lock", &card);
        ui.NewMapMarker = &Make("New", &card);
        // Captures the map index by value, since the loop variable is gone by the time the card is
        // clicked.
        ui.Button->OnClick.AddPersistentListener(lobby, [&lobby, map] { lobby.ToBattle(map); });
        lobby._bMapsUI.push_back(ui);
    }
}

inline void LobbyWorld::BuildEndBattle(Menu::Lobby& lobby, Core::GameObject& screen) {
    Core::GameObject& view = Make("End battle screen", &screen, false);
    lobby._endBattleView = &view;
    // Both labels start hidden, so the one that shows was chosen by the lobby from the result of
    // the match.
    lobby._victoryLabel = &Make("Victory", &view, false);
    lobby._defeatLabel = &Make("Defeat", &view, false);
    for (auto* text : {&lobby._eBPlayTimeText, &lobby._eBLevelText, &lobby._eBKillsCountText, &lobby._eBExpRewardText,
                       &lobby._eBMoneyRewardText, &lobby._eBGlobalLevelText, &lobby._eBGlobalExpText,
                       &lobby._eBPlaceText, &lobby._eBKillerText})
        *text = &MakeWith<UI::Text>("Text", &view);
    lobby._eBGlobalExpSlider = &MakeWith<UI::Slider>("Global experience", &view);
    // No listener is added here; the lobby attaches its own when it opens the end screen, and the
    // tests count on finding none otherwise.
    lobby._eBClaimRewardButton = &MakeWith<UI::Button>("Claim reward", &view);
    // A sibling of the view and not its child, so the question can be shown whether or not the
    // view is active.
    lobby._eBLeaveConfirm = &Make("Leave reward screen", &screen, false);
}

// Each lobby test gets a fresh world (and with it a cleared end-of-battle flag).
class LobbyFixture : public ::testing::Test {
protected:
    LobbyWorld W;
};

} // namespace LobbyTest
