/*
 * Checks a toggle alone and inside a group: which changes are notified, when a click is refused
 * and how the group keeps one toggle on. Each toggle's listener writes its name and new state into
 * one shared list, so the tests can also check the order of notices across toggles. A toggle takes
 * part in its group only while its object is active.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ToggleGroup.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

using namespace UI;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class UiToggle : public TestSupport::WorldTest {
protected:
    std::vector<std::string> notices;
    Toggle& MakeToggle(const std::string& name, ToggleGroup* group = nullptr) {
        auto& toggle = T.CreateWith<Toggle>(name);
        toggle.SetGroup(group);
        // The name is captured by copy because the listener outlives the parameter.
        toggle.OnValueChanged.AddListener([this, name](bool on) { notices.push_back(name + (on ? ".on" : ".off")); });
        return toggle;
    }
};

TEST_F(UiToggle, OnlyAChangeIsNotifiedAndWithoutNotifyNothingIs) {
    Toggle& t = MakeToggle("t");
    t.SetIsOn(true);
    t.SetIsOn(true);
    t.SetIsOnWithoutNotify(false);
    // The toggle is already off from the silent write, so this adds no notice.
    t.SetIsOn(false);
    EXPECT_THAT(notices, ElementsAre("t.on"));
    EXPECT_FALSE(t.IsOn());
}

TEST_F(UiToggle, ClickFlipsOnlyWhenInteractable) {
    Toggle& t = MakeToggle("t");
    EXPECT_TRUE(t.Click());
    t.SetInteractable(false);
    EXPECT_FALSE(t.Click());
    t.SetInteractable(true);
    // A canvas group on the toggle's own object is enough to block it, even with the toggle itself
    // interactable.
    t.GetGameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    EXPECT_FALSE(t.Click());
    EXPECT_THAT(notices, ElementsAre("t.on"));
}

TEST_F(UiToggle, InAGroupOneOnSwitchesTheOthersOffTheSameWay) {
    auto& group = T.CreateWith<ToggleGroup>("group");
    Toggle& a = MakeToggle("a", &group);
    Toggle& b = MakeToggle("b", &group);
    Toggle& c = MakeToggle("c", &group);
    a.SetIsOn(true);
    b.SetIsOn(true);
    // The group switches a off before b notifies, so a listener of b never sees two toggles on.
    EXPECT_THAT(notices, ElementsAre("a.on", "a.off", "b.on")) << "b's listeners find a already off";
    notices.clear();
    // The silence spreads through the group: b goes off without a notice as well.
    c.SetIsOnWithoutNotify(true);
    EXPECT_THAT(notices, IsEmpty());
    EXPECT_THAT(group.ActiveToggles(), ElementsAre(&c));
}

TEST_F(UiToggle, AGroupThatMustKeepOneOnRefusesTheUsersSwitchOff) {
    auto& group = T.CreateWith<ToggleGroup>("group");
    Toggle& a = MakeToggle("a", &group);
    a.SetIsOn(true);
    // Toggle a is the only one on, so switching it off would leave none. The click returns false
    // and the state stays.
    EXPECT_FALSE(a.Click());
    EXPECT_TRUE(a.IsOn());
    group.SetAllowSwitchOff(true);
    EXPECT_TRUE(a.Click());
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(UiToggle, ASwitchedOffToggleLeavesItsGroup) {
    auto& group = T.CreateWith<ToggleGroup>("group");
    Toggle& a = MakeToggle("a", &group);
    Toggle& b = MakeToggle("b", &group);
    a.SetIsOn(true);
    // Hiding a takes it out of the group but keeps its value, so switching b on no longer turns it
    // off.
    a.GetGameObject().SetActive(false);
    b.SetIsOn(true);
    EXPECT_TRUE(a.IsOn()) << "not in the group while off";
    EXPECT_THAT(group.ActiveToggles(), ElementsAre(&b));
}

} // namespace
