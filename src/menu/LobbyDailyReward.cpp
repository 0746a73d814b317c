// The lobby's daily-reward row and its claim.
#include "menu/Lobby.h"
#include "menu/WidgetSwitches.h"
#include "platform/core/Log.h"
#include "progression/SavedValues.h"
#include "progression/ValuesBalancer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fmt/format.h>

namespace Menu {
namespace {

constexpr float FocusExtraWidth = 46.0f;
constexpr float FocusExtraHeight = 25.0f;
constexpr Core::Vector3 FocusOffset{0.0f, 3.12f, 0.0f};
constexpr float CloseScreenSeconds = 0.5f;

int ClampToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

} // namespace

void Lobby::SetupDailyRewardView() {
    const int line = Values().DailyRewardClaimLine();
    const size_t slots = std::min({_dayTexts.size(), _rewardAmountTexts.size(), _clearedMarks.size()});
    if (_dayTexts.size() != slots || _rewardAmountTexts.size() != slots || _clearedMarks.size() != slots)
        Core::Log::Error("Lobby: the daily-reward lists differ in length ({}, {}, {}); {} slots are shown",
                         _dayTexts.size(), _rewardAmountTexts.size(), _clearedMarks.size(), slots);
    if (slots > 0) {
        const int n = static_cast<int>(slots);
        // The next claim's place in the row; a damaged negative line still lands inside it.
        const int p = (line % n + n) % n;
        for (int i = 0; i < n; ++i) {
            const size_t slot = static_cast<size_t>(i);
            // Day indices count from 0; the row shows them from 1.
            const int dayIndex = ClampToInt(int64_t{line} - p + i);
            Widgets::Write(_dayTexts[slot], fmt::format("Day {}", int64_t{dayIndex} + 1));
            Widgets::Write(_rewardAmountTexts[slot],
                           std::to_string(_valuesBalancer->ClaimMoneyDailyReward(dayIndex, false)));
            Widgets::Show(_clearedMarks[slot], i < p);
        }
        if (const UI::Text* focused = _dayTexts[static_cast<size_t>(p)].Get())
            PlaceFocus(*focused);
    }
    if (_giftButtonManager)
        _giftButtonManager->CallButton();
}

void Lobby::PlaceFocus(const UI::Text& dayText) {
    UI::WidgetRect* focus = _focusRect.Get();
    Core::GameObject* slot = dayText.GetGameObject().Parent();
    if (!focus || !slot)
        return;
    Core::GameObject& frame = focus->GetGameObject();
    frame.SetParent(slot, false);
    frame.SetActive(true);
    if (const UI::WidgetRect* slotRect = slot->GetComponent<UI::WidgetRect>())
        focus->SetSize(slotRect->Size() + Core::Vector2(FocusExtraWidth, FocusExtraHeight));
    frame.GetTransform().SetLocalPosition(FocusOffset);
}

void Lobby::ClaimDailyGift() {
    if (!IsLinked())
        return;
    // Only a ready gift pays: a second claim (a double press, a screen opened some other way)
    // would otherwise pay the same day again.
    if (_giftButtonManager && !_giftButtonManager->IsReady())
        return Core::Log::Warning("Lobby: the daily gift is not ready, nothing is claimed");
    StartRoutine(ClaimDailyGiftRoutine());
}

Core::Routine Lobby::ClaimDailyGiftRoutine() {
    Widgets::Show(_focusRect, false);
    if (UI::ScreenNavigator* navigator = Navigator())
        navigator->Back();
    if (_giftButtonManager)
        _giftButtonManager->OnClaim();
    co_await Core::WaitForSeconds(CloseScreenSeconds);

    PlayRewardFX();
    co_await Core::WaitForSeconds(RewardClipSeconds());

    // Stores the next claim line and the claim time, then pays: one save, so a claimed day is
    // always paid.
    const Progression::SavedValues::Action action(&Values());
    Values().ChangeMoney(_valuesBalancer->ClaimMoneyDailyReward(Values().DailyRewardClaimLine(), true));
}

float Lobby::RewardClipSeconds() const { return _dailyRewardFX ? _dailyRewardFX->_duration : 0.0f; }

void Lobby::PlayRewardFX() {
    if (UI::UiAnimation* fx = _dailyRewardFX.Get()) {
        fx->GetGameObject().SetActive(true);
        fx->Play();
    }
}

} // namespace Menu
