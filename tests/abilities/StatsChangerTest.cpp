/*
 * Tests the life of a stats changer: a template is copied onto a character, the copy applies its
 * effect, ticks once a second if it counts down, and on removal undoes its own change. Many
 * changer kinds share one countdown rule, so a table builds each with a given count and a single
 * test checks when it leaves. Further tests fix the order of steps around attaching and removal,
 * stacking, a carrier's death, inactive holders, and the text and hash that identify a changer.
 * Time comes from stepping the test world, so moments are compared with a small tolerance.
 */
#include "abilities/ChangerTestSupport.h"
#include "abilities/changers/ChangeCooldown.h"
#include "abilities/changers/DOT.h"
#include "abilities/changers/DamageBoost.h"
#include "abilities/changers/FixedAttackShield.h"
#include "abilities/changers/FixedDamageShield.h"
#include "abilities/changers/Healing.h"
#include "abilities/changers/SlowingDot.h"
#include "abilities/changers/SpeedBoost.h"
#include "abilities/changers/SpeedDebuff.h"
#include "abilities/changers/Weak.h"
#include "characters/HealthAdapter.h"
#include "platform/core/GameObject.h"
#include "support/Arena.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Abilities::MakeChangerTemplate;
using Abilities::StatsChanger;
using AbilityTests::CountOf;
using AbilityTests::Now;
using AbilityTests::StepUntil;
using Characters::Character;
using TestSupport::ArenaTest;

// A countdown member whose count (Second or LifeTime) is set to N.
struct CountdownCase {
    const char* Name;
    std::function<StatsChanger&(Core::World&, int n)> Make;
};

// Hides the concrete type behind a StatsChanger factory, so different kinds fit in one table. T
// has to be named by the caller, because it cannot be deduced from a generic lambda. The setter is
// captured by value, since the factory runs long after this call has returned.
template <typename T> CountdownCase Countdown(const char* name, std::function<void(T&, int)> set) {
    return {name, [set](Core::World& world, int n) -> StatsChanger& {
                T& changer = MakeChangerTemplate<T>(world, "Countdown");
                set(changer, n);
                return changer;
            }};
}

// The function-local static is built on the first call, so the list is ready whenever
// CountdownParams asks for it, and the same entries are reused afterwards.
const std::vector<CountdownCase>& CountdownMembers() {
    static const std::vector<CountdownCase> members = {
        Countdown<Abilities::DOT>("DOT",
                                  [](auto& c, int n) {
                                      c.LifeTime = n;
                                      c.DamagePerTick = 1;
                                  }),
        Countdown<Abilities::Healing>("Healing",
                                      [](auto& c, int n) {
                                          c.LifeTime = n;
                                          c.HealPerTick = 1;
                                      }),
        Countdown<Abilities::DamageBoost>("DamageBoost",
                                          [](auto& c, int n) {
                                              // The count lives in Second here and in LifeTime for
                                              // DOT and Healing; the setter hides that difference
                                              // from the test. The change is not zero, so a
                                              // missing undo would show up in the stats.
                                              c.Second = n;
                                              c.Modificator = 3;
                                          }),
        Countdown<Abilities::SpeedBoost>("SpeedBoost",
                                         [](auto& c, int n) {
                                             c.Second = n;
                                             c.Modificator = 1;
                                         }),
        Countdown<Abilities::SpeedDebuff>("SpeedDebuff",
                                          [](auto& c, int n) {
                                              c.Second = n;
                                              c.Modificator = 1;
                                          }),
        Countdown<Abilities::Weak>("Weak", [](auto& c, int n) { c.Second = n; }),
        Countdown<Abilities::ChangeCooldown>("ChangeCooldown",
                                             [](auto& c, int n) {
                                                 c.Second = n;
                                                 c.Attack1CooldownDelta = 1;
                                             }),
        Countdown<Abilities::FixedAttackShield>("FixedAttackShield",
                                                [](auto& c, int n) {
                                                    c.Second = n;
                                                    c.AbsorbedAttack = 5;
                                                }),
        Countdown<Abilities::FixedDamageShield>("FixedDamageShield",
                                                [](auto& c, int n) {
                                                    c.Second = n;
                                                    c.AbsorbedDamage = 5;
                                                }),
    };
    return members;
}

struct CountdownParam {
    CountdownCase Member;
    int N;
};

class CountdownRemoval : public ArenaTest, public ::testing::WithParamInterface<CountdownParam> {};

// N acting ticks at 0 ... N-1 s, so the tick at N s removes it; N <= 0 goes at the first check.
TEST_P(CountdownRemoval, LeavesAtTheTickThatFindsTheCountUsedUp) {
    const auto& [member, n] = GetParam();
    Character& bot = A.SpawnBot({0, 0, 0});
    // Lets some time pass before attaching, so the expected moments have to be measured from the
    // attach time and not from the start of the world.
    A.T.StepFrames(3);
    // Taken by value, because bot.Stats() itself changes while the changer is attached.
    const Characters::CharacterStats before = bot.Stats();
    StatsChanger& buff = member.Make(A.T.World, n);
    const double attached = Now(A.T);
    // A negative start value, so a listener that never ran cannot pass for a removal near the
    // expected time.
    double removedAt = -1.0;
    StatsChanger& copy = StatsChanger::BuffToCharacter(buff, bot);
    copy.OnExpired.AddListener([&] { removedAt = Now(A.T); });
    // For 0 and -2 the first check happens inside BuffToCharacter, so the copy has ended before
    // the listener above was added. This branch therefore returns without looking at removedAt.
    if (n <= 0) {
        EXPECT_FALSE(copy.IsAlive());
        EXPECT_TRUE(bot.ChangersList.empty());
        EXPECT_EQ(bot.Stats(), before) << "undone at once";
        return;
    }
    // With n = 3 the two checks fall at 2.95 s and 3.05 s, on either side of the tick that removes
    // the changer.
    StepUntil(A.T, attached + n - 0.05);
    EXPECT_EQ(bot.ChangersList.size(), 1u) << "still there just before " << n << " s";
    StepUntil(A.T, attached + n + 0.05);
    EXPECT_TRUE(bot.ChangersList.empty());
    EXPECT_NEAR(removedAt - attached, n, 0.021);
    EXPECT_EQ(bot.Stats().Damage, before.Damage);
    // Speed is a float that was changed and changed back, so it is compared with float tolerance,
    // unlike the integer damage.
    EXPECT_FLOAT_EQ(bot.Stats().Speed, before.Speed);
}

// Nine kinds with three counts each give 27 cases; 3 covers a normal run, while 0 and -2 cover
// counts that are used up from the start.
std::vector<CountdownParam> CountdownParams() {
    std::vector<CountdownParam> params;
    for (const CountdownCase& member : CountdownMembers())
        for (int n : {3, 0, -2})
            params.push_back({member, n});
    return params;
}

INSTANTIATE_TEST_SUITE_P(Members, CountdownRemoval, ::testing::ValuesIn(CountdownParams()), [](const auto& info) {
    const int n = info.param.N;
    // Test names may not contain a minus sign, so -2 is written as "DOT_Minus2", while 3 gives
    // "DOT_3".
    return std::string(info.param.Member.Name) + (n < 0 ? "_Minus" + std::to_string(-n) : "_" + std::to_string(n));
});

// The first hit lands at attaching; the carrier is hit once a second, N times in all.
TEST_F(ArenaTest, DotActsAtZeroToNMinusOneSeconds) {
    Character& bot = A.SpawnBot({0, 0, 0});
    A.T.StepFrames(2);
    auto& dot = MakeChangerTemplate<Abilities::DOT>(A.T.World, "Dot");
    dot.LifeTime = 3;
    dot.DamagePerTick = 2;
    const double attached = Now(A.T);
    std::vector<double> hits;
    // Added before the DOT is attached, because the first hit lands during BuffToCharacter and
    // would otherwise be missed.
    bot.OnTakeHit.AddListener([&](int, Character*, bool indirectly) {
        EXPECT_TRUE(indirectly);
        hits.push_back(Now(A.T) - attached);
    });
    StatsChanger::BuffToCharacter(dot, bot);
    // Runs past the 3 s mark, so a wrong fourth hit would be caught.
    A.T.StepSeconds(4);
    ASSERT_EQ(hits.size(), 3u);
    for (size_t i = 0; i < hits.size(); ++i)
        EXPECT_NEAR(hits[i], static_cast<double>(i), 0.021);
    // Three hits of 2 take 6 from the 72 health.
    EXPECT_EQ(bot.Healty(), 72 - 6);
}

TEST_F(ArenaTest, DotOnACarrierThatDiedDealsNoFurtherHits) {
    Character& bot = A.SpawnBot({0, 0, 0});
    auto& dot = MakeChangerTemplate<Abilities::DOT>(A.T.World, "Dot");
    dot.LifeTime = 3;
    // More than the bot's 72 health, so the hit at attaching already kills it, with two ticks
    // still left in the count.
    dot.DamagePerTick = 100;
    int hits = 0;
    bot.OnTakeHit.AddListener([&](int, Character*, bool) { ++hits; });
    StatsChanger::BuffToCharacter(dot, bot);
    A.T.StepSeconds(3.5);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(CountOf<Abilities::DOT>(bot), 0) << "a counted DOT leaves once its carrier is dead";
}

// A holder saved switched off gets no tick routine: a countdown member then never expires.
TEST_F(ArenaTest, ChangerOnAnInactiveHolderNeverTicks) {
    Character& bot = A.SpawnBot({0, 0, 0});
    auto& boost = MakeChangerTemplate<Abilities::DamageBoost>(A.T.World, "Boost");
    boost.Second = 1;
    boost.Modificator = 4;
    // The template's holder is switched off, and the copy takes that state over.
    boost.GetGameObject().SetActive(false);
    StatsChanger::BuffToCharacter(boost, bot);
    A.T.StepSeconds(3);
    EXPECT_EQ(CountOf<Abilities::DamageBoost>(bot), 1);
    // The effect itself does not depend on ticking: the boost is applied at attaching and still
    // holds after 3 s, although Second is 1.
    EXPECT_EQ(bot.Stats().Damage, 12 + 4);
}

// The initialiser sees the fresh copy before anything else happens; the template is untouched.
TEST_F(ArenaTest, InitialiserRunsOnTheCopyBeforeItIsAttached) {
    Character& bot = A.SpawnBot({0, 0, 0});
    auto& boost = MakeChangerTemplate<Abilities::DamageBoost>(A.T.World, "Boost");
    boost.Endless = true;
    boost.Modificator = 1;
    // Both start values are the opposite of what is expected, so the test also fails if the
    // initialiser is never called.
    bool sawCarrier = true;
    size_t listed = 99;
    auto& copy = StatsChanger::BuffToCharacter(boost, bot, [&](Abilities::DamageBoost& fresh) {
        sawCarrier = fresh.CurrentCharacter() != nullptr;
        listed = bot.ChangersList.size();
        fresh.Modificator = 7;
    });
    EXPECT_FALSE(sawCarrier);
    EXPECT_EQ(listed, 0u);
    // The value set by the initialiser is the one applied, 12 + 7 = 19, so it must run before the
    // effect is worked out. The template keeps its 1.
    EXPECT_EQ(bot.Stats().Damage, 12 + 7);
    EXPECT_EQ(boost.Modificator, 1);
    EXPECT_EQ(copy.GetGameObject().Parent(), &bot.GetGameObject());
    EXPECT_EQ(copy.CurrentCharacter(), &bot);
}

// Attaching never merges: two copies apply, and each takes only its own change away.
TEST_F(ArenaTest, SameTemplateTwiceStacksAndUndoesIndependently) {
    Character& bot = A.SpawnBot({0, 0, 0});
    auto& boost = MakeChangerTemplate<Abilities::DamageBoost>(A.T.World, "Boost");
    boost.Endless = true;
    boost.Modificator = 5;
    auto& first = StatsChanger::BuffToCharacter(boost, bot);
    StatsChanger::BuffToCharacter(boost, bot);
    // 12 + 5 + 5 = 22. Removing one copy takes off its own 5 and leaves 17, whereas restoring a
    // remembered value could wipe out the other copy's share.
    EXPECT_EQ(bot.Stats().Damage, 22);
    first.Remove();
    EXPECT_EQ(bot.Stats().Damage, 17);
    EXPECT_EQ(CountOf<Abilities::DamageBoost>(bot), 1);
}

// Removal: OnEnd (the undo), then OnExpired, then off the list.
TEST_F(ArenaTest, RemovalUndoesThenRaisesOnExpiredThenLeavesTheList) {
    Character& bot = A.SpawnBot({0, 0, 0});
    auto& boost = MakeChangerTemplate<Abilities::DamageBoost>(A.T.World, "Boost");
    boost.Endless = true;
    boost.Modificator = 5;
    auto& copy = StatsChanger::BuffToCharacter(boost, bot);
    int damageSeen = 0;
    size_t listedSeen = 0;
    // Reads the state at the moment of the event: damage is already back at 12, yet the changer is
    // still listed. Listeners can rely on the undo but must not expect the list to be shorter.
    copy.OnExpired.AddListener([&] {
        damageSeen = bot.Stats().Damage;
        listedSeen = bot.ChangersList.size();
    });
    copy.Remove();
    EXPECT_EQ(damageSeen, 12);
    EXPECT_EQ(listedSeen, 1u);
    EXPECT_TRUE(bot.ChangersList.empty());
}

// A changer that is part of a character's own hierarchy attaches itself when it starts.
TEST_F(ArenaTest, ChangerPlacedUnderACharacterAttachesItselfAtStart) {
    Character& bot = A.SpawnBot({0, 0, 0});
    Core::GameObject& holder = A.T.World.CreateGameObject("Placed", &bot.GetGameObject());
    auto& boost = holder.AddComponent<Abilities::DamageBoost>();
    boost.Endless = true;
    boost.Modificator = 2;
    // Adding the component attaches nothing yet; the changer finds its carrier when it starts in
    // the next frame, and only then adds its 2 to the 12 damage.
    EXPECT_EQ(boost.CurrentCharacter(), nullptr);
    A.T.StepFrame();
    EXPECT_EQ(boost.CurrentCharacter(), &bot);
    EXPECT_EQ(bot.Stats().Damage, 14);
}

struct IdentityCase {
    const char* Name;
    std::function<StatsChanger&(Core::World&)> Make;
    std::string Text;
};

class ChangerIdentity : public TestSupport::WorldTest, public ::testing::WithParamInterface<IdentityCase> {};

TEST_P(ChangerIdentity, TextFormAndItsHash) {
    StatsChanger& changer = GetParam().Make(T.World);
    EXPECT_EQ(changer.ToString(), GetParam().Text);
    // The expected hash is computed from the text, because std::hash values differ between
    // standard libraries. The cast narrows it to int in the same way on both sides.
    EXPECT_EQ(changer.GetHashCode(), static_cast<int>(std::hash<std::string>{}(GetParam().Text)));
}

template <typename C> std::function<StatsChanger&(Core::World&)> Plain() {
    return [](Core::World& world) -> StatsChanger& { return MakeChangerTemplate<C>(world, "C"); };
}
// The tag is captured by value, since the factory is called after this function and its parameter
// are gone.
std::function<StatsChanger&(Core::World&)> Slowing(std::string tag) {
    return [tag](Core::World& world) -> StatsChanger& {
        auto& slowing = MakeChangerTemplate<Abilities::SlowingDot>(world, "C");
        slowing.DotAreaTag = tag;
        return slowing;
    };
}

// The two SlowingDot cases differ only in their tag, which becomes part of the text; the same kind
// with another area tag thus counts as a different changer.
INSTANTIATE_TEST_SUITE_P(Kinds, ChangerIdentity,
                         ::testing::Values(IdentityCase{"DOT", Plain<Abilities::DOT>(), "DOT"},
                                           IdentityCase{"SpeedBoost", Plain<Abilities::SpeedBoost>(), "SpeedBoost"},
                                           IdentityCase{"Mushrooms", Slowing("Mushrooms"), "SlowingDot_Mushrooms"},
                                           IdentityCase{"Thorns", Slowing("Thorns"), "SlowingDot_Thorns"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
