#include "platform/media/Animator.h"

#include "support/TestWorld.h"

#include <gmock/gmock.h>

using namespace Media;
using ::testing::ElementsAre;

namespace {

class MediaAnimator : public TestSupport::WorldTest {
protected:
    Animator& animator = T.CreateWith<Animator>("body");
};

TEST_F(MediaAnimator, TheHistoryListsEveryWriteInOrderWithItsFrame) {
    const int frame = T.World.GetTime().FrameCount();
    animator.SetBool("Run", true);
    animator.SetTrigger("Attack");
    T.StepFrame();
    animator.SetBool("Run", false);
    animator.ResetTrigger("Attack");
    EXPECT_THAT(animator.History(), ElementsAre(AnimatorEntry{"Run", AnimatorCall::SetBool, true, frame},
                                                AnimatorEntry{"Attack", AnimatorCall::SetTrigger, true, frame},
                                                AnimatorEntry{"Run", AnimatorCall::SetBool, false, frame + 1},
                                                AnimatorEntry{"Attack", AnimatorCall::ResetTrigger, false, frame + 1}));
}

TEST_F(MediaAnimator, BoolsHoldAndTriggersStaySetUntilConsumedOrReset) {
    EXPECT_FALSE(animator.GetBool("Run")) << "never set";
    animator.SetBool("Run", true);
    T.StepFrames(3);
    EXPECT_TRUE(animator.GetBool("Run"));

    animator.SetTrigger("Die");
    animator.SetTrigger("Damage");
    T.StepFrames(3);
    EXPECT_TRUE(animator.ConsumeTrigger("Die"));
    EXPECT_FALSE(animator.ConsumeTrigger("Die")) << "consumed once";
    animator.ResetTrigger("Damage");
    EXPECT_FALSE(animator.IsTriggerSet("Damage"));
}

TEST_F(MediaAnimator, TheHistoryKeepsOnlyTheMostRecentWrites) {
    const int writes = static_cast<int>(Animator::HistoryCapacity) + 6;
    for (int i = 0; i < writes; ++i)
        animator.SetTrigger("t" + std::to_string(i));
    ASSERT_EQ(animator.History().size(), Animator::HistoryCapacity);
    EXPECT_EQ(animator.History().front().Name, "t6");
    EXPECT_EQ(animator.History().back().Name, "t" + std::to_string(writes - 1));
}

} // namespace
