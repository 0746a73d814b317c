/*
 * Checks the exact text of the level events that reach the analytics sink and the stored count of
 * level starts. The fixture links a live manager to saved values, and the tests send through the
 * manager's static calls, then read the sink's buffer and the preferences. The expected
 * level_count of 5 is the 3 wins plus the 2 defeats set up beforehand.
 */
#include "services/AnalyticsEventSender.h"

#include "platform/store/SaveStore.h"
#include "progression/SavedValues.h"
#include "progression/ValuesBalancer.h"
#include "services/EventSenderManager.h"
#include "services/ServicesTestSupport.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using Services::AnalyticsEventSender;
using Services::EventSenderManager;

namespace {

using Strings = std::vector<std::string>;

// A live sender manager linked to saved values with 3 wins and 2 defeats; frames of 0.25 s so
// that whole frames add up to exact halves of a second.
class AnalyticsEventSenderTest : public ::testing::Test {
protected:
    // The manager gets its saved data before the first frame, because that frame is what makes it
    // live. The level is marked as loaded last, so the set-up frame does not count towards the
    // reported time.
    void SetUp() override {
        W.T.FrameSeconds = 0.25f;
        saved.SetWinsCount(3);
        saved.SetDefeatsCount(2);
        balancer.Values = &saved;
        W.T.CreateWith<EventSenderManager>("Analytics").SavedData = &balancer;
        W.T.StepFrame();
        W.T.World.MarkLevelLoaded();
    }

    // The order of these members matters: the store is built from W's database and the saved
    // values from the store, so each must be declared after the one it uses.
    ServicesTest::ServicesWorld W;
    Store::SaveStore store{W.Database};
    Progression::SavedValues saved{store};
    Progression::ValuesBalancer balancer;
};

TEST_F(AnalyticsEventSenderTest, LevelStartCountsTheStartAndSendsTheLevelParametersAtOnce) {
    EventSenderManager::SendLevelStart(W.T.World, 0, "classic");
    EXPECT_EQ(W.Preferences.GetInt("LevelStartCountAllTime", -1), 1);
    EventSenderManager::SendLevelStart(W.T.World, 2, "classic");
    EXPECT_EQ(W.Preferences.GetInt("LevelStartCountAllTime", -1), 2);

    // Sent at once: the sink has nowhere to write here, so its buffer shows what went out.
    EXPECT_EQ(W.Events(), (Strings{"level_start level_number=0 level_name='level_0' level_count=5 "
                                   "level_diff='normal' level_loop=1 level_random=true level_type='normal' "
                                   "game_mode='classic'",
                                   "level_start level_number=2 level_name='level_2' level_count=5 "
                                   "level_diff='normal' level_loop=1 level_random=true level_type='normal' "
                                   "game_mode='classic'"}));
    EXPECT_TRUE(W.Log.Contains(Core::LogLevel::Error, "Analytics: no data folder")) << "a send was attempted";
}

TEST_F(AnalyticsEventSenderTest, LevelFinishSaysWinAndRoundsTheTimeSinceTheSceneLoadedHalfToEven) {
    struct Case {
        int Frames;
        int Time;
    };
    // At 0.25 s a frame, 50 frames are 12.5 s and round down to 12, while 54 frames are 13.5 s and
    // round up to 14, the even neighbour each time. 49 and 51 frames are 12.25 and 12.75 s and
    // round to the nearest, 12 and 13.
    const Case cases[] = {{50, 12}, {54, 14}, {49, 12}, {51, 13}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Frames);
        // Restarting the level clock for each case keeps the frames of earlier cases out of its
        // time.
        W.T.World.MarkLevelLoaded();
        W.T.StepFrames(c.Frames);
        const size_t before = W.Events().size();
        EventSenderManager::SendLevelFinish(W.T.World, 1, 33, "Exit from pause");
        ASSERT_EQ(W.Events().size(), before + 1);
        EXPECT_EQ(W.Events().back(), fmt::format("level_finish level_number=1 level_name='level_1' level_count=5 "
                                                 "level_diff='normal' level_loop=1 level_random=true "
                                                 "level_type='normal' game_mode='Exit from pause' result='win' "
                                                 "time={} progress=33 continue=0",
                                                 c.Time));
    }
    EXPECT_EQ(W.Preferences.GetInt("LevelStartCountAllTime", -1), -1) << "only starts are counted";
}

TEST_F(AnalyticsEventSenderTest, TheReportsNobodySendsAreNotImplemented) {
    AnalyticsEventSender sender;
    EXPECT_THROW(sender.SendEvent("custom", {}), std::logic_error);
    EXPECT_THROW(sender.SendAdsShown(Services::AdsType::Rewarded, "p", Services::AdsState::Skipped), std::logic_error);
    EXPECT_THROW(sender.SendAdsAttempt(true, true, "p"), std::logic_error);
    EXPECT_TRUE(W.Events().empty());
}

} // namespace
