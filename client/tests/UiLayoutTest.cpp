/*
 * Builds small object trees in a real world, runs the layout over them for a given window size and
 * checks the resulting frame of nodes, bars and labels. The expected numbers rest on a reference
 * canvas of 1920 x 1080 with y growing upwards; a window of another shape gets a canvas that is
 * larger in one direction. Each test makes its objects first, then lays out, then looks nodes up
 * by object. A change to an object shows only after the next layout. The tests cover anchoring,
 * stacking, fading, animations, things in the world and explicit widget sizes.
 */
#include "client/UiLayout.h"

#include "characters/HealtyBarExtras.h"
#include "platform/core/World.h"
#include "platform/media/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/HealthBar.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/WidgetRect.h"

#include <gtest/gtest.h>

using Client::UiKind;
using Client::UiNode;
using Core::GameObject;

namespace {

// Texts measure half their font size per character, one font size high.
Core::Vector2 Measure(std::string_view text, float size) {
    // A fixed rule in place of a real font lets expected widths be worked out by hand: seven
    // characters at size 28 are 98 wide.
    return {static_cast<float>(text.size()) * size * 0.5f, size};
}

// The test framework makes a new fixture for each test, so World and Frame start fresh. Node
// returns a reference into Frame.Nodes, so look a node up again after another Lay instead of
// keeping the old reference.
class UiLayoutTest : public ::testing::Test {
protected:
    Core::World World;
    Client::UiFrame Frame;

    // Leaving out the position puts the object at zero, which the layout takes as having no place
    // of its own: it is then stacked, centred or stretched by its parent's rules.
    GameObject& Make(const std::string& name, GameObject* parent = nullptr, Core::Vector2 at = {}) {
        GameObject& o = World.CreateGameObject(name, parent);
        o.GetTransform().SetLocalPosition({at.x, at.y, 0});
        return o;
    }
    // Takes the window size, not the canvas size. At the default size both are the same, so
    // positions can be read directly in reference units.
    void Lay(float width = 1920, float height = 1080) {
        std::vector<GameObject*> roots = World.RootObjects(World.ActiveSceneId());
        Client::UiLayout(Measure).Build(roots, Client::UiCanvas(width, height), Frame);
    }
    // Searches by address because several tests give many objects the same name. A missing object
    // is reported as a failure, and the first node is returned so that the test can run on.
    const UiNode& Node(const GameObject& o) const {
        for (const UiNode& n : Frame.Nodes)
            if (n.Object == &o)
                return n;
        ADD_FAILURE() << o.Name() << " is not laid out";
        return Frame.Nodes.front();
    }
    // Window shapes give canvas sides like 1439.9999.
    static void ExpectCenter(const UiNode& node, float x, float y) {
        EXPECT_NEAR(node.Rect.Center().x, x, 0.01f) << node.Object->Name();
        EXPECT_NEAR(node.Rect.Center().y, y, 0.01f) << node.Object->Name();
    }
    // Asks the same question as Node without failing the test, for objects that are meant to be
    // absent.
    bool Has(const GameObject& o) const {
        for (const UiNode& n : Frame.Nodes)
            if (n.Object == &o)
                return true;
        return false;
    }
};

TEST_F(UiLayoutTest, PlacedWidgetsKeepTheirCornerOnOtherWindowShapes) {
    GameObject& hud = Make("hud");
    GameObject& button = Make("button", &hud, {1700, 190});
    button.AddComponent<UI::Button>();
    GameObject& counter = Make("counter", &hud, {960, 1010});
    counter.AddComponent<UI::Text>()._text = "Alives: 20";
    GameObject& left = Make("left", &hud, {200, 500});
    left.AddComponent<UI::Image>()._sprite = "icons/x";

    // A 4:3 window fits the reference's width and shows a canvas 1440 high: top widgets keep
    // their distance from the top, middle ones from the centre, bottom ones from the bottom.
    Lay(1024, 768);
    // The canvas is 768 * 1920 / 1024 = 1440 high, 360 more than the reference. The counter in the
    // top third gets all of it, the image in the middle half of it, the button at the bottom none.
    ExpectCenter(Node(button), 1700, 190);
    EXPECT_FLOAT_EQ(Node(button).Rect.Width, 360);
    ExpectCenter(Node(counter), 960, 1010 + 360);
    ExpectCenter(Node(left), 200, 500 + 180);
    EXPECT_EQ(Node(button).Kind, UiKind::Button);
    // A wide, low window fits the height and shows a canvas 3456 wide: the same across.
    Lay(1280, 400);
    // Here the canvas is 1280 * 1080 / 400 = 3456 wide, 1536 more than the reference. The button
    // in the right third moves by all of that, the counter in the middle by 768, and the image on
    // the left stays.
    ExpectCenter(Node(button), 1700 + 1536, 190);
    ExpectCenter(Node(counter), 960 + 768, 1010);
    ExpectCenter(Node(left), 200, 500);
    // The object's scale sizes the widget.
    button.GetTransform().SetLocalScale({0.5f, 2, 1});
    Lay();
    // The default button is 360 x 110, so scales of 0.5 and 2 give 180 x 220.
    EXPECT_FLOAT_EQ(Node(button).Rect.Width, 180);
    EXPECT_FLOAT_EQ(Node(button).Rect.Height, 220);
}

TEST_F(UiLayoutTest, AGroupMovesWithItsAnchorAndAnOwnAnchorWins) {
    GameObject& hud = Make("hud");
    // A bar across the thirds of the reference, placed as one: it must not come apart.
    GameObject& bar = Make("bar", &hud, {960, 110});
    std::vector<GameObject*> tabs;
    // The tabs end up at x 540, 960 and 1380, one in each third of the reference. Anchored one by
    // one they would move by 0, 768 and 1536; following the bar, which sits in the middle, they
    // all move by 768.
    for (float x : {-420.0f, 0.0f, 420.0f}) {
        tabs.push_back(&Make("tab", &bar, {x, 0}));
        tabs.back()->AddComponent<UI::Button>();
    }
    // A column of buttons split over two thirds upwards, held together by one anchor.
    GameObject& column = Make("column", &hud);
    // On their own, the button at 790 would keep to the top and the one at 680 to the middle, so a
    // higher canvas would pull them apart by 180. The column's anchor moves both by the full 360.
    UI::WidgetRect::AnchorTo(column, UI::WidgetRect::TopRight);
    GameObject& upper = Make("upper", &column, {1780, 790});
    upper.AddComponent<UI::Button>();
    GameObject& lower = Make("lower", &column, {1780, 680});
    lower.AddComponent<UI::Button>();
    // Inside the column, one that keeps to the bottom-left corner all the same.
    GameObject& corner = Make("corner", &column, {150, 100});
    corner.AddComponent<UI::Button>();
    // The nearest anchor decides: this one overrides the column's, so the button stays at 150, 100
    // on the higher canvas.
    UI::WidgetRect::AnchorTo(corner, UI::WidgetRect::BottomLeft);

    Lay(1280, 400); // 1536 units wider than the reference
    for (size_t i = 0; i < tabs.size(); ++i)
        EXPECT_FLOAT_EQ(Node(*tabs[i]).Rect.Center().x, 768 + 540 + 420.0f * static_cast<float>(i));
    ExpectCenter(Node(upper), 1780 + 1536, 790);
    Lay(800, 600); // 360 units higher
    ExpectCenter(Node(upper), 1780, 790 + 360);
    ExpectCenter(Node(lower), 1780, 680 + 360);
    ExpectCenter(Node(corner), 150, 100);
    EXPECT_FLOAT_EQ(Node(upper).Rect.Width, 360) << "an anchor alone keeps the default size";
}

TEST_F(UiLayoutTest, AnAnchoredScreenStillCoversTheWindow) {
    GameObject& screen = Make("screen");
    // The anchor must shift the placed children without shrinking the screen itself. The shade
    // still fills the 1920 x 1440 canvas, while the title moves by half of the extra 360 rather
    // than by all of it, as its own place near the top would make it do.
    UI::WidgetRect::AnchorTo(screen, UI::WidgetRect::Center);
    GameObject& shade = Make("shade", &screen);
    shade.AddComponent<UI::Image>();
    GameObject& title = Make("title", &screen, {960, 980});
    title.AddComponent<UI::Text>()._text = "Settings";
    Lay(800, 600);
    EXPECT_FLOAT_EQ(Node(shade).Rect.Width, 1920);
    EXPECT_FLOAT_EQ(Node(shade).Rect.Height, 1440);
    ExpectCenter(Node(title), 960, 980 + 180);
}

TEST_F(UiLayoutTest, UnplacedChildrenStackInSiblingOrderOrCoverTheirWidget) {
    GameObject& hud = Make("hud");
    GameObject& log = Make("log", &hud, {400, 800});
    std::vector<GameObject*> lines;
    for (const char* text : {"first", "second", "third"}) {
        lines.push_back(&Make(text, &log));
        lines.back()->AddComponent<UI::Text>()._text = text;
    }
    GameObject& button = Make("button", &hud, {960, 300});
    button.AddComponent<UI::Button>();
    GameObject& label = Make("label", &button);
    label.AddComponent<UI::Text>()._text = "Go";
    GameObject& fade = Make("fade", &hud);
    fade.AddComponent<UI::Image>()._color = {0, 0, 0, 0.5f};
    Lay();

    // The log lines run top to bottom in sibling order, around the log's place.
    const float y0 = Node(*lines[0]).Rect.Center().y, y1 = Node(*lines[1]).Rect.Center().y,
                y2 = Node(*lines[2]).Rect.Center().y;
    EXPECT_GT(y0, y1);
    EXPECT_GT(y1, y2);
    // The stack is centred on the log's place, so the first and last lines lie equally far above
    // and below 800.
    EXPECT_NEAR((y0 + y2) / 2, 800, 0.01f);
    EXPECT_FLOAT_EQ(Node(*lines[1]).Rect.Center().x, 400);
    // Neighbouring lines must be at least one line height apart, or they would overlap.
    EXPECT_GE(y0 - y1, Node(*lines[0]).Rect.Height);
    // A label covers its button; an image without a sprite covers the screen.
    EXPECT_FLOAT_EQ(Node(label).Rect.Left, Node(button).Rect.Left);
    EXPECT_FLOAT_EQ(Node(label).Rect.Width, Node(button).Rect.Width);
    EXPECT_FLOAT_EQ(Node(fade).Rect.Width, 1920);
    EXPECT_FLOAT_EQ(Node(fade).Rect.Height, 1080);
    // Later siblings are drawn later.
    EXPECT_LT(&Node(button) - Frame.Nodes.data(), &Node(fade) - Frame.Nodes.data());
}

TEST_F(UiLayoutTest, CanvasGroupsFadeAndLetThePointerThroughTheirBranch) {
    GameObject& menu = Make("menu");
    auto& group = menu.AddComponent<UI::CanvasGroup>();
    group._alpha = 0.5f;
    // The button sits under a second group that does not touch this flag. One group further up
    // that lets the pointer through is enough for the whole branch.
    group._blocksRaycasts = false;
    GameObject& panel = Make("panel", &menu, {960, 540});
    panel.AddComponent<UI::CanvasGroup>()._alpha = 0.5f;
    GameObject& button = Make("button", &panel, {960, 540});
    button.AddComponent<UI::Button>();
    GameObject& hidden = Make("hidden", &menu, {100, 100});
    hidden.AddComponent<UI::Text>()._text = "gone";
    hidden.SetActive(false);
    Lay();
    // The alphas of nested groups multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(Node(button).Alpha, 0.25f);
    EXPECT_FALSE(Node(button).BlocksPointer);
    // An inactive object gets no node at all, rather than one with zero alpha.
    EXPECT_FALSE(Has(hidden));
}

TEST_F(UiLayoutTest, FlashAnimationsShowOnlyWhilePlayingAndPopInsScale) {
    GameObject& hud = Make("hud");
    GameObject& overlay = Make("overlay", &hud);
    overlay.AddComponent<UI::Image>()._color = {1, 0, 0, 0.6f};
    auto& flash = overlay.AddComponent<UI::UiAnimation>(); // a colour over the screen: a flash
    GameObject& blink = Make("blink", &hud, {300, 300});
    blink.AddComponent<UI::Text>()._text = "!";
    blink.AddComponent<UI::UiAnimation>()._clip = "Blink";
    GameObject& message = Make("message", &hud, {960, 700});
    message.AddComponent<UI::Text>()._text = "First kill!";
    auto& pop = message.AddComponent<UI::UiAnimation>();
    pop._clip = "PopIn";
    Lay();
    // Before Play the flash and the blink are invisible, but the pop-in message shows in full: its
    // animation only changes how it appears.
    EXPECT_FLOAT_EQ(Node(overlay).Alpha, 0.0f);
    EXPECT_FLOAT_EQ(Node(blink).Alpha, 0.0f);
    EXPECT_FLOAT_EQ(Node(message).Alpha, 1.0f);
    flash.Play();
    pop.Play();
    Lay();
    // Node alpha leaves out the image's own colour alpha, so a playing flash reads 1 even though
    // its colour has 0.6.
    EXPECT_FLOAT_EQ(Node(overlay).Alpha, 1.0f);
    EXPECT_LT(Node(message).Scale, 1.0f); // a pop-in starts small
}

TEST_F(UiLayoutTest, ThingsInTheWorldBecomeBarsAndLabels) {
    GameObject& monster = Make("monster");
    monster.GetTransform().SetPosition({5, 0, 3});
    auto& bar = monster.AddComponent<UI::HealthBar>();
    bar.UpdateBar(30, 0, 60, true);
    GameObject& barTexts = Make("texts", &monster);
    auto& extras = barTexts.AddComponent<Menu::HealtyBarExtras>();
    auto& name = Make("name", &barTexts).AddComponent<UI::Text>();
    auto& hp = Make("hp", &barTexts).AddComponent<UI::Text>();
    // Texts named here are drawn as part of the bar. The title below is not handed over, so it has
    // to turn up as a label of its own above the bar.
    extras.PlayerName = name;
    extras.PlayerHP = hp;
    auto& title = Make("title", &barTexts).AddComponent<UI::Text>();
    GameObject& sign = Make("sign");
    sign.GetTransform().SetPosition({0, 2, 9});
    sign.AddComponent<Media::Renderer>();
    sign.AddComponent<UI::Text>()._text = "Shop";
    GameObject& hud = Make("hud");
    Make("stick", &hud).AddComponent<UI::FixedJoystick>()._center = {150, 150};
    Lay();

    ASSERT_EQ(Frame.Bars.size(), 1u);
    EXPECT_EQ(Frame.Bars[0].Name, &name);
    EXPECT_EQ(Frame.Bars[0].Health, &hp);
    // The bar floats 2.5 above the monster's position.
    EXPECT_EQ(Frame.Bars[0].Position, (Core::Vector3{5, 2.5f, 3}));
    ASSERT_EQ(Frame.Labels.size(), 2u);
    EXPECT_EQ(Frame.Labels[0].Text, &title);
    EXPECT_EQ(Frame.Labels[0].LineAboveBar, 0);
    EXPECT_EQ(Frame.Labels[1].Anchor, (Core::Vector3{0, 2, 9}));
    // A line of -1 marks a text that belongs to no bar; it is anchored at the sign's own position.
    EXPECT_EQ(Frame.Labels[1].LineAboveBar, -1);
    // Nothing of the world is laid out on the screen; the joystick is, around its centre.
    for (const UiNode& n : Frame.Nodes)
        EXPECT_TRUE(n.Object == &hud || n.Kind == UiKind::Joystick) << n.Object->Name();
    // The last argument decides whether the bar is shown. Once it is false, the next layout must
    // drop the bar left from the previous one.
    bar.UpdateBar(30, 0, 60, false);
    Lay();
    EXPECT_TRUE(Frame.Bars.empty());
}

} // namespace

namespace {

TEST_F(UiLayoutTest, AGroupWithAnOverlayCoversTheScreenAndRowsStack) {
    GameObject& hud = Make("hud");
    GameObject& controls = Make("controls", &hud);
    GameObject& button = Make("button", &controls);
    button.AddComponent<UI::Button>();
    GameObject& overlay = Make("overlay", &controls);
    overlay.AddComponent<UI::Image>()._color = {1, 0, 0, 0.3f};
    GameObject& board = Make("board", &hud, {1700, 900});
    std::vector<GameObject*> rows;
    for (int i = 0; i < 3; ++i) {
        // A row has no widget itself and takes its size from the text inside it, which lets the
        // board stack rows like plain lines.
        rows.push_back(&Make("row", &board));
        Make("text", rows.back()).AddComponent<UI::Text>()._text = "Someone - 2 kills";
    }
    Lay();
    EXPECT_FLOAT_EQ(Node(overlay).Rect.Width, 1920);
    EXPECT_FLOAT_EQ(Node(overlay).Rect.Height, 1080);
    // The overlay stretches over the screen without dragging the unplaced button along: that stays
    // in the middle.
    EXPECT_FLOAT_EQ(Node(button).Rect.Center().x, 960);
    // Each row is as big as its text, one under the other.
    EXPECT_GT(Node(*rows[0]).Rect.Center().y, Node(*rows[1]).Rect.Center().y);
    EXPECT_GT(Node(*rows[1]).Rect.Center().y, Node(*rows[2]).Rect.Center().y);
    // Three equal rows are centred on the board's place, so the middle one lands exactly on 900.
    EXPECT_FLOAT_EQ(Node(*rows[1]).Rect.Center().y, 900);
}

TEST_F(UiLayoutTest, TheJoystickIsToldWhereTheLayoutPutsIt) {
    GameObject& hud = Make("hud");
    auto& loose = Make("loose", &hud).AddComponent<UI::FixedJoystick>();
    auto& set = Make("set", &hud).AddComponent<UI::FixedJoystick>();
    set._center = {400, 300};
    auto& placed = Make("placed", &hud, {1700, 300}).AddComponent<UI::FixedJoystick>();
    Lay(2560, 1080); // a canvas 640 wider than the reference
    // The layout writes the centre back into the component. A joystick with neither a place nor a
    // centre gets the default, a centre set beforehand is kept unshifted, and a placed one follows
    // its anchor: 1700 is in the right third, so it gains all 640.
    EXPECT_EQ(loose._center, Client::UiLayout::DefaultJoystickCenter);
    EXPECT_EQ(set._center, (Core::Vector2{400, 300}));
    EXPECT_EQ(placed._center, (Core::Vector2{1700 + 640, 300}));
    EXPECT_FLOAT_EQ(Node(placed.GetGameObject()).Rect.Center().x, 1700 + 640);
}

} // namespace

TEST_F(UiLayoutTest, AWidgetRectSizesTheWidgetInPlaceOfItsDefault) {
    GameObject& screen = Make("screen");
    GameObject& slot = Make("slot", &screen, {700, 600});
    slot.AddComponent<UI::Image>();
    // An image without a sprite would otherwise cover the screen; the explicit size turns it into
    // a panel at its own place.
    slot.AddComponent<UI::WidgetRect>()._size = {190, 230};
    GameObject& card = Make("card", &screen, {1200, 600});
    card.AddComponent<UI::Button>();
    card.AddComponent<UI::WidgetRect>()._size = {340, 420};
    card.GetTransform().SetLocalScale({0.5f, 1, 1});
    // A frame the game fits around the slot, a little larger than it, without a place of its own.
    GameObject& focus = Make("focus", &slot);
    focus.AddComponent<UI::Image>();
    focus.AddComponent<UI::WidgetRect>()._size = {210, 250};
    Lay();
    EXPECT_FLOAT_EQ(Node(slot).Rect.Width, 190) << "a panel with a size does not cover the screen";
    EXPECT_FLOAT_EQ(Node(slot).Rect.Height, 230);
    EXPECT_EQ(Node(slot).Rect.Center(), Core::Vector2(700, 600));
    // The scale multiplies the explicit size too: 340 * 0.5 = 170, while the height keeps 420.
    EXPECT_FLOAT_EQ(Node(card).Rect.Width, 170) << "the object's scale still applies";
    EXPECT_FLOAT_EQ(Node(card).Rect.Height, 420);
    EXPECT_EQ(Node(focus).Rect.Center(), Core::Vector2(700, 600)) << "centred on the slot";
    // The frame is 20 larger than the slot both ways, so it stands out by 10 on every side.
    EXPECT_FLOAT_EQ(Node(focus).Rect.Width, 210);
    EXPECT_FLOAT_EQ(Node(focus).Rect.Height, 250);
    // Without its rectangle the same frame covers the slot, as overlays do.
    focus.GetComponent<UI::WidgetRect>()->SetEnabled(false);
    Lay();
    EXPECT_FLOAT_EQ(Node(focus).Rect.Width, 190);
}

TEST_F(UiLayoutTest, ATogglesTextIsItsCaptionAndIconsFitTheirControl) {
    GameObject& bar = Make("bar");
    GameObject& tab = Make("tab", &bar, {800, 110});
    tab.AddComponent<UI::Toggle>();
    auto& caption = Make("Caption", &tab).AddComponent<UI::Text>();
    caption._text = "Stage 1"; // 7 x 14 wide at size 28
    caption._fontSize = 28;
    // The tiny offset is not what places the lock: on a tab with a caption the layout turns it
    // into a badge at the upper right corner.
    GameObject& lock = Make("Lock", &tab, {0, -0.1f});
    lock.AddComponent<UI::Image>()._sprite = "lock";
    GameObject& box = Make("box", &bar, {800, 400});
    box.AddComponent<UI::Toggle>();
    GameObject& buy = Make("buy", &bar, {1200, 400});
    buy.AddComponent<UI::Button>();
    GameObject& coin = Make("Currency", &buy, {-60, -26});
    coin.AddComponent<UI::Image>()._sprite = "coin";
    Lay();
    const UiNode& chip = Node(tab);
    EXPECT_TRUE(chip.Chip);
    EXPECT_FALSE(Node(box).Chip) << "a toggle without a caption stays a box";
    const float captionWidth = 7 * 28 * 0.5f + 16; // the test's measure, plus the text's margin
    EXPECT_FLOAT_EQ(chip.Rect.Width, captionWidth + Client::UiLayout::ChipPadding.x);
    // The caption was created first, so it is child 0 and the lock child 1.
    EXPECT_EQ(Node(tab.GetChild(0)).Rect.Center(), chip.Rect.Center()) << "the caption is on the chip";
    const float badge = chip.Rect.Height * Client::UiLayout::ChipBadgeShare;
    EXPECT_FLOAT_EQ(Node(lock).Rect.Height, badge);
    // The badge's centre must lie less than one badge width from the tab's right edge.
    EXPECT_GT(Node(lock).Rect.Center().x, chip.Rect.Right() - badge) << "a badge on the tab's corner";
    EXPECT_GT(Node(lock).Rect.Center().y, chip.Rect.Center().y);
    EXPECT_FLOAT_EQ(Node(coin).Rect.Width, 110 * Client::UiLayout::ButtonIconShare);
    // Unlike the tab's badge, an icon on a button keeps its offset: 1200 - 60 = 1140 and 400 - 26
    // = 374. Only its size is derived from the button's height of 110.
    EXPECT_EQ(Node(coin).Rect.Center(), Core::Vector2(1140, 374)) << "where it was placed";
}
