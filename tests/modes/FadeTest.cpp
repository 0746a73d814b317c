#include "modes/Fade.h"

#include "platform/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Shown {
    float alpha;
    float size;
};

} // namespace

// Frame by frame: each half ends on its full value, and the fade-out's first frame comes right
// after the fade-in's last, with no frame in between.
TEST(TextPulse, FadesInGrowingThenOutGrowingOnAndEnds) {
    TestSupport::TestWorld t;
    auto& text = t.Create("countdown").AddComponent<UI::Text>();
    Modes::TextPulse pulse(text, 10.0f, 0.5f);
    std::vector<Shown> frames;
    while (pulse.Tick(0.25f))
        frames.push_back({text.Color().a, text.FontSize()});
    const Shown expected[] = {{0.5f, 15.0f}, {1.0f, 20.0f}, {0.5f, 22.5f}, {0.0f, 25.0f}};
    ASSERT_EQ(frames.size(), std::size(expected));
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(frames[i].alpha, expected[i].alpha);
        EXPECT_FLOAT_EQ(frames[i].size, expected[i].size);
    }
    EXPECT_FALSE(pulse.Tick(0.25f)) << "an ended pulse stays ended";
}

TEST(TextPulse, AGoneTextEndsOnTime) {
    TestSupport::TestWorld t;
    auto& text = t.Create("result").AddComponent<UI::Text>();
    Modes::TextPulse pulse(text, 10.0f, 1.0f);
    t.World.Destroy(text.GetGameObject());
    int frames = 0;
    while (pulse.Tick(0.5f))
        ++frames;
    EXPECT_EQ(frames, 4);
}
