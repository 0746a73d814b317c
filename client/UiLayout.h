#pragma once

#include "client/UiCanvas.h"
#include "platform/core/Vector3.h"
#include "platform/media/BodyLook.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Core {
class GameObject;
}
namespace UI {
class Button;
class FloatingTextSpawner;
class HealthBar;
class Image;
class InputField;
class Joystick;
class Slider;
class Text;
class Toggle;
class UiAnimation;
class WidgetRect;
} // namespace UI

namespace Client {

// What an object of the UI is drawn and worked as: its main widget.
enum class UiKind { Container, Text, Image, Button, Toggle, Slider, InputField, Joystick };

// One object of the screen's UI this frame, in drawing order (parents before children,
// siblings in order, so later ones are drawn on top).
struct UiNode {
    Core::GameObject* Object = nullptr;
    UiKind Kind = UiKind::Container;
    int Parent = -1;
    UiRect Rect;
    // The product of the canvas groups above (and the node's own animation).
    float Alpha = 1.0f;
    // A pop-in animation draws the node this much larger around its centre.
    float Scale = 1.0f;
    // False below a canvas group that lets the pointer through.
    bool BlocksPointer = true;
    // A toggle with its caption on it (a tab of a bar), rather than a box with a label beside.
    bool Chip = false;
    // A square button without a caption: an action button, drawn round.
    bool Round = false;

    UI::Text* Text = nullptr;
    UI::Image* Image = nullptr;
    UI::Button* Button = nullptr;
    UI::Toggle* Toggle = nullptr;
    UI::Slider* Slider = nullptr;
    UI::InputField* InputField = nullptr;
    UI::Joystick* Joystick = nullptr;
    UI::UiAnimation* Animation = nullptr;
    // The size the game gives the widget, in place of its default.
    UI::WidgetRect* Sized = nullptr;
    // The node's own anchor (see UiCanvas), when its UI::WidgetRect gives one.
    bool HasAnchor = false;
    Core::Vector2 Anchor;

    // Layout bookkeeping.
    int FirstChild = -1;
    int NextSibling = -1;
    bool Placed = false;
    bool Fills = false;
    Core::Vector2 Size;
};

// A text that hangs in the world (on a 3D object), drawn where its anchor is on screen.
struct WorldLabel {
    UI::Text* Text = nullptr;
    Core::Vector3 Anchor;
    float Alpha = 1.0f;
    // Lines above a health bar, when it belongs to one (-1: on its own).
    int LineAboveBar = -1;
};

// A floating health bar with the name and health texts shown on it.
struct WorldBar {
    UI::HealthBar* Bar = nullptr;
    Core::Vector3 Position;
    UI::Text* Name = nullptr;
    UI::Text* Health = nullptr;
};

// A body drawn as a picture in the UI (a monster on a reward card), over its tile.
struct UiPortrait {
    UiRect Rect;
    const Media::BodyLook* Look = nullptr;
    float Alpha = 1.0f;
};

struct UiFrame {
    UiCanvas Canvas;
    std::vector<UiNode> Nodes;
    std::vector<WorldLabel> Labels;
    std::vector<WorldBar> Bars;
    std::vector<UI::FloatingTextSpawner*> FloatingTexts;
    // In drawing order; drawn over the UI once it is on screen.
    std::vector<UiPortrait> Portraits;

    void Clear();
};

// Lays the UI model out on the canvas, by these rules:
// - A widget's object at a non-zero position is centred there on the reference canvas (see
//   UiCanvas), moved with its anchor; its size is the widget's default times the object's
//   scale, or, with a UI::WidgetRect that has a size, that size times the scale.
// - The anchor: a node's own (its WidgetRect's), else the one its placed or anchored ancestor
//   took, else, for the first placed node of a branch, the nearest to its place. So a group
//   under one placed or anchored parent moves as one, and never comes apart or reorders.
// - A joystick is as big as its radius. A placed one has its centre moved to its place; one
//   without a place stands where its centre says, or, with no centre set either, in the
//   bottom-left corner (the layout writes the centre it chose back, since the joystick reads
//   the pointer against it).
// - An object without a position is laid out by its parent: on top of a parent widget (a
//   button's label, icon and cooldown mask fill the button; a toggle's text is its caption and
//   the toggle grows to hold it, a toggle's picture makes it a square tab), or, inside a plain object,
//   stacked top to bottom in sibling order and centred (log lines, board rows, menu
//   entries). Objects at the top of the UI, and images without a sprite (fades, overlays,
//   backgrounds), fill their parent (the whole canvas at the top), and so does a plain object
//   that holds such an image or nothing to stack. An object with a WidgetRect never fills: on
//   a widget it is centred over it (a focus frame on a slot), in a plain object it is stacked.
// - A sprite placed on a button is an icon of ButtonIconShare of the button's height; on a
//   chip, a badge on its top-right corner (a lock on a tab); on another toggle, at most the
//   toggle's height.
// - A square button without a text on it is an action button (attack, ability): Round.
// - An object with a renderer, a collider or a health bar starts a branch that lives in the
//   world: its texts become world labels and its health bars world bars.
// - A UI animation on an image without a sprite (a colour over the screen), or whose clip name
//   contains "flash", "blink" or "overlay", shows its object only while it plays, fading
//   out; any other pops its object in.
class UiLayout {
public:
    // The drawn size of a text in canvas units; the text may carry colour markup.
    using MeasureText = std::function<Core::Vector2(std::string_view text, float fontSize)>;

    static constexpr float StackGap = 12.0f;
    // A chip toggle's room around its caption.
    static constexpr Core::Vector2 ChipPadding{40.0f, 20.0f};
    // An icon placed on a button is this share of the button's height (a coin by a price).
    static constexpr float ButtonIconShare = 0.42f;
    // A toggle showing a picture (a monster's face on a branch tab) is a chip this big.
    static constexpr float PictureChipSide = 104.0f;
    // A sprite placed on a chip is a badge on its corner, this share of the chip's height.
    static constexpr float ChipBadgeShare = 0.62f;
    // Where a joystick nobody placed goes: the bottom-left corner, under the left thumb.
    static constexpr Core::Vector2 DefaultJoystickCenter{260.0f, 260.0f};

    explicit UiLayout(MeasureText measure) : _measure(std::move(measure)) {}

    // Reuses the frame's storage.
    void Build(const std::vector<Core::GameObject*>& roots, const UiCanvas& canvas, UiFrame& frame);

    // A widget's size before the object's scale.
    static Core::Vector2 DefaultSize(UiKind kind, bool hasSprite);
    // A slider that shows a quantity rather than takes one: not interactable, or with nobody
    // listening to its changes (an experience bar). Drawn as a bar; the pointer leaves it be.
    static bool IsGauge(const UI::Slider& slider);

private:
    int Visit(Core::GameObject& object, int parent, float alpha, float scale, bool blocks, UiFrame& frame);
    void CollectWorldBranch(Core::GameObject& object, UiFrame& frame);
    void Measure(UiFrame& frame, int index);
    void Assign(UiFrame& frame, int index, const UiRect& parentRect, UiKind parentKind, Core::Vector2 offset,
                bool anchored);
    void StackChildren(UiFrame& frame, int index, const UiRect& rect);
    void PlaceJoystick(UiNode& node, Core::Vector2 offset, bool anchored);
    void MeasureChip(UiFrame& frame, UiNode& node);
    static bool HasTextChild(const UiFrame& frame, const UiNode& node);
    static void FitIcon(UiNode& node, const UiRect& parentRect, UiKind parentKind, bool parentIsChip);

    MeasureText _measure;
    const UiCanvas* _canvas = nullptr;
};

} // namespace Client
