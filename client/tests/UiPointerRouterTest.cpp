/*
 * Feeds presses, moves and releases to the pointer router and checks what takes each one: a
 * widget, the drag surface or nothing. Every test hangs its widgets under one HUD object, calls
 * Lay to turn the tree into Frame, then drives the router with a pointer number and a canvas
 * position. Widgets have to exist before Lay, because Frame holds what the layout found. Results
 * are read back from click counters, widget values, the joystick's relay, the field handed to the
 * router's callback and the surface's call log.
 */
#include "client/UiPointerRouter.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

#include <gtest/gtest.h>

using Core::GameObject;
using Core::Vector2;

namespace {

struct Relay : UI::IInputRelay {
    // Neither of the inputs the joystick test expects, {0, 0.5} and zero, so a relay that was
    // never called can't pass for one that was.
    Vector2 Last{9, 9};
    void SetInput(Vector2 input) override { Last = input; }
};

// GoogleTest builds a new fixture for each test, so no press, widget or frame carries over from
// one test to the next.
class UiPointerRouterTest : public ::testing::Test {
protected:
    Core::World World;
    Client::UiFrame Frame;
    UI::InputField* Edited = nullptr;
    Client::UiPointerRouter Router{[this](UI::InputField& field) { Edited = &field; }};
    // Created from World, so it has to be declared after it: members are initialised in the order
    // they are declared.
    GameObject& Hud = World.CreateGameObject("hud");

    // Without a parent the object goes under Hud. The position is local, so {} puts a child right
    // on its parent, as the label and mask of a button need.
    GameObject& Make(const std::string& name, Vector2 at, GameObject* parent = nullptr) {
        GameObject& o = World.CreateGameObject(name, parent ? parent : &Hud);
        o.GetTransform().SetLocalPosition({at.x, at.y, 0});
        return o;
    }
    // The listener keeps a reference to the counter, so the counter has to live for as long as the
    // button may still be clicked.
    UI::Button& MakeButton(const std::string& name, Vector2 at, int& clicks) {
        auto& button = Make(name, at).AddComponent<UI::Button>();
        button.OnClick.AddListener([&clicks] { ++clicks; });
        return button;
    }
    // Measures any text as a square of its font size, whatever its letters, so the layout needs no
    // font. On a 1920 x 1080 canvas the positions given to Make can be used again as press
    // positions.
    void Lay() {
        Client::UiLayout([](std::string_view, float size) {
            return Vector2{size, size};
        }).Build(World.RootObjects(World.ActiveSceneId()), Client::UiCanvas(1920, 1080), Frame);
    }
    void Tap(Vector2 at, int pointer = 0) {
        Router.OnPress(pointer, at, Frame);
        Router.OnRelease(pointer, at, Frame);
    }
};

TEST_F(UiPointerRouterTest, AButtonClicksOnlyWhenReleasedOverIt) {
    int clicks = 0;
    MakeButton("attack", {1700, 200}, clicks);
    Lay();
    Tap({1700, 200});
    EXPECT_EQ(clicks, 1);
    // Pressed, dragged off and let go: no click.
    EXPECT_TRUE(Router.OnPress(0, {1700, 200}, Frame));
    // 700 units left of the button's centre and 400 above it. The press has to lose its control on
    // this move, before the release comes.
    Router.OnMove(0, {1000, 600}, Frame);
    EXPECT_TRUE(Router.PressedControl().IsNull());
    Router.OnRelease(0, {1000, 600}, Frame);
    EXPECT_EQ(clicks, 1);
    // Nothing there: the press is left to the world.
    EXPECT_FALSE(Router.OnPress(0, {600, 600}, Frame));
}

TEST_F(UiPointerRouterTest, TheTopmostControlTakesThePressAndPanelsSwallowIt) {
    int below = 0, above = 0, off = 0, covered = 0;
    MakeButton("below", {960, 540}, below);
    // Same centre as the button before it; the later sibling lies on top and has to win the press.
    MakeButton("above", {960, 540}, above);
    MakeButton("disabled", {300, 300}, off).SetInteractable(false);
    MakeButton("covered", {1500, 800}, covered);
    Make("panel", {1500, 800}).AddComponent<UI::Image>()._sprite = "frame";
    Lay();
    Tap({960, 540});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(Router.OnPress(0, {300, 300}, Frame)); // switched off: swallowed, not clicked
    Router.OnRelease(0, {300, 300}, Frame);
    EXPECT_EQ(off, 0);
    EXPECT_TRUE(Router.OnPress(0, {1500, 800}, Frame)); // the panel lies over the button
    Router.OnRelease(0, {1500, 800}, Frame);
    EXPECT_EQ(covered, 0);
}

TEST_F(UiPointerRouterTest, ALabelOrMaskOnAButtonIsPartOfIt) {
    int clicks = 0;
    UI::Button& button = MakeButton("attack", {1700, 200}, clicks);
    // Both children sit on the button's centre, exactly where the tap lands, and neither has a
    // click listener. The click has to reach the button they hang on.
    Make("label", {}, &button.GetGameObject()).AddComponent<UI::Text>()._text = "Hit";
    Make("mask", {}, &button.GetGameObject()).AddComponent<UI::Image>().SetFillAmount(0.5f);
    Lay();
    Tap({1700, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerRouterTest, AGroupThatLetsThePointerThroughCatchesNothing) {
    int clicks = 0;
    MakeButton("under", {960, 540}, clicks);
    GameObject& overlay = Make("overlay", {});
    auto& group = overlay.AddComponent<UI::CanvasGroup>();
    // The flag is on the parent and the image on a child, so the setting has to carry down the
    // tree.
    group._blocksRaycasts = false;
    Make("shade", {}, &overlay).AddComponent<UI::Image>()._color = {0, 0, 0, 0.4f};
    Lay();
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerRouterTest, TheJoystickFollowsItsPointerWhileAButtonWorksWithAnother) {
    Relay relay;
    auto& stick = Make("stick", {}).AddComponent<UI::FixedJoystick>();
    stick._center = {200, 200};
    stick._backgroundRadius = 100;
    stick.inputReader = &relay;
    int clicks = 0;
    MakeButton("attack", {1700, 200}, clicks);
    Lay();
    // Caught a little outside the background too, for a thumb.
    EXPECT_TRUE(Router.OnPress(1, {200 + 140, 200}, Frame));
    EXPECT_TRUE(stick.IsPressed());
    Router.OnMove(1, {200, 250}, Frame);
    // The pointer is 50 above the centre and the background's radius is 100, so the input is 50 /
    // 100 = 0.5 upwards.
    EXPECT_EQ(relay.Last, (Vector2{0, 0.5f}));
    Tap({1700, 200}, 2); // a second finger on the button
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(stick.IsPressed());
    Router.OnRelease(1, {200, 250}, Frame);
    EXPECT_FALSE(stick.IsPressed());
    EXPECT_EQ(relay.Last, Vector2::Zero());
    // Letting go of everything drops a held stick too.
    Router.OnPress(1, {200, 300}, Frame);
    // No OnRelease comes for this press, so ReleaseAll itself has to let the stick go.
    Router.ReleaseAll();
    EXPECT_EQ(relay.Last, Vector2::Zero());
}

TEST_F(UiPointerRouterTest, SlidersTogglesAndFieldsAnswerThePointer) {
    auto& slider = Make("volume", {960, 700}).AddComponent<UI::Slider>();
    // Outside the 0 to 1 the slider moves in here, so a listener that stayed silent would show.
    float heard = -1;
    slider.OnValueChanged.AddListener([&heard](float v) { heard = v; });
    // A slider nobody listens to only shows a quantity: the pointer leaves it be.
    auto& gauge = Make("experience", {960, 900}).AddComponent<UI::Slider>();
    gauge.SetValue(0.4f);
    auto& toggle = Make("haptics", {960, 500}).AddComponent<UI::Toggle>();
    auto& field = Make("name", {960, 300}).AddComponent<UI::InputField>();
    Lay();
    // The layout decides how wide the slider is, so the test looks its rectangle up in the frame.
    // An unknown slider would give an empty one.
    const Client::UiRect track = [&] {
        for (const Client::UiNode& n : Frame.Nodes)
            if (n.Slider == &slider)
                return n.Rect;
        return Client::UiRect{};
    }();
    Router.OnPress(0, {track.Left + track.Width * 0.25f, 700}, Frame);
    EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);
    // 50 units past the right end: the value has to stop at 1 and the slider has to keep its
    // pointer outside its own rectangle.
    Router.OnMove(0, {track.Right() + 50, 700}, Frame);
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    EXPECT_FLOAT_EQ(heard, 1.0f);
    Router.OnRelease(0, {track.Right() + 50, 700}, Frame);
    EXPECT_TRUE(Router.OnPress(0, {track.Left + 10, 900}, Frame)) << "the gauge swallows the press";
    Router.OnMove(0, {track.Right(), 900}, Frame);
    Router.OnRelease(0, {track.Right(), 900}, Frame);
    EXPECT_FLOAT_EQ(gauge.Value(), 0.4f);
    Tap({960, 500});
    EXPECT_TRUE(toggle.IsOn());
    Tap({960, 300});
    EXPECT_EQ(Edited, &field);
}

} // namespace

namespace {

// Logs each call as text with x cut to a whole number. Takes is the answer Begin gives; the call
// is logged even when the answer is no.
struct RecordingSurface : Client::DragSurface {
    bool Takes = true;
    std::vector<std::string> Calls;
    bool Begin(Vector2 p) override {
        Calls.push_back("begin " + std::to_string(static_cast<int>(p.x)));
        return Takes;
    }
    void Move(Vector2 p) override { Calls.push_back("move " + std::to_string(static_cast<int>(p.x))); }
    void End() override { Calls.push_back("end"); }
};

} // namespace

TEST_F(UiPointerRouterTest, PressesOnNothingDragTheSurfaceAndPressesOnControlsDoNot) {
    int clicks = 0;
    MakeButton("battle", {1640, 200}, clicks);
    RecordingSurface surface;
    Router.SetDragSurface(&surface);
    Lay();
    EXPECT_TRUE(Router.OnPress(0, {900, 500}, Frame)) << "the surface took the press";
    Router.OnMove(0, {950, 500}, Frame);
    Router.OnMove(1, {990, 500}, Frame); // another pointer's move is not this drag's
    Router.OnRelease(0, {1000, 500}, Frame);
    // The release at 1000 adds no move, so the last position the surface hears is 950.
    EXPECT_EQ(surface.Calls, (std::vector<std::string>{"begin 900", "move 950", "end"}));

    surface.Calls.clear();
    Tap({1640, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(surface.Calls.empty()) << "the button's press is the button's";

    // One drag at a time; a surface with nothing to drag leaves the press to the world.
    EXPECT_TRUE(Router.OnPress(0, {900, 500}, Frame));
    EXPECT_FALSE(Router.OnPress(1, {300, 500}, Frame));
    // Has to end the running drag with a single "end", though pointer 0 never sent its release.
    Router.ReleaseAll();
    EXPECT_EQ(surface.Calls, (std::vector<std::string>{"begin 900", "end"}));
    surface.Takes = false;
    EXPECT_FALSE(Router.OnPress(0, {900, 500}, Frame));
}
