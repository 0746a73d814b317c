/*
 * Covers points of interest, the scene's list of them and the components that fill and empty that
 * list. A point takes its position from an anchor object in the world, while SceneInfo hands out
 * listed points at random and notifies those it removes. POI_Creator makes its point when its
 * object wakes up and, if told to, keeps it listed until the object is destroyed. The last two
 * tests cover a character's point and the way the camera's view reaches the bot controller.
 */
#include "ai/senses/PointOfInterest.h"

#include "AiTestSupport.h"
#include "ai/senses/CharacterPOI.h"
#include "ai/senses/POI_Creator.h"
#include "ai/senses/SceneInfo.h"
#include "ai/senses/SceneInfoCleaner.h"
#include "ai/senses/VisibilityObserver.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/media/Camera.h"
#include "platform/media/VisibilitySystem.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using AI::POI_Creator;
using AI::PointOfInterest;
using AI::SceneInfo;
using Core::Vector3;

class SceneInfoTest : public TestSupport::WorldTest {
protected:
    std::shared_ptr<PointOfInterest> Point(const std::string& name, Vector3 at) {
        Core::GameObject& anchor = T.Create(name);
        anchor.GetTransform().SetPosition(at);
        return std::make_shared<PointOfInterest>(anchor.GetTransform(), false);
    }
    SceneInfo Info;
};

// Asking an empty list for a point creates one at the origin and lists it. The second request
// therefore finds a list of one and must return the same point; a fresh one each time would make
// the list grow.
TEST_F(SceneInfoTest, EmptyListMakesAZeroAnchorAndKeepsIt) {
    auto first = Info.GetRandomPointOfInterest(T.World);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->IsDynamic);
    EXPECT_EQ(first->Position(), Vector3::Zero());
    EXPECT_EQ(first->ToString(), "Zero Anchor");
    ASSERT_EQ(Info.PointsOfInterest().size(), 1u);
    EXPECT_EQ(Info.GetRandomPointOfInterest(T.World), first);
    EXPECT_EQ(Info.PointsOfInterest().size(), 1u);
}

TEST_F(SceneInfoTest, RemovingAnUnlistedPointStillNotifiesIt) {
    auto listed = Point("Listed", {1, 0, 1});
    auto stranger = Point("Stranger", {2, 0, 2});
    int notices = 0;
    stranger->OnRemoveFromScenePool.AddListener([&] { ++notices; });
    Info.AddPOI(listed);
    Info.RemovePOI(stranger);
    EXPECT_EQ(notices, 1);
    ASSERT_EQ(Info.PointsOfInterest().size(), 1u);
    // With one point listed each draw must give that one; repeating it would reveal a stranger
    // that had slipped into the list.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Info.GetRandomPointOfInterest(T.World), listed);
}

// Setting the position moves the anchor itself. The point may outlive its anchor: it then reports
// a null anchor and falls back to the origin, so callers must not take a zero position as proof of
// a living anchor.
TEST_F(SceneInfoTest, PointFollowsItsAnchor) {
    auto point = Point("Anchor", {1, 0, 1});
    point->SetPosition({4, 0, 5});
    EXPECT_EQ(point->Anchor()->Position(), Vector3(4, 0, 5));
    T.World.Destroy(point->Anchor()->GetGameObject());
    EXPECT_EQ(point->Anchor(), nullptr);
    EXPECT_EQ(point->Position(), Vector3::Zero());
}

TEST_F(SceneInfoTest, CleanerEmptiesTheListWhenItGoes) {
    Info.AddPOI(Point("A", {}));
    auto& cleaner = T.CreateWith<AI::SceneInfoCleaner>("Cleaner");
    // The list is needed only when the cleaner goes, so it can be set after the component is
    // created.
    cleaner._sceneInfo = &Info;
    T.World.Destroy(cleaner.GetGameObject());
    EXPECT_TRUE(Info.PointsOfInterest().empty());
}

// One kind of creator, with whether it lists its point and whether that point should count as
// moving.
struct CreatorCase {
    const char* Name;
    POI_Creator::POI_Type Type;
    bool AddToSceneList;
    bool Dynamic;
};

// Each creator makes its point at start-up and registers it only when told to, both ways.
TEST_F(SceneInfoTest, CreatorsRegisterTheirPoint) {
    const CreatorCase cases[] = {
        {"static", POI_Creator::POI_Type::StaticBase, true, false},
        {"dynamic", POI_Creator::POI_Type::DynamicBase, true, true},
        {"unlisted", POI_Creator::POI_Type::StaticBase, false, false},
    };
    for (const CreatorCase& c : cases) {
        Core::GameObject& object = T.Create(c.Name);
        // The creator reads its fields when it wakes up, so the object stays off until they are
        // set.
        object.SetActive(false);
        auto& creator = object.AddComponent<POI_Creator>();
        creator._type = c.Type;
        creator._addToSceneList = c.AddToSceneList;
        creator._sceneInfo = &Info;
        object.SetActive(true);
        ASSERT_TRUE(creator.POI()) << c.Name;
        EXPECT_EQ(creator.POI()->IsDynamic, c.Dynamic) << c.Name;
        EXPECT_EQ(Info.PointsOfInterest().size(), c.AddToSceneList ? 1u : 0u) << c.Name;

        int notices = 0;
        creator.POI()->OnRemoveFromScenePool.AddListener([&] { ++notices; });
        T.World.Destroy(object);
        // RemovePOI notifies even a point that is not listed, so zero notices for the unlisted
        // case shows that its creator did not ask for a removal at all. The creator went with its
        // object, which is why only the counter and the list are read here.
        EXPECT_EQ(notices, c.AddToSceneList ? 1 : 0) << c.Name;
        EXPECT_TRUE(Info.PointsOfInterest().empty()) << c.Name;
    }
}

TEST_F(SceneInfoTest, CharacterCreatorWithoutCharacterFailsAtStartUp) {
    // The capture has to exist before the object is switched on, since the error is logged during
    // that call.
    Core::LogCapture log;
    Core::GameObject& object = T.Create("Crate");
    object.SetActive(false);
    auto& creator = object.AddComponent<POI_Creator>();
    creator._type = POI_Creator::POI_Type::Character;
    creator._sceneInfo = &Info;
    object.SetActive(true);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "No Character foaund at Crate, failed to create CharacterPOI."));
    EXPECT_FALSE(creator.POI());
    EXPECT_TRUE(Info.PointsOfInterest().empty());
}

// Any side other than the point's own is an enemy, and 0 is no exception: for a bot of side 4,
// both 0 and 5 are hostile. Death is read from health, not from whether the object is active.
TEST(CharacterPOITest, KnowsSidesAndDeath) {
    AiTest::BotArena B;
    Characters::Character& bot = B.SpawnCharacter({0, 0, 0}, 4);
    AI::CharacterPOI point(bot.GetTransform(), true, bot.CommandID(), bot);
    EXPECT_FALSE(point.IsEnemy(4));
    EXPECT_TRUE(point.IsEnemy(0));
    EXPECT_TRUE(point.IsEnemy(5));
    EXPECT_FALSE(point.IsDead());
    AiTest::BotArena::SetHealth(bot, 0);
    EXPECT_TRUE(point.IsDead()) << "at zero health, before the body is switched off";
    EXPECT_TRUE(bot.GetGameObject().ActiveInHierarchy());
}

// The camera's view decides what the controller believes about being on screen.
TEST(VisibilityObserverTest, FollowsTheCameraView) {
    AiTest::BotArena B;
    Media::VisibilitySystem visibility(B.A.T.World);
    AI::AiInput& ai = B.SpawnBot({0, 0, 0});
    Core::GameObject& eye = B.A.T.Create("Camera");
    eye.GetTransform().SetPosition({0, 10, -10});
    // From (0, 10, -10) this direction leads straight through the origin, where the bot stands:
    // (0, 10, -10) + (0, -10, 10) = (0, 0, 0).
    eye.GetTransform().SetRotation(Core::Quaternion::LookRotation(Vector3(0, -10, 10)));
    eye.AddComponent<Media::Camera>();

    EXPECT_FALSE(ai.Visible) << "off screen until the renderer first reports";
    B.Frames(1);
    EXPECT_TRUE(ai.Visible);
    EXPECT_FLOAT_EQ(ai.UpdateRate(), 0.1f);

    // The camera now looks along -z from z = -10, which puts the bot behind it. The change is
    // reported with the next frame, hence the step before the checks.
    eye.GetTransform().SetRotation(Core::Quaternion::LookRotation(Vector3(0, 0, -1)));
    B.Frames(1);
    EXPECT_FALSE(ai.Visible);
    EXPECT_FLOAT_EQ(ai.UpdateRate(), 0.35f);
}

} // namespace
