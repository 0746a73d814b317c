/*
 * Sets ImGui's look by writing into the style it is given and, for one button at a time, by
 * pushing colours around the call. Fields and colours not assigned here keep the values the style
 * already had.
 */
#include "client/MenuStyle.h"

#include "client/UiDump.h"

namespace Client {

void MenuStyle::Apply(ImGuiStyle& style) {
    style.WindowRounding = 18.0f;
    style.FrameRounding = 14.0f;
    style.GrabRounding = 10.0f;
    style.WindowBorderSize = 0.0f;
    style.FramePadding = ImVec2(14, 8);
    style.ItemSpacing = ImVec2(12, 14);
    ImVec4* c = style.Colors;
    c[ImGuiCol_WindowBg] = ImVec4(0.1f, 0.12f, 0.2f, 0.94f);
    c[ImGuiCol_FrameBg] = ImVec4(0.18f, 0.21f, 0.32f, 1.0f);
    c[ImGuiCol_Button] = Blue();
    c[ImGuiCol_ButtonHovered] = ImVec4(0.3f, 0.62f, 1.0f, 1.0f);
    c[ImGuiCol_ButtonActive] = ImVec4(0.14f, 0.42f, 0.8f, 1.0f);
    c[ImGuiCol_Text] = ImVec4(0.97f, 0.97f, 1.0f, 1.0f);
    c[ImGuiCol_TitleBgActive] = ImVec4(0.16f, 0.2f, 0.34f, 1.0f);
}

void MenuStyle::ForSoftwareRenderer(ImGuiStyle& style) {
    style.AntiAliasedFill = false;
    style.CircleTessellationMaxError = 1.0f;
}

bool MenuStyle::BigButton(const char* label, const ImVec2& size, const ImVec4& color) {
    ImGui::PushStyleColor(ImGuiCol_Button, color);
    // Hovering brightens and pressing darkens: a blue of 0.95 becomes 1.09, which ImGui clamps to
    // 1 when drawing, or 0.76. Both states are opaque whatever the alpha of color.
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(color.x * 1.15f, color.y * 1.15f, color.z * 1.15f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImVec4(color.x * 0.8f, color.y * 0.8f, color.z * 0.8f, 1.0f));
    const bool clicked = ImGui::Button(label, size);
    UiDump::NoteItem("button", label);
    // Must match the three pushes above, or the colours leak into later widgets.
    ImGui::PopStyleColor(3);
    return clicked;
}

} // namespace Client
