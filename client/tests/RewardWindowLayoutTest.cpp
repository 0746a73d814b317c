/*
 * Fills the level-up handler's two reward windows with long texts and checks where their cards
 * land at several window sizes. The handler is instantiated from its template, each window in turn
 * is switched on and given two cards, and UiLayout builds a UiFrame from the object tree using
 * Measure for text sizes. The checks then look up each object's rectangle among the frame's nodes.
 * Texts have to be set before Build, because the rectangles come from that call.
 */
#include "client/UiLayout.h"
#include "levelup/MonsterChoose.h"
#include "levelup/PercChoose.h"
#include "levelup/PlayerLevelUp.h"
#include "levelup/RewardWindows.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// Texts measure a little wider than the game's bold font, so the check errs on the safe side.
Core::Vector2 Measure(std::string_view text, float size) {
    float widest = 0;
    int lines = 1;
    size_t start = 0;
    // Runs one step past the last character so that the final line, which has no newline after it,
    // is measured too.
    for (size_t at = 0; at <= text.size(); ++at)
        if (at == text.size() || text[at] == '\n') {
            widest = std::max(widest, static_cast<float>(at - start));
            start = at + 1;
            lines += at < text.size() ? 1 : 0;
        }
    // "abc\nabcde" at size 10 has a widest line of 5 and two lines, so it measures 30 by 24.
    return {widest * size * 0.6f, size * 1.2f * static_cast<float>(lines)};
}

bool Inside(const Client::UiRect& inner, const Client::UiRect& outer) {
    // Half a unit of slack on every side keeps rounding in the layout from failing the check.
    return inner.Left >= outer.Left - 0.5f && inner.Bottom >= outer.Bottom - 0.5f &&
           inner.Right() <= outer.Right() + 0.5f && inner.Top() <= outer.Top() + 0.5f;
}

bool Overlap(const Client::UiRect& a, const Client::UiRect& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    return a.Left < b.Right() && b.Left < a.Right() && a.Bottom < b.Top() && b.Bottom < a.Top();
}

} // namespace

// Both windows at the sizes a player meets: the cards lie side by side inside the window, clear
// of the title and the hint, and everything on a card stays on it, with the longest texts the
// game's data gives.
TEST(RewardWindowLayout, CardsFitSideBySideAtEveryWindowSize) {
    Core::World world;
    Core::GameObject& handlerObject =
        world.Instantiate(Progression::BuildPlayerLevelUpTemplate(world, nullptr, nullptr));
    auto& handler = *handlerObject.GetComponent<Progression::PlayerLevelUp>();
    // Wrapped beforehand, because Measure starts a new line only at a newline and would take the
    // sentence as one very wide line.
    const std::string perk = Progression::RewardWindowContent::Wrap(
        "Bites come faster and the ability is ready a second sooner, for the rest of the battle.",
        Progression::RewardWindowContent::CardLineWidth);
    const std::string stats =
        "Health 260    Attack 34\nStone Slam\n" +
        Progression::RewardWindowContent::Wrap(
            "A blazing charge that nothing can stop: untouchable while it lasts, and it hits hard.",
            Progression::RewardWindowContent::CardLineWidth);
    for (Core::GameObject* window : {handler._monsterChange.Get(), handler._mosnterNewPerc.Get()}) {
        SCOPED_TRACE(window->Name());
        window->SetActive(true);
        auto& content = *window->GetComponent<Progression::RewardWindowContent>();
        // The checks below read cards 0 and 1, and visit every entry of _cards, so each must be
        // shown to have a rectangle.
        content.ShowCards(2);
        std::vector<UI::Text*> texts;
        for (const auto& card : content._cards)
            card->GetComponentsInChildren<UI::Text>(texts);
        for (UI::Text* text : texts)
            if (text->GetGameObject().Name() == "Name")
                text->SetContent("Mountainheart");
            else if (text->GetGameObject().Name() != "Key")
                text->SetContent(window == handler._monsterChange.Get() ? stats : perk);
        for (const auto& [width, height] :
             {std::pair{1280.0f, 720.0f}, {1920.0f, 1080.0f}, {800.0f, 600.0f}, {1280.0f, 400.0f}}) {
            SCOPED_TRACE(testing::Message() << width << "x" << height);
            // A new frame for each size, so rectOf cannot find a rectangle from the size before.
            Client::UiFrame frame;
            Client::UiLayout(Measure).Build({&handlerObject}, Client::UiCanvas(width, height), frame);
            auto rectOf = [&](const Core::GameObject& object) {
                // Compares addresses, not names, because parts such as "Name" occur on both cards.
                for (const Client::UiNode& node : frame.Nodes)
                    if (node.Object == &object)
                        return node.Rect;
                // Records the failure and carries on. The fatal macros return without a value,
                // which a lambda that returns a rectangle cannot do.
                ADD_FAILURE() << object.Name() << " is not laid out";
                return Client::UiRect{};
            };
            const Client::UiRect bounds = frame.Canvas.Bounds();
            const Client::UiRect first = rectOf(*content._cards[0]);
            const Client::UiRect second = rectOf(*content._cards[1]);
            EXPECT_FALSE(Overlap(first, second));
            for (const Client::UiRect& card : {first, second}) {
                EXPECT_TRUE(Inside(card, bounds));
                EXPECT_FALSE(Overlap(card, rectOf(*window->FindChild("Title"))));
                EXPECT_FALSE(Overlap(card, rectOf(*window->FindChild("Hint"))));
            }
            for (const auto& card : content._cards)
                for (int i = 0; i < card->ChildCount(); ++i) {
                    const Core::GameObject& part = card->GetChild(i);
                    EXPECT_TRUE(Inside(rectOf(part), rectOf(*card))) << part.Name();
                    // The monster's icon is a badge on its picture's corner; nothing else meets.
                    for (int j = i + 1; j < card->ChildCount(); ++j) {
                        // Starting at i + 1 visits each pair once and never compares a part with
                        // itself.
                        const Core::GameObject& other = card->GetChild(j);
                        // Works in this order only: the picture must come before the icon among
                        // the card's children.
                        if (part.Name() == "Picture" && other.Name() == "Icon")
                            continue;
                        EXPECT_FALSE(Overlap(rectOf(part), rectOf(other))) << part.Name() << " and " << other.Name();
                    }
                }
        }
        // Switched off again so that it is not laid out together with the next window.
        window->SetActive(false);
    }
}
