/*
 * Shows either a round pause button or the pause menu with ImGui, and tells the game about each
 * change through the PauseHooks. Draw runs once a frame: it checks that pausing is available,
 * applies the toggle, then draws the one that fits _open. Open and Resume change _open together
 * with the game's pause, so the two stay in step. Clicks and pad input act while drawing, so
 * Draw's result already reflects them although the other view first appears on the next call.
 */
#include "client/PauseMenu.h"

#include "client/FontSet.h"
#include "client/MenuStyle.h"
#include "client/UiDump.h"

#include <algorithm>

namespace Client {

namespace {

constexpr ImGuiWindowFlags Bare = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                  ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove;

} // namespace

void PauseMenu::Open(const GameSession::PauseHooks& hooks) {
    _open = true;
    // Every opening starts with no entry framed, whatever the pad picked last time.
    _choice = -1;
    if (hooks.SetPause)
        hooks.SetPause(true);
}

void PauseMenu::Resume(const GameSession::PauseHooks& hooks) {
    _open = false;
    if (hooks.SetPause)
        hooks.SetPause(false);
}

bool PauseMenu::Draw(const GameSession::PauseHooks& hooks, const FontSet& fonts, const UiCanvas& canvas, bool toggle,
                     const PausePad& pad) {
    const bool available = hooks.Available && hooks.Available();
    if (!available) {
        _open = false; // the battle is over: its own end already set the time going again
        return false;
    }
    // Handled before drawing, so the menu appears or vanishes in the same frame as the key press.
    if (toggle)
        _open ? Resume(hooks) : Open(hooks);
    if (_open)
        DrawMenu(hooks, fonts, canvas, pad);
    else
        DrawButton(hooks, canvas);
    return _open;
}

void PauseMenu::DrawButton(const GameSession::PauseHooks& hooks, const UiCanvas& canvas) {
    const float s = canvas.Scale();
    const float size = 92 * s;
    // Canvas heights count up from the bottom, so this centre is 80 units in from the right and
    // top edges. The button, 92 across, leaves a margin of 34.
    const Core::Vector2 center = canvas.ToWindow({canvas.Width() - 80, canvas.Height() - 80});
    ImGui::SetNextWindowPos(ImVec2(center.x - size / 2, center.y - size / 2));
    ImGui::SetNextWindowSize(ImVec2(size, size));
    // Without padding the invisible button fills the whole window, so the square around the circle
    // takes clicks too.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin("##pause button", nullptr, Bare);
    const bool clicked = ImGui::InvisibleButton("pause", ImVec2(size, size));
    UiDump::NoteItem("button", "", "Pause");
    const bool hovered = ImGui::IsItemHovered();
    ImDrawList* list = ImGui::GetWindowDrawList();
    const ImVec2 c(center.x, center.y);
    list->AddCircleFilled(ImVec2(c.x, c.y + 4 * s), size / 2, IM_COL32(0, 0, 0, 70), 40);
    list->AddCircleFilled(c, size / 2, hovered ? IM_COL32(255, 255, 255, 235) : IM_COL32(245, 245, 250, 210), 40);
    // The gap runs from the centre to each bar's inner edge, so the bars stand 16 units apart.
    const float barW = 10 * s, barH = 34 * s, gap = 8 * s;
    for (float side : {-1.0f, 1.0f}) {
        const float x = c.x + side * (gap + barW / 2);
        list->AddRectFilled(ImVec2(x - barW / 2, c.y - barH / 2), ImVec2(x + barW / 2, c.y + barH / 2),
                            IM_COL32(40, 48, 72, 255), 3 * s);
    }
    ImGui::End();
    ImGui::PopStyleVar();
    if (clicked)
        Open(hooks);
}

void PauseMenu::DrawMenu(const GameSession::PauseHooks& hooks, const FontSet& fonts, const UiCanvas& canvas,
                         const PausePad& pad) {
    // The first step in either direction lands on Resume; after that the choice stops at the ends
    // and does not wrap.
    if (pad.Step != 0)
        _choice = _choice < 0 ? 0 : std::clamp(_choice + pad.Step, 0, 1);
    // A pressed before any step counts as Resume, so leaving by pad takes a deliberate move to the
    // second entry.
    const bool padResume = pad.Back || (pad.Activate && _choice <= 0);
    const bool padLeave = pad.Activate && _choice == 1;
    const float s = canvas.Scale();
    // The background list lies behind every ImGui window, so this dimming does not cover the menu.
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(canvas.WindowWidth(), canvas.WindowHeight()),
                                                  IM_COL32(8, 10, 20, 150));
    const ImVec2 size(620 * s, 450 * s);
    ImGui::SetNextWindowPos(ImVec2((canvas.WindowWidth() - size.x) / 2, (canvas.WindowHeight() - size.y) / 2));
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(50 * s, 40 * s));
    ImGui::Begin("##pause menu", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove);
    ImGui::PushFont(fonts.Pick(64 * s, true));
    const float titleWidth = ImGui::CalcTextSize("Paused").x;
    ImGui::SetCursorPosX((size.x - titleWidth) / 2);
    ImGui::TextUnformatted("Paused");
    ImGui::PopFont();
    ImGui::Dummy(ImVec2(0, 24 * s));
    ImGui::PushFont(fonts.Pick(40 * s, true));
    // The two side paddings of 50 come off the width: 620 - 100 = 520 units, exactly the content
    // width.
    const ImVec2 button(size.x - 100 * s, 110 * s);
    // Frames the item submitted last, so it has to be called straight after its own button.
    const auto framed = [&](int entry) {
        if (_choice == entry)
            ImGui::GetWindowDrawList()->AddRect(
                ImVec2(ImGui::GetItemRectMin().x - 6 * s, ImGui::GetItemRectMin().y - 6 * s),
                ImVec2(ImGui::GetItemRectMax().x + 6 * s, ImGui::GetItemRectMax().y + 6 * s),
                IM_COL32(255, 210, 77, 255), 18 * s, 0, 5 * s);
    };
    const bool resume = MenuStyle::BigButton("Resume", button, MenuStyle::Blue());
    framed(0);
    const bool leave = MenuStyle::BigButton("Leave battle", button, MenuStyle::Red());
    framed(1);
    // Acted on only after both buttons are drawn. Resume wins when both are asked for in one
    // frame, such as B and A together on the second entry.
    if (resume || padResume)
        Resume(hooks);
    else if (leave || padLeave) {
        // Unlike Resume, this path makes no SetPause call; only the Leave hook runs.
        _open = false;
        if (hooks.Leave)
            hooks.Leave();
    }
    ImGui::PopFont();
    ImGui::End();
    ImGui::PopStyleVar();
}

} // namespace Client
