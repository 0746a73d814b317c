#pragma once

#include "client/SceneFrame.h"
#include "client/TextPainter.h"
#include "client/UiLayout.h"
#include "platform/core/Ref.h"
#include "platform/ui/InputField.h"

#include <array>

struct ImDrawList;

namespace UI {
struct FloatingText;
}

namespace Client {

class FontSet;

// A block on the window (points, y down): a number or a bar already drawn this frame.
struct ScreenBox {
    float Left, Top, Right, Bottom;
};

// Which controls the pointer is on or holding, for the pressed and hovered looks.
struct UiPointerLook {
    Core::Handle Pressed;
    Core::Handle Hovered;
};

// Draws the UI model as the game's UI with Dear ImGui's draw lists: floating health bars,
// world labels and floating texts first (under the screen), then every node of the laid-out
// canvas in order. Buttons are raised rounded blocks in their image's colour (their label
// and icon on top, a cooldown mask as a darkening pie), images are filled panels (a sprite
// shows as a tile with its initials), sliders, toggles, input fields and the joystick are
// drawn as the controls they are. An input field being edited gets a real text box.
class UiRenderer {
public:
    explicit UiRenderer(const FontSet& fonts) : _fonts(fonts), _text(fonts) {}

    // The size of a text on the canvas, in canvas units, for the layout.
    Core::Vector2 MeasureCanvas(std::string_view text, float fontSize, const UiCanvas& canvas);

    void DrawWorld(const UiFrame& frame, const SceneFrame& scene);
    void DrawScreen(const UiFrame& frame, const UiPointerLook& pointer);

    // Starts editing the field with the keyboard; the edit ends on Enter or a click elsewhere.
    void BeginEdit(UI::InputField& field);
    bool IsEditing() const { return _editing.IsAlive(); }
    // Shows the text box of the field being edited; call inside the ImGui frame.
    void EditField(const UiFrame& frame);

private:
    void DrawNode(ImDrawList& list, const UiFrame& frame, const UiNode& node, const UiPointerLook& pointer);
    void DrawButton(ImDrawList& list, const UiFrame& frame, const UiNode& node, const UiPointerLook& pointer);
    void DrawImage(ImDrawList& list, const UiFrame& frame, const UiNode& node);
    void DrawText(ImDrawList& list, const UiFrame& frame, const UiNode& node);
    void DrawSlider(ImDrawList& list, const UiFrame& frame, const UiNode& node);
    void DrawProgressBar(ImDrawList& list, const UiFrame& frame, const UiNode& node);
    void DrawToggle(ImDrawList& list, const UiFrame& frame, const UiNode& node);
    void DrawChip(ImDrawList& list, const UiFrame& frame, const UiNode& node);
    void DrawLamp(ImDrawList& list, const UiFrame& frame, const UiNode& node);
    void DrawInputField(ImDrawList& list, const UiFrame& frame, const UiNode& node);
    void DrawJoystick(ImDrawList& list, const UiFrame& frame, const UiNode& node);
    void DrawBars(ImDrawList& list, const UiCanvas& canvas, const std::vector<WorldBar>& bars, const SceneFrame& scene);
    void DrawBar(ImDrawList& list, const UiCanvas& canvas, const WorldBar& bar, Core::Vector2 screen);
    void DrawFloatingText(ImDrawList& list, const UiCanvas& canvas, const SceneFrame& scene,
                          const UI::FloatingText& text, double now);

public:
    // Where a block of this size centred at center lands once lifted (up the screen, window
    // points, y down) clear of the blocks already placed; it is then placed too. Returns its
    // centre's y.
    static float LiftClear(std::vector<ScreenBox>& placed, Core::Vector2 center, Core::Vector2 size);

private:
    struct BarSpot {
        float Depth = 0.0f;
        int Index = 0;
        Core::Vector2 Screen;
    };

    const FontSet& _fonts;
    TextPainter _text;
    Core::Ref<UI::InputField> _editing;
    int _editFrames = 0;
    std::array<char, 256> _editBuffer{};
    // Reused every frame: the blocks placed so far, and the bars by depth.
    std::vector<ScreenBox> _placed;
    std::vector<BarSpot> _barOrder;
};

} // namespace Client
