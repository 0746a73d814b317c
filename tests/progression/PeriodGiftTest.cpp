/*
 * Tests a gift button that becomes available again after a set number of days. Readiness comes
 * from the claim time in the saved values and the world's simulated clock, is worked out when the
 * gift is created and is then kept. Claiming or clearing the saved values updates a living gift,
 * but the mere passing of time does not. Tests therefore advance the clock and then either ask for
 * a new check or create another gift over the same store.
 */
#include "progression/PeriodGift.h"

#include "EconomyTestSupport.h"
#include "platform/media/ParticleEffect.h"

#include <gtest/gtest.h>

namespace {

using Progression::ClaimButtonBehaviour;
using Progression::PeriodGift;

// A gift button object with its button and a (switched off) particle effect under it, created
// the way scene data creates it.
PeriodGift& MakeGift(EconomyTest::EconomyWorld& w, ClaimButtonBehaviour behaviour) {
    Core::GameObject& object = w.T.Create("Gift");
    // The object stays inactive while its parts are added, so the gift first wakes with its
    // button, behaviour and saved values already assigned. Readiness is decided at that point, and
    // fields set later would miss it.
    object.SetActive(false);
    auto& button = w.T.Create("Gift button", &object).AddComponent<UI::Button>();
    Core::GameObject& sparkles = w.T.Create("Sparkles", &object);
    sparkles.AddComponent<Media::ParticleEffect>();
    auto& gift = object.AddComponent<PeriodGift>();
    gift._claimButton = &button;
    gift._buttonBehaviour = behaviour;
    gift._savedValues = &w.Values;
    object.SetActive(true);
    return gift;
}

// Both halves are needed for a full claim: OnClaim makes this gift unavailable on screen, and the
// balancer call pays the reward line. Together they leave a claim in the saved values that gifts
// created later also see.
void Claim(EconomyTest::EconomyWorld& w, PeriodGift& gift) {
    gift.OnClaim();
    w.Balancer.ClaimMoneyDailyReward(w.Values.DailyRewardClaimLine(), true);
}

TEST(PeriodGift, ReadyOnAFreshStoreAndAgainOnlyAfterAFullDay) {
    EconomyTest::EconomyWorld w;
    PeriodGift& gift = MakeGift(w, ClaimButtonBehaviour::disableInteraction);
    EXPECT_TRUE(gift.IsReady());
    EXPECT_TRUE(gift._claimButton->IsInteractable());

    Claim(w, gift);
    EXPECT_FALSE(gift.IsReady());
    EXPECT_FALSE(gift._claimButton->IsInteractable());

    // One second short of a day is still too early. The next step brings the total to exactly
    // 86,400 seconds, which already counts as a full day.
    w.T.World.SimulatedClock()->Advance(86'400.0 - 1.0);
    EXPECT_FALSE(gift.CheckForDailyGiftAvailable());
    // A second gift over the same store decides afresh, so it shows what the saved claim time
    // means at this moment.
    EXPECT_FALSE(MakeGift(w, ClaimButtonBehaviour::disableInteraction).IsReady());
    w.T.World.SimulatedClock()->Advance(1.0);
    EXPECT_TRUE(MakeGift(w, ClaimButtonBehaviour::disableInteraction).IsReady());
    // The old gift keeps its earlier answer although the day is over, because IsReady returns the
    // stored state and does not look at the clock.
    EXPECT_FALSE(gift.IsReady()) << "readiness is decided when the button is created";
}

TEST(PeriodGift, ALongerPeriodCountsDaysWithFractions) {
    EconomyTest::EconomyWorld w;
    w.Values.SetDailyRewardClaimTime(w.T.World.Clock().Now());
    w.T.World.SimulatedClock()->Advance(2.5 * 86'400.0);
    PeriodGift& gift = MakeGift(w, ClaimButtonBehaviour::disableInteraction);
    // The period is read at each check, so it can be changed after creation. With 2.5 days gone, a
    // period of 3 is not over, which rules out rounding up, while a period of 2 is.
    gift._claimPeriodInDays = 3;
    EXPECT_FALSE(gift.CheckForDailyGiftAvailable());
    gift._claimPeriodInDays = 2;
    EXPECT_TRUE(gift.CheckForDailyGiftAvailable());
}

TEST(PeriodGift, AnUnavailableGiftIsShownAsItsBehaviourSays) {
    struct Case {
        ClaimButtonBehaviour Behaviour;
        bool ButtonShown;
        bool Selectable;
        bool EffectShown;
    };
    // Each behaviour also makes the button unselectable. They differ in what disappears: hide
    // removes the button, special keeps it and switches off the particle effect, and
    // disableInteraction leaves both in view.
    const Case cases[] = {
        {ClaimButtonBehaviour::disableInteraction, true, false, true},
        {ClaimButtonBehaviour::hide, false, false, true},
        {ClaimButtonBehaviour::special, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Behaviour));
        // A new store for each case makes the gift start ready, so the state checked below comes
        // from OnClaim alone.
        EconomyTest::EconomyWorld w;
        PeriodGift& gift = MakeGift(w, c.Behaviour);
        Core::GameObject& effect = *gift.GetGameObject().FindChild("Sparkles");
        gift.OnClaim();
        EXPECT_EQ(gift._claimButton->GetGameObject().ActiveSelf(), c.ButtonShown);
        EXPECT_EQ(gift._claimButton->IsInteractable(), c.Selectable);
        EXPECT_EQ(effect.ActiveSelf(), c.EffectShown);

        // Going back to available must undo whatever the behaviour switched off, whichever of the
        // three it was.
        gift.UpdateButton(true);
        EXPECT_TRUE(gift._claimButton->IsInteractable());
        EXPECT_TRUE(effect.ActiveSelf());
    }
}

TEST(PeriodGift, TheSpecialEffectIsFoundAlsoWhenSwitchedOff) {
    EconomyTest::EconomyWorld w;
    PeriodGift& gift = MakeGift(w, ClaimButtonBehaviour::special);
    Core::GameObject& effect = *gift.GetGameObject().FindChild("Sparkles");
    // Switching the effect off by hand means the gift has to find an inactive child in order to
    // show it again.
    effect.SetActive(false);
    gift.UpdateButton(true);
    EXPECT_TRUE(effect.ActiveSelf());
}

TEST(PeriodGift, CallButtonPressesTheButtonOnlyWhileReady) {
    EconomyTest::EconomyWorld w;
    PeriodGift& gift = MakeGift(w, ClaimButtonBehaviour::disableInteraction);
    int opened = 0;
    gift._claimButton->OnClick.AddListener([&] { ++opened; });
    gift.CallButton();
    EXPECT_EQ(opened, 1);
    // From here the gift is not ready, so the second call must not reach the button's listeners
    // and the count stays at 1.
    gift.OnClaim();
    gift.CallButton();
    EXPECT_EQ(opened, 1);
}

TEST(PeriodGift, AFullClearOfTheSavedValuesMakesItReady) {
    EconomyTest::EconomyWorld w;
    PeriodGift& gift = MakeGift(w, ClaimButtonBehaviour::hide);
    Claim(w, gift);
    // No clock step and no new gift follow, so the living gift has to react to the clear itself
    // and bring its hidden button back.
    w.Values.ClearAll();
    EXPECT_TRUE(gift.IsReady());
    EXPECT_TRUE(gift._claimButton->GetGameObject().ActiveSelf());
}

} // namespace
