/*
 * Checks that a HUD button turns a character's cooldowns into "raised" and "expired" events. The
 * rig builds a player in an arena, attaches a listener with a chosen set of channels (main attack,
 * active ability, shared cooldown) and records its events in order. The listener looks up the
 * character's actions when it wakes and again on ResetCharacter, so a body changed in between goes
 * unnoticed until that call. Tests therefore depend on whether the body, the attack or the
 * listener comes first.
 */
#include "menu/CooldownListener.h"

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "platform/core/Log.h"
#include "support/Arena.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Menu;
using Characters::Character;
using Events = std::vector<std::string>;

namespace {

// A player in an arena and a HUD button listening to its cooldowns.
struct Rig {
    // Declared first so that it captures from before the arena is built until after it is gone.
    Core::LogCapture log; // the charged attack's perk may be missing: keep its warning quiet
    TestSupport::Arena A;
    Character& player = A.SpawnPlayer({0, 0, 0});
    Events events;

    CooldownListener& Listen(bool a1, bool a2, bool main, Character* character) {
        Core::GameObject& button = A.T.Create("button");
        button.SetActive(false); // designer fields are set before the listener wakes
        auto& listener = button.AddComponent<CooldownListener>();
        listener._character = character;
        listener._listenForAttack1Cooldown = a1;
        listener._listenForAttack2Cooldown = a2;
        listener._listenForMainCooldown = main;
        // Both callbacks write to this rig's event list through a captured this, so the rig has to
        // stay in place while the button lives.
        listener._onCooldownRaised.AddListener([this] { events.push_back("raised"); });
        listener._onCooldownExpired.AddListener([this] { events.push_back("expired"); });
        button.SetActive(true);
        return listener;
    }
    CooldownListener& Listen(bool a1, bool a2, bool main) { return Listen(a1, a2, main, &player); }

    // A second-stage body whose active ability has an 8 s cooldown.
    void GiveAbility() { player.Control->SwipeBody(A.Monster("boulderkin")); }
};

TEST(CooldownListener, EachChannelReportsOneStartAndOneEndOfItsCooldown) {
    struct Case {
        const char* Label;
        bool A1, A2, Main;
        bool UseAbility;
        double Seconds; // long enough for that cooldown to run out
    };
    // After the label come the three channel flags, then whether to use the ability instead of the
    // main attack, then the seconds to wait. The ability waits 9 s because its cooldown is 8 s.
    const Case cases[] = {
        {"main attack", true, false, false, false, 3.0},
        {"active ability", false, true, false, true, 9.0},
        {"shared cooldown", false, false, true, false, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        Rig r;
        // The body goes on before the listener wakes, so the lookup finds an ability to watch.
        r.GiveAbility();
        r.Listen(c.A1, c.A2, c.Main);
        // An idle frame first shows that merely starting to listen raises nothing.
        r.A.T.StepFrame();
        ASSERT_TRUE(r.events.empty());

        c.UseAbility ? r.player.Attack2() : r.player.Attack();
        r.A.T.StepFrame();
        EXPECT_EQ(r.events, (Events{"raised"}));
        r.A.T.StepSeconds(c.Seconds);
        EXPECT_EQ(r.events, (Events{"raised", "expired"}));
    }
}

TEST(CooldownListener, ACooldownAlreadyRunningAtLookupRaisesOnlyItsEnd) {
    Rig r;
    // Attacking first means both watched cooldowns are running when the listener looks them up.
    r.player.Attack();
    r.Listen(true, false, true);
    r.A.T.StepSeconds(3);
    // One end for the main attack and one for the shared cooldown, with no start for either.
    EXPECT_EQ(r.events, (Events{"expired", "expired"}));
}

TEST(CooldownListener, AMissingAbilityLeavesItsChannelIdleUntilTheActionsAreLookedUpAgain) {
    Rig r;
    CooldownListener& listener = r.Listen(false, true, false); // a first-stage body: no ability
    // The main attack is not watched here, so it must produce no event.
    r.player.Attack();
    r.A.T.StepSeconds(1);
    EXPECT_TRUE(r.events.empty());

    r.GiveAbility();
    // The main attack above may still block the player, so wait before using the ability.
    r.A.WaitUntilReady(r.player);
    r.player.Attack2();
    r.A.T.StepFrame();
    EXPECT_TRUE(r.events.empty()); // still watching the old, absent ability

    listener.ResetCharacter(&r.player);
    // The new lookup finds the ability already cooling down and marks the channel at once, without
    // a "raised" event.
    EXPECT_TRUE(listener.A2IsInCooldown());
    r.A.T.StepSeconds(9);
    EXPECT_EQ(r.events, (Events{"expired"}));
}

TEST(CooldownListener, ResetCharacterWatchesTheNewCharacterOnly) {
    Rig r;
    Character& bot = r.A.SpawnBot({5, 0, 0});
    CooldownListener& listener = r.Listen(true, false, false);
    // The listener woke on the player; after this call the player's attacks must no longer reach
    // it.
    listener.ResetCharacter(&bot);
    r.player.Attack();
    r.A.T.StepFrame();
    EXPECT_TRUE(r.events.empty());
    bot.Attack();
    r.A.T.StepFrame();
    EXPECT_EQ(r.events, (Events{"raised"}));
}

TEST(CooldownListener, CodesSetOrClearTheirChannelAndOtherCodesDoNothing) {
    Rig r;
    CooldownListener& listener = r.Listen(false, false, false);
    // The codes 1, 2 and 4 each belong to one channel and are passed in directly, so no character
    // has to attack.
    const std::pair<int, bool (CooldownListener::*)() const> channels[] = {
        {1, &CooldownListener::A1IsInCooldown},
        {2, &CooldownListener::A2IsInCooldown},
        {4, &CooldownListener::McIsInCooldown},
    };
    for (const auto& [code, inCooldown] : channels) {
        SCOPED_TRACE(code);
        r.events.clear();
        listener.CooldownRaised(code);
        EXPECT_TRUE((listener.*inCooldown)());
        listener.CooldownExpired(code);
        EXPECT_FALSE((listener.*inCooldown)());
        EXPECT_EQ(r.events, (Events{"raised", "expired"}));
    }
    r.events.clear();
    // Codes are matched whole, not as a bit mask: 3 is 1 + 2 and 5 is 1 + 4, yet neither may touch
    // a channel.
    for (int code : {0, 3, 5, 8, -1}) {
        listener.CooldownRaised(code);
        listener.CooldownExpired(code);
    }
    EXPECT_TRUE(r.events.empty());
    EXPECT_FALSE(listener.A1IsInCooldown() || listener.A2IsInCooldown() || listener.McIsInCooldown());
}

TEST(CooldownListener, WithoutACharacterItRemovesItself) {
    Rig r;
    Core::Ref<CooldownListener> listener = &r.Listen(true, true, true, nullptr);
    // The removal happens while Listen activates the button, so the reference is already empty
    // before any frame has run.
    EXPECT_FALSE(listener);
    r.A.T.StepFrame();
}

} // namespace
