// Game controllers, tried with SDL's virtual joystick: plugged in and pulled out, playing a
// battle and working the lobby as the window routes them.
#include "GameSetup.h"
#include "SaveSession.h"
#include "characters/Character.h"
#include "client/GamepadInput.h"
#include "client/GamepadRouter.h"
#include "client/SceneRoots.h"
#include "client/UiLayout.h"
#include "menu/FancyLoad.h"
#include "menu/Lobby.h"
#include "modes/BattleRoyale.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/ScreenNavigator.h"
#include "platform/ui/Slider.h"

#include <SDL.h>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A pad as SDL's virtual joystick driver gives it: buttons and axes in the game-controller order.
class VirtualPad {
public:
    // Describes a controller with the full set of axes and buttons, attaches it and opens it, as
    // the setters below need an open joystick. SDL must already be initialised, which the
    // fixture's suite setup does.
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Virtual test pad";
        // SDL hands this pointer back to the rumble callback, so the pad has to stay at the same
        // address while it is attached.
        desc.userdata = this;
        // The callback has to be a plain C function, so the lambda captures nothing and finds its
        // pad through the user data. Returning 0 tells SDL that the rumble worked.
        desc.Rumble = [](void* self, Uint16, Uint16) {
            ++static_cast<VirtualPad*>(self)->Rumbles;
            return 0;
        };
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        _joystick = SDL_JoystickOpen(index);
        // The device index can shift when pads come and go, but the instance id stays with this
        // one; Unplug uses it to find the pad again.
        _instance = SDL_JoystickInstanceID(_joystick);
    }
    ~VirtualPad() { Unplug(); }
    // May be called more than once: a test pulls the pad out by hand and the destructor then finds
    // the null pointer and does nothing.
    void Unplug() {
        if (!_joystick)
            return;
        SDL_JoystickClose(_joystick);
        _joystick = nullptr;
        // Detaching takes a device index, so the current one is looked up by instance id instead
        // of reusing the one from the constructor.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == _instance)
                SDL_JoystickDetachVirtual(i);
    }
    // SDL keeps the new value back until its joysticks are next updated, which SDL_PumpEvents
    // does. Nothing changes for the game until Pump runs, and the same goes for Button.
    void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(_joystick, axis, value); }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(_joystick, button, down ? 1 : 0);
    }

    int Rumbles = 0;

private:
    SDL_Joystick* _joystick = nullptr;
    SDL_JoystickID _instance = -1;
};

// SDL is started once for the whole suite, while the input, router and focus belong to the fixture
// object and so begin fresh in each test.
class GamepadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    // One frame of the window's event pump, as far as the pads go.
    void Pump() {
        // Ends the previous frame's presses before new events are read. In the other order the
        // presses just received would be wiped.
        Input.BeginFrame();
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            Input.Handle(event);
    }
    // Down in one frame, up in the next.
    void Tap(VirtualPad& pad, SDL_GameControllerButton button) {
        // The press lasts until the next Pump, so whoever calls Tap must let the router see it
        // before pumping again.
        pad.Button(button, true);
        Pump();
    }
    void Untap(VirtualPad& pad, SDL_GameControllerButton button) {
        pad.Button(button, false);
        Pump();
    }

    Client::GamepadInput Input;
    Client::GamepadRouter Router;
    Client::UiFocus Focus;
};

// The game as the window plays it, in a fresh data folder.
class PadGame {
public:
    // The comma expression empties the folder before the save session opens it, so no progress
    // from an earlier run leaks in. This relies on the declaration order of the members: folder,
    // save, then game.
    PadGame()
        : _folder(std::filesystem::temp_directory_path() / fmt::format("mr_gamepad_{}", getpid())),
          _save((Reset(_folder), _folder.string())), Game(_save, 3, App::AssetsFolder()) {}
    // Runs before the members are destroyed, so the scenes are taken down while the game and its
    // save still exist.
    ~PadGame() { Game.UnloadAllScenes(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            Game.World().Step(1.0f / 60);
    }
    // The screen as the player sees it now.
    const Client::UiFrame& Layout() {
        // Collects the scene roots again and rebuilds the one stored frame, so a reference or node
        // taken from an earlier call must not be used after the next one.
        _roots.Refresh(Game.World());
        _layout.Build(_roots.Roots(), Client::UiCanvas(1920, 1080), _ui);
        return _ui;
    }

private:
    static void Reset(const std::filesystem::path& folder) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    std::filesystem::path _folder;
    App::SaveSession _save;

public:
    App::GameSetup Game;

private:
    Client::SceneRoots _roots;
    // Stands in for a font: each character is half the text size wide, so ten characters at size
    // 20 measure 100 by 20. Layouts then do not depend on installed fonts.
    Client::UiLayout _layout{[](std::string_view text, float size) {
        return Core::Vector2{0.5f * size * static_cast<float>(text.size()), size};
    }};
    Client::UiFrame _ui;
};

} // namespace

TEST_F(GamepadTest, APadPluggedInIsOpenedAndOnePulledOutForgotten) {
    ASSERT_TRUE([&] {
        std::string error;
        return Input.Start(error);
    }());
    EXPECT_EQ(Input.Count(), 0u);
    VirtualPad pad;
    Pump();
    ASSERT_EQ(Input.Count(), 1u);
    // About 0.12 of the full 32767.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 4000); // inside the dead zone
    Pump();
    EXPECT_EQ(Input.Stick(), Core::Vector2{});
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // SDL's y axis grows downwards, so the lowest value is up; the stick reports up as positive.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768); // pushed up and right
    Pump();
    EXPECT_GT(Input.Stick().x, 0.6f);
    EXPECT_GT(Input.Stick().y, 0.6f);
    // Both axes at full would make a length of 1.41. The stick is held to 1, which leaves about
    // 0.71 on each axis and explains the 0.6 above.
    EXPECT_LE(Input.Stick().Magnitude(), 1.0001f);
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    Pump();
    // A trigger is an axis for SDL, but the input turns its pull into a press that lasts one
    // frame, like a button's.
    EXPECT_TRUE(Input.Pressed().RightTrigger);
    Pump(); // still held: fired once
    EXPECT_FALSE(Input.Pressed().RightTrigger);
    pad.Unplug();
    Pump();
    EXPECT_EQ(Input.Count(), 0u);
    EXPECT_EQ(Input.Stick(), Core::Vector2{});
    VirtualPad again; // and plugged in again
    Pump();
    EXPECT_EQ(Input.Count(), 1u);
}

TEST_F(GamepadTest, AVirtualPadPlaysABattle) {
    std::string error;
    ASSERT_TRUE(Input.Start(error)) << error;
    VirtualPad pad;
    Pump();
    PadGame g;
    // Set before the scene loads, so the battle starts on the first stage.
    g.Game.Save().Values().SetCurrentStage(0);
    Menu::FancyLoad::LoadScene(g.Game.World(), "Battle");
    g.Step(5 * 60); // the countdown
    Modes::BattleRoyale* mode = g.Game.Battle().Mode.Get();
    ASSERT_TRUE(mode && mode->GameIsPlaying());
    Characters::Character* player = mode->Player();
    ASSERT_NE(player, nullptr);
    int attacks = 0, abilities = 0;
    player->OnAttack.AddListener([&] { ++attacks; });
    g.Game.Input().AddOnAbilityListener([&] { ++abilities; });
    // The first flag is what sets a battle apart from the lobby situation further down.
    const Client::GamepadRouter::Situation battle{true, false, false, &g.Game.Input()};
    // Routes the pad and steps the game without pumping. A held stick therefore keeps steering
    // over many frames, but a press must be followed by a Pump before the second frame or it would
    // be routed twice.
    const auto frame = [&] {
        Router.Apply(Input, battle, g.Layout(), Focus);
        g.Step();
    };

    const float startX = player->GetTransform().Position().x;
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Pump();
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_GT(g.Game.Input().MoveInput.x, 0.99f);
    EXPECT_GT(player->GetTransform().Position().x, startX + 1.0f) << "the stick walks the player right";
    // Centring the stick must also clear the game's move input, or the player would walk on.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    Pump();
    frame();
    EXPECT_EQ(g.Game.Input().MoveInput, Core::Vector2{});

    Tap(pad, SDL_CONTROLLER_BUTTON_A);
    frame();
    EXPECT_EQ(attacks, 1);
    Untap(pad, SDL_CONTROLLER_BUTTON_A);
    // 120 steps are two seconds. Pumping in each one drops the old press, so the count of attacks
    // stays at one while waiting.
    for (int i = 0; i < 120; ++i) { // the attack's cooldown
        Pump();
        frame();
    }
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Pump();
    frame();
    EXPECT_EQ(attacks, 2);
    // B and the left trigger are two ways to the same ability, so one press of each makes two.
    Tap(pad, SDL_CONTROLLER_BUTTON_B);
    frame();
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    Pump();
    frame();
    EXPECT_EQ(abilities, 2);
    Untap(pad, SDL_CONTROLLER_BUTTON_B);
    Tap(pad, SDL_CONTROLLER_BUTTON_START);
    // The router reports the wish to pause as a request and leaves the pausing to its caller.
    EXPECT_TRUE(Router.Apply(Input, battle, g.Layout(), Focus).TogglePause);
}

TEST_F(GamepadTest, AVirtualPadWorksTheLobby) {
    std::string error;
    ASSERT_TRUE(Input.Start(error)) << error;
    VirtualPad pad;
    Pump();
    PadGame g;
    Menu::FancyLoad::LoadScene(g.Game.World(), "Menu");
    g.Step(30);
    const Menu::MenuSceneObjects& menu = g.Game.MenuScene();
    ASSERT_TRUE(menu.SettingsButton && menu.SettingsScreen);
    const Client::GamepadRouter::Situation lobby{false, false, false, &g.Game.Input()};
    // The router has to run between the press and the release, as the press is gone with the next
    // Pump. The step afterwards lets the game act on it before the next layout is taken.
    const auto press = [&](SDL_GameControllerButton button) {
        Tap(pad, button);
        const Client::GamepadRouter::Requests requests = Router.Apply(Input, lobby, g.Layout(), Focus);
        Untap(pad, button);
        g.Step();
        return requests;
    };
    // Like a player looking at the screen: toward the button until the focus is on it.
    const auto walkTo = [&](const Core::Component& target) {
        press(SDL_CONTROLLER_BUTTON_A); // shows the focus
        // The limit makes an unreachable button fail the test instead of looping for good.
        for (int i = 0; i < 30 && Focus.Focused() != target.GetHandle(); ++i) {
            const Client::UiFrame& ui = g.Layout();
            const auto from = Focus.Rect(ui);
            const Client::UiNode* node = nullptr;
            for (const Client::UiNode& n : ui.Nodes)
                if (n.Object == &target.GetGameObject())
                    node = &n;
            if (!from || !node)
                break;
            // Moves along the longer axis first: 300 right and 100 down presses right, 50 right
            // and 100 down presses down. Canvas y grows upwards, so a positive y is up. Press
            // rebuilds the layout, hence the distance is worked out beforehand.
            const Core::Vector2 way = node->Rect.Center() - from->Center();
            press(std::abs(way.x) > std::abs(way.y)
                      ? (way.x > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT)
                      : (way.y > 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN));
        }
        return Focus.Focused() == target.GetHandle();
    };
    // A new player's lobby opens on the daily gift: claimed with the pad, the screen closes.
    ASSERT_TRUE(menu.DailyScreen->ActiveInHierarchy());
    ASSERT_TRUE(walkTo(*menu.ClaimGiftButton));
    // Read before the claim, so the gift shows as a rise whatever the starting sum. The four
    // seconds of steps after the press give the screen time to close.
    const int money = g.Game.Save().Values().Money();
    press(SDL_CONTROLLER_BUTTON_A);
    g.Step(4 * 60);
    EXPECT_FALSE(menu.DailyScreen->ActiveInHierarchy());
    EXPECT_GT(g.Game.Save().Values().Money(), money);
    ASSERT_TRUE(walkTo(*menu.SettingsButton));
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(menu.SettingsScreen->ActiveInHierarchy());
    // On the settings screen the focus went there too: the sound slider, one step down.
    auto* sound = menu.Lobby->_soundSlider.Get();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(walkTo(*sound));
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_NEAR(sound->Value(), 0.9f, 1e-4);
    // B is the way back, as Escape.
    EXPECT_TRUE(press(SDL_CONTROLLER_BUTTON_B).Back);
    // The router only asks for the way back; the test plays the window's part and passes it on to
    // the navigator.
    menu.Navigator->Back();
    g.Step();
    EXPECT_FALSE(menu.SettingsScreen->ActiveInHierarchy());
}

// The vibration switch of the settings drives the rumble: each vibration the game asks for buzzes
// the pad while it is on, none while it is off.
TEST_F(GamepadTest, HapticVibrationsRumbleThePadOnlyWhileVibrationIsOn) {
    std::string error;
    ASSERT_TRUE(Input.Start(error)) << error;
    VirtualPad pad;
    Pump();
    Core::World world;
    SDK::Haptics haptics(world);
    // Asked for before the input first follows the haptics, and still delivered on that first
    // call.
    haptics.Vibrate();
    Input.FollowHaptics(&haptics);
    EXPECT_EQ(pad.Rumbles, 1);
    Input.FollowHaptics(&haptics); // nothing new
    EXPECT_EQ(pad.Rumbles, 1);
    haptics.SetEnabled(false);
    // With vibration off this request must leave nothing behind for the next call to deliver.
    haptics.Vibrate();
    Input.FollowHaptics(&haptics);
    EXPECT_EQ(pad.Rumbles, 1);
}
