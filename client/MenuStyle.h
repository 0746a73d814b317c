#pragma once

#include <imgui.h>

namespace Client {

class FontSet;

// The look of the window's own menus (pause, ads, console): large rounded buttons in the
// game's colours rather than the default debugging look.
class MenuStyle {
public:
    static void Apply(ImGuiStyle& style);
    // A software renderer pays for every triangle: shapes without anti-aliased fringes and
    // with coarser curves take it a good part of the UI's cost off.
    static void ForSoftwareRenderer(ImGuiStyle& style);
    // A wide button in the pause menu; true when clicked.
    static bool BigButton(const char* label, const ImVec2& size, const ImVec4& color);
    static ImVec4 Blue() { return {0.2f, 0.52f, 0.95f, 1.0f}; }
    static ImVec4 Red() { return {0.88f, 0.3f, 0.28f, 1.0f}; }
};

} // namespace Client
