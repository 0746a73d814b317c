/*
 * Turns the object tree into a flat frame of UI nodes with canvas rectangles, in passes that must
 * keep their order. Visit walks the tree depth first, appends nodes linked by index and diverts
 * world objects to CollectWorldBranch, which records their bars and labels. Measure then sizes the
 * nodes from the children up, and Assign places them from the roots down, with StackChildren
 * laying out those without a place of their own. Build runs the passes and points _canvas at the
 * frame's canvas, which the placing methods read for anchor offsets.
 */
#include "client/UiLayout.h"

#include "characters/HealtyBarExtras.h"
#include "platform/core/GameObject.h"
#include "platform/media/Renderer.h"
#include "platform/physics/Collider.h"
#include "platform/ui/BodyPortrait.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FloatingTextSpawner.h"
#include "platform/ui/HealthBar.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/WidgetRect.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

namespace Client {

namespace {

// Null both for a component of another type and for one that is switched off, so callers treat a
// disabled component as absent.
template <typename T> T* Live(Core::Component& c) {
    auto* t = dynamic_cast<T*>(&c);
    return t && t->IsActiveAndEnabled() ? t : nullptr;
}

// An object with any of these belongs to the world, and Visit then hands over its whole subtree,
// so nothing below it becomes a UI node.
bool StartsWorldBranch(const Core::GameObject& object) {
    return object.GetComponent<Media::Renderer>() || object.GetComponent<Physics::Collider>() ||
           object.GetComponent<UI::HealthBar>();
}

// Only the text is lowered, so the word must be given in lower case. The cast to unsigned char is
// needed because std::tolower is undefined for negative values, which bytes beyond ASCII can be.
bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
    if (word.size() > text.size())
        return false;
    for (size_t at = 0; at + word.size() <= text.size(); ++at) {
        size_t i = 0;
        while (i < word.size() && std::tolower(static_cast<unsigned char>(text[at + i])) == word[i])
            ++i;
        if (i == word.size())
            return true;
    }
    return false;
}

bool IsFlashClip(std::string_view clip) {
    for (std::string_view word : {"flash", "blink", "overlay"})
        if (ContainsIgnoringCase(clip, word))
            return true;
    return false;
}

// Alpha and scale of an object while its animation runs (and after).
// flash: the animation shows its object only while it plays (a hurt flash over the screen).
void ApplyAnimation(const UI::UiAnimation& animation, bool flash, float& alpha, float& scale) {
    const float p = animation.Progress();
    if (flash) {
        // A flash starts at full strength, fades as progress runs to 1 and is invisible whenever
        // it is not playing.
        alpha *= animation.IsPlaying() ? 1.0f - p : 0.0f;
        return;
    }
    if (!animation.IsPlaying())
        return;
    // Fades in over the first 30% of the animation: at p = 0.15 alpha is halved, and from 0.3 on
    // it is left alone.
    alpha *= std::min(1.0f, p / 0.3f);
    // Grows from 0.6 to 1.1 by p = 0.6, then settles back to 1: p = 0.3 gives 0.85 and p = 0.8
    // gives 1.05. The two halves meet at 1.1, so there is no jump.
    scale *= p < 0.6f ? 0.6f + 0.5f * (p / 0.6f) : 1.1f - 0.1f * ((p - 0.6f) / 0.4f);
}

// Measure and StackChildren both use this test, so the height a container is given matches the
// children stacked in it.
bool Stackable(const UiNode& n) { return !n.Placed && !n.Fills && n.Kind != UiKind::Joystick; }

// Sorts one component into its slot on the node; a later component of the same type replaces an
// earlier one. The animation is taken even when switched off, so Visit checks that itself before
// applying it.
void Capture(UiNode& node, Core::Component& c) {
    if (auto* t = Live<UI::Text>(c))
        node.Text = t;
    else if (auto* i = Live<UI::Image>(c))
        node.Image = i;
    else if (auto* b = Live<UI::Button>(c))
        node.Button = b;
    else if (auto* g = Live<UI::Toggle>(c))
        node.Toggle = g;
    else if (auto* s = Live<UI::Slider>(c))
        node.Slider = s;
    else if (auto* f = Live<UI::InputField>(c))
        node.InputField = f;
    else if (auto* j = Live<UI::Joystick>(c))
        node.Joystick = j;
    else if (auto* a = dynamic_cast<UI::UiAnimation*>(&c))
        node.Animation = a;
    else if (auto* r = Live<UI::WidgetRect>(c)) {
        if (r->HasSize())
            node.Sized = r;
        if (r->Anchor()) {
            node.HasAnchor = true;
            node.Anchor = *r->Anchor();
        }
    }
}

UiKind KindOf(const UiNode& n) {
    if (n.Joystick)
        return UiKind::Joystick;
    if (n.Button)
        return UiKind::Button;
    if (n.Toggle)
        return UiKind::Toggle;
    if (n.Slider)
        return UiKind::Slider;
    if (n.InputField)
        return UiKind::InputField;
    if (n.Image)
        return UiKind::Image;
    if (n.Text)
        return UiKind::Text;
    return UiKind::Container;
}

} // namespace

// A slider that nobody listens to only shows a value, so it is treated as a display even when it
// is marked interactable.
bool UiLayout::IsGauge(const UI::Slider& slider) {
    return !slider.Interactable() || slider.OnValueChanged.ListenerCount() == 0;
}

void UiFrame::Clear() {
    Nodes.clear();
    Labels.clear();
    Bars.clear();
    FloatingTexts.clear();
    Portraits.clear();
}

// Zero for texts, containers and joysticks, which Measure sizes by other means.
Core::Vector2 UiLayout::DefaultSize(UiKind kind, bool hasSprite) {
    switch (kind) {
    case UiKind::Button:
        return {360, 110};
    case UiKind::Toggle:
        return {72, 72};
    case UiKind::Slider:
        return {520, 56};
    case UiKind::InputField:
        return {600, 90};
    case UiKind::Image:
        return hasSprite ? Core::Vector2{140, 140} : Core::Vector2{200, 200};
    default:
        return {0, 0};
    }
}

void UiLayout::Build(const std::vector<Core::GameObject*>& roots, const UiCanvas& canvas, UiFrame& frame) {
    frame.Clear();
    frame.Canvas = canvas;
    // Points into the caller's frame rather than at the canvas argument, so it is good only as
    // long as that frame lives.
    _canvas = &frame.Canvas;
    int firstRoot = -1, lastRoot = -1;
    for (Core::GameObject* root : roots) {
        if (!root)
            continue;
        // A negative index means the root is inactive, belongs to the world or holds nothing of
        // the UI; it is left out of the sibling chain.
        const int index = Visit(*root, -1, 1.0f, 1.0f, true, frame);
        if (index < 0)
            continue;
        if (lastRoot < 0)
            firstRoot = index;
        else
            frame.Nodes[static_cast<size_t>(lastRoot)].NextSibling = index;
        lastRoot = index;
    }
    // Children come after their parents, so measuring backwards sees every child first.
    for (int i = static_cast<int>(frame.Nodes.size()) - 1; i >= 0; --i)
        Measure(frame, i);
    const UiRect bounds = canvas.Bounds();
    for (int i = firstRoot; i >= 0; i = frame.Nodes[static_cast<size_t>(i)].NextSibling) {
        UiNode& root = frame.Nodes[static_cast<size_t>(i)];
        // Makes a plain root cover the whole canvas, so its children are stacked around the middle
        // of the window. It also takes the root out of the stacking of roots below.
        if (root.Kind == UiKind::Container)
            root.Fills = true;
    }
    UiNode top;
    top.FirstChild = firstRoot;
    top.Rect = bounds;
    frame.Nodes.push_back(top); // a stand-in for the canvas while stacking the roots
    StackChildren(frame, static_cast<int>(frame.Nodes.size()) - 1, bounds);
    frame.Nodes.pop_back();
    // Passing Container as the parent kind lets a stacked root keep the rectangle it has just been
    // given.
    for (int i = firstRoot; i >= 0; i = frame.Nodes[static_cast<size_t>(i)].NextSibling)
        Assign(frame, i, bounds, UiKind::Container, Core::Vector2::Zero(), false);
    // Runs last because a portrait copies its node's final rectangle.
    for (const UiNode& node : frame.Nodes)
        if (const auto* portrait = node.Kind == UiKind::Image ? dynamic_cast<UI::BodyPortrait*>(node.Image) : nullptr)
            if (portrait->Look() && node.Alpha > 0.003f)
                frame.Portraits.push_back({node.Rect, portrait->Look(), node.Alpha});
}

// Returns the node's index, or -1 when the object adds none. alpha, scale and blocks are passed by
// value, so a group or an animation affects this object and those below it but not its siblings.
int UiLayout::Visit(Core::GameObject& object, int parent, float alpha, float scale, bool blocks, UiFrame& frame) {
    if (!object.ActiveInHierarchy())
        return -1;
    if (StartsWorldBranch(object)) {
        CollectWorldBranch(object, frame);
        return -1;
    }
    UiNode node;
    node.Object = &object;
    node.Parent = parent;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Core::Component& c = object.GetComponentAt(i);
        if (auto* group = Live<UI::CanvasGroup>(c)) {
            // Nested groups multiply: 0.5 inside 0.5 shows at 0.25. One group that does not block
            // raycasts switches blocking off for everything below it.
            alpha *= group->Alpha();
            blocks = blocks && group->BlocksRaycasts();
        } else if (auto* spawner = Live<UI::FloatingTextSpawner>(c)) {
            frame.FloatingTexts.push_back(spawner);
        } else {
            Capture(node, c);
        }
    }
    node.Kind = KindOf(node);
    if (node.Animation && node.Animation->IsActiveAndEnabled()) {
        // An image without a sprite is a plain colour sheet, so its animation is taken as a flash
        // whatever the clip is called. This needs the kind, so it comes after the component loop.
        const bool overlay = node.Kind == UiKind::Image && node.Image->Sprite().empty();
        ApplyAnimation(*node.Animation, overlay || IsFlashClip(node.Animation->_clip), alpha, scale);
    }
    node.Alpha = alpha;
    node.Scale = scale;
    node.BlocksPointer = blocks;
    const Core::Vector3 local = object.GetTransform().LocalPosition();
    // An object at its parent's origin counts as having no place of its own and is left to
    // stacking or to its parent's rectangle.
    node.Placed = std::abs(local.x) + std::abs(local.y) > 1e-3f;
    node.Fills = node.Kind == UiKind::Image && node.Image->Sprite().empty() && !node.Sized;

    // The index is kept rather than a reference, because visiting the children appends to Nodes
    // and may move its storage.
    const int index = static_cast<int>(frame.Nodes.size());
    frame.Nodes.push_back(node);
    int lastChild = -1;
    for (int i = 0; i < object.ChildCount(); ++i) {
        const int child = Visit(object.GetChild(i), index, alpha, scale, blocks, frame);
        if (child < 0)
            continue;
        if (lastChild < 0)
            frame.Nodes[static_cast<size_t>(index)].FirstChild = child;
        else
            frame.Nodes[static_cast<size_t>(lastChild)].NextSibling = child;
        lastChild = child;
    }
    // A plain object with nothing of the UI below it is not part of the UI.
    if (node.Kind == UiKind::Container && lastChild < 0) {
        // Each child that returned -1 has left no node behind, so the last entry is this object's
        // own.
        frame.Nodes.pop_back();
        return -1;
    }
    return index;
}

// Walks a world object and everything below it, adding health bars, texts and floating text
// spawners to the frame. A text under a shown bar is anchored to that bar and numbered upwards
// from it; other texts are anchored to their own object.
void UiLayout::CollectWorldBranch(Core::GameObject& object, UiFrame& frame) {
    struct Walker {
        UiFrame& Frame;
        void Walk(Core::GameObject& o, int bar, int& barLines) {
            if (!o.ActiveInHierarchy())
                return;
            // Counts the text lines over a bar on this object. Without such a bar, lineCounter
            // stays on the caller's count, so texts spread over several objects below one bar
            // still get different lines.
            int lines = 0;
            int* lineCounter = &barLines;
            for (int i = 0; i < o.ComponentCount(); ++i) {
                Core::Component& c = o.GetComponentAt(i);
                if (auto* b = Live<UI::HealthBar>(c)) {
                    // A hidden bar is not recorded, so texts here fall back to a bar further up or
                    // to their own position.
                    if (!b->IsShown())
                        continue;
                    WorldBar view;
                    view.Bar = b;
                    view.Position = o.GetTransform().Position() + b->_worldOffset;
                    // These two texts are stored with the bar, and the loop below skips them so
                    // that they are not listed again as labels.
                    if (auto* extras = o.GetComponentInChildren<Menu::HealtyBarExtras>()) {
                        view.Name = extras->PlayerName.Get();
                        view.Health = extras->PlayerHP.Get();
                    }
                    Frame.Bars.push_back(view);
                    bar = static_cast<int>(Frame.Bars.size()) - 1;
                    lineCounter = &lines;
                } else if (auto* s = Live<UI::FloatingTextSpawner>(c)) {
                    Frame.FloatingTexts.push_back(s);
                }
            }
            // A second pass, so that the bar is known even when the text component comes before it
            // on the object.
            for (int i = 0; i < o.ComponentCount(); ++i) {
                auto* text = Live<UI::Text>(o.GetComponentAt(i));
                if (!text)
                    continue;
                const WorldBar* owner = bar >= 0 ? &Frame.Bars[static_cast<size_t>(bar)] : nullptr;
                if (owner && (text == owner->Name || text == owner->Health))
                    continue;
                WorldLabel label;
                label.Text = text;
                label.Alpha = UI::CanvasGroup::EffectiveAlpha(o);
                if (owner) {
                    label.Anchor = owner->Position;
                    label.LineAboveBar = (*lineCounter)++;
                } else {
                    label.Anchor = o.GetTransform().Position();
                }
                Frame.Labels.push_back(label);
            }
            for (int i = 0; i < o.ChildCount(); ++i)
                Walk(o.GetChild(i), bar, *lineCounter);
        }
    };
    int lines = 0;
    Walker{frame}.Walk(object, -1, lines);
}

// Needs the children's sizes, so it must run on them first. World scale is taken without its sign,
// so a mirrored object keeps a positive size.
void UiLayout::Measure(UiFrame& frame, int index) {
    UiNode& n = frame.Nodes[static_cast<size_t>(index)];
    const Core::Vector3 scale = n.Object->GetTransform().LossyScale();
    const float sx = std::abs(scale.x), sy = std::abs(scale.y);
    switch (n.Kind) {
    case UiKind::Container: {
        float width = 0, height = 0;
        int count = 0;
        bool covered = false;
        for (int c = n.FirstChild; c >= 0; c = frame.Nodes[static_cast<size_t>(c)].NextSibling) {
            const UiNode& child = frame.Nodes[static_cast<size_t>(c)];
            // Only a filling picture counts here; a nested container that fills does not make its
            // parent fill.
            covered = covered || (child.Fills && child.Kind != UiKind::Container);
            if (!Stackable(child))
                continue;
            width = std::max(width, child.Size.x);
            height += child.Size.y;
            ++count;
        }
        // The widest child sets the width and the heights add up with a gap between neighbours:
        // children 110, 110 and 72 high give 292 plus two gaps. Without children, max keeps the
        // gap count from going negative.
        n.Size = {width, height + StackGap * static_cast<float>(std::max(0, count - 1))};
        // A group with a full-size image (an overlay, a screen with its backdrop), or with nothing
        // to stack, covers its parent rather than being stacked itself.
        if ((count == 0 || covered) && !n.Sized)
            n.Fills = true;
        // An explicit size replaces the stacked one, and the test above has kept such a group from
        // filling its parent.
        if (n.Sized)
            n.Size = {n.Sized->Size().x * sx, n.Sized->Size().y * sy};
        break;
    }
    case UiKind::Text: {
        const Core::Vector2 size = _measure(n.Text->Content(), n.Text->FontSize());
        n.Size = {size.x + 16, size.y + 8};
        break;
    }
    case UiKind::Joystick:
        n.Size = Core::Vector2{2, 2} * n.Joystick->_backgroundRadius;
        break;
    default: {
        // An explicit size ends the case here, so a toggle with one is never made a chip.
        if (n.Sized) {
            n.Size = {n.Sized->Size().x * sx, n.Sized->Size().y * sy};
            break;
        }
        if (n.Kind == UiKind::Toggle)
            MeasureChip(frame, n);
        // MeasureChip has already set the size; the default would overwrite it.
        if (n.Chip)
            break;
        const Core::Vector2 size = DefaultSize(n.Kind, n.Image && !n.Image->Sprite().empty());
        n.Size = {size.x * sx, size.y * sy};
        break;
    }
    }
    // A square button without a text directly on it is marked round. This comes after the switch
    // because it needs the final size.
    if (n.Kind == UiKind::Button)
        n.Round = std::abs(n.Size.x - n.Size.y) < 1.0f && !HasTextChild(frame, n);
}

bool UiLayout::HasTextChild(const UiFrame& frame, const UiNode& n) {
    for (int c = n.FirstChild; c >= 0; c = frame.Nodes[static_cast<size_t>(c)].NextSibling)
        if (frame.Nodes[static_cast<size_t>(c)].Kind == UiKind::Text)
            return true;
    return false;
}

// A toggle with an unplaced text on it is a chip as wide as its caption needs; one with an
// unplaced picture (a sprite) is a square chip the picture stands in.
void UiLayout::MeasureChip(UiFrame& frame, UiNode& n) {
    const Core::Vector3 scale = n.Object->GetTransform().LossyScale();
    const Core::Vector2 box = DefaultSize(UiKind::Toggle, false);
    const float sx = std::abs(scale.x), sy = std::abs(scale.y);
    // The first unplaced child that is a text or a sprite decides which sort of chip it is. With
    // neither, Chip stays false and Measure uses the default size.
    for (int c = n.FirstChild; c >= 0; c = frame.Nodes[static_cast<size_t>(c)].NextSibling) {
        const UiNode& child = frame.Nodes[static_cast<size_t>(c)];
        if (child.Placed)
            continue;
        if (child.Kind == UiKind::Text) {
            n.Chip = true;
            // The usual box is the minimum: at scale 1 a short caption still leaves the chip 72
            // wide, while a caption of 200 makes it 200 plus the padding.
            n.Size = {std::max(box.x * sx, child.Size.x + ChipPadding.x),
                      std::max(box.y * sy, child.Size.y + ChipPadding.y)};
            return;
        }
        if (child.Kind == UiKind::Image && !child.Image->Sprite().empty()) {
            n.Chip = true;
            n.Size = {PictureChipSide * sx, PictureChipSide * sy};
            return;
        }
    }
}

void UiLayout::PlaceJoystick(UiNode& n, Core::Vector2 offset, bool anchored) {
    UI::Joystick& stick = *n.Joystick;
    // The joystick stays where the layout puts it, so the layout tells it where that is.
    if (n.Placed) {
        const Core::Vector3 p = n.Object->GetTransform().Position();
        const Core::Vector2 place{p.x, p.y};
        // An anchor set here or passed down from above wins; otherwise the nearest one for the
        // stick's own place is used.
        stick._center = place + (anchored ? offset : _canvas->Offset(UiCanvas::NearestAnchor(place)));
    } else if (stick._center == Core::Vector2::Zero()) {
        // Used only while the centre is still zero; an unplaced stick that already has a centre
        // keeps it.
        stick._center = DefaultJoystickCenter;
    }
    n.Rect = UiRect::Centered(stick._center, n.Size.x, n.Size.y);
}

// Lays the stackable children in a column, in child order from the top, centred in rect. It sets
// only their rectangles, so Assign still has to visit them afterwards.
void UiLayout::StackChildren(UiFrame& frame, int index, const UiRect& rect) {
    float total = 0;
    int count = 0;
    const int first = frame.Nodes[static_cast<size_t>(index)].FirstChild;
    for (int c = first; c >= 0; c = frame.Nodes[static_cast<size_t>(c)].NextSibling)
        if (Stackable(frame.Nodes[static_cast<size_t>(c)])) {
            total += frame.Nodes[static_cast<size_t>(c)].Size.y;
            ++count;
        }
    if (count == 0)
        return;
    total += StackGap * static_cast<float>(count - 1);
    const Core::Vector2 center = rect.Center();
    // With y up the column is filled downwards. Two children 110 high around y = 540 with a gap g
    // start at 650 + g / 2, which puts their centres at 595 + g / 2 and 485 - g / 2.
    float top = center.y + total / 2;
    for (int c = first; c >= 0; c = frame.Nodes[static_cast<size_t>(c)].NextSibling) {
        UiNode& child = frame.Nodes[static_cast<size_t>(c)];
        if (!Stackable(child))
            continue;
        child.Rect = UiRect::Centered({center.x, top - child.Size.y / 2}, child.Size.x, child.Size.y);
        top -= child.Size.y + StackGap;
    }
}

// Adjusts a placed sprite without an explicit size to the control it lies on. Under other parents
// side stays 0 and the rectangle is kept.
void UiLayout::FitIcon(UiNode& n, const UiRect& parentRect, UiKind parentKind, bool parentIsChip) {
    if (n.Kind != UiKind::Image || n.Sized || n.Image->Sprite().empty())
        return;
    if (parentIsChip) {
        // A badge on the tab's top-right corner, so its caption still reads.
        const float side = parentRect.Height * ChipBadgeShare;
        // The centre lies 0.3 of a side in from the corner and half the badge is 0.5, so 0.2 of a
        // side sticks out past both edges. The image's own position is dropped.
        n.Rect = UiRect::Centered({parentRect.Right() - side * 0.3f, parentRect.Top() - side * 0.3f}, side, side);
        return;
    }
    float side = 0;
    if (parentKind == UiKind::Button)
        side = parentRect.Height * ButtonIconShare;
    else if (parentKind == UiKind::Toggle)
        side = std::min({n.Rect.Width, n.Rect.Height, parentRect.Height});
    if (side > 0)
        n.Rect = UiRect::Centered(n.Rect.Center(), side, side);
}

void UiLayout::Assign(UiFrame& frame, int index, const UiRect& parentRect, UiKind parentKind, Core::Vector2 offset,
                      bool anchored) {
    UiNode& n = frame.Nodes[static_cast<size_t>(index)];
    // An anchor of its own replaces the inherited one, for this node and for those below it.
    if (n.HasAnchor) {
        offset = _canvas->Offset(n.Anchor);
        anchored = true;
    }
    if (n.Kind == UiKind::Joystick) {
        PlaceJoystick(n, offset, anchored);
    } else if (n.Placed) {
        const Core::Vector3 p = n.Object->GetTransform().Position();
        const Core::Vector2 place{p.x, p.y};
        if (!anchored) {
            // The topmost placed node without an anchor picks the nearest, and its descendants
            // inherit the offset so that a panel moves as one. On a canvas 1440 high, a panel at y
            // = 1000 moves up 360, and so does its child at y = 700, which would move only 180 by
            // itself.
            offset = _canvas->Offset(UiCanvas::NearestAnchor(place));
            anchored = true;
        }
        n.Rect = UiRect::Centered(place + offset, n.Size.x, n.Size.y);
        FitIcon(n, parentRect, parentKind, n.Parent >= 0 && frame.Nodes[static_cast<size_t>(n.Parent)].Chip);
    } else if (n.Sized && parentKind != UiKind::Container) {
        n.Rect = UiRect::Centered(parentRect.Center(), n.Size.x, n.Size.y);
    } else if (parentKind != UiKind::Container || n.Fills) {
        // An unplaced child covers the control it lies on. One inside a container that does not
        // fill reaches neither branch and keeps the rectangle StackChildren gave it.
        n.Rect = parentRect;
    }
    const UiRect rect = n.Rect;
    const UiKind kind = n.Kind;
    // Stacking comes before the recursion, because unplaced children of a container rely on the
    // rectangle it sets.
    if (kind == UiKind::Container)
        StackChildren(frame, index, rect);
    for (int c = frame.Nodes[static_cast<size_t>(index)].FirstChild; c >= 0;
         c = frame.Nodes[static_cast<size_t>(c)].NextSibling)
        Assign(frame, c, rect, kind, offset, anchored);
}

} // namespace Client
