// The lobby's map selector and end-of-battle screen with its reward.
#include "menu/Lobby.h"
#include "menu/WidgetSwitches.h"
#include "platform/core/Mathf.h"
#include "progression/BRMatchStatistics.h"
#include "progression/SavedValues.h"
#include "progression/ValuesBalancer.h"

#include <climits>
#include <cstdint>
#include <fmt/format.h>

namespace Menu {
namespace {

constexpr int SecondsPerMinute = 60;

// 30 of 120 gives 0.25. A requirement of 0 or less gives 0 instead of a division by zero.
float ExperienceShare(int experience, int required) {
    return required > 0 ? static_cast<float>(experience) / static_cast<float>(required) : 0.0f;
}

} // namespace

void Lobby::SetupMapSelector() {
    const int level = Values().Level();
    for (size_t map = 0; map < _bMapsUI.size(); ++map) {
        const BattleMapUI& ui = _bMapsUI[map];
        const int mapId = static_cast<int>(map);
        // Map ids start at 0, so level 2 opens maps 0 and 1 and leaves map 2 locked. Both outcomes
        // are written on each pass, so running this again after a level gain also removes the old
        // lock marks.
        const bool open = mapId < level;
        Widgets::SetSelectable(ui.Button, open);
        if (ui.Icon)
            ui.Icon->SetColor(open ? Media::Color::White() : _lockedMapColor);
        Widgets::Show(ui.LockMarker, !open);
        Widgets::Show(ui.RequiredLevelText, !open);
        if (!open)
            Widgets::Write(ui.RequiredLevelText,
                           fmt::format("Required level {}", _valuesBalancer->RequiredLevelForBMap(mapId)));
        // Never finished; the first map reads (0, 0) from the start, so only later maps are new.
        Widgets::Show(ui.NewMapMarker, Values().BattleMapPassInfo(mapId) == Store::IntPair{-1, -1});
    }
}

std::string Lobby::PlayTimeText(float seconds) {
    // Rounded before the split, so the seconds part stays below 60: 59.6 becomes 60 and reads
    // "1:0", and 65.4 reads "1:5".
    const int whole = Core::Mathf::RoundToInt(seconds);
    return fmt::format("{}:{}", whole / SecondsPerMinute, whole % SecondsPerMinute);
}

void Lobby::SetupEndBattleScreen() {
    if (!ShowBattleEndScreen(GetWorld()))
        return;
    const Modes::BRMatchStatistics statistics = Values().LBRStatistics();
    // Written as a negation so that a NaN play time is turned away along with 0 and negative ones.
    if (!(statistics.PlayTime > 0.0f))
        return;
    if (UI::ScreenNavigator* navigator = Navigator(); navigator && _endBattleView)
        navigator->Open(*_endBattleView);
    Widgets::Show(_victoryLabel, statistics.WasLastBattleWinned);
    Widgets::Show(_defeatLabel, !statistics.WasLastBattleWinned);

    // These are the values before the reward, which is added only when it is claimed.
    const int level = Values().Level();
    const int experience = Values().Experience();
    Widgets::Write(_eBGlobalLevelText, std::to_string(level));
    Widgets::Write(_eBGlobalExpText, std::to_string(experience));
    if (_eBGlobalExpSlider)
        _eBGlobalExpSlider->SetValue(ExperienceShare(experience, _valuesBalancer->RequiredExpForLevel(level)));

    Widgets::Write(_eBPlayTimeText, PlayTimeText(statistics.PlayTime));
    // The in-match level shows as the battle showed it: level 0 is "Level 1".
    Widgets::Write(_eBLevelText, std::to_string(statistics.LocalLevel + 1));
    const Store::IntPair place = Values().LastBattlePlace();
    Widgets::Write(_eBPlaceText, place.First > 0 ? fmt::format("#{} of {}", place.First, place.Second) : "-");
    const std::string killer = Values().LastBattleKiller();
    // A win shows "-" even if a killer's name is stored; a loss without a name is put down to the
    // zone.
    Widgets::Write(_eBKillerText, statistics.WasLastBattleWinned ? "-" : killer.empty() ? "the zone" : killer);
    Widgets::Write(_eBKillsCountText, std::to_string(statistics.KillsCount));
    Widgets::Write(_eBReplayText, "");

    int exp = 0;
    int money = 0;
    // Fills exp and money through its parameters. The same two numbers go to the texts and to the
    // claim button.
    _valuesBalancer->BRReward(statistics, exp, money);
    ShowEndBattleNumbers(exp, money);
}

void Lobby::ShowEndBattleNumbers(int exp, int money) {
    Widgets::Write(_eBExpRewardText, std::to_string(exp));
    Widgets::Write(_eBMoneyRewardText, std::to_string(money));
    UI::Button* claim = _eBClaimRewardButton.Get();
    if (!claim)
        return;
    // The amounts are captured by value, so a click pays what the texts show. Assigning the
    // connection drops the previous listener, so showing the screen again does not pay twice.
    _claimRewardListener = claim->OnClick.AddListener(*this, [this, exp, money] {
        // One battle pays once: a reloaded menu does not offer the same reward again.
        if (!ShowBattleEndScreen(GetWorld()))
            return;
        // Cleared before the routine starts, so a second click during the celebration finds the
        // flag down and pays nothing.
        ShowBattleEndScreen(GetWorld()) = false;
        StartRoutine(ClaimEBReward(exp, money));
        if (UI::ScreenNavigator* navigator = Navigator())
            navigator->Back();
    });
}

void Lobby::LeaveEndBattleScreen() {
    UI::ScreenNavigator* navigator = Navigator();
    if (!navigator)
        return;
    // No question is asked once the claim has cleared the flag, or when no confirmation view is
    // linked.
    if (ShowBattleEndScreen(GetWorld()) && _eBLeaveConfirm)
        navigator->Open(*_eBLeaveConfirm);
    else
        navigator->Back();
}

void Lobby::ClaimBeforeLeaving() {
    if (UI::ScreenNavigator* navigator = Navigator())
        navigator->Back(); // the question goes; the claim then leaves the end screen
    // Goes through the button's own click, because only its listener holds the amounts to pay.
    if (UI::Button* claim = _eBClaimRewardButton.Get())
        claim->Click();
}

void Lobby::LeaveWithoutReward() {
    // Gives the reward up: the claim listener then returns early and the next Setup does not
    // reopen the screen.
    ShowBattleEndScreen(GetWorld()) = false;
    if (UI::ScreenNavigator* navigator = Navigator()) {
        // The first step back closes the question, the second the end screen under it.
        navigator->Back();
        navigator->Back();
    }
}

Core::Routine Lobby::ClaimEBReward(int exp, int money) {
    {
        // The experience and the money of a reward are one save, so neither is ever had without
        // the other (the claim is not offered again).
        const Progression::SavedValues::Action action(&Values());
        // Added in 64 bits, since 2147483600 + 100 would overflow an int; the clamp then stores
        // 2147483647.
        Values().SetExperience(
            static_cast<int>(std::clamp<int64_t>(int64_t{Values().Experience()} + exp, INT_MIN, INT_MAX)));
        Values().ChangeMoney(money);
    }
    SetupExperience();
    PlayRewardFX();
    co_await Core::WaitForSeconds(RewardClipSeconds());
    // Runs after the clip, so a map opened by a new level unlocks once the celebration is over.
    // The payment is already made, so a lobby destroyed during the wait misses only this refresh.
    SetupMapSelector();
}

} // namespace Menu
