/*
 * Exercises Event through its public calls: adding, removing, raising, copying and swapping.
 * Listeners append to local vectors or counters, so the expected sequence shows both who was
 * called and in what order. The central rule is that a raise works on the list as it stood when
 * that raise began, whatever its listeners do to the event meanwhile. Listeners can also be tied
 * to an owner component, whose destruction ends their calls.
 */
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
    // Added second but called first: persistent listeners run ahead of the ones added with
    // AddListener, whatever the order of the calls.
    e.AddPersistentListener([&](int v) { calls.push_back("data:" + std::to_string(v)); });
    e.AddListener([&](int v) { calls.push_back("code2:" + std::to_string(v)); });
    e.Invoke(7);
    EXPECT_THAT(calls, ElementsAre("data:7", "code1:7", "code2:7"));
}

TEST(Event, ARaiseCallsExactlyTheListenersPresentWhenItBegan) {
    Event<> e;
    std::vector<std::string> calls;
    // Declared before the first listener, which captures it by reference; the handle is filled in
    // below, before the raise reads it.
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
    // This raise runs the "added" listener from the first one. "first" also adds another copy of
    // it now, which has to wait for a later raise, so "added" appears once.
    e.Invoke();
    EXPECT_THAT(calls, ElementsAre("first", "added"));
}

TEST(Event, NestedRaiseSeesTheCurrentList) {
    Event<int> e;
    std::vector<int> depths;
    e.AddListener([&](int depth) {
        depths.push_back(depth);
        // The guard ends the recursion. The inner raise starts after the add and so gives 1 and
        // 101, while the outer raise keeps its one-entry list; otherwise 100 would follow.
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
    // A handle works once; a used or default-constructed one returns false and changes nothing.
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
    // The first raise adds 1 + 10; after the owner is gone the second adds only 10, making 21.
    EXPECT_EQ(calls, 21);
    EXPECT_EQ(e.ListenerCount(), 1);
}

// Adds grow the list in place while nothing pins it; order, removal and copies must not notice.
TEST(Event, ManyListenersKeepTheirOrderAndACopyKeepsItsOwnList) {
    Event<> e;
    std::vector<int> calls;
    std::vector<ListenerHandle> handles;
    for (int i = 0; i < 40; ++i) {
        handles.push_back(e.AddListener([&calls, i] { calls.push_back(i); }));
        if (i == 20)
            e.AddPersistentListener([&calls] { calls.push_back(-1); });
    }
    for (int i : {0, 7, 39})
        EXPECT_TRUE(e.RemoveListener(handles[static_cast<std::size_t>(i)]));
    // The copy is taken after the removals and before either late add, so the two lists share
    // everything but their last entry.
    Event<> copy = e;
    copy.AddListener([&calls] { calls.push_back(100); });
    e.AddListener([&calls] { calls.push_back(200); });

    e.Invoke();
    // The persistent listener leads although it was added after number 20. Then come 1 to 38
    // without 7, as 0, 7 and 39 were removed.
    std::vector<int> expected{-1};
    for (int i = 1; i < 39; ++i)
        if (i != 7)
            expected.push_back(i);
    expected.push_back(200);
    EXPECT_EQ(calls, expected);

    calls.clear();
    copy.Invoke();
    expected.back() = 100;
    EXPECT_EQ(calls, expected);
    // 40 added minus 3 removed, plus the persistent one and the late one, is 39. The listener
    // added to the copy does not count here.
    EXPECT_EQ(e.ListenerCount(), 39);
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
