/*
 * Flattens a laid-out frame into a list of plain widget records and writes it as JSON. Collect
 * keeps the visible nodes, asks the pointer router whether a press would reach a control that
 * takes one, then appends the window items gathered since the Collect before it. NoteItem gathers
 * those items through the static _recording pointer, so items noted after one Collect show up with
 * the next. FindClickTarget and ToJson read the finished list.
 */
#include "client/UiDump.h"

#include "client/RichText.h"
#include "client/UiPointerRouter.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

#include <cmath>
#include <fstream>
#include <imgui.h>
#include <nlohmann/json.hpp>

namespace Client {

namespace {

// A run that starts a line puts a newline before itself, except while nothing has been written, so
// the result gets no added break at its start. The colour handed to Parse plays no part in the
// result.
std::string PlainText(std::string_view text) {
    RichText rich;
    std::string plain;
    for (const TextRun& run : rich.Parse(text, Media::Color::White())) {
        if (run.StartsLine && !plain.empty())
            plain += '\n';
        plain += run.Text;
    }
    return plain;
}

// Null stands for a kind that is not dumped, such as a container; Collect skips those nodes.
const char* KindName(UiKind kind) {
    switch (kind) {
    case UiKind::Text:
        return "text";
    case UiKind::Image:
        return "image";
    case UiKind::Button:
        return "button";
    case UiKind::Toggle:
        return "toggle";
    case UiKind::Slider:
        return "slider";
    case UiKind::InputField:
        return "field";
    case UiKind::Joystick:
        return "joystick";
    default:
        return nullptr;
    }
}

// The caption of a button or toggle: the first text laid on it.
std::string Caption(const UiFrame& frame, const UiNode& node) {
    // Looks at direct children only and passes over faded-out text, so a button whose text sits
    // deeper gets an empty caption.
    for (int c = node.FirstChild; c >= 0; c = frame.Nodes[static_cast<size_t>(c)].NextSibling) {
        const UiNode& child = frame.Nodes[static_cast<size_t>(c)];
        if (child.Kind == UiKind::Text && child.Alpha > 0.003f)
            return PlainText(child.Text->Content());
    }
    return {};
}

// A gauge slider leaves control null and so counts as out of reach. A joystick is judged without
// IsInteractable or the alpha limit.
bool TakesPointer(const UiNode& node) {
    const UI::Selectable* control = nullptr;
    switch (node.Kind) {
    case UiKind::Button:
        control = node.Button;
        break;
    case UiKind::Toggle:
        control = node.Toggle;
        break;
    case UiKind::Slider:
        control = UiLayout::IsGauge(*node.Slider) ? nullptr : node.Slider;
        break;
    case UiKind::InputField:
        control = node.InputField;
        break;
    case UiKind::Joystick:
        return node.BlocksPointer && node.Joystick->IsActiveAndEnabled();
    default:
        return false;
    }
    return control && control->IsInteractable() && node.BlocksPointer && node.Alpha > 0.01f;
}

double Round(float value) { return std::round(static_cast<double>(value) * 10.0) / 10.0; }

} // namespace

// Sides that are apart give a negative w or h and sides that touch give 0. Both must exceed the
// tolerance: spans 0 to 100 and 95 to 200 share 5, which overlaps at tolerance 4 but not at 5.
bool UiWidget::Overlaps(const UiWidget& other, float tolerance) const {
    const float w = std::min(X + Width, other.X + other.Width) - std::max(X, other.X);
    const float h = std::min(Y + Height, other.Y + other.Height) - std::max(Y, other.Y);
    return w > tolerance && h > tolerance;
}

bool UiWidget::Inside(float windowWidth, float windowHeight, float tolerance) const {
    return X >= -tolerance && Y >= -tolerance && X + Width <= windowWidth + tolerance &&
           Y + Height <= windowHeight + tolerance;
}

void UiDump::Collect(const UiFrame& frame, bool menusOpen) {
    _widgets.clear();
    for (size_t i = 0; i < frame.Nodes.size(); ++i) {
        const UiNode& node = frame.Nodes[i];
        const char* kind = KindName(node.Kind);
        if (!kind || node.Alpha <= 0.003f || !node.Object)
            continue;
        UiWidget widget;
        widget.Kind = kind;
        widget.Name = node.Object->Name();
        if (node.Kind == UiKind::Text)
            widget.Text = PlainText(node.Text->Content());
        else if (node.Kind == UiKind::Button || node.Kind == UiKind::Toggle)
            widget.Text = Caption(frame, node);
        else if (node.Kind == UiKind::InputField)
            widget.Text = node.InputField->Content();
        else if (node.Kind == UiKind::Image)
            widget.Sprite = node.Image->Sprite();
        const UiCanvas::WindowRect r = frame.Canvas.ToWindowRect(node.Rect);
        // A pop-in draws the node larger around its centre for a moment; the dump keeps its place.
        widget.X = r.Left;
        widget.Y = r.Top;
        widget.Width = r.Right - r.Left;
        widget.Height = r.Bottom - r.Top;
        // A control under a pop-up's backdrop is there but out of reach: what counts is whether a
        // press on its middle gets to it.
        widget.Interactable = !menusOpen && TakesPointer(node) &&
                              UiPointerRouter::HitTest(node.Rect.Center(), frame) == static_cast<int>(i);
        _widgets.push_back(std::move(widget));
    }
    _widgets.insert(_widgets.end(), std::make_move_iterator(_windowItems.begin()),
                    std::make_move_iterator(_windowItems.end()));
    // Moving the items out leaves the vector at its old length, so without this the moved-from
    // entries would be appended again at the next Collect.
    _windowItems.clear();
}

void UiDump::NoteItem(const char* kind, std::string_view label, std::string_view name) {
    if (!_recording)
        return;
    // ImGui reports the rectangle of the item last submitted, so the call has to come straight
    // after the item it notes.
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    UiWidget widget;
    widget.Kind = kind;
    // "Resume##pause_resume" gives the text "Resume" and the name "pause_resume"; an explicit name
    // argument wins over the id.
    const size_t id = label.find("##");
    widget.Text = label.substr(0, id);
    widget.Name = !name.empty() ? name : id != std::string_view::npos ? label.substr(id + 2) : widget.Text;
    widget.X = min.x;
    widget.Y = min.y;
    widget.Width = max.x - min.x;
    widget.Height = max.y - min.y;
    widget.Interactable = true;
    _recording->_windowItems.push_back(std::move(widget));
}

const UiWidget* UiDump::FindClickTarget(const std::string& text) const {
    // Exact matches are sought through the whole list before any prefix, so "Play" picks a later
    // "Play" over an earlier "Play again". The returned pointer goes into _widgets and holds only
    // until that list changes.
    for (const UiWidget& w : _widgets)
        if (w.Interactable && (w.Text == text || w.Name == text))
            return &w;
    for (const UiWidget& w : _widgets)
        if (w.Interactable && w.Text.rfind(text, 0) == 0)
            return &w;
    return nullptr;
}

std::string UiDump::ToJson(float windowWidth, float windowHeight, bool paused, const std::string& scene) const {
    // ordered_json keeps keys in the order they are inserted.
    nlohmann::ordered_json widgets = nlohmann::ordered_json::array();
    for (const UiWidget& w : _widgets) {
        nlohmann::ordered_json item;
        item["kind"] = w.Kind;
        item["text"] = w.Text;
        item["name"] = w.Name;
        if (!w.Sprite.empty())
            item["sprite"] = w.Sprite;
        item["rect"] = {Round(w.X), Round(w.Y), Round(w.Width), Round(w.Height)};
        item["interactable"] = w.Interactable;
        widgets.push_back(std::move(item));
    }
    nlohmann::ordered_json dump;
    dump["window"] = {static_cast<int>(std::lround(windowWidth)), static_cast<int>(std::lround(windowHeight))};
    dump["paused"] = paused;
    dump["scene"] = scene;
    dump["widgets"] = std::move(widgets);
    // Invalid UTF-8 in a name must not end the dump.
    return dump.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool UiDump::Write(const std::string& path, float windowWidth, float windowHeight, bool paused,
                   const std::string& scene, std::string& error) const {
    std::ofstream out(path, std::ios::trunc);
    out << ToJson(windowWidth, windowHeight, paused, scene) << '\n';
    // Closing flushes the buffer, so a write that fails only then is still caught by the check
    // below. A failed open leaves the stream failed as well.
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace Client
