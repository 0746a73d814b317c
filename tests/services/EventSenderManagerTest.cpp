/*
 * Checks how level reports travel from the manager's static calls to its list of senders, and when
 * they are dropped. A recording sender placed ahead of the manager's own analytics sender writes
 * each call it gets to a journal, while the sink's buffer shows what the analytics sender did with
 * the same call. Reports get through only after a manager has started, which takes one stepped
 * frame.
 */
#include "services/EventSenderManager.h"

#include "services/AnalyticsEventSender.h"
#include "services/ServicesTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Services::EventSenderManager;

namespace {

using Strings = std::vector<std::string>;

// Each method adds one line to a journal that the fixture owns, so the order of calls can be
// compared after the manager has taken ownership of the recorder.
class RecordingSender : public Services::IEventSender {
public:
    explicit RecordingSender(Strings& journal) : _journal(&journal) {}

    void Init(Core::World&) override { _journal->push_back("init"); }
    void SendEvent(const std::string& name, const SDK::AnalyticsParameters&) override {
        _journal->push_back("event " + name);
    }
    void SendLevelStart(int level, const std::string& mode) override {
        _journal->push_back(fmt::format("start {} {}", level, mode));
    }
    void SendLevelFinish(int level, int progress, const std::string& mode) override {
        _journal->push_back(fmt::format("finish {} {} {}", level, progress, mode));
    }
    void SendAdsShown(Services::AdsType, const std::string&, Services::AdsState) override {
        _journal->push_back("shown");
    }
    void SendAdsAttempt(bool, bool, const std::string&) override { _journal->push_back("attempt"); }

private:
    Strings* _journal;
};

class EventSenderManagerTest : public ::testing::Test {
protected:
    ServicesTest::ServicesWorld W;
    Strings journal;

    // A manager whose senders are a recorder followed by its own analytics sender.
    EventSenderManager& CreateManager(const std::string& name) {
        // The analytics sender is already in the list when CreateWith returns, so inserting at the
        // front moves it to index 1. This happens before the first frame, in time for the recorder
        // to receive Init.
        auto& manager = W.T.CreateWith<EventSenderManager>(name);
        manager.Senders.insert(manager.Senders.begin(), std::make_unique<RecordingSender>(journal));
        return manager;
    }
};

TEST_F(EventSenderManagerTest, LevelReportsReachEverySenderInOrderOnceAManagerHasStarted) {
    EventSenderManager& manager = CreateManager("Analytics");
    ASSERT_EQ(manager.Senders.size(), 2u);
    EXPECT_NE(dynamic_cast<Services::AnalyticsEventSender*>(manager.Senders[1].get()), nullptr);

    EventSenderManager::SendLevelStart(W.T.World, 1, "classic");
    EXPECT_TRUE(journal.empty()) << "not live before it starts";
    EXPECT_TRUE(W.Events().empty());

    W.T.StepFrame();
    EXPECT_EQ(manager.GetGameObject().SceneId(), Core::KeptAcrossLoadsSceneId);
    EventSenderManager::SendLevelStart(W.T.World, 1, "classic");
    EventSenderManager::SendLevelFinish(W.T.World, 1, 67, "classic");
    EventSenderManager::SendAdsShown(Services::AdsType::Interstitial, "p", Services::AdsState::Shown);
    EventSenderManager::SendAdsAttempt(true, false, "p");
    // The two ads reports sent just above leave no trace: the journal has neither "shown" nor
    // "attempt", and the sink holds only the two level events.
    EXPECT_EQ(journal, (Strings{"init", "start 1 classic", "finish 1 67 classic"}));
    ASSERT_EQ(W.Sink.Buffered().size(), 2u);
    EXPECT_EQ(std::get<SDK::AnalyticsEvent>(W.Sink.Buffered()[0]).Name, "level_start");
    EXPECT_EQ(std::get<SDK::AnalyticsEvent>(W.Sink.Buffered()[1]).Name, "level_finish");

    // Custom events are forwarded too, and the analytics sender refuses them.
    EXPECT_THROW(EventSenderManager::SendEvent(W.T.World, "custom", {}), std::logic_error);
    // The recorder comes first, so it has noted the event before the analytics sender throws. With
    // the order reversed the journal would lack this line.
    EXPECT_EQ(journal.back(), "event custom");
}

TEST_F(EventSenderManagerTest, ALaterManagerDestroysItsOwnObjectAndTheFirstKeepsServing) {
    EventSenderManager& first = CreateManager("First");
    W.T.StepFrame();
    Core::GameObject& secondObject = W.T.Create("Second");
    const Core::Ref<Core::GameObject> second(secondObject);
    secondObject.AddComponent<EventSenderManager>();
    // Here the duplicate is removed when it starts, so a frame must pass before the check.
    W.T.StepFrame();
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(EventSenderManager::Instance(W.T.World), &first);

    EventSenderManager::SendLevelStart(W.T.World, 4, "classic");
    EXPECT_EQ(journal, (Strings{"init", "start 4 classic"}));
}

TEST_F(EventSenderManagerTest, WithoutALiveManagerReportsAreDroppedAndTheLevelCountIsZero) {
    EventSenderManager::SendLevelStart(W.T.World, 0, "classic");
    EventSenderManager::SendLevelFinish(W.T.World, 0, 100, "classic");
    EXPECT_TRUE(W.Events().empty());
    // Reading -1, the default, shows that the counter was never written, so a dropped start is not
    // counted either.
    EXPECT_EQ(W.Preferences.GetInt("LevelStartCountAllTime", -1), -1);
    EXPECT_EQ(EventSenderManager::GlobalLevelCount(W.T.World), 0);
}

} // namespace
