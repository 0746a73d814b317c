/*
 * Pins down when the world calls a component's hooks, by giving Recorder components a shared
 * journal and comparing it entry by entry. Creating, enabling, reparenting and destroying act at
 * once, while Start and the per-frame hooks wait for a stepped frame. Tests often clear the
 * journal midway so that only the calls under test remain. Small helper components create, destroy
 * or throw in the middle of a frame to check that the running loop copes.
 */
#include "platform/core/Log.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <stdexcept>

using namespace Core;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using TestSupport::Recorder;

namespace {

class ComponentLifecycle : public ::testing::Test {
protected:
    std::vector<std::string> log; // declared first: outlives the world's teardown hooks
    TestSupport::TestWorld T;
    // Entries carry the object's name, as in "a.Awake". On an active object Awake and OnEnable are
    // already in the journal when this returns.
    Recorder& AddRecorder(const std::string& name, GameObject* parent = nullptr) {
        return T.Create(name, parent).AddComponent<Recorder>(&log);
    }
};

TEST_F(ComponentLifecycle, HooksRunInTheFixedFrameOrder) {
    AddRecorder("a");
    // The default frame length gives exactly one fixed step per frame, so FixedUpdate shows up
    // once in each.
    T.StepFrames(2);
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate",
                                 "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(ComponentLifecycle, StartRunsBeforeTheFirstUpdateEvenWithoutAFixedStep) {
    T.FrameSeconds = 0.01f; // half a fixed step: the first frame has none
    AddRecorder("a");
    log.clear();
    // Two frames of 0.01 seconds add up to one fixed step of 0.02, which is why FixedUpdate first
    // appears in the second frame.
    T.StepFrames(2);
    EXPECT_THAT(log, ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

// Created during another component's Update: no hooks of the running frame, Start next frame.
class Spawner : public Component {
public:
    std::vector<std::string>* Journal = nullptr;
    bool Spawned = false;
    void Update() override {
        // Creates a single object; without the guard each later frame would add another recorder
        // to the journal.
        if (Spawned)
            return;
        Spawned = true;
        GetWorld().CreateGameObject("late").AddComponent<Recorder>(Journal);
    }
};

TEST_F(ComponentLifecycle, ComponentCreatedDuringUpdateStartsNextFrameBeforeFixedUpdate) {
    T.CreateWith<Spawner>("spawner").Journal = &log;
    T.StepFrame();
    EXPECT_THAT(log, ElementsAre("late.Awake", "late.OnEnable"));
    log.clear();
    T.StepFrame();
    EXPECT_THAT(log, ElementsAre("late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"));
}

TEST_F(ComponentLifecycle, InactiveObjectDefersAwakeAndDisabledComponentSkipsOnEnable) {
    GameObject& o = T.Create("a");
    // Deactivated before the component is added, or Awake would run inside AddComponent.
    o.SetActive(false);
    Recorder& r = o.AddComponent<Recorder>(&log);
    r.SetEnabled(false);
    EXPECT_THAT(log, IsEmpty());
    o.SetActive(true);
    // Awake depends only on the object being active; OnEnable also needs the component itself to
    // be enabled.
    EXPECT_THAT(log, ElementsAre("a.Awake"));
    T.StepFrame();
    EXPECT_THAT(log, ElementsAre("a.Awake")) << "a disabled component gets no Start or per-frame hooks";
    r.SetEnabled(true);
    T.StepFrame();
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(ComponentLifecycle, DeactivatingAParentDisablesTheWholeHierarchy) {
    GameObject& parent = AddRecorder("p").GetGameObject();
    AddRecorder("c", &parent);
    log.clear();
    parent.SetActive(false);
    // The parent's component is disabled before the child's, and enabling below follows the same
    // order.
    EXPECT_THAT(log, ElementsAre("p.OnDisable", "c.OnDisable"));
    EXPECT_FALSE(parent.GetChild(0).ActiveInHierarchy());
    // The child keeps its own flag while its parent is off, which is what lets it come back
    // together with the parent.
    EXPECT_TRUE(parent.GetChild(0).ActiveSelf());
    log.clear();
    T.StepFrame();
    EXPECT_THAT(log, IsEmpty());
    parent.SetActive(true);
    EXPECT_THAT(log, ElementsAre("p.OnEnable", "c.OnEnable"));
}

TEST_F(ComponentLifecycle, DestroyRunsHooksAtOnceAndHandlesReadAbsent) {
    GameObject& parent = AddRecorder("p").GetGameObject();
    Recorder& child = AddRecorder("c", &parent);
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> childRef(child);
    T.StepFrame();
    log.clear();
    T.World.Destroy(parent);
    // The whole hierarchy is disabled before anything in it gets OnDestroy, so a component's
    // OnDisable can still reach the others.
    EXPECT_THAT(log, ElementsAre("p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(T.World.Find("p"), nullptr);
    log.clear();
    T.StepFrame();
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(ComponentLifecycle, OnDestroyOnlyForComponentsThatAwoke) {
    GameObject& o = T.Create("a");
    o.SetActive(false);
    o.AddComponent<Recorder>(&log);
    // The object was never active, so its component never awoke and gets no closing hook either.
    T.World.Destroy(o);
    EXPECT_THAT(log, IsEmpty());
}

// Destroys another component during Update: the victim, later in the list, is not updated.
class Killer : public Component {
public:
    // A handle that reads false once the victim is gone, so the next frame does not destroy it a
    // second time.
    Ref<Component> Victim;
    void Update() override {
        if (Victim)
            GetWorld().Destroy(*Victim);
    }
};

TEST_F(ComponentLifecycle, DestroyDuringUpdateSkipsTheVictimSafely) {
    // Created first, so its Update comes ahead of the victim's in the same frame.
    Killer& killer = T.CreateWith<Killer>("killer");
    Recorder& victim = AddRecorder("victim");
    killer.Victim = &victim;
    T.StepFrame(); // Start of both, then the killer strikes before the victim's Update
    EXPECT_THAT(log, ElementsAre("victim.Awake", "victim.OnEnable", "victim.Start", "victim.FixedUpdate",
                                 "victim.OnDisable", "victim.OnDestroy"));
    T.StepFrame();
    // After a further frame only the killer is left in the update list; the victim's entry has
    // been dropped.
    EXPECT_EQ(T.World.UpdateListSize(), 1);
}

TEST_F(ComponentLifecycle, DestroyingAComponentLeavesItsObject) {
    Recorder& r = AddRecorder("a");
    GameObject& o = r.GetGameObject();
    T.World.Destroy(r);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(o.IsAlive());
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(ComponentLifecycle, DelayedDestroyWaitsScaledSeconds) {
    Ref<GameObject> o(T.Create("a"));
    T.World.Destroy(*o, 0.1f);
    // Five frames of 0.02 seconds make up the delay of 0.1: the object is still there after four
    // and gone after the fifth.
    T.StepFrames(4);
    EXPECT_TRUE(o);
    T.StepFrame();
    EXPECT_FALSE(o);
}

TEST_F(ComponentLifecycle, InstanceIdsAreUniqueAndNeverReused) {
    int first = T.Create("a").InstanceId();
    T.World.Destroy(*T.World.Find("a"));
    // A full frame passes after the destruction, giving the world its chance to recycle the id
    // before the next object is made.
    T.StepFrame();
    EXPECT_GT(T.Create("b").InstanceId(), first);
}

TEST_F(ComponentLifecycle, ReparentingKeepsWorldPositionAndFollowsParentActivity) {
    GameObject& parent = T.Create("p");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject& child = AddRecorder("c").GetGameObject();
    child.GetTransform().SetPosition({10, 0, 5});
    child.SetParent(&parent);
    EXPECT_NEAR(child.GetTransform().Position().z, 5.0f, 1e-4f);
    // The child lies 5 along world z from the parent. The parent's turn of 90 degrees about y maps
    // its local x onto world -z, so that same offset reads as -5 on local x.
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, -5.0f, 1e-4f);
    log.clear();
    parent.SetActive(false);
    EXPECT_THAT(log, ElementsAre("c.OnDisable"));
    child.SetParent(nullptr);
    // Leaving an inactive parent makes the child active in the hierarchy again, so OnEnable
    // follows without a call to SetActive.
    EXPECT_THAT(log, ElementsAre("c.OnDisable", "c.OnEnable"));
}

TEST_F(ComponentLifecycle, GetComponentSearchesByBaseTypeAndHierarchy) {
    GameObject& parent = T.Create("p");
    GameObject& child = T.Create("c", &parent);
    Recorder& r = child.AddComponent<Recorder>();
    EXPECT_EQ(parent.GetComponentInChildren<Component>(), &r);
    EXPECT_EQ(child.GetComponentInParent<Recorder>(), &r);
    EXPECT_EQ(parent.GetComponent<Recorder>(), nullptr);
    // Searching downwards skips inactive objects unless the caller asks for them with true.
    child.SetActive(false);
    EXPECT_EQ(parent.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(parent.GetComponentInChildren<Recorder>(true), &r);
}

} // namespace

namespace {

// A configuration error inside a hook: reported, and the rest of the frame goes on.
class Broken : public Core::Component {
public:
    bool ThrowInAwake = false;
    int Updates = 0;
    void Awake() override {
        if (ThrowInAwake)
            throw std::runtime_error("Failed to find spawn pos for player.");
    }
    void Update() override {
        // Counted before the throw, so the number includes the failing calls.
        ++Updates;
        throw std::runtime_error("no target");
    }
};

TEST_F(ComponentLifecycle, AnExceptionFromAHookIsLoggedAndTheFrameGoesOn) {
    Core::LogCapture capture;
    GameObject& o = T.Create("spawner");
    // Inactive first, so that the flag is set before Awake runs on activation.
    o.SetActive(false);
    o.AddComponent<Broken>().ThrowInAwake = true;
    o.SetActive(true);
    Recorder& after = AddRecorder("after");
    T.StepFrames(2);
    EXPECT_TRUE(capture.Contains(Core::LogLevel::Error, "Awake of"));
    EXPECT_TRUE(capture.Contains(Core::LogLevel::Error, "Failed to find spawn pos for player."));
    // The component still gets its updates although its Awake threw as well.
    EXPECT_EQ(o.GetComponent<Broken>()->Updates, 2) << "an Update that throws runs again next frame";
    // The recorder comes later in the update order, so its two updates show that the exception did
    // not cut the frame short.
    EXPECT_EQ(std::count(log.begin(), log.end(), "after.Update"), 2);
    (void)after;
}

} // namespace
