/*
 * Drives an unlock button end to end. Saved money and the current price decide what the displayer
 * shows; a click then either buys the unlock or starts a rewarded ad, and the upgrade event
 * unlocks a baby, which raises the next price. The fixture does the wiring in its constructor, but
 * the widgets are read only after Start, so a test sets its money and network conditions before
 * that call.
 */
#include "progression/UpgradeDisplayer.h"

#include "EconomyTestSupport.h"
#include "progression/BuyNewMonster.h"
#include "services/AdAnalyticsEvents.h"
#include "services/AdNetworkAdapter.h"
#include "services/AdsWork.h"
#include "services/ServicesTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Progression;

const Media::Color kBuyTint{0, 1, 0, 1};
const Media::Color kAdsTint{1, 0, 1, 1};

// The lobby's unlock button: the unlock upgrade, its displayer with its widgets (the button
// wired to TryBuyUpgrade as the scene wires it) and an ad manager, in a world with the ads
// services. The unlock's event unlocks the next baby, as the lobby's hatching does.
struct UnlockButton {
    explicit UnlockButton(int money, bool useAd) {
        E.Values.SetMoney(money);
        // The ad manager comes first, so it is already live when the button object is activated.
        MakeAdManager();

        Core::GameObject& object = W.T.Create("Unlock button");
        // Kept inactive until the links and widgets are set, so the components are not activated
        // half wired.
        object.SetActive(false);
        Unlock = &object.AddComponent<BuyNewMonster>();
        Unlock->_balance = &E.Balancer;
        Unlock->_savedValues = &E.Values;
        // The first upgrade raises Upgrades to 1 and unlocks branch 0, the second unlocks branch
        // 1, so each adds a new baby and the price moves on. The lambda holds this, so the fixture
        // must stay where it was built.
        Unlock->_onUpgrade.AddListener([this] {
            ++Upgrades;
            E.Values.SetMonsterUnlocked(Upgrades - 1, 0, true);
        });
        Button = &object.AddComponent<UI::Button>();
        Displayer = &object.AddComponent<UpgradeDisplayer>();
        Displayer->_currentUpgrade = Unlock;
        Displayer->_upgradeButton = Button;
        Displayer->_valueText = &W.T.CreateWith<UI::Text>("value");
        Displayer->_costText = &W.T.CreateWith<UI::Text>("cost");
        Displayer->_buttonImage = &W.T.CreateWith<UI::Image>("tint");
        Displayer->_currencyImage = &W.T.CreateWith<UI::Image>("currency");
        Displayer->_moneyIcon = "coin";
        Displayer->_adsIcon = "video";
        Displayer->_buyColor = kBuyTint;
        Displayer->_adsColor = kAdsTint;
        Displayer->_useAd = useAd;
        Button->OnClick.AddPersistentListener([this] { Displayer->TryBuyUpgrade(); });
        object.SetActive(true);
    }

    void MakeAdManager() {
        // The game id and UseRewarded are both in place before the ads object is activated.
        Services::AdNetworkAdapter::SetGameId(W.T.World, "1234567");
        Core::GameObject& ads = W.T.Create("Ads");
        ads.SetActive(false);
        ads.AddComponent<Services::AdAnalyticsEvents>();
        Ads = &ads.AddComponent<Services::AdsWork>();
        Ads->UseRewarded = true;
        ads.SetActive(true);
    }

    // The first frame starts the displayer.
    void Start() { W.T.StepFrame(); }

    std::string Value() const { return Displayer->_valueText->Content(); }
    std::string Cost() const { return Displayer->_costText->Content(); }
    Media::Color Tint() const { return Displayer->_buttonImage->Color(); }
    std::string Icon() const { return Displayer->_currencyImage->Sprite(); }
    // Reads the store directly, past the displayer; an absent key also gives 0.
    int StoredCount() const { return E.Store.LoadInt("Unlock_New_Monster_Upgrade", 0); }

    // The order matters: Front is built from W and E, and E has to outlive W.
    EconomyTest::SavedData E;
    ServicesTest::ServicesWorld W;
    Progression::Money& Front = EconomyTest::MakeMoneyFront(W.T, E.Balancer);
    Services::AdsWork* Ads = nullptr;
    BuyNewMonster* Unlock = nullptr;
    UI::Button* Button = nullptr;
    UpgradeDisplayer* Displayer = nullptr;
    int Upgrades = 0;
};

TEST(UpgradeDisplayer, WithEnoughMoneyTheUnlockIsBoughtAtTheLevelsPrice) {
    UnlockButton b(150, false);
    b.Start();
    EXPECT_TRUE(b.Displayer->IsInit());
    EXPECT_EQ(b.Value(), "Unlock");
    EXPECT_EQ(b.Cost(), "100");
    EXPECT_EQ(b.Tint(), kBuyTint);
    EXPECT_EQ(b.Icon(), "coin");
    EXPECT_TRUE(b.Button->IsInteractable());

    // The whole purchase happens within the click: 150 - 100 leaves 50, the count is stored and
    // the new price is shown without another frame.
    EXPECT_TRUE(b.Button->Click());
    EXPECT_EQ(b.E.Values.Money(), 50);
    EXPECT_EQ(b.StoredCount(), 1);
    EXPECT_EQ(b.Upgrades, 1);
    // The next baby costs 200, which 50 does not cover.
    EXPECT_EQ(b.Cost(), "200");
    EXPECT_FALSE(b.Button->IsInteractable());
}

TEST(UpgradeDisplayer, ShortOfMoneyWithoutTheAdOptionTheButtonShowsThePriceAndCannotBePressed) {
    UnlockButton b(50, false);
    b.Start();
    EXPECT_EQ(b.Cost(), "100");
    EXPECT_EQ(b.Tint(), kBuyTint);
    EXPECT_FALSE(b.Button->IsInteractable());
    EXPECT_FALSE(b.Button->Click());

    b.Displayer->TryBuyUpgrade(); // even when called directly, nothing happens
    EXPECT_EQ(b.E.Values.Money(), 50);
    EXPECT_EQ(b.StoredCount(), 0);
    EXPECT_EQ(b.Ads->CurrentAd(), nullptr);
}

TEST(UpgradeDisplayer, ShortOfMoneyWithTheAdOptionAWatchedAdGivesTheUpgradeForFree) {
    UnlockButton b(50, true);
    b.Start();
    EXPECT_EQ(b.Value(), "Unlock");
    EXPECT_EQ(b.Cost(), "AD");
    EXPECT_EQ(b.Tint(), kAdsTint);
    EXPECT_EQ(b.Icon(), "video");
    EXPECT_TRUE(b.Button->IsInteractable());

    EXPECT_TRUE(b.Button->Click());
    ASSERT_NE(b.Ads->CurrentAd(), nullptr);
    EXPECT_EQ(b.Ads->CurrentAd()->PlacementName, "ad_reward_unlock_new_monster");
    EXPECT_EQ(b.Upgrades, 0) << "nothing before the reward";
    EXPECT_EQ(b.StoredCount(), 0);

    b.W.T.StepSeconds(8.0); // the ad loads, plays to its end and rewards
    EXPECT_EQ(b.Upgrades, 1);
    EXPECT_EQ(b.StoredCount(), 1);
    EXPECT_EQ(b.E.Values.Money(), 50) << "no money is taken on the ad path";
    EXPECT_EQ(b.Ads->CurrentAd(), nullptr);
}

TEST(UpgradeDisplayer, WithoutNetworkTheAdOfferIsShownButCannotBePressed) {
    UnlockButton b(50, true);
    // Set before Start, so the displayer's first refresh already finds no network.
    b.W.Reachability.Set(SDK::NetworkReachability::NotReachable);
    b.Start();
    EXPECT_EQ(b.Cost(), "AD");
    EXPECT_FALSE(b.Button->IsInteractable());
}

TEST(UpgradeDisplayer, TheButtonFollowsTheMoneyAndIsRefreshedWhenShownAgain) {
    UnlockButton b(50, false);
    b.Start();
    // 50 + 60 = 110 covers the price of 100, and the button reacts to the change without a frame
    // step.
    b.E.Values.ChangeMoney(60);
    EXPECT_TRUE(b.Button->IsInteractable());

    b.Displayer->GetGameObject().SetActive(false);
    b.E.Values.SetMonsterUnlocked(5, 0, true); // the price rises while it is hidden
    b.Displayer->GetGameObject().SetActive(true);
    // The baby of branch 5 is the first one unlocked, so the price went from 100 to 200, which 110
    // does not cover. No frame has run since the object was shown again, so activation itself does
    // the refresh.
    EXPECT_EQ(b.Cost(), "200");
    EXPECT_FALSE(b.Button->IsInteractable());
}

} // namespace
