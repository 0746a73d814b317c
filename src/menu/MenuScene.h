#pragma once

#include "menu/MenuSceneData.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Core {
class GameObject;
class World;
} // namespace Core
namespace Characters {
class KeyBindings;
}
namespace Media {
class AudioMixer;
}
namespace Progression {
class Money;
class MonsterLibrary;
class PeriodGift;
class UpgradeDisplayer;
class ValuesBalancer;
} // namespace Progression
namespace UI {
class Button;
class ScreenNavigator;
} // namespace UI

namespace Menu {

class Lobby;

// What the menu scene is built from; nothing of it is owned by the scene.
struct MenuContent {
    std::shared_ptr<const MenuSceneData> Data;
    // Its Values must link the saved values.
    Progression::ValuesBalancer* Balancer = nullptr;
    const Progression::MonsterLibrary* Library = nullptr;
    Media::AudioMixer* Mixer = nullptr;
    // The player's keys, rebound on the controls screen; none: the screen is left out.
    Characters::KeyBindings* Bindings = nullptr;
    // Shown as "v" + Version in a corner.
    std::string Version;
};

// The main objects of a built menu scene, as a player finds them on screen.
struct MenuSceneObjects {
    Core::Ref<Menu::Lobby> Lobby;
    Core::Ref<Progression::Money> Money;
    Core::Ref<UI::ScreenNavigator> Navigator;
    // The unlock button (the unlock upgrade's button) and the other upgrades', in data order.
    Core::Ref<UI::Button> UnlockButton;
    std::vector<Core::Ref<Progression::UpgradeDisplayer>> Upgrades;
    Core::Ref<Progression::PeriodGift> Gift;
    Core::Ref<UI::Button> GiftButton;
    Core::Ref<UI::Button> ClaimGiftButton;
    // Settings' "Clear game data" opens it: the clear happens only from its confirm button.
    Core::Ref<Core::GameObject> ClearConfirmScreen;
    Core::Ref<UI::Button> QuitButton;
    // Opens the map selector, whose map buttons start a battle.
    Core::Ref<UI::Button> BattleButton;
    Core::Ref<UI::Button> SettingsButton;
    Core::Ref<UI::Button> BestiaryButton;
    Core::Ref<Core::GameObject> DailyScreen;
    Core::Ref<Core::GameObject> MapScreen;
    Core::Ref<Core::GameObject> SettingsScreen;
    // Opened from the settings: a row per action with its key, and the reset.
    Core::Ref<Core::GameObject> ControlsScreen;
    Core::Ref<UI::Button> ControlsButton;
    Core::Ref<Core::GameObject> BestiaryScreen;
};

inline constexpr std::string_view MenuSceneName = "Menu";

// Creates the menu scene in the world's active scene: the money front, the lobby with its
// turntable of 24 display models and the egg, the branch bar, stage selector, stats panel,
// upgrade buttons, gift button, name field and version, and the screens the navigator opens
// over it (map selector, settings, bestiary, daily reward, end of battle), every control wired
// to the lobby's entry points. Content without data gets an error in the log and an empty scene.
MenuSceneObjects BuildMenuScene(Core::World& world, const MenuContent& content);

} // namespace Menu
