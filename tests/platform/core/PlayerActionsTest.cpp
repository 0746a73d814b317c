#include "platform/core/PlayerActions.h"

#include "platform/ui/Button.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class Heard : public Core::IPlayerActionListener {
public:
    Heard() { Core::PlayerActions::SetListener(this); }
    ~Heard() override { Core::PlayerActions::SetListener(nullptr); }
    void OnPlayerAction(const Core::PlayerAction& action) override { Targets.push_back(action.Target); }
    std::vector<const Core::Component*> Targets;
};

// Presses a button from inside the world's frame, as the game's own code would.
class PressInUpdate : public Core::Component {
public:
    UI::Button* Target = nullptr;
    void Update() override {
        if (Target)
            Target->Click();
    }
};

// Only the player's own press counts: not what its listeners do in turn, nor what the game does
// inside a frame; a press that does nothing (a button switched off) is not one either.
TEST(PlayerActionsTest, OnlyThePlayersOwnPressesAreHeard) {
    TestSupport::TestWorld world;
    auto& first = world.Create("First").AddComponent<UI::Button>();
    auto& second = world.Create("Second").AddComponent<UI::Button>();
    first.OnClick.AddListener([&] { second.Click(); });
    auto& off = world.Create("Off").AddComponent<UI::Button>();
    off.SetInteractable(false);
    world.StepFrame();
    Heard heard;

    first.Click();
    off.Click();
    EXPECT_EQ(heard.Targets, (std::vector<const Core::Component*>{&first}));

    world.Create("Game").AddComponent<PressInUpdate>().Target = &second;
    world.StepFrames(2);
    EXPECT_EQ(heard.Targets.size(), 1u);
}

} // namespace
