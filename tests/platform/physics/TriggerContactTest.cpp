/*
 * Checks when trigger contacts begin and end, who is told and in what order. Tests place
 * colliders, attach recorders that write to one shared journal, and run StepFrame, whose contact
 * pass finds the pairs and sends the messages; the journal, AreTouching and ContactCount show the
 * outcome. Two tables cover the rules for touching and the ways a side can leave, and three long
 * random runs compare the kept pairs with TouchExpected after each step. Recorders must be
 * attached before the step they are to hear, and the journal is cleared where earlier messages
 * would get in the way.
 */
#include "PhysicsTestSupport.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <gmock/gmock.h>

namespace PhysicsTest {
namespace {

// Changes 0-3 of the randomised contact tests: trigger, dynamic, layer or enabled flipped.
// False for any other change, which the caller makes itself.
bool FlipsASetting(Physics::Collider& c, int change, Core::Random& random) {
    switch (change) {
    case 0:
        // The flags are plain fields, so the change is noticed when the next step reads the
        // collider again.
        c._isTrigger = !c._isTrigger;
        break;
    case 1:
        c._dynamic = !c._dynamic;
        break;
    case 2:
        c.GetGameObject().SetLayer(random.Range(0, 3));
        break;
    case 3:
        c.SetEnabled(!c.Enabled());
        break;
    default:
        return false;
    }
    return true;
}

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PhysicsTriggerContact : public PhysicsFixture {
protected:
    // Whether the two touch by the rules, tested afresh.
    bool TouchExpected(Physics::Collider& a, Physics::Collider& b) {
        // A pair needs two colliders on different objects, a trigger on at least one side and a
        // dynamic on at least one, which may be the same side. IsDynamic is asked and not the
        // _dynamic field, because a controller counts as dynamic with that field left false.
        // Shapes are computed here, so the answer does not lean on anything the physics world has
        // kept.
        return a.IsActiveAndEnabled() && b.IsActiveAndEnabled() && &a.GetGameObject() != &b.GetGameObject() &&
               (a.IsTrigger() || b.IsTrigger()) && (a.IsDynamic() || b.IsDynamic()) &&
               Phys.LayersCollide(a.Layer(), b.Layer()) &&
               Physics::Geometry::Overlaps(a.ComputeWorldShape(), b.ComputeWorldShape());
    }
    // The kept pairs are exactly those a plain test of every pair finds.
    void ExpectPairsOfAPlainTest(const std::vector<Physics::Collider*>& colliders, int step) {
        int expectedCount = 0;
        for (size_t i = 0; i < colliders.size(); ++i)
            for (size_t j = i + 1; j < colliders.size(); ++j) {
                const bool expected = TouchExpected(*colliders[i], *colliders[j]);
                expectedCount += expected ? 1 : 0;
                // A failed ASSERT leaves only this method, so callers wrap it in
                // ASSERT_NO_FATAL_FAILURE to end their loop at the first bad step.
                ASSERT_EQ(Phys.AreTouching(*colliders[i], *colliders[j]), expected)
                    << colliders[i]->Name() << " and " << colliders[j]->Name() << " at step " << step;
            }
        // The count also catches what the pairwise look cannot: a pair held twice, or one with a
        // collider outside the list.
        ASSERT_EQ(Phys.ContactCount(), expectedCount) << "step " << step;
    }
};

// Moves its object to the next of its positions in every FixedUpdate.
class Walker : public Core::Component {
public:
    std::vector<Vector3> Path;
    size_t Next = 0;
    void FixedUpdate() override {
        if (Next < Path.size())
            GetTransform().SetPosition(Path[Next++]);
    }
};

TEST_F(PhysicsTriggerContact, EnterAndExitReachBothSidesOnceInTheStepOfTheMove) {
    auto& pickup = Sphere("pickup", 1, {{0, 0, 0}, {}, 0, true});
    auto& mover = Sphere("mover", 0.5f, {{-5, 0, 0}, {}, 0, false, true});
    Record(pickup);
    Record(mover);
    // Radii 1 and 0.5 touch within 1.5. Frame by frame the distance is 3, 1, 0 and 3, which gives
    // nothing, an enter, silence while it lasts, and an exit; the fifth frame has no position left
    // and must be silent.
    mover.GetGameObject().AddComponent<Walker>().Path = {{-3, 0, 0}, {-1, 0, 0}, {0, 0, 0}, {3, 0, 0}};

    std::vector<std::vector<std::string>> perFrame;
    for (int i = 0; i < 5; ++i) {
        journal.clear();
        T.StepFrame();
        perFrame.push_back(journal);
    }
    EXPECT_THAT(perFrame[0], IsEmpty());
    EXPECT_THAT(perFrame[1], ElementsAre("pickup.Enter(mover)", "mover.Enter(pickup)"));
    EXPECT_THAT(perFrame[2], IsEmpty());
    EXPECT_THAT(perFrame[3], ElementsAre("pickup.Exit(mover)", "mover.Exit(pickup)"));
    EXPECT_THAT(perFrame[4], IsEmpty());
}

TEST_F(PhysicsTriggerContact, ExitsComeBeforeEntersEachInPairOrder) {
    auto& t1 = Sphere("t1", 1, {{0, 0, 0}, {}, 0, true});
    auto& t2 = Sphere("t2", 1, {{10, 0, 0}, {}, 0, true});
    auto& m1 = Sphere("m1", 0.5f, {{10, 0, 0}, {}, 0, false, true});
    auto& m2 = Sphere("m2", 0.5f, {{0, 0, 0}, {}, 0, false, true});
    for (Physics::Collider* c : {&t1, &t2, &m1, &m2})
        Record(*c);
    // The first step pairs crosswise, t1 with m2 and t2 with m1, and its enters are thrown away.
    T.StepFrame();
    journal.clear();

    // The movers swap places, so one step ends two pairs and begins two. Both exits come first;
    // within each group the t1 pair precedes the t2 pair, and in each pair the trigger, registered
    // earlier, hears first.
    m1.GetTransform().SetPosition({0, 0, 0});
    m2.GetTransform().SetPosition({10, 0, 0});
    T.StepFrame();
    EXPECT_THAT(journal, ElementsAre("t1.Exit(m2)", "m2.Exit(t1)", "t2.Exit(m1)", "m1.Exit(t2)", "t1.Enter(m1)",
                                     "m1.Enter(t1)", "t2.Enter(m2)", "m2.Enter(t2)"));
}

// One row of the touching rules. Build takes the base fixture because PhysicsContactRules, which
// is parameterised on this struct, is not declared yet at this point.
struct RuleCase {
    const char* Name;
    // Builds two overlapping colliders (named x and y) and returns them.
    std::function<std::pair<Physics::Collider*, Physics::Collider*>(PhysicsFixture&)> Build;
    bool Touch;
};

class PhysicsContactRules : public PhysicsTriggerContact, public ::testing::WithParamInterface<RuleCase> {
public:
    // Reaches the fixture's builders for the table's lambdas.
    Physics::SphereCollider& S(const std::string& n, const Placement& at) { return Sphere(n, 0.5f, at); }
    Physics::BoxCollider& B(const std::string& n, const Placement& at) { return Box(n, {1, 1, 1}, at); }
    Physics::CharacterController& C(const std::string& n) { return Character(n, {0, 0, 0}); }
    Core::World& W() { return T.World; }
    Physics::PhysicsWorld& P() { return Phys; }
};

using Pair = std::pair<Physics::Collider*, Physics::Collider*>;
// The cast holds only because the test passes itself, a PhysicsContactRules, to Build; another
// fixture must not be handed in.
PhysicsContactRules& R(PhysicsFixture& f) { return static_cast<PhysicsContactRules&>(f); }
constexpr bool Trigger = true;
constexpr bool Dynamic = true;

const RuleCase RuleCases[] = {
    {"static trigger on a static wall",
     [](PhysicsFixture& f) {
         return Pair{&R(f).S("x", {{}, {}, 0, Trigger}), &R(f).B("y", {})};
     },
     false},
    {"dynamic solid in a static trigger",
     [](PhysicsFixture& f) {
         return Pair{&R(f).S("x", {{}, {}, 0, Trigger}), &R(f).S("y", {{}, {}, 0, false, Dynamic})};
     },
     true},
    {"dynamic trigger over a static wall",
     [](PhysicsFixture& f) {
         return Pair{&R(f).B("x", {}), &R(f).S("y", {{}, {}, 0, Trigger, Dynamic})};
     },
     true},
    {"two static triggers",
     [](PhysicsFixture& f) {
         return Pair{&R(f).S("x", {{}, {}, 0, Trigger}), &R(f).S("y", {{}, {}, 0, Trigger})};
     },
     false},
    {"two dynamic solids",
     [](PhysicsFixture& f) {
         return Pair{&R(f).S("x", {{}, {}, 0, false, Dynamic}), &R(f).S("y", {{}, {}, 0, false, Dynamic})};
     },
     false},
    {"controller in a static trigger",
     [](PhysicsFixture& f) {
         // C sets no dynamic flag: being a controller is enough.
         return Pair{&R(f).S("x", {{}, {}, 0, Trigger}), &R(f).C("y")};
     },
     true},
    {"trigger below a controller meets a static trigger",
     [](PhysicsFixture& f) {
         auto& character = R(f).C("character");
         GameObject& child = R(f).W().CreateGameObject("y", &character.GetGameObject());
         // Five units away, the child's sphere is the only one x can meet, and it stays clear of
         // the controller too, so exactly one contact is counted.
         child.GetTransform().SetLocalPosition({5, 0, 0});
         auto& sense = child.AddComponent<Physics::SphereCollider>();
         // Set after the component has been added, unlike in Make; the step reads it. The dynamic
         // side of this pair comes from the controller on the parent.
         sense._isTrigger = true;
         return Pair{&R(f).S("x", {{5, 0, 0}, {}, 0, Trigger}), &sense};
     },
     true},
    {"trigger on the controller's own object",
     [](PhysicsFixture& f) {
         // A trigger and a controller would touch on two objects; sharing one rules the pair out.
         auto& character = R(f).C("x");
         auto& own = character.GetGameObject().AddComponent<Physics::SphereCollider>();
         own._isTrigger = true;
         return Pair{&character, &own};
     },
     false},
    {"layers that do not collide",
     [](PhysicsFixture& f) {
         R(f).P().SetLayerCollision(3, 4, false);
         return Pair{&R(f).S("x", {{}, {}, 3, Trigger}), &R(f).S("y", {{}, {}, 4, false, Dynamic})};
     },
     false},
};

TEST_P(PhysicsContactRules, DecideWhichOverlapsTouch) {
    auto [x, y] = GetParam().Build(*this);
    Record(*x);
    // Messages go to the object, so two recorders on one object would write each of them twice.
    if (&y->GetGameObject() != &x->GetGameObject())
        Record(*y);
    T.StepFrame();
    EXPECT_EQ(Phys.AreTouching(*x, *y), GetParam().Touch);
    EXPECT_EQ(journal.size(), GetParam().Touch ? 2u : 0u);
    EXPECT_EQ(Phys.ContactCount(), GetParam().Touch ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsContactRules, ::testing::ValuesIn(RuleCases), [](const auto& info) {
    // Test names may hold only letters, digits and underscores, so "controller's own" becomes
    // controller_s_own. Two rows must not come out alike.
    std::string name = info.param.Name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

struct LeaveCase {
    const char* Name;
    std::function<void(Core::World&, Physics::Collider& pickup, Physics::Collider& mover)> Leave;
    std::vector<std::string> Expected;
};

class PhysicsLeavingDeliversExits : public PhysicsTriggerContact, public ::testing::WithParamInterface<LeaveCase> {};

// An object that goes as a whole hears nothing itself; only the other side is told.
const LeaveCase LeaveCases[] = {
    {"mover deactivated",
     [](Core::World&, auto&, auto& m) { m.GetGameObject().SetActive(false); },
     {"pickup.Exit(mover)"}},
    {"mover destroyed", [](Core::World& w, auto&, auto& m) { w.Destroy(m.GetGameObject()); }, {"pickup.Exit(mover)"}},
    // The mover's object stays active, so its other components hear of the exit too.
    {"mover's collider disabled",
     [](Core::World&, auto&, auto& m) { m.SetEnabled(false); },
     {"pickup.Exit(mover)", "mover.Exit(pickup)"}},
    {"mover's collider destroyed",
     [](Core::World& w, auto&, auto& m) { w.Destroy(m); },
     {"pickup.Exit(mover)", "mover.Exit(pickup)"}},
    {"pickup destroyed", [](Core::World& w, auto& p, auto&) { w.Destroy(p.GetGameObject()); }, {"mover.Exit(pickup)"}},
};

TEST_P(PhysicsLeavingDeliversExits, AtOnceAndOnlyOnce) {
    auto& pickup = Sphere("pickup", 1, {{0, 0, 0}, {}, 0, true});
    auto& mover = Sphere("mover", 0.5f, {{0, 0, 0}, {}, 0, false, true});
    Record(pickup);
    Record(mover);
    // Makes the contact, with one enter for each side, so that there is something to end.
    T.StepFrame();
    ASSERT_EQ(journal.size(), 2u);
    journal.clear();

    GetParam().Leave(T.World, pickup, mover);
    EXPECT_THAT(journal, ::testing::ElementsAreArray(GetParam().Expected)) << "delivered inside the call";
    T.StepFrames(2);
    EXPECT_THAT(journal, ::testing::ElementsAreArray(GetParam().Expected)) << "nothing more afterwards";
    EXPECT_EQ(Phys.ContactCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsLeavingDeliversExits, ::testing::ValuesIn(LeaveCases), [](const auto& info) {
    std::string name = info.param.Name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

// Colliders that did not change keep their pairs without a new test; everything a pair
// depends on must still count as a change: moves (of the collider or a parent), fields,
// the trigger and dynamic flags, the object's layer, the layer matrix, leaving and coming back.
TEST_F(PhysicsTriggerContact, PairsMatchAPlainTestOfEveryPairThroughEveryKindOfChange) {
    Core::Random random(3);
    auto point = [&](float range) { return Vector3{random.Range(-range, range), 0, random.Range(-range, range)}; };
    GameObject& carrier = T.Create("carrier");
    std::vector<Physics::Collider*> colliders;
    for (int i = 0; i < 30; ++i) {
        const Placement at{point(12), {}, i % 3, i % 2 == 0, i % 5 == 0};
        const std::string name = "c" + std::to_string(i);
        if (i % 7 == 3)
            colliders.push_back(&Make<Physics::CharacterController>(name, at, [](auto&) {}));
        else if (i % 4 == 1)
            colliders.push_back(&Box(name, {1, 1, 1}, at));
        else
            colliders.push_back(&Sphere(name, random.Range(0.3f, 2.0f), at));
        if (i % 6 == 0)
            colliders.back()->GetGameObject().SetParent(&carrier);
    }
    for (int step = 0; step < 120; ++step) {
        for (int k = 0; k < 3; ++k) {
            Physics::Collider& c = *colliders[static_cast<size_t>(random.Range(0, static_cast<int>(colliders.size())))];
            // 0 to 3 flip a setting, 4 shifts the centre and 5 to 7 move the object, so moves come
            // up three times in eight.
            const int change = random.Range(0, 8);
            if (FlipsASetting(c, change, random))
                continue;
            if (change == 4)
                c._center = point(1);
            else
                c.GetTransform().SetPosition(point(12));
        }
        if (step % 10 == 0)
            carrier.GetTransform().SetPosition(point(6));
        // Layers 1 and 2 stop colliding at step 0, start again at 20 and stop at 40. The change
        // has to be seen even by pairs whose colliders stood still.
        if (step % 20 == 0)
            Phys.SetLayerCollision(1, 2, step % 40 != 0);
        T.StepFrame();
        ASSERT_NO_FATAL_FAILURE(ExpectPairsOfAPlainTest(colliders, step));
    }
}

// Colliders drifting by small steps keep their neighbourhoods, and the answers of earlier
// tests, for a while; every step must still match a plain test of every pair as they cross
// into and out of each other, change flags, layers and sizes, and a carrier moves some of them.
TEST_F(PhysicsTriggerContact, PairsMatchAPlainTestOfEveryPairAsCollidersDriftBySmallSteps) {
    Core::Random random(11);
    auto direction = [&] {
        return Vector3{random.Range(-1.0f, 1.0f), random.Range(-0.2f, 0.2f), random.Range(-1.0f, 1.0f)}.Normalized();
    };
    GameObject& carrier = T.Create("carrier");
    std::vector<Physics::Collider*> colliders;
    std::vector<Vector3> velocity;
    for (int i = 0; i < 36; ++i) {
        const Placement at{{random.Range(-8.0f, 8.0f), random.Range(-1.0f, 1.0f), random.Range(-8.0f, 8.0f)},
                           {},
                           i % 2,
                           i % 3 == 0,
                           i % 4 == 0};
        const std::string name = "c" + std::to_string(i);
        // The order of these tests matters: 2, 9, 23 and 30 become the large spheres, while 16
        // also fits that pattern but is taken as a box first.
        if (i % 9 == 4)
            colliders.push_back(&Make<Physics::CharacterController>(name, at, [](auto&) {}));
        else if (i % 5 == 1)
            colliders.push_back(&Box(name, {random.Range(0.5f, 3.0f), 1, random.Range(0.5f, 3.0f)}, at));
        else if (i % 7 == 2)
            colliders.push_back(&Sphere(name, random.Range(4.0f, 6.0f), at)); // a sensing volume
        else
            colliders.push_back(&Sphere(name, random.Range(0.3f, 1.5f), at));
        if (i % 6 == 0)
            colliders.back()->GetGameObject().SetParent(&carrier);
        velocity.push_back(direction() * random.Range(0.02f, 0.4f));
    }
    const Vector3 carrierStep = direction() * 0.1f;
    for (int step = 0; step < 300; ++step) {
        for (size_t i = 0; i < colliders.size(); ++i) {
            Physics::Collider& c = *colliders[i];
            Core::Transform& t = c.GetTransform();
            // Local positions let the carrier's children drift within their own bounds while the
            // carrier moves them as well.
            Vector3 p = t.LocalPosition() + velocity[i];
            if (std::fabs(p.x) > 10 || std::fabs(p.z) > 10 || std::fabs(p.y) > 2 || random.Range(0, 60) == 0) {
                // A collider about to cross the bounds gets a new direction and keeps its place
                // for this step. If the new direction also leads out, it is held again next time.
                velocity[i] = direction() * random.Range(0.02f, 0.4f);
                p = t.LocalPosition();
                if (std::fabs(p.x) > 10 || std::fabs(p.z) > 10 || std::fabs(p.y) > 2)
                    p = {0, 0, 0};
            }
            t.SetLocalPosition(p);
            // Six values of 120 can change something, so on average fewer than two of the 36
            // colliders do so in a step and the rest only drift, which leaves kept answers
            // standing long enough to be tested.
            const int change = random.Range(0, 120);
            if (FlipsASetting(c, change, random))
                continue;
            switch (change) {
            case 4:
                c._center = {random.Range(-0.5f, 0.5f), 0, random.Range(-0.5f, 0.5f)};
                break;
            case 5:
                if (auto* sphere = dynamic_cast<Physics::SphereCollider*>(&c))
                    sphere->_radius = random.Range(0.3f, 6.0f);
                break;
            default:
                break;
            }
        }
        // Fifty steps of 0.1 one way and fifty back: the carrier strays about 5 units at most and
        // returns every hundred steps.
        carrier.GetTransform().SetPosition(carrier.GetTransform().Position() +
                                           (step % 100 < 50 ? carrierStep : -carrierStep));
        if (step % 75 == 0)
            Phys.SetLayerCollision(0, 1, step % 150 != 0);
        T.StepFrame();
        ASSERT_NO_FATAL_FAILURE(ExpectPairsOfAPlainTest(colliders, step));
    }
}

// Colliders that go to and fro in place keep their neighbourhoods for long, gathering far more
// way gone than distance from where they were linked, while their middles slowly close in and
// part: kept answers (of exact tests and of boxes apart) must end exactly when the pair's
// answer changes.
TEST_F(PhysicsTriggerContact, PairsMatchAPlainTestOfEveryPairAsCollidersGoToAndFro) {
    Core::Random random(5);
    std::vector<Physics::Collider*> colliders;
    // For each collider: the point it swings about, the swing to either side, and the shift of
    // that point per step.
    std::vector<Vector3> middle, sway, closing;
    for (int i = 0; i < 24; ++i) {
        const Placement at{{random.Range(-6.0f, 6.0f), 0, random.Range(-6.0f, 6.0f)}, {}, 0, i % 2 == 0, i % 3 == 0};
        const std::string name = "c" + std::to_string(i);
        if (i % 6 == 1)
            colliders.push_back(&Make<Physics::CharacterController>(name, at, [](auto&) {}));
        else if (i % 4 == 2)
            colliders.push_back(&Box(name, {random.Range(0.5f, 2.0f), 1, random.Range(0.5f, 2.0f)}, at));
        else
            colliders.push_back(&Sphere(name, i % 5 == 0 ? 4.0f : random.Range(0.3f, 1.2f), at));
        middle.push_back(at.Position);
        sway.push_back(Vector3{random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)}.Normalized() *
                       random.Range(0.05f, 0.6f));
        // 300 steps cover 0.6 of the way to the origin: x = 5 shifts by -0.01 a step and comes to
        // 2.
        closing.push_back(-at.Position * 0.002f);
    }
    for (int step = 0; step < 900; ++step) {
        for (size_t i = 0; i < colliders.size(); ++i) {
            // In to the middle for 300 steps, out again, in again.
            middle[i] = middle[i] + (step % 600 < 300 ? closing[i] : -closing[i]);
            // Each step jumps across the middle by twice the sway. A sway of 0.5 travels about 1 a
            // step, some 900 over the run, yet stays within 0.5 of the middle. The middle is kept
            // apart from the position, so the swing never adds up in it.
            colliders[i]->GetTransform().SetPosition(middle[i] + (step % 2 == 0 ? sway[i] : -sway[i]));
        }
        T.StepFrame();
        ASSERT_NO_FATAL_FAILURE(ExpectPairsOfAPlainTest(colliders, step));
    }
}

TEST_F(PhysicsTriggerContact, ReactivatedColliderEntersAgainAtTheNextStep) {
    auto& pickup = Sphere("pickup", 1, {{0, 0, 0}, {}, 0, true});
    auto& mover = Sphere("mover", 0.5f, {{0, 0, 0}, {}, 0, false, true});
    Record(pickup);
    T.StepFrame();
    // Off and on with no step between. The exit goes out inside the first call, and the second
    // enter waits for the next step; comparing only the state at the two steps would show no
    // change.
    mover.GetGameObject().SetActive(false);
    mover.GetGameObject().SetActive(true);
    T.StepFrame();
    EXPECT_THAT(journal, ElementsAre("pickup.Enter(mover)", "pickup.Exit(mover)", "pickup.Enter(mover)"));
}

// A long move takes a touching pair's link, to be settled at the next pass. If a side leaves
// before that and a newcomer takes its place in the table, the newcomer is not mistaken for
// the side that left: it gets its own enter, and the pair that ended stays ended.
TEST_F(PhysicsTriggerContact, NewcomerInTheSlotOfALeaverWhosePairLostItsLinkEntersAfresh) {
    auto& zone = Sphere("zone", 1, {{0, 0, 0}, {}, 0, true});
    auto& mover = Sphere("mover", 0.5f, {{0, 0, 0}, {}, 0, false, true});
    Record(zone);
    T.StepFrame();
    // SyncTransforms reads the jump without running the contact pass, so the pair is still waiting
    // to be settled when the mover leaves. Its exit comes from the disabling, and the newcomer is
    // registered right where the zone now is.
    zone.GetTransform().SetPosition({20, 0, 0});
    Phys.SyncTransforms();
    mover.SetEnabled(false);
    auto& newcomer = Sphere("newcomer", 0.5f, {{20, 0, 0}, {}, 0, false, true});
    T.StepFrame();
    EXPECT_THAT(journal, ElementsAre("zone.Enter(mover)", "zone.Exit(mover)", "zone.Enter(newcomer)"));
    EXPECT_TRUE(Phys.AreTouching(zone, newcomer));
    EXPECT_EQ(Phys.ContactCount(), 1);
}

// Destroys the other side's object on enter, as a trap or a pickup would.
class Destroyer : public Core::Component {
public:
    // True destroys the object that came in, false the one this component sits on.
    bool DestroyOther = true;
    void OnTriggerEnter(Physics::Collider& other) override {
        GetWorld().Destroy(DestroyOther ? other.GetGameObject() : GetGameObject());
    }
};

TEST_F(PhysicsTriggerContact, HandlerDestroyingTheOtherSideCancelsItsPendingEnters) {
    auto& trap = Sphere("trap", 1, {{0, 0, 0}, {}, 0, true});
    // Also overlaps the mover, 0.5 away against a reach of 1.5, so two enters wait in the same
    // step. The two triggers are both static and form no pair of their own.
    auto& later = Sphere("later", 1, {{0, 0, 0.5f}, {}, 0, true});
    Record(trap);
    trap.GetGameObject().AddComponent<Destroyer>();
    Record(later);
    auto& mover = Sphere("mover", 0.5f, {{0, 0, 0}, {}, 0, false, true});
    // The mover hears nothing: the trap is told first, and the mover's object is gone before its
    // own turn.
    Record(mover);
    T.StepFrame();
    // The trap's message ends before the exit it caused; the second trigger never hears of
    // the mover, whose enter with it was still waiting.
    EXPECT_THAT(journal, ElementsAre("trap.Enter(mover)", "trap.Exit(mover)"));
    EXPECT_EQ(Phys.ContactCount(), 0);
}

TEST_F(PhysicsTriggerContact, PickupDestroyingItselfStillTellsTheCharacterBothWays) {
    auto& pickup = Sphere("pickup", 1, {{0, 0, 0}, {}, 0, true});
    pickup.GetGameObject().AddComponent<Destroyer>().DestroyOther = false;
    // The floor adds no contact: it is solid and static, so it pairs neither with the solid hero
    // nor with the static pickup.
    Floor();
    auto& hero = Character("hero", {0, 1, 0});
    Record(hero);
    T.StepFrame();
    // The hero still gets its enter although the pickup has destroyed itself on its own, and the
    // exit follows.
    EXPECT_THAT(journal, ElementsAre("hero.Enter(pickup)", "hero.Exit(pickup)"));
    T.StepFrame();
    EXPECT_EQ(journal.size(), 2u);
}

class InheritedRecorder : public ContactRecorder {
public:
    using ContactRecorder::ContactRecorder;
};

// Messages pass components without trigger hooks by; those with them must still hear, however
// they came: hooks inherited from a base, a copy of a template, the one left of two.
TEST_F(PhysicsTriggerContact, MessagesReachInheritedCopiedAndRemainingReceivers) {
    auto& trap = Sphere("trap", 1, {{0, 0, 0}, {}, 0, true});
    trap.GetGameObject().AddComponent<InheritedRecorder>(&journal);
    auto& removed = Record(trap);
    GameObject& pattern = T.World.CreateTemplate("copy");
    auto& body = pattern.AddComponent<Physics::SphereCollider>();
    body._radius = 0.5f;
    body._dynamic = true;
    // Its Journal is null, so nothing is written until the copy's own recorder is given the
    // journal.
    pattern.AddComponent<ContactRecorder>();
    GameObject& copy = T.World.Instantiate(pattern, {0, 0, 0.5f}, Quaternion::Identity());
    copy.GetComponent<ContactRecorder>()->Journal = &journal;
    T.StepFrame();
    // Two recorders sit on the trap, so its side is written twice.
    EXPECT_THAT(journal, ElementsAre("trap.Enter(copy)", "trap.Enter(copy)", "copy.Enter(trap)"));

    journal.clear();
    T.World.Destroy(removed);
    // The journal is not cleared afterwards, so this step must be silent: losing a receiver does
    // not end the contact.
    T.StepFrame();
    copy.GetTransform().SetPosition({0, 0, 5});
    T.StepFrame();
    EXPECT_THAT(journal, ElementsAre("trap.Exit(copy)", "copy.Exit(trap)"));
}

TEST_F(PhysicsTriggerContact, InstantiatedTemplateCopiesColliderFieldsAndJoinsOnlyAsACopy) {
    GameObject& root = T.World.CreateTemplate("template");
    auto& sphere = root.AddComponent<Physics::SphereCollider>();
    sphere._radius = 2;
    sphere._center = {0, 1, 0};
    sphere._isTrigger = true;
    sphere._dynamic = true;
    GameObject& part = T.World.CreateGameObject("part", &root);
    auto& box = part.AddComponent<Physics::BoxCollider>();
    box._size = {3, 1, 1};
    auto& capsule = part.AddComponent<Physics::CapsuleCollider>();
    capsule._radius = 0.25f;
    capsule._height = 4;
    auto& controller = part.AddComponent<Physics::CharacterController>();
    controller._radius = 0.3f;
    controller._height = 1.5f;
    controller._skinWidth = 0.01f;
    controller._slopeLimit = 30;
    // Four colliders exist on the template, one on root and three on part, and none has joined the
    // physics world.
    EXPECT_EQ(Phys.ColliderCount(), 0);

    GameObject& copy = T.World.Instantiate(root, {10, 0, 0}, Quaternion::Identity());
    EXPECT_EQ(Phys.ColliderCount(), 4);
    auto* s = copy.GetComponent<Physics::SphereCollider>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->_radius, 2);
    EXPECT_EQ(s->_center, Vector3(0, 1, 0));
    EXPECT_TRUE(s->_isTrigger);
    EXPECT_TRUE(s->_dynamic);
    GameObject& copyPart = copy.GetChild(0);
    EXPECT_EQ(copyPart.GetComponent<Physics::BoxCollider>()->_size, Vector3(3, 1, 1));
    EXPECT_EQ(copyPart.GetComponent<Physics::CapsuleCollider>()->_height, 4);
    auto* c = copyPart.GetComponent<Physics::CharacterController>();
    EXPECT_EQ(c->_radius, 0.3f);
    EXPECT_EQ(c->_height, 1.5f);
    EXPECT_EQ(c->_skinWidth, 0.01f);
    EXPECT_EQ(c->_slopeLimit, 30);
    // The copy's sphere has its centre at y = 0 + 1 and radius 2, so its top is at 3. The point is
    // met only if both fields were copied and the copy stands at x = 10.
    EXPECT_THAT(Names(Phys.OverlapSphere({10, 3, 0}, 0.1f)), ElementsAre("template"));
}

} // namespace
} // namespace PhysicsTest
