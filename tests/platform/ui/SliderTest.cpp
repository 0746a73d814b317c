/*
 * Checks how a slider turns a requested value into a stored one and when it notifies. A value is
 * clamped to the range, rounded if whole numbers are on, and only then compared with the current
 * value, so a request that ends on the same value stays silent. A starting value written straight
 * into the field gets its range check on awake.
 */
#include "platform/ui/Slider.h"

#include "support/TestWorld.h"

#include <cmath>
#include <gmock/gmock.h>

using namespace UI;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class UiSlider : public TestSupport::WorldTest {
protected:
    std::vector<float> notices;
    // Sets the range and rounding before the start value, because writing the value already
    // applies them. The listener comes last and records into the shared notices.
    Slider& MakeSlider(float min, float max, bool whole, float start) {
        auto& slider = T.CreateWith<Slider>("slider");
        slider._minValue = min;
        slider._maxValue = max;
        slider._wholeNumbers = whole;
        slider.SetValueWithoutNotify(start);
        slider.OnValueChanged.AddListener([this](float v) { notices.push_back(v); });
        return slider;
    }
};

TEST_F(UiSlider, ValuesAreClampedAndRoundedAndOnlyAChangeIsNotified) {
    struct Case {
        const char* Label;
        float Min, Max;
        bool Whole;
        float Start, Set;
        float Stored;
        bool Notified;
    };
    // 3.4 rounds to 3, which is already stored, so nothing is notified. 2.5 lies midway and goes
    // to 2, the even neighbour. Not a number leaves the old value in place.
    const Case cases[] = {
        {"inside", 0, 1, false, 0.2f, 0.7f, 0.7f, true},
        {"above the maximum", 0, 1, false, 0.2f, 5, 1, true},
        {"below the minimum", -2, 2, false, 0, -9, -2, true},
        {"the same value", 0, 1, false, 0.4f, 0.4f, 0.4f, false},
        {"clamped onto the current value", 0, 1, false, 1, 3, 1, false},
        {"whole numbers round to nearest", 0, 10, true, 0, 3.6f, 4, true},
        {"whole numbers round halves to even", 0, 10, true, 0, 2.5f, 2, true},
        {"rounding onto the current value", 0, 10, true, 3, 3.4f, 3, false},
        {"not a number is ignored", 0, 1, false, 0.5f, std::nanf(""), 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        // The list is shared by the sliders of all cases, so the last case's notice has to go
        // first.
        notices.clear();
        Slider& slider = MakeSlider(c.Min, c.Max, c.Whole, c.Start);
        slider.SetValue(c.Set);
        EXPECT_FLOAT_EQ(slider.Value(), c.Stored);
        if (c.Notified)
            EXPECT_THAT(notices, ElementsAre(c.Stored));
        else
            EXPECT_THAT(notices, IsEmpty());
    }
}

TEST_F(UiSlider, WritingWithoutNotifyChangesTheValueSilently) {
    Slider& slider = MakeSlider(0, 1, false, 0);
    // Clamping applies on the silent path too: 2 is stored as 1, which makes the SetValue(1) below
    // no change.
    slider.SetValueWithoutNotify(2);
    EXPECT_FLOAT_EQ(slider.Value(), 1);
    slider.SetValue(1);
    EXPECT_THAT(notices, IsEmpty()) << "already there";
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1);
}

TEST_F(UiSlider, TheDesignersStartingValueIsBroughtIntoRangeOnAwake) {
    Core::GameObject& o = T.Create("slider");
    // Kept inactive until the fields are set, so that Awake sees the range 1 to 5 and the value 9
    // and brings it down to 5.
    o.SetActive(false);
    auto& slider = o.AddComponent<Slider>();
    slider._minValue = 1;
    slider._maxValue = 5;
    slider._value = 9;
    o.SetActive(true);
    EXPECT_FLOAT_EQ(slider.Value(), 5);
}

} // namespace
