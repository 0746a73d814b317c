/*
 * Turns a laid-out UiFrame into Dear ImGui draw calls each frame. DrawWorld projects bars, labels
 * and floating numbers from the scene onto the window, and DrawScreen walks the nodes in order and
 * sends each to the method for its kind. Both append to the same background draw list, so whatever
 * is drawn later covers what came before, and DrawWorld has to run first to stay under the screen.
 * Sizes are given in canvas units and multiplied by the canvas scale to get window points. Text
 * editing is separate: BeginEdit only notes the field, and EditField then shows a real ImGui text
 * box over it until the edit ends.
 */
#include "client/UiRenderer.h"

#include "client/FontSet.h"
#include "client/IconPainter.h"
#include "client/ThemedIcon.h"
#include "platform/core/GameObject.h"
#include "platform/ui/BodyPortrait.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatingTextSpawner.h"
#include "platform/ui/HealthBar.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <imgui.h>

namespace Client {

namespace {

constexpr Media::Color ButtonBlue{0.2f, 0.52f, 0.95f, 1.0f};
constexpr Media::Color Ink{0.1f, 0.1f, 0.14f, 1.0f};
constexpr Media::Color FloatingDamageColor{1.0f, 0.84f, 0.25f, 1.0f};
constexpr Media::Color FloatingHealColor{0.4f, 0.95f, 0.45f, 1.0f};

// The extra alpha multiplies the colour's own, so a 0.55 rim on a node faded to 0.5 is drawn at
// 0.275. This is how a node's fade reaches every layer drawn for it.
ImU32 Col(const Media::Color& c, float alpha = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

Media::Color Shade(const Media::Color& c, float factor) {
    return {std::min(c.r * factor, 1.0f), std::min(c.g * factor, 1.0f), std::min(c.b * factor, 1.0f), c.a};
}

// White is treated as "no colour chosen" by the callers, which then put in their own default.
// Alpha is not looked at, so a faded white still counts.
bool IsWhite(const Media::Color& c) { return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f; }

struct Box {
    ImVec2 Min, Max;
    float Width() const { return Max.x - Min.x; }
    float Height() const { return Max.y - Min.y; }
    Core::Vector2 Center() const { return {(Min.x + Max.x) / 2, (Min.y + Max.y) / 2}; }
};

// The node's rectangle in window points, grown by its pop-in scale around its centre.
Box WindowBox(const UiCanvas& canvas, const UiNode& node) {
    const UiCanvas::WindowRect r = canvas.ToWindowRect(node.Rect);
    const float cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
    // Half sizes are scaled rather than edges, which keeps the centre fixed: an edge pair 100 and
    // 200 at scale 1.2 becomes 90 and 210.
    const float hw = (r.Right - r.Left) / 2 * node.Scale, hh = (r.Bottom - r.Top) / 2 * node.Scale;
    return {ImVec2(cx - hw, cy - hh), ImVec2(cx + hw, cy + hh)};
}

// Up to two capitals from a sprite's name: "icons/monsters/ember_pup" gives "EP".
void Initials(const std::string& sprite, char (&out)[3]) {
    const size_t slash = sprite.find_last_of('/');
    // Only the part after the last slash counts; a name without a slash is used whole. The view
    // points into the sprite string and copies nothing.
    const std::string_view name = std::string_view(sprite).substr(slash == std::string::npos ? 0 : slash + 1);
    int n = 0;
    bool wordStart = true;
    for (char c : name) {
        // The cast matters: isalnum is undefined for negative values, which a plain char can hold
        // for bytes above 127. Digits count as letters here, so "orb_2" gives "O2".
        const bool letter = std::isalnum(static_cast<unsigned char>(c)) != 0;
        // Stopping at two leaves the third char of the array for the terminator. A name with no
        // letters or digits gives an empty string.
        if (letter && wordStart && n < 2)
            out[n++] = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        wordStart = !letter;
    }
    out[n] = '\0';
}

// Picks a colour from the name alone, so a sprite keeps the same tile colour in every frame and
// every run. The hash relies on unsigned overflow wrapping round.
Media::Color HashedColor(const std::string& name) {
    uint32_t h = 2166136261u;
    for (char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    static constexpr Media::Color palette[] = {{0.91f, 0.45f, 0.27f}, {0.3f, 0.66f, 0.45f},  {0.35f, 0.5f, 0.9f},
                                               {0.75f, 0.4f, 0.85f},  {0.95f, 0.72f, 0.25f}, {0.3f, 0.72f, 0.8f}};
    // The divisor has to equal the number of palette entries; change both together.
    return palette[h % 6];
}

// An action button under the thumb: a raised disc with a rim, its icon and mask on top.
void DrawRoundButton(ImDrawList& list, const Box& box, const Media::Color& fill, float depth, float s, float alpha) {
    const Core::Vector2 c = box.Center();
    const float r = box.Width() / 2;
    // The dark disc goes first and sits lower by depth, so only its bottom crescent shows and
    // reads as the side of the button.
    list.AddCircleFilled(ImVec2(c.x, c.y + depth), r, Col(Shade(fill, 0.55f), alpha), 48);
    list.AddCircleFilled(ImVec2(c.x, c.y), r, Col(fill, alpha), 48);
    // The gloss stays inside the face: its top is at 0.28 + 0.66 = 0.94 of the radius above the
    // centre.
    list.AddCircleFilled(ImVec2(c.x, c.y - r * 0.28f), r * 0.66f, Col({1, 1, 1, 0.13f}, alpha), 40);
    // The stroke is centred on its radius, so pulling it in by half its 3-unit width puts its
    // outer edge about on the disc's edge.
    list.AddCircle(ImVec2(c.x, c.y), r - 1.5f * s, Col({1, 1, 1, 0.55f}, alpha), 48, 3 * s);
}

// Fills a sector that starts at the top and grows clockwise, since y runs down in the window: a
// fraction of 0.25 covers top to right. Fractions near zero draw nothing, and those above 1 count
// as a full turn.
void Pie(ImDrawList& list, Core::Vector2 center, float radius, float fraction, ImU32 color) {
    if (fraction <= 0.001f)
        return;
    constexpr float Top = -1.5707963f;
    list.PathLineTo(ImVec2(center.x, center.y));
    // The arc gets segments in proportion to its length but at least 8: a quarter uses 12, and a
    // twentieth would get 2 and uses 8.
    list.PathArcTo(ImVec2(center.x, center.y), radius, Top, Top + 6.2831853f * std::min(fraction, 1.0f),
                   std::max(8, static_cast<int>(48 * fraction)));
    list.PathFillConvex(color);
}

} // namespace

// Measures at the size in window pixels and divides the result back, so the layout works with the
// glyph sizes that will be drawn. At scale 0.5 a 30-unit text is measured at 15 pixels and its
// size then doubled. The threshold of 40 matches the one in DrawText and must change with it.
Core::Vector2 UiRenderer::MeasureCanvas(std::string_view text, float fontSize, const UiCanvas& canvas) {
    const float pixels = std::max(fontSize * canvas.Scale(), 1.0f);
    return _text.Measure(text, pixels, fontSize >= 40.0f) / canvas.Scale();
}

void UiRenderer::DrawWorld(const UiFrame& frame, const SceneFrame& scene) {
    // ImGui's background list lies behind all its windows, which is why the text box of EditField
    // appears above everything drawn here. It is valid only inside an ImGui frame.
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const UiCanvas& canvas = frame.Canvas;
    const float s = canvas.Scale();
    DrawBars(list, canvas, frame.Bars, scene);
    for (const WorldLabel& label : frame.Labels) {
        if (!label.Text || label.Alpha <= 0.003f)
            continue;
        const ScreenPoint p =
            ProjectToScreen(scene.ViewProjection, label.Anchor, canvas.WindowWidth(), canvas.WindowHeight());
        if (!p.InFront)
            continue;
        float y = p.Y;
        if (label.LineAboveBar >= 0)
            y -= (34.0f + 30.0f * static_cast<float>(label.LineAboveBar + 1)) * s;
        // World labels are drawn at 0.6 of their font size but never under 12 pixels. The
        // threshold of 40 looks at the font size before any scaling, so it does not change with
        // the window.
        _text.Draw(list, label.Text->Content(), label.Text->Color(), label.Alpha, {p.X, y},
                   std::max(label.Text->FontSize() * s * 0.6f, 12.0f), label.Text->FontSize() >= 40.0f);
    }
    // DrawBars has left its own blocks in this list. Clearing it means numbers avoid only each
    // other and may cover a bar.
    _placed.clear();
    for (UI::FloatingTextSpawner* spawner : frame.FloatingTexts) {
        // The time is read once for each spawner, so all its texts are placed and faded for the
        // same moment.
        const double now = spawner->Now();
        for (const UI::FloatingText& text : spawner->LiveTexts())
            DrawFloatingText(list, canvas, scene, text, now);
    }
}

// A damage or heal number: gold for damage, green for a heal, outlined all round so it reads
// over bodies and ground alike; it pops in, and one that would cover a number already drawn
// this frame (a crowd trading blows) is lifted clear of it.
void UiRenderer::DrawFloatingText(ImDrawList& list, const UiCanvas& canvas, const SceneFrame& scene,
                                  const UI::FloatingText& text, double now) {
    const ScreenPoint p =
        ProjectToScreen(scene.ViewProjection, text.PositionAt(now), canvas.WindowWidth(), canvas.WindowHeight());
    if (!p.InFront)
        return;
    const float s = canvas.Scale();
    const float progress = text.ProgressAt(now);
    // The number starts at 1.4 times its size and shrinks evenly to normal over the first 15% of
    // its life: at progress 0.075 the factor is 1.2.
    const float pop = progress < 0.15f ? 1.0f + 0.4f * (1.0f - progress / 0.15f) : 1.0f;
    const float pixels = std::max(48.0f * text.Intensity * s * pop, 14.0f);
    Media::Color color = text.Color;
    // A text with its own colour keeps it; only white ones are coloured by their first character,
    // where "+" marks a heal.
    if (IsWhite(color))
        color = !text.Text.empty() && text.Text[0] == '+' ? FloatingHealColor : FloatingDamageColor;
    const Core::Vector2 size = _text.Measure(text.Text, pixels, true);
    Core::Vector2 center{p.X, p.Y};
    // Only the height changes, so a lifted number stays over the column of its target. The
    // measured size includes the pop, so an enlarged number also reserves more room.
    center.y = LiftClear(_placed, center, size);
    // The square keeps the number strong at first and fades it late: 0.75 at half its life and 0
    // at the end.
    const float alpha = 1.0f - progress * progress;
    const float o = std::max(1.5f, pixels / 18.0f);
    // The outline is four dark copies shifted along the diagonals, drawn before the coloured text
    // so that it covers their middle. At 48 pixels the shift is about 2.7.
    for (const Core::Vector2 offset :
         {Core::Vector2{-o, -o}, Core::Vector2{o, -o}, Core::Vector2{-o, o}, Core::Vector2{o, o}})
        _text.Draw(list, text.Text, {0.06f, 0.05f, 0.08f, 1.0f}, alpha * 0.85f, center + offset, pixels, true, false);
    _text.Draw(list, text.Text, color, alpha, center, pixels, true, false);
}

float UiRenderer::LiftClear(std::vector<ScreenBox>& placed, Core::Vector2 center, Core::Vector2 size) {
    const float halfW = size.x / 2, halfH = size.y / 2;
    // Each overlap lifts it above the one it met; a few rounds settle any crowd that fits on screen.
    for (int round = 0; round < 8; ++round) {
        // Lifting clear of one block can push into another that this round has already passed, so
        // the list is walked again until a round moves nothing. After eight rounds the block is
        // placed where it is, even if it still overlaps.
        bool moved = false;
        for (const ScreenBox& r : placed) {
            // Touching edges count as apart. That matters because a lifted block rests exactly on
            // the top of the one it met.
            const bool apart = center.x + halfW <= r.Left || center.x - halfW >= r.Right || center.y + halfH <= r.Top ||
                               center.y - halfH >= r.Bottom;
            if (apart)
                continue;
            // The bottom edge lands on the other's top: with a top at 100 and a height of 20 the
            // new centre is 90. Any block that overlaps reaches below that top, so each lift moves
            // it up and never back down.
            center.y = r.Top - halfH;
            moved = true;
        }
        if (!moved)
            break;
    }
    // Recorded whether it moved or not, so later blocks in the same pass give way to this one. The
    // order of calls therefore decides who keeps its place.
    placed.push_back({center.x - halfW, center.y - halfH, center.x + halfW, center.y + halfH});
    return center.y;
}

// Bars of a crowd would stack into one block: the nearest keeps its place, each farther one is
// lifted clear of those placed before it, and the far ones are drawn first, under the near ones.
void UiRenderer::DrawBars(ImDrawList& list, const UiCanvas& canvas, const std::vector<WorldBar>& bars,
                          const SceneFrame& scene) {
    _barOrder.clear();
    for (size_t i = 0; i < bars.size(); ++i) {
        const ScreenPoint p =
            ProjectToScreen(scene.ViewProjection, bars[i].Position, canvas.WindowWidth(), canvas.WindowHeight());
        if (p.InFront)
            _barOrder.push_back({p.Depth, static_cast<int>(i), {p.X, p.Y}});
    }
    // Nearest first, because LiftClear favours whoever is placed earlier.
    std::sort(_barOrder.begin(), _barOrder.end(), [](const BarSpot& a, const BarSpot& b) { return a.Depth < b.Depth; });
    const float s = canvas.Scale();
    _placed.clear();
    for (BarSpot& spot : _barOrder) {
        const WorldBar& bar = bars[static_cast<size_t>(spot.Index)];
        // This has to follow the same choice as DrawBar: a Name text wins over the bar's label
        // even when it is empty. Otherwise the space reserved would not match what is drawn.
        const bool named = bar.Name ? !bar.Name->Content().empty() : !bar.Bar->Label().empty();
        // The bar and its name above it, as one block.
        const float top = named ? 34 * s : 12 * s;
        // The block covers the bar with its border. At scale 1 a named bar at y takes y - 34 to y
        // + 12, a height of 46, and an unnamed one y - 12 to y + 12. The width of 154 is the 150
        // of the bar plus 2 on each side.
        const Core::Vector2 block{154 * s, top + 12 * s};
        const float center = LiftClear(_placed, {spot.Screen.x, spot.Screen.y - top / 2 + 6 * s}, block);
        // Undoes the offset used in the call above, turning the block's centre back into the bar's
        // own. A bar that was not lifted gets its first y back.
        spot.Screen.y = center + top / 2 - 6 * s;
    }
    for (auto it = _barOrder.rbegin(); it != _barOrder.rend(); ++it)
        DrawBar(list, canvas, bars[static_cast<size_t>(it->Index)], it->Screen);
}

// Draws at the point DrawBars settled on, which may lie above the projected position. The layers
// build up from dark frame to fill, gloss and texts, so their order matters.
void UiRenderer::DrawBar(ImDrawList& list, const UiCanvas& canvas, const WorldBar& bar, Core::Vector2 screen) {
    const ScreenPoint p{screen.x, screen.y, 0.0f, true};
    const float s = canvas.Scale();
    const float w = 150 * s, h = 20 * s, r = 6 * s;
    const ImVec2 min(p.X - w / 2, p.Y - h / 2), max(p.X + w / 2, p.Y + h / 2);
    list.AddRectFilled(ImVec2(min.x - 2 * s, min.y - 2 * s), ImVec2(max.x + 2 * s, max.y + 2 * s),
                       Col({0.05f, 0.05f, 0.08f, 0.85f}), r + 2 * s);
    // Clamped so that a value outside 0 to 1 cannot draw past the frame. An empty bar skips the
    // fill altogether.
    const float fill = std::clamp(bar.Bar->Fill(), 0.0f, 1.0f);
    if (fill > 0.0f)
        list.AddRectFilled(min, ImVec2(min.x + w * fill, max.y), Col(bar.Bar->Color()), r);
    list.AddRectFilled(min, ImVec2(max.x, min.y + h * 0.4f), Col({1, 1, 1, 0.18f}), r);
    if (bar.Health)
        _text.Draw(list, bar.Health->Content(), Media::Color::White(), 1.0f, {p.X, p.Y}, 16 * s, true);
    const std::string& name = bar.Name ? bar.Name->Content() : bar.Bar->Label();
    if (!name.empty())
        _text.Draw(list, name, bar.Name ? bar.Name->Color() : Media::Color::White(), 1.0f, {p.X, min.y - 18 * s},
                   24 * s, true);
}

void UiRenderer::DrawScreen(const UiFrame& frame, const UiPointerLook& pointer) {
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    for (const UiNode& node : frame.Nodes)
        if (node.Alpha > 0.003f)
            DrawNode(list, frame, node, pointer);
}

void UiRenderer::DrawNode(ImDrawList& list, const UiFrame& frame, const UiNode& node, const UiPointerLook& pointer) {
    // The kind decides which control pointer of the node is used without a null check, so the
    // layout must set the one that matches. Containers draw nothing themselves, as their children
    // are nodes of their own.
    switch (node.Kind) {
    case UiKind::Button:
        DrawButton(list, frame, node, pointer);
        break;
    case UiKind::Image:
        DrawImage(list, frame, node);
        if (node.Text)
            DrawText(list, frame, node);
        break;
    case UiKind::Text:
        DrawText(list, frame, node);
        break;
    case UiKind::Slider:
        DrawSlider(list, frame, node);
        break;
    case UiKind::Toggle:
        DrawToggle(list, frame, node);
        break;
    case UiKind::InputField:
        DrawInputField(list, frame, node);
        break;
    case UiKind::Joystick:
        DrawJoystick(list, frame, node);
        break;
    case UiKind::Container:
        break;
    }
}

void UiRenderer::DrawButton(ImDrawList& list, const UiFrame& frame, const UiNode& node, const UiPointerLook& pointer) {
    const float s = frame.Canvas.Scale() * node.Scale;
    const bool enabled = node.Button->IsInteractable();
    // A disabled button takes neither look, even with the pointer held on it.
    const bool pressed = enabled && pointer.Pressed == node.Button->GetHandle();
    const bool hovered = enabled && pointer.Hovered == node.Button->GetHandle();
    Media::Color fill = node.Image ? node.Image->Color() : ButtonBlue;
    if (node.Image && IsWhite(fill))
        fill = ButtonBlue;
    if (!enabled)
        fill = Shade({0.55f, 0.57f, 0.62f, fill.a}, 1.0f);
    else if (hovered)
        fill = Shade(fill, 1.12f);
    Box box = WindowBox(frame.Canvas, node);
    // The pressed face drops by 5 while its depth shrinks from 7 to 2, so the lower edge of the
    // shadow stays put and the button seems to sink into it.
    const float depth = (pressed ? 2.0f : 7.0f) * s;
    if (pressed) {
        box.Min.y += 5 * s;
        box.Max.y += 5 * s;
    }
    // Returns before the label is drawn, so the Text of a round button's node is not shown from
    // here.
    if (node.Round) {
        DrawRoundButton(list, box, fill, depth, s, node.Alpha);
        return;
    }
    const float radius = std::min(box.Height() * 0.3f, 26.0f * s);
    list.AddRectFilled(ImVec2(box.Min.x, box.Min.y + depth), ImVec2(box.Max.x, box.Max.y + depth),
                       Col(Shade(fill, 0.55f), node.Alpha), radius);
    list.AddRectFilled(box.Min, box.Max, Col(fill, node.Alpha), radius);
    list.AddRectFilled(ImVec2(box.Min.x + 5 * s, box.Min.y + 4 * s),
                       ImVec2(box.Max.x - 5 * s, box.Min.y + box.Height() * 0.45f), Col({1, 1, 1, 0.16f}, node.Alpha),
                       radius * 0.8f);
    if (node.Text)
        _text.Draw(list, node.Text->Content(), node.Text->Color(), node.Alpha, box.Center(), node.Text->FontSize() * s,
                   true);
}

void UiRenderer::DrawImage(ImDrawList& list, const UiFrame& frame, const UiNode& node) {
    const UI::Image& image = *node.Image;
    const Box box = WindowBox(frame.Canvas, node);
    const float s = frame.Canvas.Scale() * node.Scale;
    // The index refers to the same frame's node list, and a negative one means no parent. The
    // parent decides whether the image is a mask, an icon or a plain panel.
    const UiNode* parent = node.Parent >= 0 ? &frame.Nodes[static_cast<size_t>(node.Parent)] : nullptr;
    const bool inButton = parent && parent->Kind == UiKind::Button;
    const bool inRound = inButton && parent->Round;
    const float fill = image.FillAmount();
    if (dynamic_cast<const UI::BodyPortrait*>(&image)) {
        // The tile a body is drawn on once the UI is on screen.
        const float rounding = std::min(box.Width(), box.Height()) * 0.12f;
        list.AddRectFilled(box.Min, box.Max, Col(image.Color(), node.Alpha), rounding);
        // The tint fades in over the lower 38% of the tile. ImGui's multi-colour rectangle has no
        // rounded corners, so it stops short of the rounded bottom edge.
        list.AddRectFilledMultiColor(ImVec2(box.Min.x, box.Min.y + box.Height() * 0.62f),
                                     ImVec2(box.Max.x, box.Max.y - rounding * 0.5f), Col({1, 1, 1, 0.0f}),
                                     Col({1, 1, 1, 0.0f}), Col({0.2f, 0.3f, 0.2f, 0.35f}, node.Alpha),
                                     Col({0.2f, 0.3f, 0.2f, 0.35f}, node.Alpha));
        return;
    }
    if (image.Sprite().empty()) {
        if (inButton) {
            // A cooldown mask: the share still to run darkens the button, sweeping from the top.
            const Media::Color shade = IsWhite(image.Color()) ? Media::Color{0, 0, 0, 0.55f} : image.Color();
            // On a rectangular button the pie must reach the corners, so its radius is half the
            // diagonal: 50 for a button of 80 by 60. The clip rectangle cuts off what sticks out
            // and has to be popped before the return.
            const float radius = inRound ? box.Width() / 2 : std::hypot(box.Width(), box.Height()) / 2;
            list.PushClipRect(box.Min, box.Max, true);
            Pie(list, box.Center(), radius, fill, Col(shade, node.Alpha));
            list.PopClipRect();
            return;
        }
        // A panel that covers the whole canvas gets square corners; rounded ones would let the
        // scene show through at the edges of the window.
        const bool fullScreen = node.Rect.Width >= frame.Canvas.Width() - 1 && node.Rect.Height >= 1079;
        const float rounding = fullScreen ? 0.0f : std::min(18.0f * s, box.Height() * 0.3f);
        // Without a sprite the fill amount cuts the width, so 0.25 of a 200-point panel draws 50
        // points. For the sprites below it scales the alpha instead.
        list.AddRectFilled(box.Min, ImVec2(box.Min.x + box.Width() * fill, box.Max.y), Col(image.Color(), node.Alpha),
                           rounding);
        return;
    }
    // On a button its icon stands inside its edge, on a tab its picture.
    const bool inChip = parent && parent->Chip;
    // The inset is taken from the height on both axes: 100 points high gives 22 in a round button
    // and 18 in others or in a tab. A node marked Placed keeps its full rectangle.
    const float inset = (inButton || inChip) && !node.Placed ? box.Height() * (inRound ? 0.22f : 0.18f) : 0.0f;
    const Box icon{ImVec2(box.Min.x + inset, box.Min.y + inset), ImVec2(box.Max.x - inset, box.Max.y - inset)};
    // The ways to draw a sprite are tried in turn: a painted icon, then a themed one, then the
    // tile with initials as the last resort.
    if (IconPainter::Draw(list, image.Sprite(), icon.Min, icon.Max, node.Alpha * fill))
        return;
    if (const std::optional<ThemedIcon> themed = ThemedIcon::Parse(image.Sprite())) {
        themed->Draw(list, icon.Min, icon.Max, node.Alpha * fill, inRound, image.Color());
        return;
    }
    // A sprite: a tile in its colour with the sprite's initials.
    const Media::Color tile = IsWhite(image.Color()) ? HashedColor(image.Sprite()) : image.Color();
    // Half the shorter side turns a square tile into a disc, to match a round button.
    const float rounding = std::min(icon.Width(), icon.Height()) * (inRound ? 0.5f : 0.22f);
    list.AddRectFilled(ImVec2(icon.Min.x, icon.Min.y + 4 * s), ImVec2(icon.Max.x, icon.Max.y + 4 * s),
                       Col(Shade(tile, 0.55f), node.Alpha * fill), rounding);
    list.AddRectFilled(icon.Min, icon.Max, Col(tile, node.Alpha * fill), rounding);
    char initials[3];
    Initials(image.Sprite(), initials);
    _text.Draw(list, initials, Media::Color::White(), node.Alpha * fill, icon.Center(), icon.Height() * 0.42f, true);
}

void UiRenderer::DrawText(ImDrawList& list, const UiFrame& frame, const UiNode& node) {
    const UI::Text& text = *node.Text;
    if (text.Content().empty())
        return;
    const Box box = WindowBox(frame.Canvas, node);
    const UiKind parent = node.Parent >= 0 ? frame.Nodes[static_cast<size_t>(node.Parent)].Kind : UiKind::Container;
    const bool inButton = parent == UiKind::Button || parent == UiKind::Toggle;
    // Pop-in scale applies to the text as well as its box, and the floor of 10 pixels keeps small
    // text from vanishing on a small window.
    const float pixels = std::max(text.FontSize() * frame.Canvas.Scale() * node.Scale, 10.0f);
    _text.Draw(list, text.Content(), text.Color(), node.Alpha, box.Center(), pixels, inButton || text.FontSize() >= 40);
}

void UiRenderer::DrawSlider(ImDrawList& list, const UiFrame& frame, const UiNode& node) {
    if (UiLayout::IsGauge(*node.Slider)) {
        DrawProgressBar(list, frame, node);
        return;
    }
    const Box box = WindowBox(frame.Canvas, node);
    const float s = frame.Canvas.Scale();
    const float h = std::min(box.Height(), 18 * s), cy = box.Center().y;
    const float t = node.Slider->NormalizedValue();
    const float knob = std::min(box.Height() * 0.5f, 22 * s);
    // The track is shortened by the knob's radius at both ends, so the knob stays inside the box.
    // With a box from 0 to 200 and a radius of 22, x runs from 22 to 178.
    const float left = box.Min.x + knob, right = box.Max.x - knob, x = left + (right - left) * t;
    const float alpha = node.Alpha * (node.Slider->IsInteractable() ? 1.0f : 0.5f);
    list.AddRectFilled(ImVec2(left, cy - h / 2), ImVec2(right, cy + h / 2), Col({0.1f, 0.12f, 0.18f, 0.7f}, alpha),
                       h / 2);
    list.AddRectFilled(ImVec2(left, cy - h / 2), ImVec2(x, cy + h / 2), Col({0.36f, 0.78f, 0.45f, 1.0f}, alpha), h / 2);
    list.AddCircleFilled(ImVec2(x, cy + 3 * s), knob, Col({0, 0, 0, 0.3f}, alpha));
    list.AddCircleFilled(ImVec2(x, cy), knob, Col(Media::Color::White(), alpha));
}

// A slider that shows a quantity (loading, experience): a filled bar, no knob.
void UiRenderer::DrawProgressBar(ImDrawList& list, const UiFrame& frame, const UiNode& node) {
    const Box box = WindowBox(frame.Canvas, node);
    const float s = frame.Canvas.Scale();
    const float h = std::min(box.Height(), 30 * s), cy = box.Center().y, r = h / 2;
    const float t = node.Slider->NormalizedValue();
    const ImVec2 min(box.Min.x, cy - h / 2), max(box.Max.x, cy + h / 2);
    list.AddRectFilled(ImVec2(min.x - 3 * s, min.y - 3 * s), ImVec2(max.x + 3 * s, max.y + 3 * s),
                       Col({0.03f, 0.04f, 0.07f, 0.85f}, node.Alpha), r + 3 * s);
    // The fill is never narrower than it is high, so its round ends keep their shape. On a bar of
    // 300 by 30, a value of 0.05 would give 15 and draws 30; zero draws nothing.
    if (t > 0.0f)
        list.AddRectFilled(min, ImVec2(std::max(min.x + h, min.x + (max.x - min.x) * t), max.y),
                           Col({0.98f, 0.76f, 0.2f, 1.0f}, node.Alpha), r);
    list.AddRectFilled(ImVec2(min.x + r * 0.5f, min.y + 2 * s), ImVec2(max.x - r * 0.5f, min.y + h * 0.42f),
                       Col({1, 1, 1, 0.14f}, node.Alpha), r);
}

void UiRenderer::DrawToggle(ImDrawList& list, const UiFrame& frame, const UiNode& node) {
    if (node.Chip) {
        DrawChip(list, frame, node);
        return;
    }
    // Two different calls are used here: Interactable() being false turns the toggle into a lamp,
    // while IsInteractable() further down only dims one that is still drawn as a check box.
    if (!node.Toggle->Interactable()) {
        DrawLamp(list, frame, node);
        return;
    }
    const Box box = WindowBox(frame.Canvas, node);
    const float s = frame.Canvas.Scale();
    const float alpha = node.Alpha * (node.Toggle->IsInteractable() ? 1.0f : 0.5f);
    const float rounding = box.Height() * 0.25f;
    list.AddRectFilled(box.Min, box.Max, Col({0.1f, 0.12f, 0.18f, 0.75f}, alpha), rounding);
    if (node.Toggle->IsOn()) {
        const float inset = 8 * s;
        list.AddRectFilled(ImVec2(box.Min.x + inset, box.Min.y + inset), ImVec2(box.Max.x - inset, box.Max.y - inset),
                           Col({0.36f, 0.78f, 0.45f, 1.0f}, alpha), rounding * 0.7f);
        const float w = box.Width(), h = box.Height();
        // The tick is two strokes that share the point at 0.44 of the width and 0.7 of the height;
        // move both ends together or it comes apart.
        list.AddLine(ImVec2(box.Min.x + w * 0.27f, box.Min.y + h * 0.52f),
                     ImVec2(box.Min.x + w * 0.44f, box.Min.y + h * 0.7f), Col(Media::Color::White(), alpha), 5 * s);
        list.AddLine(ImVec2(box.Min.x + w * 0.44f, box.Min.y + h * 0.7f),
                     ImVec2(box.Min.x + w * 0.75f, box.Min.y + h * 0.3f), Col(Media::Color::White(), alpha), 5 * s);
    }
    list.AddRect(box.Min, box.Max, Col({1, 1, 1, 0.8f}, alpha), rounding, 0, 3 * s);
}

// A tab of a bar: lit while on, dark while off; its caption is drawn on it as its child.
void UiRenderer::DrawChip(ImDrawList& list, const UiFrame& frame, const UiNode& node) {
    const Box box = WindowBox(frame.Canvas, node);
    const float s = frame.Canvas.Scale();
    const float alpha = node.Alpha * (node.Toggle->IsInteractable() ? 1.0f : 0.55f);
    const float rounding = std::min(box.Height() * 0.35f, 22 * s);
    const bool on = node.Toggle->IsOn();
    const Media::Color fill = on ? Media::Color{0.98f, 0.7f, 0.18f, 1.0f} : Media::Color{0.1f, 0.12f, 0.2f, 0.8f};
    // The darker copy 5 units lower gives the tab its raised edge and must be drawn before the
    // face.
    list.AddRectFilled(ImVec2(box.Min.x, box.Min.y + 5 * s), ImVec2(box.Max.x, box.Max.y + 5 * s),
                       Col(Shade(fill, 0.5f), alpha), rounding);
    list.AddRectFilled(box.Min, box.Max, Col(fill, alpha), rounding);
    if (on)
        list.AddRectFilled(ImVec2(box.Min.x + 4 * s, box.Min.y + 3 * s),
                           ImVec2(box.Max.x - 4 * s, box.Min.y + box.Height() * 0.45f), Col({1, 1, 1, 0.2f}, alpha),
                           rounding * 0.8f);
    else
        list.AddRect(box.Min, box.Max, Col({1, 1, 1, 0.35f}, alpha), rounding, 0, 2 * s);
}

// A toggle nobody may click only shows a setting (the sound icon): a lamp, lit while on, dark
// and struck through while off.
void UiRenderer::DrawLamp(ImDrawList& list, const UiFrame& frame, const UiNode& node) {
    const Box box = WindowBox(frame.Canvas, node);
    const float s = frame.Canvas.Scale();
    const Core::Vector2 c = box.Center();
    const float r = std::min(box.Width(), box.Height()) * 0.32f;
    if (node.Toggle->IsOn()) {
        // The glow goes under the lamp and still fits the box: 0.32 times 1.45 is about 0.46 of
        // the shorter side, just under half.
        list.AddCircleFilled(ImVec2(c.x, c.y), r * 1.45f, Col({0.36f, 0.9f, 0.5f, 0.25f}, node.Alpha), 32);
        list.AddCircleFilled(ImVec2(c.x, c.y), r, Col({0.36f, 0.9f, 0.5f, 1.0f}, node.Alpha), 32);
        list.AddCircleFilled(ImVec2(c.x - r * 0.3f, c.y - r * 0.3f), r * 0.3f, Col({1, 1, 1, 0.5f}, node.Alpha), 16);
        return;
    }
    list.AddCircleFilled(ImVec2(c.x, c.y), r, Col({0.3f, 0.32f, 0.38f, 1.0f}, node.Alpha), 32);
    list.AddLine(ImVec2(c.x - r, c.y + r), ImVec2(c.x + r, c.y - r), Col({0.9f, 0.35f, 0.3f, 1.0f}, node.Alpha), 4 * s);
}

void UiRenderer::DrawInputField(ImDrawList& list, const UiFrame& frame, const UiNode& node) {
    const Box box = WindowBox(frame.Canvas, node);
    const float s = frame.Canvas.Scale();
    const float rounding = std::min(box.Height() * 0.3f, 18 * s);
    list.AddRectFilled(box.Min, box.Max, Col({0.97f, 0.97f, 0.99f, 1.0f}, node.Alpha), rounding);
    list.AddRect(box.Min, box.Max, Col({0.2f, 0.25f, 0.35f, 1.0f}, node.Alpha), rounding, 0, 3 * s);
    if (_editing.Get() == node.InputField)
        return; // the text box shows the text while it is being edited
    // The factor 0.45 is repeated in EditField and has to stay equal there, or the text would
    // change size when editing starts.
    _text.Draw(list, node.InputField->Content(), Ink, node.Alpha, box.Center(), box.Height() * 0.45f, false, false);
}

void UiRenderer::DrawJoystick(ImDrawList& list, const UiFrame& frame, const UiNode& node) {
    const UI::Joystick& stick = *node.Joystick;
    const UiCanvas& canvas = frame.Canvas;
    // Points go through ToWindow, while the radius is a length and is only multiplied by the
    // scale.
    const Core::Vector2 center = canvas.ToWindow(stick._center);
    const Core::Vector2 handle = canvas.ToWindow(stick.HandlePosition());
    const float radius = stick._backgroundRadius * canvas.Scale();
    const float a = node.Alpha * (stick.IsPressed() ? 1.0f : 0.75f);
    list.AddCircleFilled(ImVec2(center.x, center.y), radius, Col({0.08f, 0.1f, 0.16f, 0.35f}, a), 48);
    list.AddCircle(ImVec2(center.x, center.y), radius, Col({1, 1, 1, 0.55f}, a), 48, 4 * canvas.Scale());
    list.AddCircleFilled(ImVec2(handle.x, handle.y + 4 * canvas.Scale()), radius * 0.42f, Col({0, 0, 0, 0.25f}, a), 32);
    list.AddCircleFilled(ImVec2(handle.x, handle.y), radius * 0.42f, Col({0.95f, 0.96f, 1.0f, 0.9f}, a), 32);
}

void UiRenderer::BeginEdit(UI::InputField& field) {
    _editing = field;
    // Zero tells the next EditField call to load the field's text into the buffer and ask for
    // keyboard focus.
    _editFrames = 0;
}

void UiRenderer::EditField(const UiFrame& frame) {
    UI::InputField* field = _editing.Get();
    if (!field)
        return;
    const UiNode* node = nullptr;
    for (const UiNode& n : frame.Nodes)
        if (n.InputField == field)
            node = &n;
    // If the field has left the layout or can no longer be used, the edit is dropped without a
    // call to EndEdit. What was typed so far has already been passed on through SetContent.
    if (!node || !field->IsInteractable()) {
        _editing.Reset();
        return;
    }
    const Box box = WindowBox(frame.Canvas, *node);
    // The text keeps the size it has while shown, so editing does not shrink it.
    const float pixels = box.Height() * 0.45f;
    ImFont* font = _fonts.Pick(pixels, false);
    ImGui::PushFont(font);
    ImGui::SetNextWindowPos(box.Min);
    ImGui::SetNextWindowSize(ImVec2(box.Width(), box.Height()));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    // The vertical padding fills what the text leaves free, so the input is as high as the box: at
    // 60 points the text takes 27 and the padding 16.5 above and below.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(16, (box.Height() - pixels) / 2));
    ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(0.97f, 0.97f, 0.99f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(Ink.r, Ink.g, Ink.b, 1.0f));
    ImGui::Begin("##edit", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoMove);
    // Stretches the picked font to the exact size wanted: a font of 32 for 40 pixels is scaled by
    // 1.25. The scale belongs to the current window, so it can only be set after Begin.
    ImGui::SetWindowFontScale(pixels / font->FontSize);
    if (_editFrames == 0) {
        // Copying one byte less than the buffer holds leaves the last one zero, so a long text is
        // cut but still terminated. The focus request has to come before the InputText it is meant
        // for.
        std::strncpy(_editBuffer.data(), field->Content().c_str(), _editBuffer.size() - 1);
        ImGui::SetKeyboardFocusHere();
    }
    ImGui::SetNextItemWidth(box.Width());
    const bool enter =
        // The text starts selected, so what the player types replaces it (a new name).
        ImGui::InputText("##field", _editBuffer.data(), _editBuffer.size(),
                         ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_AutoSelectAll);
    // This asks about the item submitted last, so nothing may be added between it and InputText.
    // Each change reaches the field at once, not only at the end of the edit.
    if (ImGui::IsItemEdited()) {
        field->SetContent(_editBuffer.data());
        // The field may cut the text to its limit: show what it kept.
        std::strncpy(_editBuffer.data(), field->Content().c_str(), _editBuffer.size() - 1);
    }
    // The focus request takes a frame or two to make the box active.
    const bool left = _editFrames >= 3 && !ImGui::IsItemActive();
    // Counted after the test above, so frames 0, 1 and 2 cannot end the edit and the fourth is the
    // first that can. Without that wait the box would close before it became active.
    ++_editFrames;
    ImGui::End();
    // The counts must match the two colours and two style variables pushed above, since ImGui's
    // style stacks outlive the window.
    ImGui::PopStyleColor(2);
    ImGui::PopStyleVar(2);
    ImGui::PopFont();
    if (enter || left) {
        // Cleared before EndEdit, so IsEditing is already false for whatever EndEdit sets off, and
        // an edit started from there would not be wiped.
        _editing.Reset();
        field->EndEdit();
    }
}

} // namespace Client
