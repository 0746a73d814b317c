/*
 * Keeps the latest lines of console text and draws them above a command box. Enter in the box goes
 * to Run, which echoes the command, executes it and stores the answer; the new text shows on the
 * next Draw, because the box comes after the list. _scrollDown and _focus carry requests over to
 * that Draw.
 */
#include "client/ConsoleOverlay.h"

#include "client/FontSet.h"
#include "platform/sdk/DebugConsole.h"

#include <imgui.h>

namespace Client {

void ConsoleOverlay::Add(std::string line) {
    _lines.push_back(std::move(line));
    if (_lines.size() > MaxLines)
        _lines.erase(_lines.begin(), _lines.begin() + static_cast<long>(_lines.size() - MaxLines));
    _scrollDown = true;
}

void ConsoleOverlay::Run(SDK::DebugConsole* console, const std::string& line) {
    if (line.empty())
        return;
    Add("> " + line);
    if (!console) {
        Add("There is no console in this scene.");
        return;
    }
    const SDK::ConsoleResult result = console->Execute(line);
    // Splits the answer at newlines: an empty line in the middle is kept, while a newline at the
    // very end adds no extra line.
    size_t start = 0;
    while (start < result.Message.size()) {
        const size_t end = result.Message.find('\n', start);
        Add(result.Message.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (result.Ok && result.Message.empty())
        Add("done");
}

void ConsoleOverlay::Draw(SDK::DebugConsole* console, const FontSet& fonts, const UiCanvas& canvas) {
    if (!_open)
        return;
    const float s = canvas.Scale();
    ImGui::SetNextWindowPos(ImVec2(20 * s, 20 * s));
    ImGui::SetNextWindowSize(ImVec2(canvas.WindowWidth() - 40 * s, canvas.WindowHeight() * 0.45f));
    ImGui::PushFont(fonts.Pick(std::max(26 * s, 16.0f), false));
    ImGui::Begin("Console", nullptr, ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse);
    const float inputHeight = ImGui::GetFrameHeightWithSpacing();
    ImGui::BeginChild("##lines", ImVec2(0, -inputHeight));
    for (const std::string& line : _lines)
        ImGui::TextUnformatted(line.c_str());
    // Scrolls only after lines were added, so someone reading further up is not pulled down every
    // frame. It has to follow the last line, since it scrolls to the current cursor position.
    if (_scrollDown) {
        ImGui::SetScrollHereY(1.0f);
        _scrollDown = false;
    }
    ImGui::EndChild();
    if (_focus) {
        ImGui::SetKeyboardFocusHere();
        _focus = false;
    }
    ImGui::SetNextItemWidth(-1);
    if (ImGui::InputText("##command", _input.data(), _input.size(), ImGuiInputTextFlags_EnterReturnsTrue)) {
        Run(console, _input.data());
        // ImGui edits this buffer in place, so it is emptied for the next command; Enter also ends
        // the editing, hence the new focus request.
        _input.fill('\0');
        _focus = true;
    }
    ImGui::End();
    ImGui::PopFont();
}

} // namespace Client
