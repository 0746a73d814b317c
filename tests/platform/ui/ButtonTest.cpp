/*
 * Checks when a click on a button goes through and how the alphas of nested canvas groups combine.
 * The click test puts a button under a panel, lets each case change one thing, then compares both
 * the result of Click and the number of listener calls. The alpha test puts groups on two
 * ancestors of a plain label and reads the combined value from the label.
 */
#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"
#include "support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Core;
using namespace UI;

namespace {

TEST(UiButton, AClickReachesTheListenersOnlyWhenTheButtonIsInteractable) {
    struct Case {
        const char* Label;
        std::function<void(Button&, GameObject& panel)> Arrange;
        bool Clicks;
    };
    const Case cases[] = {
        {"plain", [](Button&, GameObject&) {}, true},
        {"not interactable", [](Button& b, GameObject&) { b.SetInteractable(false); }, false},
        {"component off", [](Button& b, GameObject&) { b.SetEnabled(false); }, false},
        {"object hidden", [](Button& b, GameObject&) { b.GetGameObject().SetActive(false); }, false},
        {"panel's group not interactable",
         [](Button&, GameObject& panel) { panel.AddComponent<CanvasGroup>().SetInteractable(false); }, false},
        {"panel's group switched off does not count",
         [](Button&, GameObject& panel) {
             // While enabled, this group would block the click. Switching the component off takes
             // it out of the decision although its interactable flag stays false.
             auto& group = panel.AddComponent<CanvasGroup>();
             group.SetInteractable(false);
             group.SetEnabled(false);
         },
         true},
        {"panel's group only faded",
         [](Button&, GameObject& panel) { panel.AddComponent<CanvasGroup>().SetAlpha(0.5f); }, true},
    };
    for (const Case& c : cases) {
        // A new world for each case, so a group or a disabled button cannot carry over into the
        // next.
        TestSupport::TestWorld T;
        GameObject& panel = T.Create("panel");
        auto& button = T.Create("button", &panel).AddComponent<Button>();
        int clicks = 0;
        button.OnClick.AddListener([&] { ++clicks; });
        c.Arrange(button, panel);
        EXPECT_EQ(button.Click(), c.Clicks) << c.Label;
        EXPECT_EQ(clicks, c.Clicks ? 1 : 0) << c.Label;
    }
}

TEST(UiCanvasGroup, AlphasMultiplyDownTheHierarchyAndAreClamped) {
    TestSupport::TestWorld T;
    GameObject& screen = T.Create("screen");
    GameObject& panel = T.Create("panel", &screen);
    GameObject& label = T.Create("label", &panel);
    screen.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& inner = panel.AddComponent<CanvasGroup>();
    inner.SetAlpha(2.0f);
    EXPECT_FLOAT_EQ(inner.Alpha(), 1.0f);
    inner.SetAlpha(0.4f);
    // The label has no group of its own: 0.5 from the screen times 0.4 from the panel gives 0.2.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(label), 0.2f);
}

} // namespace
