/*
 * Feeds hand-made SDL events to the input bridge and checks where they end up: in the game's key
 * state, in the UI under the pointer, or in the window's own requests. No window is opened; the
 * tests build a small scene, lay it out into a frame and hand that frame over with each event.
 * BeginFrame separates the frames, ending presses and requests while held keys stay held. Flags
 * for typing and open menus, and optional key bindings, change who gets an event.
 */
#include "client/InputBridge.h"

#include "characters/KeyState.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedJoystick.h"

#include <SDL.h>
#include <gtest/gtest.h>

using Characters::KeyCode;
using Characters::MouseButton;

namespace {

// Fills in the physical key, not the character, so the tests do not depend on a keyboard layout.
// The fields left out stay zero.
SDL_Event Key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The position is in window points, counted from the top left.
SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives touches as fractions of the window, from 0 to 1, unlike the mouse's points.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class InputBridgeTest : public ::testing::Test {
protected:
    // The bridge is built from the key state and the pointer router, so both have to be declared
    // before it.
    Core::World World;
    Characters::KeyState Keys;
    Client::UiPointerRouter Router;
    Client::InputBridge Input{Keys, Router};
    Client::UiFrame Frame;

    // The canvas of a 960 x 540 window: one window point is two canvas units.
    void Lay() {
        // Fills the frame from the scene as it is now. It has to be called after the objects are
        // made and placed, since Send uses the stored frame and does not lay out again. The text
        // measure is a dummy.
        Client::UiLayout([](std::string_view, float s) {
            return Core::Vector2{s, s};
        }).Build(World.RootObjects(World.ActiveSceneId()), Client::UiCanvas(960, 540), Frame);
    }
    // Typing means that a text box has the keyboard, menus that a menu lies over the game; by
    // default neither holds.
    void Send(const SDL_Event& e, bool typing = false, bool menus = false) { Input.Handle(e, Frame, typing, menus); }
};

TEST_F(InputBridgeTest, KeysReachTheKeyStateOncePerPress) {
    Input.BeginFrame();
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    // The left arrow counts as A, so the game needs to know one key per direction.
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT)); // the arrows steer too
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_M));
    EXPECT_TRUE(Keys.GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Keys.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Keys.GetKeyDown(KeyCode::M));
    Input.BeginFrame();
    // A repeat is no new press: the key stays held, but its down mark, ended by BeginFrame, must
    // not come back.
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_W, true)); // the keyboard repeating a held key
    EXPECT_FALSE(Keys.GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Keys.GetKey(KeyCode::W));
    // While a text box has the keyboard, presses stay out of the game but releases still count.
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_S), true);
    EXPECT_FALSE(Keys.GetKey(KeyCode::S));
    // If the release were kept back as well, a key held when the typing began would stay down in
    // the game.
    Send(Key(SDL_KEYUP, SDL_SCANCODE_W), true);
    EXPECT_TRUE(Keys.GetKeyUp(KeyCode::W));
}

TEST_F(InputBridgeTest, TheWindowsOwnKeysBecomeRequests) {
    Input.BeginFrame();
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_GRAVE));
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_F11));
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    EXPECT_TRUE(Input.Get().Console);
    EXPECT_TRUE(Input.Get().FullScreen);
    EXPECT_TRUE(Input.Get().Escape);
    EXPECT_TRUE(Input.Get().Quit);
    // A request lasts one frame; otherwise one press would open and shut the console over and
    // over.
    Input.BeginFrame();
    EXPECT_FALSE(Input.Get().Console);
}

TEST_F(InputBridgeTest, TheMouseWorksTheUiAndItsOtherButtonsTheGame) {
    Core::GameObject& hud = World.CreateGameObject("hud");
    Core::GameObject& object = World.CreateGameObject("button", &hud);
    // The button sits in the middle of the 1920 x 1080 canvas. Window point (480, 270) leads
    // there: x is 480 * 2 = 960 and y, counted from the bottom, (540 - 270) * 2 = 540.
    object.GetTransform().SetLocalPosition({960, 540, 0});
    auto& button = object.AddComponent<UI::Button>();
    int clicks = 0;
    button.OnClick.AddListener([&] { ++clicks; });
    Lay();
    Input.BeginFrame();
    Send(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 480, 270)); // the canvas's centre
    Send(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 480, 270));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Keys.GetMouseButtonDown(MouseButton::Left)); // the UI took it
    // On the canvas this is (100, 980), far from the button, so the click falls through to the
    // game.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50));
    EXPECT_TRUE(Keys.GetMouseButtonDown(MouseButton::Left)); // nothing there: the game's
    // Over the button again, yet the game gets these two: the UI takes just the left button.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 480, 270));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 480, 270));
    EXPECT_TRUE(Keys.GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(Keys.GetMouseButtonDown(MouseButton::Middle));
    // A menu over the game takes the mouse.
    Input.BeginFrame();
    // With a menu on top neither side gets the mouse: the button below is not clicked and the key
    // state sees no press.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 480, 270), false, true);
    Send(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 480, 270), false, true);
    Send(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 480, 270), false, true);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Keys.GetMouseButtonDown(MouseButton::Right));
}

TEST_F(InputBridgeTest, FingersDriveTheJoystickInCanvasUnits) {
    Core::GameObject& hud = World.CreateGameObject("hud");
    auto& stick = World.CreateGameObject("stick", &hud).AddComponent<UI::FixedJoystick>();
    stick._center = {200, 200};
    stick._backgroundRadius = 100;
    Lay();
    // (200, 200) on the canvas is (100, 440) in the window, or (0.104, 0.815) of it.
    Send(Finger(SDL_FINGERDOWN, 7, 100.0f / 960, 440.0f / 540));
    EXPECT_TRUE(stick.IsPressed());
    // The radius is 100 units, so this pushes the stick exactly to its rim, which reads as 1. The
    // finger keeps the id 7 from touch to release, by which the joystick's finger is known.
    Send(Finger(SDL_FINGERMOTION, 7, 150.0f / 960, 440.0f / 540)); // 50 points right: 100 units
    EXPECT_NEAR(stick.Input().x, 1.0f, 1e-4f);
    EXPECT_NEAR(stick.Input().y, 0.0f, 1e-4f);
    Send(Finger(SDL_FINGERUP, 7, 150.0f / 960, 440.0f / 540));
    EXPECT_FALSE(stick.IsPressed());
}

} // namespace

// The bridge takes the bindings by pointer, so the later changes work without setting them again.
// Before any change, Space attacks and E uses the ability.
TEST_F(InputBridgeTest, TheBoundKeysDriveTheirActions) {
    Characters::KeyBindings bindings;
    Input.SetBindings(&bindings);
    Input.BeginFrame();
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_E));
    EXPECT_TRUE(Keys.GetKeyDown(KeyCode::Attack));
    EXPECT_TRUE(Keys.GetKeyDown(KeyCode::Ability));
    // The game still reads moving up as KeyCode::W; the binding decides which physical key
    // produces it. From here on that is I, and W itself does nothing.
    bindings.Bind(Characters::InputAction::MoveUp, Characters::Key::I);
    bindings.Bind(Characters::InputAction::Pause, Characters::Key::P);
    Input.BeginFrame();
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_W)); // given away: nothing
    EXPECT_FALSE(Keys.GetKey(KeyCode::W));
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_I));
    EXPECT_TRUE(Keys.GetKeyDown(KeyCode::W));
    // Pausing shares the Escape request, so the key bound to it raises the same flag.
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_P));
    EXPECT_TRUE(Input.Get().Escape);
    Input.BeginFrame();
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)); // still the way back
    EXPECT_TRUE(Input.Get().Escape);
}

TEST_F(InputBridgeTest, AKeyAwaitedByTheSettingsGoesOnlyToThem) {
    Characters::KeyBindings bindings;
    Input.SetBindings(&bindings);
    // From here the next key press becomes the binding for Attack and is kept from the game.
    bindings.BeginCapture(Characters::InputAction::Attack);
    Input.BeginFrame();
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_D));
    EXPECT_EQ(bindings.KeyOf(Characters::InputAction::Attack), Characters::Key::D);
    EXPECT_FALSE(Keys.GetKey(KeyCode::D)); // no step to the right with it
    EXPECT_FALSE(Keys.GetKey(KeyCode::Attack));
    // D is now the attack key, but its press went to the settings. Passing on the release would
    // report the end of an attack that never began.
    Send(Key(SDL_KEYUP, SDL_SCANCODE_D));
    EXPECT_FALSE(Keys.GetKeyUp(KeyCode::Attack));
    // Escape gives up waiting and is no way back this time.
    bindings.BeginCapture(Characters::InputAction::Console);
    Input.BeginFrame();
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    // Escape ends the wait without becoming the new key, so the console keeps the one it had.
    EXPECT_FALSE(bindings.Capturing());
    EXPECT_FALSE(Input.Get().Escape);
    EXPECT_EQ(bindings.KeyOf(Characters::InputAction::Console), Characters::Key::Backquote);
}
