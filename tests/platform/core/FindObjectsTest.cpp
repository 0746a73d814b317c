/*
 * Checks that type queries on a world answer for the scene as it stands when asked, in depth-first
 * hierarchy order, and that GetComponent matches base types and interfaces. MakeScene builds the
 * three-object start, Ids turns a query into a list of numbers, and each SceneChange supplies one
 * edit with the list expected after it. The parameterised test asks, applies the edit and asks
 * again without stepping a frame, so an answer held over from the first query would show as a
 * stale list.
 */
#include "platform/core/CloneContext.h"
#include "support/TestWorld.h"

#include <functional>
#include <gmock/gmock.h>

using namespace Core;
using ::testing::ElementsAre;

namespace {

class Marker : public Component {
public:
    int Id = 0;
    // Listing Id here is what carries it into instantiated copies; the TemplateInstantiated case
    // relies on that to find 6 instead of the default 0.
    static constexpr auto DesignerFields() { return Fields(Field("Id", &Marker::Id)); }
};
// Adds nothing of its own: it is there so that a query for Marker has to match a derived type too.
class SpecialMarker : public Marker {};
// An interface beside Component, as game code has them.
class ITalks {
public:
    virtual ~ITalks() = default;
    virtual int Word() const = 0;
};
class Talker : public Component, public ITalks {
public:
    int Word() const override { return 7; }
};

// Keeps the order of the query's answer, since the tests compare order as well as content.
std::vector<int> Ids(World& world) {
    std::vector<int> ids;
    for (Marker* m : world.FindObjectsOfType<Marker>())
        ids.push_back(m->Id);
    return ids;
}

// a(1) with child b(2), and c(3) beside them.
struct Scene {
    GameObject* A;
    GameObject* B;
    GameObject* C;
};

// The pointers returned belong to the world, so a Scene must not be used after its TestWorld is
// gone.
Scene MakeScene(TestSupport::TestWorld& t) {
    GameObject& a = t.Create("a");
    GameObject& b = t.Create("b", &a);
    GameObject& c = t.Create("c");
    a.AddComponent<Marker>().Id = 1;
    b.AddComponent<SpecialMarker>().Id = 2;
    c.AddComponent<Marker>().Id = 3;
    return {&a, &b, &c};
}

struct SceneChange {
    // Becomes the suffix of the test's name, so googletest needs it unique and made of letters,
    // digits or underscores.
    const char* Name;
    std::function<void(TestSupport::TestWorld&, Scene&)> Apply;
    std::vector<int> Expected;
};

class FindAfterChange : public ::testing::TestWithParam<SceneChange> {};

// The find is asked before and right after the change, within one frame: a kept answer must
// never outlive what it describes.
TEST_P(FindAfterChange, SeesTheChangeAtOnce) {
    TestSupport::TestWorld t;
    Scene s = MakeScene(t);
    // This first query is part of the test: it gives the world an answer it could hold on to
    // before the change is applied.
    ASSERT_THAT(Ids(t.World), ElementsAre(1, 2, 3));
    const uint64_t answers = t.World.FindObjectsOfTypeAnswers<Marker>();
    GetParam().Apply(t, s);
    EXPECT_EQ(Ids(t.World), GetParam().Expected);
    // A watcher that trusts the count to skip its walk must see every change of the answer.
    if (GetParam().Expected != std::vector<int>{1, 2, 3}) {
        EXPECT_NE(t.World.FindObjectsOfTypeAnswers<Marker>(), answers);
    }
}

// The count may stand still only while the list of matches does. Frames passing, an unrelated
// component arriving and a Marker being disabled leave it alone, while destroying c raises it.
TEST(FindObjectsOfTypeAnswers, StandWhileNothingOfTheTypeChanges) {
    TestSupport::TestWorld t;
    Scene s = MakeScene(t);
    const uint64_t answers = t.World.FindObjectsOfTypeAnswers<Marker>();
    t.StepFrames(5);
    t.Create("e").AddComponent<Talker>();
    s.C->GetComponent<Marker>()->SetEnabled(false);
    EXPECT_EQ(t.World.FindObjectsOfTypeAnswers<Marker>(), answers);
    EXPECT_THAT(Ids(t.World), ElementsAre(1, 2, 3));
    t.World.Destroy(*s.C);
    EXPECT_GT(t.World.FindObjectsOfTypeAnswers<Marker>(), answers);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FindAfterChange,
    ::testing::Values(
        SceneChange{"ComponentAdded", [](auto&, Scene& s) { s.C->AddComponent<Marker>().Id = 4; }, {1, 2, 3, 4}},
        SceneChange{"ComponentDestroyed",
                    [](TestSupport::TestWorld& t, Scene& s) { t.World.Destroy(*s.A->GetComponent<Marker>()); },
                    {2, 3}},
        SceneChange{"ObjectDestroyed", [](TestSupport::TestWorld& t, Scene& s) { t.World.Destroy(*s.A); }, {3}},
        SceneChange{"ParentDeactivated", [](auto&, Scene& s) { s.A->SetActive(false); }, {3}},
        SceneChange{"ChildReactivated",
                    [](auto&, Scene& s) {
                        // No query runs between the two calls, so the list must come back whole
                        // after an off and on that nobody observed.
                        s.B->SetActive(false);
                        s.B->SetActive(true);
                    },
                    {1, 2, 3}},
        SceneChange{"ChildMovedUnderAnotherParent", [](auto&, Scene& s) { s.B->SetParent(s.C); }, {1, 3, 2}},
        SceneChange{"ChildBecameARoot", [](auto&, Scene& s) { s.B->SetParent(nullptr); }, {1, 3, 2}},
        SceneChange{"SubtreeMovedWithItsMarkerBelowItsTop",
                    [](TestSupport::TestWorld& t, Scene& s) {
                        // d has no Marker itself, only its child e does, so the move below cannot
                        // be noticed by looking at the moved object's own components.
                        GameObject& d = t.Create("d", s.C);
                        t.Create("e", &d).AddComponent<Marker>().Id = 9;
                        (void)t.World.FindObjectsOfType<Marker>();
                        // The query just before sees 1, 2, 3, 9. Once d is the last child of a,
                        // its subtree comes after b and ahead of c, which gives 1, 2, 9, 3.
                        d.SetParent(s.A);
                    },
                    {1, 2, 9, 3}},
        SceneChange{"ObjectCreated",
                    [](TestSupport::TestWorld& t, Scene& s) { t.Create("d", s.A).AddComponent<Marker>().Id = 5; },
                    {1, 2, 5, 3}},
        SceneChange{"TemplateInstantiated",
                    [](TestSupport::TestWorld& t, Scene&) {
                        // The template carries a Marker with Id 6 as well, yet 6 is expected once:
                        // the copy is found and the template is not.
                        GameObject& tmpl = t.World.CreateTemplate("tmpl");
                        tmpl.AddComponent<Marker>().Id = 6;
                        t.World.Instantiate(tmpl);
                    },
                    {1, 2, 3, 6}},
        SceneChange{"AddedWhileInactiveThenActivated",
                    [](TestSupport::TestWorld& t, Scene& s) {
                        GameObject& d = t.Create("d", s.C);
                        d.SetActive(false);
                        // The query that follows runs while d is inactive, so activation has to
                        // add a component that an earlier answer left out.
                        d.AddComponent<Marker>().Id = 7;
                        (void)t.World.FindObjectsOfType<Marker>();
                        d.SetActive(true);
                    },
                    {1, 2, 3, 7}},
        SceneChange{"OtherTypesComeAndGo",
                    [](TestSupport::TestWorld& t, Scene& s) {
                        // Removes 3, adds a type that does not match, then gives b a second
                        // Marker. Both of b's components are listed, in the order they were added:
                        // 2, then 8.
                        t.World.Destroy(*s.C);
                        t.Create("e").AddComponent<Talker>();
                        s.B->AddComponent<Marker>().Id = 8;
                    },
                    {1, 2, 8}},
        SceneChange{
            "ComponentDisabled", [](auto&, Scene& s) { s.C->GetComponent<Marker>()->SetEnabled(false); }, {1, 2, 3}}),
    [](const ::testing::TestParamInfo<SceneChange>& info) { return std::string(info.param.Name); });

TEST(FindObjectOfType, IsTheFirstOfTheFullAnswerAndNoneWhenNothingMatches) {
    TestSupport::TestWorld t;
    EXPECT_EQ(t.World.FindObjectOfType<Marker>(), nullptr);
    Scene s = MakeScene(t);
    EXPECT_EQ(t.World.FindObjectOfType<Marker>()->Id, 1);
    EXPECT_EQ(t.World.FindObjectOfType<SpecialMarker>()->Id, 2);
    // Deactivating a takes its child b out of the answer too, so no SpecialMarker is left and the
    // first Marker is now the one on c.
    s.A->SetActive(false);
    EXPECT_EQ(t.World.FindObjectOfType<SpecialMarker>(), nullptr);
    EXPECT_EQ(t.World.FindObjectOfType<Marker>()->Id, 3);
}

TEST(GetComponent, AnswersBaseTypesAndInterfacesAndRefusesOthers) {
    TestSupport::TestWorld t;
    GameObject& o = t.Create("o");
    // Added before the Talker on purpose: the query for plain Component below matches both and
    // must return the first one added.
    auto& special = o.AddComponent<SpecialMarker>();
    auto& talker = o.AddComponent<Talker>();
    // Asked twice: the second answer comes from what the first learned about the type.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(o.GetComponent<Marker>(), &special);
        EXPECT_EQ(o.GetComponent<SpecialMarker>(), &special);
        // ITalks does not derive from Component, so the match has to come from the object's actual
        // type. The assertion stops the test before the next line would dereference null.
        ASSERT_NE(o.GetComponent<ITalks>(), nullptr);
        EXPECT_EQ(o.GetComponent<ITalks>()->Word(), 7);
        EXPECT_EQ(o.GetComponent<Talker>(), &talker);
        EXPECT_EQ(o.GetComponent<Component>(), &special);
    }
    // Matching goes one way: a Marker is not an answer for the type derived from it.
    GameObject& plain = t.Create("plain");
    plain.AddComponent<Marker>();
    EXPECT_EQ(plain.GetComponent<SpecialMarker>(), nullptr);
    EXPECT_EQ(plain.GetComponent<ITalks>(), nullptr);
}

} // namespace
