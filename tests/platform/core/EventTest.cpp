#include "platform/core/Event.h"

#include "support/TestWorld.h"

#include <gmock/gmock.h>

using namespace Core;
using ::testing::ElementsAre;

namespace {

class Owner : public Component {};

TEST(Event, CallsDataBoundListenersFirstThenCodeListenersInOrderOfAdding) {
    Event<int> e;
    std::vector<std::string> calls;
    e.AddListener([&](int v) { calls.push_back("code1:" + std::to_string(v)); });
    e.AddPersistentListener([&](int v) { calls.push_back("data:" + std::to_string(v)); });
    e.AddListener([&](int v) { calls.push_back("code2:" + std::to_string(v)); });
    e.Invoke(7);
    EXPECT_THAT(calls, ElementsAre("data:7", "code1:7", "code2:7"));
}

TEST(Event, ARaiseCallsExactlyTheListenersPresentWhenItBegan) {
    Event<> e;
    std::vector<std::string> calls;
    ListenerHandle second;
    e.AddListener([&] {
        calls.push_back("first");
        e.RemoveListener(second);
        e.AddListener([&] { calls.push_back("added"); });
    });
    second = e.AddListener([&] { calls.push_back("second"); });
    e.Invoke();
    EXPECT_THAT(calls, ElementsAre("first", "second")) << "removed during the raise: still called by it";
    calls.clear();
    e.Invoke();
    EXPECT_THAT(calls, ElementsAre("first", "added"));
}

TEST(Event, NestedRaiseSeesTheCurrentList) {
    Event<int> e;
    std::vector<int> depths;
    e.AddListener([&](int depth) {
        depths.push_back(depth);
        if (depth == 0) {
            e.AddListener([&](int d) { depths.push_back(100 + d); });
            e.Invoke(1);
        }
    });
    e.Invoke(0);
    EXPECT_THAT(depths, ElementsAre(0, 1, 101));
}

TEST(Event, RemovalByHandleAndUnknownHandles) {
    Event<> e;
    int calls = 0;
    ListenerHandle h = e.AddListener([&] { ++calls; });
    EXPECT_TRUE(e.RemoveListener(h));
    EXPECT_FALSE(e.RemoveListener(h));
    EXPECT_FALSE(e.RemoveListener(ListenerHandle{}));
    e.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(e.ListenerCount(), 0);
}

TEST(Event, ListenersOfDestroyedOwnersAreSkipped) {
    TestSupport::TestWorld t;
    Owner& owner = t.CreateWith<Owner>("owner");
    Event<> e;
    int calls = 0;
    e.AddListener(owner, [&] { ++calls; });
    e.AddListener([&] { calls += 10; });
    e.Invoke();
    t.World.Destroy(owner.GetGameObject());
    e.Invoke();
    EXPECT_EQ(calls, 21);
    EXPECT_EQ(e.ListenerCount(), 1);
}

TEST(Event, CanBeSwappedAsAWhole) {
    Event<> normal, armed;
    std::string last;
    normal.AddListener([&] { last = "normal"; });
    armed.AddListener([&] { last = "armed"; });
    std::swap(normal, armed);
    normal.Invoke();
    EXPECT_EQ(last, "armed");
    armed.Invoke();
    EXPECT_EQ(last, "normal");
}

} // namespace
