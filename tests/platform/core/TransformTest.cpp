/*
 * Checks that world poses stay right when transforms remember them between reads. The main method
 * is comparison: two identical chains of three objects get the same changes, one having been read
 * beforehand and the other not, and both must end with exactly the same values. Further tests
 * cover the pose version, which tells whether a pose may have changed, the pose of a destroyed
 * child, and the list of watched objects whose remembered pose went stale. Reads are therefore
 * part of the setup, even where their result is thrown away.
 */
#include "support/TestWorld.h"

#include <functional>
#include <string>
#include <vector>

using namespace Core;

namespace {

// Points at objects the test world owns, so a chain must not outlive its world.
struct Chain {
    GameObject* Root;
    GameObject* Middle;
    GameObject* Leaf;
};

// Builds the same chain each time, which is what makes exact comparison between two of them
// possible. Turns, offsets and uneven scales are mixed so that a missed update on some level shows
// in the numbers.
Chain MakeChain(TestSupport::TestWorld& t) {
    GameObject& root = t.Create("root");
    GameObject& middle = t.Create("middle", &root);
    GameObject& leaf = t.Create("leaf", &middle);
    root.GetTransform().SetLocalPosition({1, 2, 3});
    root.GetTransform().SetLocalRotation(Quaternion::Euler({0, 30, 0}));
    root.GetTransform().SetLocalScale({2, 2, 2});
    middle.GetTransform().SetLocalPosition({0, 1, 4});
    middle.GetTransform().SetLocalRotation(Quaternion::Euler({10, 0, 45}));
    // The offset is not zero, so turning or scaling something above the leaf moves it too.
    leaf.GetTransform().SetLocalPosition({0.5f, 0, -1});
    leaf.GetTransform().SetLocalScale({1, 3, 1});
    return {&root, &middle, &leaf};
}

// Samples part of the rotation and scale along with the whole position. Float equality treats 0
// and -0 as the same.
void ExpectSamePose(const Transform& a, const Transform& b) {
    // Exactly: a pose read from memory must be the one a fresh derivation gives.
    EXPECT_EQ(a.Position().x, b.Position().x);
    EXPECT_EQ(a.Position().y, b.Position().y);
    EXPECT_EQ(a.Position().z, b.Position().z);
    EXPECT_EQ(a.Rotation().x, b.Rotation().x);
    EXPECT_EQ(a.Rotation().w, b.Rotation().w);
    EXPECT_EQ(a.LossyScale().y, b.LossyScale().y);
}

// One change to try on a chain. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores. The world is passed along for changes that need another object.
struct PoseChange {
    const char* Name;
    std::function<void(TestSupport::TestWorld&, Chain&)> Apply;
};

class TransformPose : public ::testing::TestWithParam<PoseChange> {};

// The leaf is read first, then something above it changes; a second chain that was never read
// gets the same change. Both leaves must then agree exactly.
TEST_P(TransformPose, ALeafReadBeforeAChangeAboveItFollowsTheChange) {
    TestSupport::TestWorld t;
    Chain seen = MakeChain(t);
    Chain fresh = MakeChain(t);
    // Copied before the change. The read also makes the leaf work out its world pose, giving it
    // something that can go stale.
    const Vector3 before = seen.Leaf->GetTransform().Position();
    (void)seen.Middle->GetTransform().Rotation();
    GetParam().Apply(t, seen);
    GetParam().Apply(t, fresh);
    ExpectSamePose(seen.Leaf->GetTransform(), fresh.Leaf->GetTransform());
    // Guards against a change that does nothing, for which two untouched chains would agree
    // anyway.
    EXPECT_NE(seen.Leaf->GetTransform().Position(), before);
}

INSTANTIATE_TEST_SUITE_P(Changes, TransformPose,
                         ::testing::Values(PoseChange{"RootMoves",
                                                      [](auto&, Chain& c) {
                                                          c.Root->GetTransform().SetPosition({-4, 0, 9});
                                                      }},
                                           PoseChange{
                                               "RootTurns",
                                               [](auto&, Chain& c) {
                                                   c.Root->GetTransform().SetRotation(Quaternion::Euler({0, 90, 0}));
                                               }},
                                           PoseChange{"RootScales",
                                                      [](auto&, Chain& c) {
                                                          c.Root->GetTransform().SetLocalScale({1, 1, 1});
                                                      }},
                                           PoseChange{"MiddleMoves",
                                                      [](auto&, Chain& c) {
                                                          c.Middle->GetTransform().Translate({0, 0, 1});
                                                      }},
                                           PoseChange{"MiddleChangesParent",
                                                      [](TestSupport::TestWorld& t, Chain& c) {
                                                          // Runs once for each chain, so each gets its own new
                                                          // parent at the same place.
                                                          GameObject& other = t.Create("other");
                                                          other.GetTransform().SetLocalPosition({10, 0, 0});
                                                          // With false the local pose is kept and the world
                                                          // pose follows the new parent; keeping the world
                                                          // pose instead would leave the leaf where it was.
                                                          c.Middle->SetParent(&other, false);
                                                      }},
                                           PoseChange{"LeafIsLeftWithoutParent",
                                                      [](auto&, Chain& c) { c.Leaf->SetParent(nullptr, false); }}),
                         [](const ::testing::TestParamInfo<PoseChange>& info) { return std::string(info.param.Name); });

// A change of a transform's own position, rotation or scale keeps the world values that do
// not depend on it; whatever is read in between, and in whatever order the changes come, every
// world value must be the one a chain never read before gives.
TEST(TransformPose, ReadsBetweenOwnAndParentChangesNeverChangeTheWorldValues) {
    using Change = std::function<void(Chain&)>;
    const Change turnMiddle = [](Chain& c) {
        c.Middle->GetTransform().SetLocalRotation(Quaternion::Euler({0, 25, 5}));
    };
    const Change moveMiddle = [](Chain& c) { c.Middle->GetTransform().SetLocalPosition({2, -1, 0.5f}); };
    const Change scaleMiddle = [](Chain& c) { c.Middle->GetTransform().SetLocalScale({1, 0.5f, 3}); };
    const Change turnLeaf = [](Chain& c) { c.Leaf->GetTransform().SetLocalRotation(Quaternion::Euler({40, 0, 0})); };
    const Change moveRoot = [](Chain& c) { c.Root->GetTransform().SetPosition({7, 0, -2}); };
    const Change turnRoot = [](Chain& c) { c.Root->GetTransform().SetRotation(Quaternion::Euler({0, -60, 0})); };
    // Each list is applied in order. Those mixing own and parent changes catch a value kept after
    // the first change that the second one should have dropped.
    const struct {
        const char* Name;
        std::vector<Change> Changes;
    } cases[] = {
        {"own turn", {turnMiddle}},
        {"own move", {moveMiddle}},
        {"own scale", {scaleMiddle}},
        {"own turn, then the parent moves", {turnMiddle, moveRoot}},
        {"own move, then the parent turns", {moveMiddle, turnRoot}},
        {"own scale, then the parent turns", {scaleMiddle, turnRoot}},
        {"parent moves, then own turn", {moveRoot, turnMiddle}},
        {"turn, move and scale in a row", {turnMiddle, moveMiddle, scaleMiddle}},
        {"the leaf and the middle turn", {turnLeaf, turnMiddle, turnLeaf}},
    };
    for (const auto& c : cases) {
        // Runs each list twice: reading between changes leaves some values fresh and others stale,
        // while not reading lets the staleness pile up.
        for (bool readBetween : {false, true}) {
            // A new world for each run, so nothing remembered carries over from the case before.
            TestSupport::TestWorld t;
            Chain seen = MakeChain(t);
            Chain fresh = MakeChain(t);
            for (const Change& change : c.Changes) {
                // Some links read fresh, some stale, before each change.
                (void)seen.Leaf->GetTransform().Position();
                change(seen);
                if (readBetween)
                    (void)seen.Middle->GetTransform().Rotation();
            }
            // This chain takes all its changes before its first read, so its values have to be
            // derived from the final state.
            for (const Change& change : c.Changes)
                change(fresh);
            SCOPED_TRACE(std::string(c.Name) + (readBetween ? ", read between" : ""));
            // Member pointers pick the same link from both chains. The leaf alone would not be
            // enough, since the changed object keeps some values of its own that must also be
            // right.
            for (auto link : {&Chain::Root, &Chain::Middle, &Chain::Leaf}) {
                ExpectSamePose((seen.*link)->GetTransform(), (fresh.*link)->GetTransform());
                // Compares the scale and rotation in full, where the helper checks only some
                // components.
                EXPECT_EQ((seen.*link)->GetTransform().LossyScale(), (fresh.*link)->GetTransform().LossyScale());
                EXPECT_EQ((seen.*link)->GetTransform().Rotation(), (fresh.*link)->GetTransform().Rotation());
            }
        }
    }
}

TEST(TransformVersion, ChangesWithAnyLinkAboveAndStaysOtherwise) {
    TestSupport::TestWorld t;
    Chain c = MakeChain(t);
    GameObject& sibling = t.Create("sibling", c.Middle);
    const uint64_t first = c.Leaf->GetTransform().PoseVersion();
    // Asking for the version must not advance it.
    EXPECT_EQ(c.Leaf->GetTransform().PoseVersion(), first);
    // Shares the leaf's parent but is not above the leaf, so its move must leave the leaf's
    // version alone.
    sibling.GetTransform().SetLocalPosition({3, 3, 3});
    EXPECT_EQ(c.Leaf->GetTransform().PoseVersion(), first);
    c.Root->GetTransform().SetLocalPosition({0, 0, 0});
    const uint64_t second = c.Leaf->GetTransform().PoseVersion();
    EXPECT_NE(second, first);
    // What is already there, bit for bit, is no change; -0 is not 0.
    c.Root->GetTransform().SetLocalPosition({0, 0, 0});
    // Writes back the value just read, which must not count as a change on a link above or on the
    // leaf itself.
    c.Middle->GetTransform().SetLocalRotation(c.Middle->GetTransform().LocalRotation());
    c.Leaf->GetTransform().SetLocalScale(c.Leaf->GetTransform().LocalScale());
    EXPECT_EQ(c.Leaf->GetTransform().PoseVersion(), second);
    // Equal to the present 0 as a number but not in its bits, so the version has to move.
    c.Root->GetTransform().SetLocalPosition({-0.0f, 0, 0});
    EXPECT_NE(c.Leaf->GetTransform().PoseVersion(), second);
    const uint64_t third = c.Leaf->GetTransform().PoseVersion();
    // The object's own changes count as well as those above it.
    c.Leaf->GetTransform().SetLocalRotation(Quaternion::Euler({0, 5, 0}));
    EXPECT_NE(c.Leaf->GetTransform().PoseVersion(), third);
}

TEST(TransformDestroy, ADestroyedChildReadsItsLocalPoseAsItsWorldPose) {
    TestSupport::TestWorld t;
    // Builds the chain whose leaf is then read under its parents, so destroying it has to discard
    // that remembered world pose.
    Chain c = MakeChain(t);
    (void)c.Leaf->GetTransform().Position();
    t.World.Destroy(*c.Leaf);
    // Detached from its parent until its memory goes at the end of the frame.
    EXPECT_EQ(c.Leaf->GetTransform().Position(), Vector3(0.5f, 0, -1));
}

} // namespace

namespace {

// Takes the changed objects, which also empties the world's list for this watcher. The pointers
// are turned into names straight away and not kept.
std::vector<std::string> ChangedNames(World& world) {
    std::vector<GameObject*> changed;
    world.TakeChangedPoses(PoseWatcher::Colliders, changed);
    std::vector<std::string> names;
    for (GameObject* o : changed)
        names.push_back(o->Name());
    return names;
}

TEST(TransformWatch, AWatchedPoseGoingStaleIsNotedOnceUntilTakenAndOnlyWhileAlive) {
    TestSupport::TestWorld t;
    Chain c = MakeChain(t);
    GameObject& other = t.Create("other");
    // Just the leaf and the separate object are watched, so the root and middle stay out of the
    // results although they change too.
    c.Leaf->GetTransform().Watch(PoseWatcher::Colliders);
    other.GetTransform().Watch(PoseWatcher::Colliders);
    (void)c.Leaf->GetTransform().Position();
    (void)other.GetTransform().Position();
    // Neither starting to watch nor the first read counts as a change.
    EXPECT_TRUE(ChangedNames(t.World).empty());

    c.Root->GetTransform().SetLocalPosition({0, 9, 0}); // the leaf goes stale through its parents
    c.Root->GetTransform().SetLocalPosition({0, 8, 0}); // still stale: not noted again
    c.Middle->GetTransform().SetLocalPosition({0, 1, 0});
    // Three changes above the leaf give one entry, because it was noted when its pose went from
    // fresh to stale and was not read again in between.
    EXPECT_EQ(ChangedNames(t.World), std::vector<std::string>{"leaf"});
    // Taking the list clears it even though the leaf's pose is still stale, so the same staleness
    // is not reported twice.
    EXPECT_TRUE(ChangedNames(t.World).empty());

    // Noted again once read and changed again; a destroyed object is left out.
    (void)c.Leaf->GetTransform().Position();
    (void)other.GetTransform().Position();
    other.GetTransform().SetLocalPosition({1, 0, 0});
    c.Leaf->GetTransform().SetLocalPosition({2, 0, 0});
    // Destroyed after its change was noted but before the list is taken, and must still be missing
    // from it.
    t.World.Destroy(other);
    EXPECT_EQ(ChangedNames(t.World), std::vector<std::string>{"leaf"});

    // The read that follows makes the pose fresh again, so the root's move would be noted if the
    // leaf were still watched.
    c.Leaf->GetTransform().Unwatch(PoseWatcher::Colliders);
    (void)c.Leaf->GetTransform().Position();
    c.Root->GetTransform().SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(ChangedNames(t.World).empty());
}

} // namespace
