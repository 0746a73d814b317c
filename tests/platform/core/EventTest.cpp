/*
 * Pins down the contract of the event type: who may raise or change it, in which order listeners
 * run, and what happens when listeners, connections, holders or the event itself go away. A small
 * publisher owns an event and exposes raising, clearing and copying, and the listeners append to a
 * vector or counter so that their calls can be compared exactly. Much of the behaviour concerns
 * changes made during a raise, which works on the list as it stood at the start.
 */
#include "platform/core/Event.h"

#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <memory>

using namespace Core;
using ::testing::ElementsAre;

namespace {

// The class an event belongs to: the only one that may raise it.
template <typename... Args> struct Publisher {
    // Names the publisher as the event's owner, which gives the members below access to Invoke and
    // RemoveAllListeners. Code outside has to go through them.
    Event<Publisher, Args...> On;
    void Raise(Args... args) const { On.Invoke(args...); }
    void Clear() { On.RemoveAllListeners(); }
    Publisher Copy() const { return *this; }
};

// A requires expression also takes access rules into account, so calling a member that is not
// accessible makes the concept false instead of breaking the build. That lets the static
// assertions below state what outside code cannot do.
template <typename E>
concept Raisable = requires(const E& e) {
    e.Invoke();
};
template <typename E>
concept Clearable = requires(E& e) {
    e.RemoveAllListeners();
};
template <typename E>
concept Replaceable = requires(E& e, const E& other) {
    e = other;
};
template <typename E>
concept Subscribable = requires(E& e) {
    {
        e.AddListener([] {})
        } -> std::same_as<Connection>;
};
using OwnedEvent = Event<Publisher<>>;
static_assert(Subscribable<OwnedEvent>, "anyone subscribes");
static_assert(!Raisable<OwnedEvent> && !Clearable<OwnedEvent> && !Replaceable<OwnedEvent>,
              "only the owner raises, empties or replaces the listeners");

// An empty component, used as the holder that a listener can be tied to.
class Owner : public Component {};

// Keeps a subscription exactly as long as it lives. The listener is not tied to the component,
// so only the connection stands between a raise and a freed subscriber.
class Subscriber : public Component {
public:
    // The lambda captures this and writes through the pointer, so the counter must outlive the
    // subscription. A second call would replace the scoped connection and so drop the earlier
    // listener.
    void Listen(Publisher<>& p, int& calls) {
        _calls = &calls;
        _connection = p.On.AddListener([this] { ++*_calls; });
    }

private:
    int* _calls = nullptr;
    ScopedConnection _connection;
};

// The persistent listener is added second but runs first; the two code listeners keep their own
// order behind it.
TEST(Event, CallsDataBoundListenersFirstThenCodeListenersInOrderOfAdding) {
    Publisher<int> p;
    std::vector<std::string> calls;
    p.On.AddListener([&](int v) { calls.push_back("code1:" + std::to_string(v)); });
    p.On.AddPersistentListener([&](int v) { calls.push_back("data:" + std::to_string(v)); });
    p.On.AddListener([&](int v) { calls.push_back("code2:" + std::to_string(v)); });
    p.Raise(7);
    EXPECT_THAT(calls, ElementsAre("data:7", "code1:7", "code2:7"));
}

TEST(Event, ARaiseCallsExactlyTheListenersPresentWhenItBegan) {
    Publisher<> p;
    std::vector<std::string> calls;
    Connection second;
    // This listener changes the list while it is being raised: it removes the second one and adds
    // another. It reaches the second through a variable captured by reference, so that variable
    // must be assigned before the first raise.
    p.On.AddListener([&] {
        calls.push_back("first");
        second.Disconnect();
        p.On.AddListener([&] { calls.push_back("added"); });
    });
    second = p.On.AddListener([&] { calls.push_back("second"); });
    p.Raise();
    EXPECT_THAT(calls, ElementsAre("first", "second")) << "removed during the raise: still called by it";
    EXPECT_FALSE(second.IsConnected());
    calls.clear();
    // The first listener runs again and adds a further copy, which has to wait for the next raise.
    // The one added last time now runs, so there is a single "added".
    p.Raise();
    EXPECT_THAT(calls, ElementsAre("first", "added"));
}

// The outer raise holds a list of one listener. At depth 0 that listener adds another and raises
// 1, and the nested raise sees both, giving 1 and 101. The outer raise does not pick up the new
// one, so 100 is absent.
TEST(Event, NestedRaiseSeesTheCurrentList) {
    Publisher<int> p;
    std::vector<int> depths;
    p.On.AddListener([&](int depth) {
        depths.push_back(depth);
        if (depth == 0) {
            p.On.AddListener([&](int d) { depths.push_back(100 + d); });
            p.Raise(1);
        }
    });
    p.Raise(0);
    EXPECT_THAT(depths, ElementsAre(0, 1, 101));
}

TEST(Event, AConnectionRemovesItsListenerOnce) {
    Publisher<> p;
    int calls = 0;
    Connection c = p.On.AddListener([&] { ++calls; });
    // Copies refer to the same subscription, so a disconnect through one is seen by the other, and
    // a second attempt returns false. A default connection refers to nothing and also returns
    // false.
    Connection copy = c;
    EXPECT_TRUE(copy.IsConnected());
    EXPECT_TRUE(c.Disconnect());
    EXPECT_FALSE(c.IsConnected());
    EXPECT_FALSE(copy.IsConnected());
    EXPECT_FALSE(copy.Disconnect()) << "already gone";
    EXPECT_FALSE(Connection().Disconnect());
    p.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(p.On.ListenerCount(), 0);
}

TEST(Event, AScopedConnectionTakesItsListenerAlongWhenItDiesOrIsReplaced) {
    Publisher<> p;
    std::vector<std::string> calls;
    p.On.AddListener([&] { calls.push_back("kept"); });
    {
        ScopedConnection held = p.On.AddListener([&] { calls.push_back("held"); });
        p.Raise();
        // Assigning a new connection disconnects the listener held before. The second raise
        // therefore calls the replacement, and after the scope ends just the kept listener
        // remains.
        held = p.On.AddListener([&] { calls.push_back("replacement"); });
        p.Raise();
    }
    p.Raise();
    EXPECT_THAT(calls, ElementsAre("kept", "held", "kept", "replacement", "kept"));

    // A plain connection dropped without a disconnect leaves its listener subscribed.
    {
        Connection dropped = p.On.AddListener([&] { calls.push_back("dropped"); });
    }
    calls.clear();
    p.Raise();
    EXPECT_THAT(calls, ElementsAre("kept", "dropped"));
}

TEST(Event, AConnectionThatOutlivesItsEventReadsAsDisconnected) {
    // Declared outside the inner scope so that the event dies first. Both handles must then report
    // that they are disconnected without reaching into the destroyed event, and the scoped one is
    // destroyed later still.
    ScopedConnection scoped;
    Connection plain;
    {
        Publisher<> p;
        scoped = p.On.AddListener([] {});
        plain = p.On.AddListener([] {});
        EXPECT_TRUE(plain.IsConnected());
    }
    EXPECT_FALSE(plain.IsConnected());
    EXPECT_FALSE(plain.Disconnect());
    EXPECT_FALSE(scoped.Disconnect());
}

TEST(Event, ListenersOfDestroyedHoldersNeverFire) {
    TestSupport::TestWorld t;
    Owner& first = t.CreateWith<Owner>("first");
    Owner& second = t.CreateWith<Owner>("second");
    Publisher<> p;
    std::vector<std::string> calls;
    // Passing a component ties the listener to that holder. This differs from a disconnect during
    // a raise, where the removed listener is still called: one whose holder has been destroyed is
    // skipped at once, even by the raise in progress.
    p.On.AddListener(first, [&] {
        calls.push_back("first");
        t.World.Destroy(second.GetGameObject());
    });
    p.On.AddListener(second, [&] { calls.push_back("second"); });
    p.On.AddListener([&] { calls.push_back("free"); });
    p.Raise();
    EXPECT_THAT(calls, ElementsAre("first", "free")) << "destroyed during the raise: not called by it";
    t.World.Destroy(first.GetGameObject());
    calls.clear();
    p.Raise();
    EXPECT_THAT(calls, ElementsAre("free"));
    // The entries of both destroyed holders no longer count, so just the free listener is left.
    EXPECT_EQ(p.On.ListenerCount(), 1);
}

TEST(Event, AComponentsConnectionsGoWhenItIsDestroyed) {
    TestSupport::TestWorld t;
    Publisher<> p;
    int calls = 0;
    Subscriber& subscriber = t.CreateWith<Subscriber>("subscriber");
    subscriber.Listen(p, calls);
    p.Raise();
    t.World.Destroy(subscriber.GetGameObject());
    t.StepFrame(); // reclaims the component: its connection disconnects
    p.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(p.On.ListenerCount(), 0);

    // The other way round: a subscriber that outlives the event it listened to.
    Subscriber& late = t.CreateWith<Subscriber>("late");
    {
        Publisher<> gone;
        late.Listen(gone, calls);
    }
    t.World.Destroy(late.GetGameObject());
    t.StepFrame();
}

// Adds and removals change unpinned lists in place; order, removal and copies must not notice.
TEST(Event, ManyListenersKeepTheirOrderAndACopyKeepsItsOwnList) {
    Publisher<> p;
    std::vector<int> calls;
    std::vector<Connection> connections;
    for (int i = 0; i < 40; ++i) {
        connections.push_back(p.On.AddListener([&calls, i] { calls.push_back(i); }));
        // Added in the middle of the loop, yet it must come first in the calls, so -1 opens the
        // expected list.
        if (i == 20)
            p.On.AddPersistentListener([&calls] { calls.push_back(-1); });
    }
    for (int i : {0, 7})
        EXPECT_TRUE(connections[static_cast<std::size_t>(i)].Disconnect());
    // At this point the list holds 38 code listeners, since 0 and 7 are gone, and the persistent
    // one. Later changes to either event must not show in the other, and the connections still
    // refer to the original.
    Publisher<> copy = p.Copy();
    EXPECT_TRUE(connections[39].Disconnect()) << "taken off the original only";
    copy.On.AddListener([&calls] { calls.push_back(100); });
    p.On.AddListener([&calls] { calls.push_back(200); });

    p.Raise();
    std::vector<int> expected{-1};
    for (int i = 1; i < 39; ++i)
        if (i != 7)
            expected.push_back(i);
    expected.push_back(200);
    EXPECT_EQ(calls, expected);

    calls.clear();
    copy.Raise();
    // The copy still has listener 39 and lacks 200, so the last entry is swapped and its own 100
    // follows.
    expected.back() = 39;
    expected.push_back(100);
    EXPECT_EQ(calls, expected);
    // From 39 listeners at the time of the copy, one was removed and one added.
    EXPECT_EQ(p.On.ListenerCount(), 39);

    p.Clear();
    EXPECT_EQ(p.On.ListenerCount(), 0);
    // Clearing also ends the connections handed out earlier, so listener 1, which was still
    // subscribed, has nothing left to remove.
    EXPECT_FALSE(connections[1].Disconnect()) << "emptied by its owner";
}

} // namespace
