#include "platform/media/VisibilitySystem.h"

#include "platform/media/Camera.h"
#include "platform/media/Renderer.h"
#include "support/TestWorld.h"

#include <functional>
#include <gmock/gmock.h>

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
             r._boundsCenter = {0, 0, -30};
         },
         false},
        {"radius grown back into view",
         [](Renderer& r, GameObject&) {
             r._boundsCenter = {0, 0, -30};
             r._boundsRadius = 40;
         },
         true},
        {"scale carries it behind",
         [](Renderer& r, GameObject& parent) {
             r._boundsCenter = {0, 0, -3};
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
    }
}

} // namespace
