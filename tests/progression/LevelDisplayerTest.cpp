/*
 * Checks how a level display turns a level system's state into four texts and a slider. The
 * fixture builds the display with its widgets as children, and SetUp wires them before each test
 * body. Tests then hand over a level system and read the widgets at once, or step the simulated
 * world so that the display's own polling picks up a change.
 */
#include "progression/LevelDisplayer.h"

#include "progression/ValuesBalancer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>

using namespace Progression;

namespace {

class LevelDisplayerTest : public TestSupport::WorldTest {
protected:
    ValuesBalancer balancer;
    // Members are initialized in declaration order, so the hud object must stand before the
    // displayer added to it and the widgets created under it.
    Core::GameObject& hud = T.Create("level display");
    LevelDisplayer& displayer = hud.AddComponent<LevelDisplayer>();
    UI::Text& left = Widget<UI::Text>("left");
    UI::Text& right = Widget<UI::Text>("right");
    UI::Text& exp = Widget<UI::Text>("exp");
    UI::Text& caption = Widget<UI::Text>("caption");
    UI::Slider& bar = Widget<UI::Slider>("bar");

    void SetUp() override {
        displayer._leftBlob = &left;
        displayer._rightBlob = &right;
        displayer._expText = &exp;
        displayer._curLevelText = &caption;
        displayer._levelSlider = &bar;
    }

    template <typename W> W& Widget(const std::string& name) { return T.Create(name, &hud).AddComponent<W>(); }

    LevelSystem& MakeLevelSystem(int level, int experience) {
        auto& system = T.CreateWith<LevelSystem>("player");
        // SetLevel runs the level-up check, which needs the balancer, so the balancer is assigned
        // first.
        system._valuesBalancer = &balancer;
        system.SetLevel(level);
        system.SetExp(experience);
        return system;
    }
};

TEST_F(LevelDisplayerTest, ShowsTheLevelFromOneTheNextLevelAndTheExperience) {
    struct Case {
        int Level, Exp;
        const char *Left, *Right, *ExpText, *Caption;
        float Bar;
    };
    // The texts show the stored level plus one, and the bar is experience over the need of (level
    // + 1) x 100: level 2 with 150 gives 150/300, so 0.5. Every case stays below its need, so
    // setting it up causes no level-up.
    const Case cases[] = {
        {0, 0, "1", "2", "0/100", "Level 1", 0.0f},
        {2, 150, "3", "4", "150/300", "Level 3", 0.5f},
        {9, 999, "10", "11", "999/1000", "Level 10", 0.999f},
    };
    // No frame is stepped here, so SetLevelSystem itself has to refresh the widgets.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        displayer.SetLevelSystem(&MakeLevelSystem(c.Level, c.Exp));
        EXPECT_EQ(left.Content(), c.Left);
        EXPECT_EQ(right.Content(), c.Right);
        EXPECT_EQ(exp.Content(), c.ExpText);
        EXPECT_EQ(caption.Content(), c.Caption);
        EXPECT_FLOAT_EQ(bar.Value(), c.Bar);
    }
}

TEST_F(LevelDisplayerTest, WithoutALevelSystemItShowsAndRaisesNothing) {
    int changes = 0;
    bar.OnValueChanged.AddListener([&](float) { ++changes; });
    // A value other than zero, set without raising the event, makes a reset of the bar visible as
    // well as a notification.
    bar.SetValueWithoutNotify(0.3f);
    T.StepSeconds(1);
    displayer.Refesh();
    EXPECT_EQ(left.Content(), "");
    EXPECT_EQ(caption.Content(), "");
    EXPECT_FLOAT_EQ(bar.Value(), 0.3f);
    EXPECT_EQ(changes, 0);
}

TEST_F(LevelDisplayerTest, FollowsItsLevelSystemFourTimesASecond) {
    LevelSystem& system = MakeLevelSystem(0, 0);
    displayer.SetLevelSystem(&system);
    T.StepFrame(); // Start: the refresh loop begins
    // Level 0 takes 100 of the 150 points; the remaining 50 count towards the 200 of level 1,
    // hence a bar of 0.25.
    system.AddExp(150);
    EXPECT_EQ(exp.Content(), "0/100"); // not yet: the display polls
    T.StepSeconds(LevelDisplayer::RefreshSeconds);
    EXPECT_EQ(left.Content(), "2");
    EXPECT_EQ(exp.Content(), "50/200");
    EXPECT_FLOAT_EQ(bar.Value(), 0.25f);
}

} // namespace
