/*
 * Builds the template of the player's level-up handler in code, with its evolution and perk
 * windows as hidden children. Each window gets a backdrop, title, hint and two cards, and the card
 * parts are entered in the lists of the content component that later fills them. Those lists are
 * matched by index, so parts are added in slot order. Finally each window is linked to the
 * handler, which shows it when a reward is due.
 */
#include "levelup/RewardWindows.h"

#include "levelup/MonsterChoose.h"
#include "levelup/PercChoose.h"
#include "levelup/PlayerLevelUp.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/BodyPortrait.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetRect.h"

#include <fmt/format.h>
#include <string>

namespace Progression {

namespace {

// On the 1920 x 1080 reference canvas (y up); card parts are placed from the card's centre.
constexpr int Slots = 2;
// At this height a 680-unit card reaches from 160 to 840, which leaves room for the hint at 110
// and the title at 960.
constexpr float CardY = 500.0f;
constexpr Core::Vector2 CardSize{480.0f, 680.0f};
// With cards 480 wide this leaves a gap of 80 between neighbours.
constexpr float CardSpacing = 560.0f;
constexpr Media::Color CardColor{0.17f, 0.22f, 0.38f, 1.0f};
constexpr Media::Color PictureTile{0.62f, 0.78f, 0.9f, 1.0f};
constexpr Media::Color HintColor{0.75f, 0.8f, 0.92f, 1.0f};

// The position is relative to the parent: canvas units for a window's children, offsets from the
// centre for a card's parts.
Core::GameObject& Placed(Core::World& world, const std::string& name, Core::GameObject& parent, float x, float y) {
    Core::GameObject& object = world.CreateGameObject(name, &parent);
    object.GetTransform().SetLocalPosition({x, y, 0.0f});
    return object;
}

UI::Text& AddText(Core::World& world, const std::string& name, Core::GameObject& parent, float x, float y, float size,
                  std::string content = {}) {
    auto& text = Placed(world, name, parent, x, y).AddComponent<UI::Text>();
    text._fontSize = size;
    text._text = std::move(content);
    return text;
}

// Adds a new WidgetRect on each call, so it is meant to be used once per object.
void Size(Core::GameObject& object, Core::Vector2 size) { object.AddComponent<UI::WidgetRect>()._size = size; }

Core::GameObject& MakeWindow(Core::World& world, Core::GameObject& root, const std::string& name,
                             const std::string& title) {
    Core::GameObject& window = world.CreateGameObject(name, &root);
    // The window starts hidden because the handler takes an active window for an open reward, and
    // because the content fills itself, drawing perks in one case, when it is enabled.
    window.SetActive(false);
    // The cards, title and hint keep together in the middle of any window.
    UI::WidgetRect::AnchorTo(window, UI::WidgetRect::Center);
    // Dims the match behind, which stands still while the window is open.
    world.CreateGameObject("Backdrop", &window).AddComponent<UI::Image>()._color = {0.02f, 0.03f, 0.07f, 0.72f};
    AddText(world, "Title", window, 960, 960, 72, title);
    AddText(world, "Hint", window, 960, 110, 30, "Click a card, or press its number")._color = HintColor;
    return window;
}

// The card of one slot: the button itself, coloured, with its number at the bottom.
Core::GameObject& MakeCard(Core::World& world, Core::GameObject& window, RewardWindowContent& content, int slot) {
    // The centres come out at 680 and 1240, the same places ShowCards computes for two cards. If
    // just one card is offered, ShowCards moves it to the middle.
    const float x = 960.0f + (static_cast<float>(slot) - 0.5f) * CardSpacing;
    Core::GameObject& card = Placed(world, fmt::format("Card {}", slot + 1), window, x, CardY);
    Size(card, CardSize);
    card.AddComponent<UI::Image>()._color = CardColor;
    // Button and card enter their lists together, so index i means slot i in both. Awake relies on
    // this for clicks and ShowCards for hiding.
    content._slotButtons.emplace_back(&card.AddComponent<UI::Button>());
    content._cards.emplace_back(&card);
    // ShowCards places the cards again at each filling, so it has to use the spacing they were
    // built with. Setting it once per card changes nothing further.
    content._cardSpacing = CardSpacing;
    // The card's lower edge is 340 below its centre, so the number sits 25 above it. The label
    // counts from 1, while slots count from 0.
    AddText(world, "Key", card, 0, -315, 30, fmt::format("[ {} ]", slot + 1))._color = HintColor;
    return card;
}

void BuildEvolutionWindow(Core::World& world, Core::GameObject& root, PlayerLevelUp& handler) {
    Core::GameObject& window = MakeWindow(world, root, "Evolution window", "Evolve!");
    // The content's _window and _playerLevelUpHandler stay unset. Close then hides the object the
    // content sits on, which is the window itself, and Handler finds the live instance.
    auto& content = window.AddComponent<MonsterChoose>();
    // Two slots are built, so a monster with more than two next stages shows its first two and
    // MonsterChoose logs a warning.
    for (int slot = 0; slot < Slots; ++slot) {
        Core::GameObject& card = MakeCard(world, window, content, slot);
        Core::GameObject& picture = Placed(world, "Picture", card, 0, 150);
        Size(picture, {380, 280});
        auto& portrait = picture.AddComponent<UI::BodyPortrait>();
        portrait._color = PictureTile;
        content._monsterPortraits.emplace_back(&portrait);
        // The monster's own icon, small in the picture's corner.
        Core::GameObject& icon = Placed(world, "Icon", card, 150, 250);
        // Centred at 150, 250, the icon ends at 190 to the right and 290 at the top, exactly where
        // the 380 by 280 picture ends.
        Size(icon, {80, 80});
        content._monsterIcons.emplace_back(&icon.AddComponent<UI::Image>());
        content._monsterName.emplace_back(&AddText(world, "Name", card, 0, -35, 52));
        content._monsterStats.emplace_back(&AddText(world, "Stats", card, 0, -185, 28));
    }
    // The handler keeps the window object, not its content: it only switches the window on and
    // checks whether it is active.
    handler._monsterChange = &window;
}

void BuildPerkWindow(Core::World& world, Core::GameObject& root, PlayerLevelUp& handler) {
    Core::GameObject& window = MakeWindow(world, root, "Perk window", "Choose a perk");
    auto& content = window.AddComponent<PercChoose>();
    // The count has to match PercChoose::SlotCount, which is also 2: that class draws this many
    // perks and accepts this many slot numbers.
    for (int slot = 0; slot < Slots; ++slot) {
        Core::GameObject& card = MakeCard(world, window, content, slot);
        Core::GameObject& icon = Placed(world, "Icon", card, 0, 150);
        Size(icon, {240, 240});
        content._percIcons.emplace_back(&icon.AddComponent<UI::Image>());
        content._percNames.emplace_back(&AddText(world, "Name", card, 0, -35, 52));
        // Wrapped perk text goes here. It sits a little higher than the stats on an evolution
        // card, which begin with a line for health and attack.
        content._percDescriptions.emplace_back(&AddText(world, "Description", card, 0, -150, 28));
    }
    handler._mosnterNewPerc = &window;
}

} // namespace

Core::GameObject& BuildPlayerLevelUpTemplate(Core::World& world, ValuesBalancer* balancer,
                                             const MonsterLibrary* library) {
    Core::GameObject& root = world.CreateTemplate("PlayerLevelUp");
    auto& handler = root.AddComponent<PlayerLevelUp>();
    // Either pointer may be null. PlayerLevelUp then logs an error instead of setting the starting
    // monster, and without saved values an evolution is not recorded as unlocked.
    handler._playerSaveData = balancer;
    handler._monsterLibrary = library;
    BuildEvolutionWindow(world, root, handler);
    BuildPerkWindow(world, root, handler);
    return root;
}

} // namespace Progression
