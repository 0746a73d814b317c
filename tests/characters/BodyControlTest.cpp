/*
 * Checks how a character changes bodies and what goes with the old one. Each test works in an
 * arena that spawns a character and holds the body factory, the log and the world. SwipeBody asks
 * the factory for the new monster's body, and the tests look at the events, stats, ability, perk
 * and range ring that result. Several tests write events and buff undos into a shared journal, so
 * the order of steps is checked along with their results. The factory builds one template per
 * monster, so anything registered with it must be in place before that monster is first asked for.
 */
#include "characters/BodyControl.h"

#include "abilities/active/PercChargedAttack.h"
#include "characters/AttackRangeRing.h"
#include "characters/BodyFactory.h"
#include "characters/Character.h"
#include "characters/HealthAdapter.h"
#include "characters/MonsterStats.h"
#include "characters/actions/PercBase.h"
#include "characters/actions/StatsChanger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/media/Animator.h"
#include "platform/media/Renderer.h"
#include "support/Arena.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Characters::BodyControl;
using Characters::Character;
using Core::Vector3;
using TestSupport::ArenaTest;

using Journal = std::shared_ptr<std::vector<std::string>>;

// A buff that adds damage while attached and journals its undo. It shares its journal, since
// buffs still attached are undone when the arena goes, after the test's locals.
class DamageBuff : public Abilities::StatsChanger {
public:
    Journal Log;
    int Amount = 5;

protected:
    void OnAdd() override { CurrentCharacter()->Stats().Damage += Amount; }
    void OnEnd() override {
        CurrentCharacter()->Stats().Damage -= Amount;
        // Written after the subtraction, so the journal shows the damage that is left. Amount must
        // stay the same while the buff is attached, or the undo would not match what was added.
        Log->push_back("end buff, damage " + std::to_string(CurrentCharacter()->Stats().Damage));
    }
};

// Puts the buff on a child object of the character. The journal is set before the character is
// given, so the buff has somewhere to write by the time it can be undone.
DamageBuff& Buff(Character& character, const Journal& journal) {
    Core::GameObject& holder = character.GetWorld().CreateGameObject("Buff", &character.GetGameObject());
    auto& buff = holder.AddComponent<DamageBuff>();
    buff.Log = journal;
    buff.SetCurrentCharacter(&character);
    return buff;
}

// The smallest perk that can be created. Its hooks do nothing, since the test looks at who owns
// the perk and not at what it does.
class NamedPerc : public Abilities::PercBase {
public:
    PercMission Mission() const override { return PercMission::Attack; }

protected:
    void OnPercEnable() override {}
    void OnPercDisable() override {}
};

// The swap ends the buffs with the old body, then puts on the card exactly, refilling health
// silently; the notices come in their order, with the old card still showing on enable.
TEST_F(ArenaTest, SwipeBodyEndsChangersAndTakesTheCardExactly) {
    Character& character = A.SpawnBot({0, 0, 0});
    BodyControl& control = *character.Control;
    const Progression::Monster& baby = *control.ActiveMonsterCard();
    const Progression::Monster& evolved = A.Monster("boulderkin");
    Journal journal = std::make_shared<std::vector<std::string>>();
    // Held through Ref because the swap destroys the buffs: a Ref then reads as false, where a
    // plain reference would be left dangling.
    Core::Ref<DamageBuff> first = Buff(character, journal);
    Core::Ref<DamageBuff> second = Buff(character, journal);
    ASSERT_EQ(character.Stats().Damage, 22);
    // Takes health away so that the refill by the swap can be seen. The listener is added after
    // this, so it counts only events raised later.
    character.TryDamage(50, nullptr, false);
    // Turns the old body so that there is a facing for the new one to take over.
    A.Face(character, Vector3::Right());
    Core::Ref<Core::GameObject> oldBody = control.CurrentBody;
    int healthEvents = 0;
    character.HealtyStats->OnHealtyChange.AddListener([&](int, int) { ++healthEvents; });
    control.OnBodyDisabled.AddListener([&] { journal->push_back("disabled"); });
    control.OnBodyEnabled.AddListener([&] { journal->push_back("enabled, card " + control.ActiveMonsterCard()->Id); });
    control.OnSwipeBody.AddListener(
        [&](BodyControl& c) { journal->push_back("swiped, card " + c.ActiveMonsterCard()->Id); });

    control.SwipeBody(evolved);

    // Damage starts at 12 + 5 + 5 = 22, and the two undos bring it to 17 and then 12. Both come
    // before the old body is reported as disabled.
    const std::vector<std::string> expected{"end buff, damage 17", "end buff, damage 12", "disabled",
                                            "enabled, card " + baby.Id, "swiped, card boulderkin"};
    EXPECT_EQ(*journal, expected);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(character.ChangersList.empty());
    // Equal to the card as it stands, so neither the buffs nor the lost health leave a trace.
    EXPECT_EQ(control.Stats, evolved.stats);
    EXPECT_EQ(character.Healty(), evolved.stats.Health);
    EXPECT_EQ(healthEvents, 0);
    EXPECT_FALSE(oldBody);
    EXPECT_EQ(control.MonsterTier(), 2);

    Core::GameObject& body = *control.CurrentBody;
    EXPECT_EQ(body.Parent(), &character.GetGameObject());
    EXPECT_EQ(body.GetTransform().LocalPosition(), Vector3::Zero());
    EXPECT_LT(Core::Quaternion::Angle(body.GetTransform().Rotation(), Core::Quaternion::LookRotation(Vector3::Right())),
              0.01f);
    // The control's links to the animator and the ability must point into the new body, as the old
    // one is gone.
    EXPECT_EQ(control.CurrentAnimator.Get(), body.GetComponent<Media::Animator>());
    ASSERT_NE(control.MonsterAbility.Get(), nullptr);
    EXPECT_EQ(&control.MonsterAbility->GetGameObject(), &body);
    EXPECT_FLOAT_EQ(control.MonsterAbility->Cooldown(), 8.0f);
}

TEST_F(ArenaTest, RemovingAChangerUndoesItRaisesExpiredAndUnlistsIt) {
    Character& character = A.SpawnBot({0, 0, 0});
    Journal journal = std::make_shared<std::vector<std::string>>();
    DamageBuff& first = Buff(character, journal);
    Core::Ref<DamageBuff> second = Buff(character, journal);
    // The listener writes to the same journal as the undo, which shows that the damage is already
    // back at 17 when the expiry is raised.
    first.OnExpired.AddListener([&] { journal->push_back("expired"); });

    first.Remove();

    EXPECT_EQ(*journal, (std::vector<std::string>{"end buff, damage 17", "expired"}));
    ASSERT_EQ(character.ChangersList.size(), 1u);
    // The buff that was added later moves up to index 0 and is the same object as before.
    EXPECT_EQ(character.ChangersList[0].Get(), second.Get());
}

TEST_F(ArenaTest, BodyTemplatesAreBuiltOncePerMonsterFromItsCard) {
    const Progression::Monster& ember = A.Monster("ember_pup");
    const Core::GameObject& body = A.Bodies.TemplateFor(ember);
    // Compares addresses: asking twice must give the very same template, and another monster a
    // different one.
    EXPECT_EQ(&A.Bodies.TemplateFor(ember), &body);
    EXPECT_NE(&A.Bodies.TemplateFor(A.Monster("pebblet")), &body);
    EXPECT_TRUE(body.IsTemplate());
    EXPECT_EQ(body.Name(), "Ember Pup");

    const Media::BodyLook& look = body.GetComponent<Media::Renderer>()->Look();
    EXPECT_EQ(look.Shape, "capsule");
    // The card's colours are two hex digits per channel, scaled from 0-255 to 0-1; 0xe4 is 228, so
    // red is 228 / 255.
    EXPECT_FLOAT_EQ(look.BodyColor.r, 0xe4 / 255.0f);
    EXPECT_FLOAT_EQ(look.AccentColor.g, 0xc9 / 255.0f);
    EXPECT_EQ(look.Scale, ember.bodyTemplate.Look.Scale);
    EXPECT_EQ(body.GetComponent<Characters::MonsterStats>()->Stats, ember.stats);
    EXPECT_EQ(body.GetComponent<Media::Animator>()->_controller, "ember_pup");
    EXPECT_EQ(body.GetComponent<Abilities::ActiveAbility>(), nullptr);
}

// Kinds not built yet leave a body without its ability until someone registers a builder.
TEST_F(ArenaTest, AbilityKindsComeFromRegisteredBuilders) {
    // Every kind the data names has a builder; a body's ability is what its builder made.
    const Core::GameObject& dashing = A.Bodies.TemplateFor(A.Monster("cinderhound"));
    EXPECT_NE(dashing.GetComponentInChildren<Abilities::ActiveAbility>(true), nullptr);
    EXPECT_FALSE(A.Log.Contains(Core::LogLevel::Warning, "Ability 'Dash' of body 'Cinderhound'"));

    // A builder registered again replaces the earlier one for bodies built from then on.
    A.Bodies.RegisterAbility(
        "Dash", [](Core::GameObject& body, const Progression::MonsterAbility& ability, Characters::BodyFactory&) {
            // The cooldown is dereferenced unchecked, so this builder fits only cards that give
            // one.
            body.AddComponent<Abilities::PercChargedAttack>()._basicCooldown =
                static_cast<float>(*ability.Get<double>("Cooldown"));
        });
    // Uses another monster with the same ability kind, because cinderhound's template is already
    // built and would keep the ability from the earlier builder.
    const Core::GameObject& replaced = A.Bodies.TemplateFor(A.Monster("blazemaw"));
    auto* ability =
        dynamic_cast<Abilities::PercChargedAttack*>(replaced.GetComponentInChildren<Abilities::ActiveAbility>(true));
    ASSERT_NE(ability, nullptr);
    EXPECT_FLOAT_EQ(ability->Cooldown(), 6.0f);
}

TEST_F(ArenaTest, PercSourceGivesTheChargedAttackItsPercOwnedByTheWearer) {
    Core::GameObject& percTemplate = A.T.World.CreateTemplate("Aftershock");
    percTemplate.AddComponent<NamedPerc>().PercName = "Aftershock";
    // Answers for one id and returns null for the rest, which the last part of the test relies on.
    // It is set before the swap so that it is there when the new body is made.
    A.Bodies.SetPercSource([&](std::string_view id) { return id == "aftershock" ? &percTemplate : nullptr; });
    Character& character = A.SpawnBot({0, 0, 0});

    character.Control->SwipeBody(A.Monster("boulderkin"));

    auto& attack = dynamic_cast<Abilities::PercChargedAttack&>(*character.Attact2Ability());
    ASSERT_NE(attack.ConnectedPerc.Get(), nullptr);
    EXPECT_EQ(attack.ConnectedPerc->PercName, "Aftershock");
    // The perk hangs under the body and not directly under the character, yet it knows the
    // character as its wearer. The swap alone does not enable it.
    EXPECT_EQ(attack.ConnectedPerc->GetGameObject().Parent(), character.Control->CurrentBody.Get());
    EXPECT_EQ(attack.ConnectedPerc->CurrentCharacter.Get(), &character);
    EXPECT_FALSE(attack.ConnectedPerc->IsEnabled());

    // An unknown perk leaves the attack without one, and says so.
    character.Control->SwipeBody(A.Monster("mountainheart"));
    // Fetched again because the earlier reference belongs to the body that was just replaced. A
    // reference cast throws if the ability is of another type.
    auto& heavier = dynamic_cast<Abilities::PercChargedAttack&>(*character.Attact2Ability());
    EXPECT_EQ(heavier.ConnectedPerc.Get(), nullptr);
    EXPECT_TRUE(A.Log.Contains(Core::LogLevel::Warning, "Perc 'tremor'"));
}

TEST_F(ArenaTest, SwipeBodyWithoutAFactoryKeepsTheBody) {
    Character& character = A.SpawnBot({0, 0, 0});
    Core::GameObject* body = character.Control->CurrentBody.Get();
    // The factory is found through the world's services, so clearing the entry is enough to take
    // it away.
    A.T.World.SetService<Characters::BodyFactory>(nullptr);
    character.Control->SwipeBody(A.Monster("pebblet"));
    EXPECT_EQ(character.Control->CurrentBody.Get(), body);
    EXPECT_TRUE(A.Log.Contains(Core::LogLevel::Error, "No body factory"));
    // Puts the factory back so that the arena is taken down with the services it was set up with.
    A.T.World.SetService<Characters::BodyFactory>(&A.Bodies);
}

TEST_F(ArenaTest, RangeRingLiesFlatUnderTheBodyAndFollowsANewOne) {
    Character& character = A.SpawnBot({0, 0, 0});
    Core::GameObject& ring = *character.GetGameObject().FindChild("AttackRangeRing");
    // The right-hand turn applies first: half a turn about forward, then a quarter turn about
    // right. Multiplied onto the body's rotation, this lays the ring flat in the body's own frame.
    const Core::Quaternion layFlat =
        Core::Quaternion::AngleAxis(90, Vector3::Right()) * Core::Quaternion::AngleAxis(180, Vector3::Forward());
    // Reads the current body on each call, since the swap replaces it.
    const auto expectUnder = [&](const char* when) {
        const Core::Quaternion body = character.Control->CurrentBodyTransf().Rotation();
        EXPECT_LT(Core::Quaternion::Angle(ring.GetTransform().Rotation(), body * layFlat), 0.01f) << when;
    };
    A.Face(character, Vector3::Right());
    // The ring is brought into line while a frame runs, so a step is needed between turning the
    // body and checking.
    A.T.StepFrame();
    expectUnder("first body");

    character.Control->SwipeBody(A.Monster("pebblet"));
    // Turned away from the first facing, as the new body takes that over. A ring still held at the
    // old rotation would otherwise pass.
    character.Control->CurrentBodyTransf().SetRotation(Core::Quaternion::Euler(0, 200, 0));
    A.T.StepFrame();
    expectUnder("after the swap");
}

} // namespace
