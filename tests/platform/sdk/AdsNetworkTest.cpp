/*
 * Runs a simulated ad network through start-up, loading and showing by stepping a test world, and
 * compares the notices its listeners get as plain text lines. Outcomes arrive in later frames than
 * the requests, so the tests make a call, step time and then read the journal. An ad can be shown
 * after the network is initialised and its unit loaded, in that order. The fixture helpers clear
 * the journal once their stage is reached, so a test sees just the lines it caused itself.
 */
#include "platform/sdk/AdsNetwork.h"

#include "platform/core/Log.h"
#include "platform/sdk/Reachability.h"
#include "support/TestWorld.h"

#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace SDK;

namespace {

// Writes every notice it gets as one line, e.g. "loaded Unit" or "show-failed Unit not ready".
class Journal : public IAdsInitializationListener, public IAdsLoadListener, public IAdsShowListener {
public:
    std::vector<std::string> Lines;
    // Runs after the line is stored, so a hook can count the current notice. Tests use it to call
    // the network again, or to throw, from inside a delivery.
    std::function<void()> OnAny;

    void OnInitializationComplete() override { Note("init-complete"); }
    void OnInitializationFailed(AdsInitializationError error, const std::string&) override {
        Note(fmt::format("init-failed {}", ToString(error)));
    }
    void OnAdLoaded(const std::string& id) override { Note("loaded " + id); }
    void OnAdFailedToLoad(const std::string& id, AdsLoadError error, const std::string&) override {
        Note(fmt::format("load-failed {} {}", id, ToString(error)));
    }
    void OnShowStart(const std::string& id) override { Note("start " + id); }
    void OnShowClick(const std::string& id) override { Note("click " + id); }
    void OnShowComplete(const std::string& id, AdsShowCompletionState state) override {
        Note(fmt::format("complete {} {}", id, ToString(state)));
    }
    void OnShowFailure(const std::string& id, AdsShowError error, const std::string&) override {
        Note(fmt::format("show-failed {} {}", id, ToString(error)));
    }

private:
    void Note(std::string line) {
        Lines.push_back(std::move(line));
        // Calling an empty std::function would throw std::bad_function_call, and a journal without
        // a hook is the usual case.
        if (OnAny)
            OnAny();
    }
};

// The delays are whole multiples of the 0.02 s frame, which gives the frame counts the tests
// expect: 0.1 / 0.02 = 5 for initialisation and 1.0 / 0.02 = 50 for a load.
AdsNetworkSettings QuickSettings() {
    AdsNetworkSettings s;
    s.InitializationDelaySeconds = 0.1;
    s.LoadDelaySeconds = 1.0;
    s.AdLengthSeconds = 2.0;
    return s;
}

class AdsNetworkTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse. The log capture therefore spans
    // the life of the network, and the world exists before the two objects constructed from it.
    Core::LogCapture log;
    TestSupport::TestWorld T;
    Reachability reachability{T.World};
    AdsNetwork network{T.World, QuickSettings()};
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    // Leaves the network initialised and the journal empty. ASSERT_TRUE needs a function returning
    // void, and a failure leaves this helper but not the test that called it.
    void Initialise() {
        network.Initialize("1234567", true, journal);
        T.StepSeconds(0.2);
        ASSERT_TRUE(network.IsInitialized());
        journal->Lines.clear();
    }
    // Needs an initialised network. The 1.1 s step runs just past the 1.0 s load delay, so
    // settings with a longer delay would fail the assertion here.
    void LoadReady(const std::string& unit) {
        network.Load(unit, journal);
        T.StepSeconds(1.1);
        ASSERT_TRUE(network.IsReady(unit));
        journal->Lines.clear();
    }
    // Steps single frames until the journal has a line, at most maxFrames; returns the frames.
    int FramesUntilNotice(int maxFrames = 500) {
        // The journal is looked at after a step, so it must be empty on entry: a leftover line
        // would give 1 whatever the real delay. A result of -1 means that no notice came within
        // maxFrames.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            T.StepFrame();
            if (!journal->Lines.empty())
                return frame;
        }
        return -1;
    }
};

TEST_F(AdsNetworkTest, NoticesComeInALaterFrameAfterTheirDelayInUnscaledTime) {
    network.Initialize("1234567", true, journal);
    EXPECT_TRUE(journal->Lines.empty()) << "never inside the call";
    EXPECT_EQ(FramesUntilNotice(), 5); // 0.1 s in frames of 0.02 s
    EXPECT_EQ(journal->Lines, std::vector<std::string>{"init-complete"});
    EXPECT_EQ(network.GameId(), "1234567");
    EXPECT_TRUE(network.TestMode());

    // A paused game does not hold a load up.
    T.World.GetTime().SetTimeScale(0.0f);
    // Without this the init-complete line would end the next wait after one frame instead of 50.
    journal->Lines.clear();
    network.Load("Unit", journal);
    EXPECT_EQ(FramesUntilNotice(), 50);
    EXPECT_EQ(journal->Lines, std::vector<std::string>{"loaded Unit"});
    EXPECT_TRUE(network.IsReady("Unit"));
}

TEST_F(AdsNetworkTest, ANoticeAskedForWhileNoticesAreDeliveredWaitsForTheNextFrame) {
    Initialise();
    AdsNetworkSettings instant = QuickSettings();
    instant.LoadDelaySeconds = 0.0;
    network.SetSettings(instant);
    journal->OnAny = [&] {
        // Limits the hook to the first notice. Otherwise the notice for Second would ask for yet
        // another load.
        if (journal->Lines.size() == 1)
            network.Load("Second", journal);
    };
    network.Load("First", journal);
    // With no delay, Second is already due when it is asked for during this frame's delivery, yet
    // it must not join that same delivery. The next frame brings it.
    T.StepFrame();
    EXPECT_EQ(journal->Lines, std::vector<std::string>{"loaded First"});
    T.StepFrame();
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"loaded First", "loaded Second"}));
}

TEST_F(AdsNetworkTest, InitialisationFailsWithoutSupportAGameIdentifierOrANetwork) {
    struct Case {
        const char* Name;
        bool Supported;
        const char* GameId;
        bool Reachable;
        const char* Notice;
    };
    const Case cases[] = {
        {"unsupported device", false, "1234567", true, "init-failed internal error"},
        {"no game identifier", true, "", true, "init-failed invalid argument"},
        {"no network", true, "1234567", false, "init-failed network error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new world and network for each case keep one failed initialisation from affecting the
        // next.
        TestSupport::TestWorld world;
        Reachability reach(world.World, c.Reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                    : NetworkReachability::NotReachable);
        AdsNetworkSettings settings = QuickSettings();
        settings.Supported = c.Supported;
        AdsNetwork ads(world.World, settings);
        auto listener = std::make_shared<Journal>();
        ads.Initialize(c.GameId, true, listener);
        ads.Load("Unit", listener);
        // 1.5 s covers both the 0.1 s initialisation delay and the 1.0 s load delay, so both
        // failures are in the journal by then.
        world.StepSeconds(1.5);
        EXPECT_FALSE(ads.IsInitialized());
        EXPECT_EQ(listener->Lines, (std::vector<std::string>{c.Notice, "load-failed Unit not initialized"}));
    }
}

// Failures of a well-formed request take the full load delay of 50 frames, while an empty unit
// name is refused in the next frame. That notice has two spaces in a row because the empty name is
// formatted between them.
TEST_F(AdsNetworkTest, LoadFailuresComeAfterTheDelayAndLeaveTheUnitNotReady) {
    struct Case {
        const char* Name;
        std::function<void(AdsNetwork&, Reachability&)> Arrange;
        const char* Unit;
        const char* Notice;
        int Frames;
    };
    const Case cases[] = {
        {"injected failure", [](AdsNetwork& n, Reachability&) { n.FailNextLoad(); }, "Unit",
         "load-failed Unit internal error", 50},
        {"network unreachable", [](AdsNetwork&, Reachability& r) { r.Set(NetworkReachability::NotReachable); }, "Unit",
         "load-failed Unit network error", 50},
        {"no fill",
         [](AdsNetwork& n, Reachability&) {
             AdsNetworkSettings s = QuickSettings();
             s.FillRate = 0.0f;
             n.SetSettings(s);
         },
         "Unit", "load-failed Unit no fill", 50},
        {"no ad unit", [](AdsNetwork&, Reachability&) {}, "", "load-failed  invalid argument", 1},
    };
    Initialise();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Undoes what the previous case arranged. Carrier data counts as reachable here, or the no
        // fill case would end in a network error.
        network.SetSettings(QuickSettings());
        reachability.Set(NetworkReachability::ReachableViaCarrierDataNetwork);
        journal->Lines.clear();
        c.Arrange(network, reachability);
        network.Load(c.Unit, journal);
        EXPECT_EQ(FramesUntilNotice(), c.Frames);
        EXPECT_EQ(journal->Lines, std::vector<std::string>{c.Notice});
        EXPECT_FALSE(network.IsReady(c.Unit));
    }
    // An injected failure is used up by the load it failed.
    reachability.Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    network.SetSettings(QuickSettings());
    LoadReady("Unit");
}

TEST_F(AdsNetworkTest, PartialFillReplaysForASeedAndLeavesTheGameRandomSourceAlone) {
    // Returns one letter per load, F for filled and - for not, so that two runs can be compared as
    // strings. The checks inside are EXPECT because ASSERT does not compile in a lambda that
    // returns a value.
    auto fills = [](uint64_t seed) {
        TestSupport::TestWorld world;
        AdsNetworkSettings settings = QuickSettings();
        settings.FillRate = 0.5f;
        settings.FillSeed = seed;
        settings.LoadDelaySeconds = 0.0;
        AdsNetwork ads(world.World, settings);
        auto listener = std::make_shared<Journal>();
        ads.Initialize("1234567", true, listener);
        world.StepSeconds(0.2);
        // Taken after initialisation, so the comparison covers just the 40 loads and their
        // delivery.
        const Core::Random::State before = world.World.GetRandom().GetState();
        for (int i = 0; i < 40; ++i)
            ads.Load("Unit", listener);
        world.StepFrame();
        EXPECT_EQ(world.World.GetRandom().GetState(), before);
        std::string pattern;
        for (size_t i = 1; i < listener->Lines.size(); ++i)
            pattern += listener->Lines[i] == "loaded Unit" ? 'F' : '-';
        return pattern;
    };
    const std::string first = fills(7);
    EXPECT_EQ(first.size(), 40u);
    EXPECT_EQ(fills(7), first);
    // Both outcomes must occur, as a network that ignored the rate and filled all or none would
    // also replay identically.
    EXPECT_NE(first.find('F'), std::string::npos);
    EXPECT_NE(first.find('-'), std::string::npos);
}

// The ad lasts 2.0 s. Closing it after about 0.5 s counts as skipped and after about 2.5 s as
// completed, so elapsed time decides the ending and not who closes it.
TEST_F(AdsNetworkTest, AShownAdStartsNextFrameAndEndsCompletedOrSkipped) {
    struct Case {
        const char* Name;
        bool CloseAutomatically;
        double CloseAfterSeconds; // < 0: never closed by hand
        const char* Ending;
    };
    const Case cases[] = {
        {"plays out by itself", true, -1.0, "complete Unit completed"},
        {"closed early", false, 0.5, "complete Unit skipped"},
        {"closed after its length", false, 2.5, "complete Unit completed"},
    };
    Initialise();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        AdsNetworkSettings s = QuickSettings();
        s.CloseAutomatically = c.CloseAutomatically;
        network.SetSettings(s);
        LoadReady("Unit");
        network.Show("Unit", journal);
        EXPECT_TRUE(journal->Lines.empty());
        T.StepFrame();
        EXPECT_EQ(journal->Lines, std::vector<std::string>{"start Unit"});
        EXPECT_TRUE(network.IsShowing());
        EXPECT_EQ(network.ShowingAdUnitId(), "Unit");
        EXPECT_FALSE(network.IsReady("Unit")) << "showing uses the ad up";
        if (c.CloseAfterSeconds >= 0.0) {
            T.StepSeconds(c.CloseAfterSeconds);
            // Holds for the 2.5 s case too: with CloseAutomatically off, an ad past its length
            // stays on screen until it is closed.
            EXPECT_EQ(journal->Lines.size(), 1u) << "nobody closed it yet";
            network.CloseShowingAd();
        }
        // Drops the start line so that the wait below ends on the closing notice.
        journal->Lines.clear();
        EXPECT_GT(FramesUntilNotice(), 0);
        EXPECT_EQ(journal->Lines, std::vector<std::string>{c.Ending});
        EXPECT_FALSE(network.IsShowing());
    }
}

TEST_F(AdsNetworkTest, AClickOnTheAdIsNoticedWhileItPlays) {
    Initialise();
    LoadReady("Unit");
    network.Show("Unit", journal);
    T.StepFrame();
    network.ClickShowingAd();
    T.StepFrame();
    // Two frames are 0.04 s of a 2.0 s ad, so the click has not ended it.
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"start Unit", "click Unit"}));
    EXPECT_TRUE(network.IsShowing());
}

TEST_F(AdsNetworkTest, ShowFailsForAnUnloadedUnitAnInjectedFailureOrAnAdOnScreen) {
    Initialise();
    network.Show("Unit", journal);
    EXPECT_EQ(FramesUntilNotice(), 1);
    EXPECT_EQ(journal->Lines, std::vector<std::string>{"show-failed Unit not ready"});

    LoadReady("Unit");
    network.FailNextShow();
    network.Show("Unit", journal);
    EXPECT_EQ(FramesUntilNotice(), 1);
    EXPECT_EQ(journal->Lines, std::vector<std::string>{"show-failed Unit video player error"});
    EXPECT_FALSE(network.IsReady("Unit")) << "the failed show used the ad up";

    LoadReady("Unit");
    LoadReady("Other");
    network.Show("Unit", journal);
    // Asked for before a frame has passed, so Other is refused although the start notice for Unit
    // is still undelivered.
    network.Show("Other", journal);
    T.StepFrame();
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"start Unit", "show-failed Other already showing"}));
    EXPECT_TRUE(network.IsReady("Other")) << "a refused show keeps its ad";
}

TEST_F(AdsNetworkTest, ExpiredListenersAreSkippedAndAThrowingListenerStopsNoOtherNotice) {
    Initialise();
    auto gone = std::make_shared<Journal>();
    network.Load("Gone", gone);
    // Drops the test's last reference while the load is pending, so the notice comes due with its
    // listener gone.
    gone.reset();
    auto thrower = std::make_shared<Journal>();
    thrower->OnAny = [] { throw std::runtime_error("boom"); };
    // Requested before Unit with the same delay, so that the exception has a later notice it could
    // stop.
    network.Load("Throws", thrower);
    network.Load("Unit", journal);
    T.StepSeconds(1.1);
    EXPECT_EQ(journal->Lines, std::vector<std::string>{"loaded Unit"});
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "Ads network: a listener failed: boom"));
    // Notices whose listener is gone or has thrown leave the queue as well and are not tried
    // again.
    EXPECT_EQ(network.PendingNotices(), 0);
}

} // namespace
