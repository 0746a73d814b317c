#include "platform/media/VisibilitySystem.h"

#include "platform/media/Camera.h"
#include "platform/media/Frustum.h"
#include "platform/media/Renderer.h"
#include "support/TestWorld.h"

#include <cmath>
#include <functional>
#include <gmock/gmock.h>
#include <limits>
#include <memory>

using namespace Core;
using namespace Media;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Writes "<object>.visible" / "<object>.invisible" for every notice it gets.
class Watcher : public Component {
public:
    std::vector<std::string>* Journal = nullptr;
    std::function<void()> OnVisible;
    void OnBecameVisible() override {
        Journal->push_back(Name() + ".visible");
        if (OnVisible)
            OnVisible();
    }
    void OnBecameInvisible() override { Journal->push_back(Name() + ".invisible"); }
};

class MediaVisibility : public ::testing::Test {
protected:
    std::vector<std::string> log; // declared first: outlives the world's teardown hooks
    TestSupport::TestWorld T;
    VisibilitySystem Visibility{T.World};

    // Looking along +z from the origin.
    Camera& AddCamera(const std::string& name = "camera") { return T.CreateWith<Camera>(name); }
    Renderer& AddBody(const std::string& name, Vector3 position) {
        GameObject& body = T.Create(name);
        body.GetTransform().SetPosition(position);
        body.AddComponent<Watcher>().Journal = &log;
        return body.AddComponent<Renderer>();
    }
    // Place i of twelve just inside an edge of the camera's view (far plane at 60): the side
    // planes, the top and bottom, and the near and far planes in turn, deeper as i grows.
    // How far the view reaches up and across per unit of depth.
    static float UpSlope(const Camera& camera) { return std::tan(camera.FieldOfView() * 0.5f * 3.14159265f / 180.0f); }
    static float AcrossSlope(const Camera& camera) { return UpSlope(camera) * camera.Aspect(); }
    static Vector3 JustInsideAnEdge(const Camera& camera, int i) {
        const float up = UpSlope(camera);
        const float across = AcrossSlope(camera);
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const float depth = 5.0f + 4.0f * static_cast<float>(i);
        return i % 3 == 0   ? Vector3{side * depth * across * 0.97f, 0, depth}
               : i % 3 == 1 ? Vector3{0, side * depth * up * 0.97f, depth}
                            : Vector3{0, 0, i < 6 ? 0.9f : 59.5f};
    }
};

TEST_F(MediaVisibility, EnteringAndLeavingTheViewIsReportedOnceEach) {
    AddCamera();
    Renderer& body = AddBody("bot", {0, 0, 10});
    T.StepFrames(3);
    EXPECT_THAT(log, ElementsAre("bot.visible"));
    EXPECT_TRUE(body.IsVisible());

    body.GetTransform().SetPosition({0, 0, -10});
    T.StepFrames(3);
    EXPECT_THAT(log, ElementsAre("bot.visible", "bot.invisible"));
    EXPECT_FALSE(body.IsVisible());
}

// World bounds are kept between passes; a parent's move, a scale or new local bounds set by
// code must still be seen at the next pass.
TEST_F(MediaVisibility, BoundsFollowParentsScalesAndLocalBoundsChangedByCode) {
    struct Case {
        const char* Name;
        std::function<void(Renderer&, GameObject&)> Change;
        bool Visible;
    };
    const Case cases[] = {
        {"parent moves behind",
         [](Renderer&, GameObject& parent) {
             parent.GetTransform().SetPosition({0, 0, -30});
         },
         false},
        {"centre moved behind",
         [](Renderer& r, GameObject&) {
             r.SetLocalBoundsCenter({0, 0, -30});
         },
         false},
        {"radius grown back into view",
         [](Renderer& r, GameObject&) {
             r.SetLocalBoundsCenter({0, 0, -30});
             r.SetLocalBoundsRadius(40);
         },
         true},
        {"scale carries it behind",
         [](Renderer& r, GameObject& parent) {
             r.SetLocalBoundsCenter({0, 0, -3});
             parent.GetTransform().SetLocalScale({10, 10, 10});
         },
         false},
    };
    AddCamera();
    for (const Case& c : cases) {
        GameObject& parent = T.Create(std::string("holder of ") + c.Name);
        parent.GetTransform().SetPosition({0, 0, 10});
        Renderer& body = AddBody(c.Name, {0, 0, 0});
        body.GetGameObject().SetParent(&parent, false);
        T.StepFrame();
        ASSERT_TRUE(body.IsVisible()) << c.Name;
        c.Change(body, parent);
        T.StepFrame();
        EXPECT_EQ(body.IsVisible(), c.Visible) << c.Name;
    }
}

// A standing renderer keeps its last answer while the view stays; a camera that turns, moves
// or changes its field of view must still be seen at the next pass.
TEST_F(MediaVisibility, StandingRenderersFollowACameraThatTurnsMovesOrZooms) {
    Camera& camera = AddCamera();
    Renderer& ahead = AddBody("ahead", {0, 0, 10});
    Renderer& aside = AddBody("aside", {10, 0, 1.2f});
    T.StepFrames(2);
    EXPECT_TRUE(ahead.IsVisible());
    EXPECT_FALSE(aside.IsVisible());
    camera.GetTransform().SetRotation(Quaternion::Euler({0, 90, 0}));
    T.StepFrame();
    EXPECT_FALSE(ahead.IsVisible());
    EXPECT_TRUE(aside.IsVisible());
    camera.GetTransform().SetRotation(Quaternion::Identity());
    camera.GetTransform().SetPosition({0, 0, 20});
    T.StepFrame();
    EXPECT_FALSE(ahead.IsVisible());
    camera.GetTransform().SetPosition({0, 0, 0});
    camera._fieldOfView = 170; // wide enough to take in the one aside
    T.StepFrame();
    EXPECT_TRUE(ahead.IsVisible());
    EXPECT_TRUE(aside.IsVisible());
    EXPECT_THAT(log, ElementsAre("ahead.visible", "ahead.invisible", "aside.visible", "aside.invisible",
                                 "ahead.visible", "aside.visible"));
}

// Answers kept while the camera drifts by less than their slack must be the ones a fresh
// test gives: a camera creeping and turning past renderers near every edge of its view sees
// each cross at the very frame a fresh test says it does.
TEST_F(MediaVisibility, ACreepingCameraSeesRenderersCrossItsEdgesWhenAFreshTestDoes) {
    Camera& camera = AddCamera();
    camera._farClip = 60;
    // Just inside each edge: the side planes, the near and the far plane.
    std::vector<Renderer*> bodies;
    for (int i = 0; i < 12; ++i)
        bodies.push_back(&AddBody("body" + std::to_string(i), JustInsideAnEdge(camera, i)));
    const struct {
        Vector3 Step;
        Vector3 Turn; // degrees per frame
    } moves[] = {{{0.03f, 0, 0}, {0, 0, 0}},
                 {{0, 0.02f, -0.05f}, {0, 0, 0}},
                 {{0, 0, 0}, {0, 0.2f, 0}},
                 {{-0.01f, 0, 0.04f}, {0.15f, -0.1f, 0}}};
    int changes = 0;
    for (const auto& move : moves)
        for (int frame = 0; frame < 120; ++frame) {
            Transform& t = camera.GetTransform();
            t.SetPosition(t.Position() + move.Step);
            t.SetRotation(t.Rotation() * Quaternion::Euler(move.Turn));
            T.StepFrame();
            const Frustum view = camera.ViewFrustum();
            for (Renderer* body : bodies) {
                const bool fresh = view.IntersectsSphere(body->BoundsCenter(), body->BoundsRadius());
                ASSERT_EQ(body->IsVisible(), fresh) << body->Name() << " at frame " << frame;
            }
        }
    for (const std::string& entry : log)
        changes += entry.ends_with(".invisible") ? 1 : 0;
    EXPECT_GE(changes, 8) << "the moves are meant to take renderers out of the view";
}

// Answers kept while a renderer moves by less than its slack must be the ones a fresh test
// gives too: bodies creeping across every edge of a standing view, then of a moving one, and
// one growing across an edge, are seen to cross at the very frame a fresh test says they do.
TEST_F(MediaVisibility, RenderersCreepingAcrossTheEdgesAreSeenToCrossWhenAFreshTestDoes) {
    Camera& camera = AddCamera();
    camera._farClip = 60;
    struct Creeper {
        Renderer* Body;
        Vector3 Step; // per frame
    };
    std::vector<Creeper> creepers;
    for (int i = 0; i < 12; ++i) {
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        // Starting just inside an edge, and heading out across it.
        const Vector3 start = JustInsideAnEdge(camera, i);
        const Vector3 step = i % 3 == 0   ? Vector3{side * 0.03f, 0, 0}
                             : i % 3 == 1 ? Vector3{0, side * 0.03f, 0.002f}
                                          : Vector3{0, 0.001f, i < 6 ? -0.03f : 0.03f};
        creepers.push_back({&AddBody("body" + std::to_string(i), start), step});
    }
    Renderer& grower = AddBody("grower", {AcrossSlope(camera) * 10.0f + 2.0f, 0, 10}); // outside, by less than 2
    int frames = 0;
    auto stepAndCompare = [&](const Vector3& cameraStep) {
        for (const Creeper& c : creepers) {
            Transform& t = c.Body->GetTransform();
            t.SetPosition(t.Position() + c.Step);
        }
        grower.GetTransform().SetLocalScale(grower.GetTransform().LocalScale() * 1.004f);
        Transform& view = camera.GetTransform();
        view.SetPosition(view.Position() + cameraStep);
        T.StepFrame();
        ++frames;
        const Frustum fresh = camera.ViewFrustum();
        for (Renderer* body : Visibility.Renderers())
            ASSERT_EQ(body->IsVisible(), fresh.IntersectsSphere(body->BoundsCenter(), body->BoundsRadius()))
                << body->Name() << " at frame " << frames;
    };
    for (int frame = 0; frame < 150; ++frame)
        ASSERT_NO_FATAL_FAILURE(stepAndCompare({0, 0, 0}));
    // Back again while the camera creeps the other way.
    for (Creeper& c : creepers)
        c.Step = c.Step * -1.0f;
    for (int frame = 0; frame < 150; ++frame)
        ASSERT_NO_FATAL_FAILURE(stepAndCompare({0.004f, -0.003f, 0.006f}));
    int invisible = 0, visible = 0;
    for (const std::string& entry : log)
        (entry.ends_with(".invisible") ? invisible : visible) += 1;
    EXPECT_GE(invisible, 12) << "every creeper is meant to leave the view";
    EXPECT_GE(visible, 24) << "and to come back";
    EXPECT_THAT(log, ::testing::Contains("grower.visible"));
}

TEST_F(MediaVisibility, ARendererComingOnOutsideTheViewRaisesNothing) {
    AddCamera();
    Renderer& body = AddBody("bot", {0, 0, -10});
    T.StepFrames(3);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_FALSE(body.IsVisible());
}

TEST_F(MediaVisibility, SwitchingAVisibleRendererOffMakesItInvisible) {
    AddCamera();
    Renderer& body = AddBody("bot", {0, 0, 10});
    T.StepFrame();
    body.SetEnabled(false);
    T.StepFrame();
    EXPECT_THAT(log, ElementsAre("bot.visible", "bot.invisible")) << "the object's other components are still on";
    body.SetEnabled(true);
    T.StepFrame();
    EXPECT_THAT(log, ElementsAre("bot.visible", "bot.invisible", "bot.visible"));
}

TEST_F(MediaVisibility, ADeactivatedObjectTurnsInvisibleWithNobodyToTellAndIsSeenAgainLater) {
    AddCamera();
    Renderer& body = AddBody("bot", {0, 0, 10});
    T.StepFrame();
    body.GetGameObject().SetActive(false);
    T.StepFrame();
    EXPECT_FALSE(body.IsVisible());
    EXPECT_THAT(log, ElementsAre("bot.visible"));
    body.GetGameObject().SetActive(true);
    T.StepFrame();
    EXPECT_THAT(log, ElementsAre("bot.visible", "bot.visible"));
}

TEST_F(MediaVisibility, WithoutACameraNothingIsVisible) {
    Renderer& body = AddBody("bot", {0, 0, 10});
    T.StepFrames(2);
    EXPECT_FALSE(body.IsVisible());
    EXPECT_EQ(Visibility.ActiveCamera(), nullptr);

    Camera& camera = AddCamera();
    T.StepFrame();
    EXPECT_TRUE(body.IsVisible());
    T.World.Destroy(camera.GetGameObject());
    T.StepFrame();
    EXPECT_THAT(log, ElementsAre("bot.visible", "bot.invisible"));
}

TEST_F(MediaVisibility, TheCameraEnabledLastIsActiveAndTheOneBeforeTakesOverWhenItGoes) {
    Camera& front = AddCamera("front");
    Camera& back = AddCamera("back");
    back.GetTransform().SetEulerAngles({0, 180, 0});
    Renderer& body = AddBody("bot", {0, 0, 10});
    T.StepFrame();
    EXPECT_EQ(Visibility.ActiveCamera(), &back);
    EXPECT_FALSE(body.IsVisible());
    back.SetEnabled(false);
    T.StepFrame();
    EXPECT_EQ(Visibility.ActiveCamera(), &front);
    EXPECT_TRUE(body.IsVisible());
}

TEST_F(MediaVisibility, RenderersAreVisitedInTheOrderTheyFirstCameOn) {
    AddCamera();
    GameObject& late = T.Create("late"); // first in the hierarchy, on second
    late.SetActive(false);
    late.GetTransform().SetPosition({0, 0, 10});
    late.AddComponent<Watcher>().Journal = &log;
    late.AddComponent<Renderer>();
    AddBody("early", {0, 0, 12});
    late.SetActive(true);
    T.StepFrame();
    EXPECT_THAT(log, ElementsAre("early.visible", "late.visible"));
}

// A handler that switches renderers off mid-pass: one the pass has not reached yet is seen
// off in the same pass, one it has passed at the next.
TEST_F(MediaVisibility, RenderersSwitchedOffByAHandlerAreSeenInThisPassAheadOfItAndTheNextBehind) {
    AddCamera();
    // Behind the camera at first, then walking into the view under a standing camera.
    Renderer& first = AddBody("first", {0, 0, -10});
    Renderer& second = AddBody("second", {0, 0, -11});
    Renderer& third = AddBody("third", {0, 0, -12});
    second.GetGameObject().GetComponent<Watcher>()->OnVisible = [&] {
        first.SetEnabled(false);
        third.SetEnabled(false);
    };
    T.StepFrame();
    for (Renderer* body : {&first, &second, &third}) {
        Transform& t = body->GetTransform();
        t.SetPosition(t.Position() * -1.0f);
    }
    T.StepFrame();
    EXPECT_THAT(log, ElementsAre("first.visible", "second.visible"));
    T.StepFrame();
    EXPECT_THAT(log, ElementsAre("first.visible", "second.visible", "first.invisible"));
    EXPECT_FALSE(third.IsVisible());
}

// A moved object's renderers are found among its components: every one the system knows must
// follow the move, also behind a renderer it does not know (one from a system gone since, which
// is only known again once it comes on again).
TEST(MediaVisibilityRenderers, EveryKnownRendererOfAMovedObjectFollowsTheMove) {
    TestSupport::TestWorld t;
    auto earlier = std::make_unique<VisibilitySystem>(t.World);
    GameObject& body = t.Create("body");
    body.GetTransform().SetPosition({0, 0, 10});
    Renderer& left = body.AddComponent<Renderer>();
    earlier.reset();
    VisibilitySystem visibility(t.World);
    t.CreateWith<Camera>("camera");
    Renderer& first = body.AddComponent<Renderer>();
    Renderer& second = body.AddComponent<Renderer>();
    second.SetLocalBoundsCenter({0, 0, 1});
    t.StepFrame();
    ASSERT_THAT(visibility.Renderers(), ElementsAre(&first, &second));
    ASSERT_TRUE(first.IsVisible() && second.IsVisible());
    body.GetTransform().SetPosition({0, 0, -10});
    t.StepFrame();
    EXPECT_FALSE(first.IsVisible());
    EXPECT_FALSE(second.IsVisible());
    // Known again once it comes on again, and seen where its object is now.
    body.GetTransform().SetPosition({0, 0, 10});
    left.SetEnabled(false);
    left.SetEnabled(true);
    t.StepFrame();
    EXPECT_THAT(visibility.Renderers(), ElementsAre(&first, &second, &left));
    EXPECT_TRUE(left.IsVisible() && first.IsVisible() && second.IsVisible());
}

// A handler that moves a renderer the pass has not reached and reads its bounds: the pass
// sees it where it is now. (Unread, the move is seen at the next pass, like any other.)
TEST_F(MediaVisibility, ARendererMovedByAHandlerWithItsBoundsReadIsSeenThereInTheSamePass) {
    AddCamera();
    Renderer& first = AddBody("first", {0, 0, -10});
    Renderer& second = AddBody("second", {0, 0, -11});
    first.GetGameObject().GetComponent<Watcher>()->OnVisible = [&] {
        second.GetTransform().SetPosition({0, 0, 11});
        EXPECT_EQ(second.BoundsCenter(), Vector3(0, 0, 11));
    };
    T.StepFrame();
    first.GetTransform().SetPosition({0, 0, 10});
    T.StepFrame();
    EXPECT_THAT(log, ElementsAre("first.visible", "second.visible"));
}

// Renderers come and go by the hundred (pickups, effects): those that stay are still looked at,
// in the order they came on.
TEST_F(MediaVisibility, AfterManyRenderersAreGoneTheOthersAreStillVisitedInOrder) {
    Camera& camera = AddCamera();
    std::vector<Renderer*> bodies;
    for (int i = 0; i < 300; ++i)
        bodies.push_back(&AddBody("body" + std::to_string(i), {static_cast<float>(i % 7), 0, -10}));
    T.StepFrame();
    for (int i = 0; i < 300; ++i)
        if (i % 3 != 0)
            T.World.Destroy(bodies[static_cast<size_t>(i)]->GetGameObject());
    T.StepFrames(2);
    ASSERT_EQ(Visibility.Renderers().size(), 100u);
    camera.GetTransform().SetEulerAngles({0, 180, 0}); // now they are all ahead
    T.StepFrame();
    std::vector<std::string> expected;
    for (int i = 0; i < 300; i += 3)
        expected.push_back("body" + std::to_string(i) + ".visible");
    EXPECT_EQ(log, expected);
    bodies[3]->SetEnabled(false);
    bodies[297]->GetGameObject().SetActive(false);
    T.StepFrame();
    EXPECT_THAT(std::vector<std::string>(log.begin() + 100, log.end()), ElementsAre("body3.invisible"));
    EXPECT_FALSE(bodies[297]->IsVisible());
}

TEST_F(MediaVisibility, TheBoundingSphereGrowsWithTheObjectsScale) {
    AddCamera();
    Renderer& body = AddBody("bot", {0, 0, -2}); // behind the camera, radius 1
    T.StepFrame();
    EXPECT_FALSE(body.IsVisible());
    body.GetTransform().SetLocalScale({1, 3, 1});
    T.StepFrame();
    EXPECT_TRUE(body.IsVisible()) << "radius 3 reaches past the near plane";
}

TEST_F(MediaVisibility, AHandlerDestroyingTheCameraLetsThePassFinishAndTheNextOneSeesNothing) {
    Camera& camera = AddCamera();
    Renderer& first = AddBody("first", {0, 0, 10});
    AddBody("second", {0, 0, 11});
    first.GetGameObject().GetComponent<Watcher>()->OnVisible = [&] { T.World.Destroy(camera.GetGameObject()); };
    T.StepFrames(2);
    EXPECT_THAT(log, ElementsAre("first.visible", "second.visible", "first.invisible", "second.invisible"));
}

TEST_F(MediaVisibility, AHandlerDestroyingItsOwnObjectIsSafe) {
    AddCamera();
    Renderer& body = AddBody("bot", {0, 0, 10});
    body.GetGameObject().GetComponent<Watcher>()->OnVisible = [&] { T.World.Destroy(body.GetGameObject()); };
    T.StepFrames(2);
    EXPECT_THAT(log, ElementsAre("bot.visible"));
    EXPECT_THAT(Visibility.Renderers(), IsEmpty());
}

struct SphereCase {
    const char* Label;
    Vector3 CameraEuler;
    float Aspect;
    Vector3 Center;
    float Radius;
    bool Inside;
};

// A 90-degree camera at the origin with near 1 and far 100: the side planes sit at 45 degrees.
TEST(MediaFrustum, SpheresAgainstTheSixPlanes) {
    const SphereCase cases[] = {
        {"straight ahead", {0, 0, 0}, 1, {0, 0, 10}, 0.5f, true},
        {"behind", {0, 0, 0}, 1, {0, 0, -5}, 0.5f, false},
        {"before the near plane", {0, 0, 0}, 1, {0, 0, 0.5f}, 0.1f, false},
        {"reaching across the near plane", {0, 0, 0}, 1, {0, 0, 0.5f}, 0.6f, true},
        {"beyond the far plane", {0, 0, 0}, 1, {0, 0, 102}, 1, false},
        {"reaching across the far plane", {0, 0, 0}, 1, {0, 0, 100.5f}, 1, true},
        {"just right of the view", {0, 0, 0}, 1, {10.5f, 0, 10}, 0.1f, false},
        {"right of the view, reaching in", {0, 0, 0}, 1, {10.5f, 0, 10}, 1, true},
        {"just left of the view", {0, 0, 0}, 1, {-10.5f, 0, 10}, 0.1f, false},
        {"just above the view", {0, 0, 0}, 1, {0, 10.5f, 10}, 0.1f, false},
        {"just below the view", {0, 0, 0}, 1, {0, -10.5f, 10}, 0.1f, false},
        {"inside the top edge", {0, 0, 0}, 1, {0, 9.5f, 10}, 0.1f, true},
        {"a wide view reaches further sideways", {0, 0, 0}, 2, {19, 0, 10}, 0.1f, true},
        {"but not further up", {0, 0, 0}, 2, {0, 10.5f, 10}, 0.1f, false},
        {"turned right, ahead is now +x", {0, 90, 0}, 1, {10, 0, 0}, 0.5f, true},
        {"turned right, +z is now aside", {0, 90, 0}, 1, {0, 0, 10}, 0.5f, false},
        {"looking down", {90, 0, 0}, 1, {0, -10, 0}, 0.5f, true},
    };
    for (const SphereCase& c : cases) {
        Frustum view({0, 0, 0}, Quaternion::Euler(c.CameraEuler), 90, c.Aspect, 1, 100);
        EXPECT_EQ(view.IntersectsSphere(c.Center, c.Radius), c.Inside) << c.Label;
        float slack = 0;
        EXPECT_EQ(view.IntersectsSphere(c.Center, c.Radius, slack), c.Inside) << c.Label;
    }
}

// The answer that comes with the slack is worked out from the slack's own differences: it must
// be the plain test's, on the planes and off them, for odd lenses too.
TEST(MediaFrustum, TheAnswerWithSlackIsThePlainOne) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* Label;
        float FieldOfView, Near, Far;
        bool SeesAnything;
    } lenses[] = {
        {"plain", 90, 1, 100, true},
        {"no far limit", 60, 0.5f, inf, true},
        {"no near limit", 60, -inf, 50, true},
        {"field of view not a number", std::nanf(""), 1, 100, false},
        {"near not a number", 90, std::nanf(""), 100, true},
    };
    const float depths[] = {-2, 0, 0.5f, 1, 1.5f, 10, 49.5f, 50, 100, 100.5f, 102};
    const float sides[] = {-120, -10.5f, -10, -1, 0, 1, 10, 10.5f, 120};
    const float radii[] = {0, 0.5f, 1, 2};
    for (const auto& lens : lenses) {
        const Frustum view({0, 0, 0}, Quaternion::Identity(), lens.FieldOfView, 1, lens.Near, lens.Far);
        int inside = 0;
        for (float z : depths)
            for (float x : sides)
                for (float y : {-10.0f, 0.0f, 10.0f})
                    for (float r : radii) {
                        float slack = 0;
                        const bool plain = view.IntersectsSphere({x, y, z}, r);
                        ASSERT_EQ(view.IntersectsSphere({x, y, z}, r, slack), plain)
                            << lens.Label << " at " << x << ", " << y << ", " << z << " radius " << r;
                        inside += plain ? 1 : 0;
                    }
        EXPECT_EQ(inside > 0, lens.SeesAnything) << lens.Label;
    }
}

// The slack is the distance to the nearest edge (inside) or past the furthest (outside), a
// little less for rounding; a sphere on an edge, or not a number, has none.
TEST(MediaFrustum, SlackIsTheDistanceToTheDecidingPlane) {
    const struct {
        const char* Label;
        Vector3 Center;
        float Radius;
        float Slack; // before the rounding allowance
    } cases[] = {
        {"ahead: the side planes are nearest", {0, 0, 10}, 0.5f, 10 * std::sqrt(0.5f) + 0.5f},
        {"behind: past the near plane", {0, 0, -5}, 0.5f, 5.5f},
        {"far beyond: past the far plane", {0, 0, 150}, 1, 49},
        {"close to the near plane", {0, 0, 1.7f}, 0.5f, 1.2f},
        {"touching the near plane", {0, 0, 0.5f}, 0.5f, 0},
        {"not a number", {std::nanf(""), 0, 10}, 0.5f, -1},
    };
    const Frustum view({0, 0, 0}, Quaternion::Identity(), 90, 1, 1, 100);
    for (const auto& c : cases) {
        float slack = 0;
        view.IntersectsSphere(c.Center, c.Radius, slack);
        if (c.Slack <= 0) {
            EXPECT_LE(slack, 0.0f) << c.Label;
            continue;
        }
        EXPECT_LT(slack, c.Slack) << c.Label;
        EXPECT_NEAR(slack, c.Slack, 0.05f) << c.Label;
    }
}

// Two poses of one lens: how far a point can move in view space, never less than it does.
TEST(MediaFrustum, DriftBoundsHowFarPointsMoveBetweenTwoPoses) {
    const Frustum from({1, 2, 3}, Quaternion::Euler({10, 20, 0}), 60, 1.5f, 0.3f, 200);
    const struct {
        Vector3 Position;
        Vector3 Euler;
    } poses[] = {{{1, 2, 3}, {10, 20, 0}},
                 {{1.5f, 2, 3}, {10, 20, 0}},
                 {{1, 2, 3}, {10, 21, 0}},
                 {{0.2f, 2.3f, 3.1f}, {11, 19, 0.5f}}};
    const Vector3 points[] = {{0, 0, 0}, {10, 0, 40}, {-30, 5, 12}, {1, 2, 3.5f}};
    for (const auto& pose : poses) {
        const Frustum to(pose.Position, Quaternion::Euler(pose.Euler), 60, 1.5f, 0.3f, 200);
        const Frustum::Drift drift = to.DriftFrom(from);
        for (const Vector3& point : points) {
            // Through the slack: a sphere's slack in each view differs by no more than the drift.
            float before = 0, after = 0;
            from.IntersectsSphere(point, 0.1f, before);
            to.IntersectsSphere(point, 0.1f, after);
            const float reach = Vector3::Distance(point, from.Position());
            EXPECT_LE(std::fabs(after - before), drift.Translation + drift.Turn * reach + 0.05f);
        }
    }
    const Frustum zoomed({1, 2, 3}, Quaternion::Euler({10, 20, 0}), 61, 1.5f, 0.3f, 200);
    EXPECT_TRUE(std::isinf(zoomed.DriftFrom(from).Translation)) << "another lens is not a drift";
}

} // namespace
