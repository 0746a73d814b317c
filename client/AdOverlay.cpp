/*
 * Covers the window with one opaque page while the session's hooks report an ad. It keeps no
 * state: on each call the view from Showing decides the text, the countdown and whether the close
 * button appears, and a press goes back through Close. An unset Showing hook counts as no ad. The
 * result stays true in the call where the button is pressed, since the page was still drawn.
 */
#include "client/AdOverlay.h"

#include "client/FontSet.h"
#include "client/MenuStyle.h"

#include <cmath>
#include <cstdio>

namespace Client {

bool AdOverlay::Draw(const GameSession::AdHooks& hooks, const FontSet& fonts, const UiCanvas& canvas) {
    if (!hooks.Showing)
        return false;
    const std::optional<AdView> ad = hooks.Showing();
    if (!ad)
        return false;
    const float s = canvas.Scale();
    const ImVec2 size(canvas.WindowWidth(), canvas.WindowHeight());
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.05f, 0.06f, 0.1f, 1.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::Begin("##ad", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove);
    const auto centered = [&](const char* text, float y) {
        ImGui::SetCursorPos(ImVec2((size.x - ImGui::CalcTextSize(text).x) / 2, y));
        ImGui::TextUnformatted(text);
    };
    ImGui::PushFont(fonts.Pick(84 * s, true));
    centered(ad->Title.c_str(), size.y * 0.34f);
    ImGui::PopFont();
    ImGui::PushFont(fonts.Pick(30 * s, false));
    centered(ad->Placement.c_str(), size.y * 0.34f + 120 * s);
    if (ad->SecondsLeft > 0.0f) {
        char line[64];
        // Rounded up, so 0.2 s left still reads as 1 s and the line disappears instead of showing
        // 0.
        std::snprintf(line, sizeof line, "Ends in %d s", static_cast<int>(std::ceil(ad->SecondsLeft)));
        centered(line, size.y * 0.34f + 180 * s);
    }
    ImGui::PopFont();
    if (ad->CanClose) {
        const float button = 96 * s;
        ImGui::SetCursorPos(ImVec2(size.x - button - 40 * s, 40 * s));
        ImGui::PushFont(fonts.Pick(60 * s, true));
        // Rounding by half the side turns the square button into a circle.
        ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, button / 2);
        if (MenuStyle::BigButton("\xC3\x97##Close ad", ImVec2(button, button), ImVec4(0.3f, 0.33f, 0.44f, 1.0f)) &&
            hooks.Close)
            hooks.Close();
        ImGui::PopStyleVar();
        ImGui::PopFont();
    }
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    return true;
}

} // namespace Client
