#pragma once

#include "client/UiLayout.h"

#include <string>
#include <vector>

namespace Client {

// One thing of the UI as the player sees it, in window pixels (y down from the top-left).
struct UiWidget {
    // "button", "text", "image", "field", "slider", "toggle" or "joystick".
    std::string Kind;
    // What it reads (a button or toggle: its caption; markup taken out).
    std::string Text;
    // Its object's name (or the window menu item's id).
    std::string Name;
    // An image's sprite.
    std::string Sprite;
    float X = 0, Y = 0, Width = 0, Height = 0;
    bool Interactable = false;

    bool Overlaps(const UiWidget& other, float tolerance) const;
    bool Inside(float windowWidth, float windowHeight, float tolerance) const;
};

// The visible UI of one frame as a list of widgets, for tests and scripts: the game's UI as
// laid out, then the window's own menus (pause, ads), which note their items while drawing.
//
//   {"window":[w,h],"paused":bool,"scene":"Menu",
//    "widgets":[{"kind":"button","text":"Battle!","name":"BattleButton","rect":[x,y,w,h],
//                "interactable":true}, ...]}
class UiDump {
public:
    // Starts the frame's list from the laid-out UI. menusOpen: a window menu lies over the game,
    // so none of its controls takes the pointer.
    void Collect(const UiFrame& frame, bool menusOpen);
    // Adds the last ImGui item drawn (a window menu's button) to the dump being recorded. An
    // ImGui label's "##id" part is its name; without a name the text is the name too.
    static void NoteItem(const char* kind, std::string_view label, std::string_view name = {});
    // Where NoteItem writes while a frame's window menus are drawn (null: nowhere).
    static void Record(UiDump* dump) { _recording = dump; }

    const std::vector<UiWidget>& Widgets() const { return _widgets; }
    void Add(UiWidget widget) { _widgets.push_back(std::move(widget)); }

    // The widget a click by text goes to: the interactable one whose text or name is text,
    // else the first whose text starts with it; null when there is none.
    const UiWidget* FindClickTarget(const std::string& text) const;

    std::string ToJson(float windowWidth, float windowHeight, bool paused, const std::string& scene) const;
    // False, with the reason, when the file cannot be written.
    bool Write(const std::string& path, float windowWidth, float windowHeight, bool paused, const std::string& scene,
               std::string& error) const;

private:
    std::vector<UiWidget> _widgets;
    // The window menus' items of the frame being drawn, put after the game's UI.
    std::vector<UiWidget> _windowItems;
    static inline UiDump* _recording = nullptr;
};

} // namespace Client
