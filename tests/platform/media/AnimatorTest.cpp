/*
 * Checks two things the animator keeps side by side: the current bools and triggers, and a bounded
 * log of the calls that wrote them, each stamped with the frame it came in. Setting and resetting
 * both add to the log, and clearing the log leaves the parameters alone. The tests step the
 * world's frames between calls so that the stamps differ and it shows that parameters last.
 */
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
    // Read before the first write; the single step below moves the count on by one, so the last
    // two entries carry frame + 1.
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

    // Two triggers are left set across frames, one to be cleared by consuming it and the other by
    // a reset.
    animator.SetTrigger("Die");
    animator.SetTrigger("Damage");
    T.StepFrames(3);
    EXPECT_TRUE(animator.ConsumeTrigger("Die"));
    EXPECT_FALSE(animator.ConsumeTrigger("Die")) << "consumed once";
    animator.ResetTrigger("Damage");
    EXPECT_FALSE(animator.IsTriggerSet("Damage"));
}

TEST_F(MediaAnimator, TheHistoryKeepsOnlyTheMostRecentWritesOldestFirst) {
    const int capacity = static_cast<int>(Animator::HistoryCapacity);
    // Round and round the ring: bools, triggers and resets of the same few names.
    const int writes = 2 * capacity + 6;
    for (int i = 0; i < writes; ++i) {
        if (i % 3 == 0)
            animator.SetBool("b" + std::to_string(i % 5), i % 2 == 0);
        else if (i % 3 == 1)
            animator.SetTrigger("t" + std::to_string(i % 4));
        else
            animator.ResetTrigger("t" + std::to_string(i % 4));
        if (i % 10 == 9)
            T.StepFrame();
    }
    const std::vector<AnimatorEntry> history = animator.History();
    ASSERT_EQ(history.size(), Animator::HistoryCapacity);
    // The oldest survivor: of 2 * capacity + 6 writes, the log holds numbers capacity + 6 to 2 *
    // capacity + 5.
    const int first = writes - capacity;
    // One step followed every tenth write, so writes / 10 steps were made, and taking them off
    // gives the starting frame. Write 9 came before the first step and belongs to that frame;
    // write 10 belongs to the next, hence i / 10 below.
    const int frame = T.World.GetTime().FrameCount() - writes / 10;
    for (int k = 0; k < capacity; ++k) {
        const int i = first + k;
        const AnimatorEntry expected =
            i % 3 == 0   ? AnimatorEntry{"b" + std::to_string(i % 5), AnimatorCall::SetBool, i % 2 == 0}
            : i % 3 == 1 ? AnimatorEntry{"t" + std::to_string(i % 4), AnimatorCall::SetTrigger, true}
                         : AnimatorEntry{"t" + std::to_string(i % 4), AnimatorCall::ResetTrigger, false};
        EXPECT_EQ(history[static_cast<size_t>(k)].Name, expected.Name) << "write " << i;
        EXPECT_EQ(history[static_cast<size_t>(k)].Call, expected.Call) << "write " << i;
        EXPECT_EQ(history[static_cast<size_t>(k)].Value, expected.Value) << "write " << i;
        EXPECT_EQ(history[static_cast<size_t>(k)].Frame, frame + i / 10) << "write " << i;
    }
}

TEST_F(MediaAnimator, ClearingTheHistoryKeepsTheParametersAndStartsAfresh) {
    // Ends on i = 69, which is odd, so the value left in place is false.
    for (int i = 0; i < 70; ++i)
        animator.SetBool("Run", i % 2 == 0);
    animator.SetTrigger("Attack");
    animator.ClearHistory();
    EXPECT_THAT(animator.History(), ::testing::IsEmpty());
    EXPECT_FALSE(animator.GetBool("Run")) << "the last write was false";
    EXPECT_TRUE(animator.IsTriggerSet("Attack"));
    EXPECT_THAT(animator.Bools(), ElementsAre(std::pair<const std::string, bool>("Run", false)));

    const int frame = T.World.GetTime().FrameCount();
    // Resetting a trigger that was never set is still logged, though it leaves the trigger unset.
    animator.ResetTrigger("Never set");
    animator.SetBool("Run", true);
    EXPECT_THAT(animator.History(), ElementsAre(AnimatorEntry{"Never set", AnimatorCall::ResetTrigger, false, frame},
                                                AnimatorEntry{"Run", AnimatorCall::SetBool, true, frame}));
    EXPECT_FALSE(animator.IsTriggerSet("Never set"));
    EXPECT_FALSE(animator.ConsumeTrigger("Never set"));
}

} // namespace
