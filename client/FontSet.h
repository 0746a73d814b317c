#pragma once

#include <string>

struct ImFont;

namespace Client {

// The UI's fonts, a regular and a bold face at a few pixel sizes, loaded into Dear ImGui's atlas
// (call before the renderer backend builds its font texture). A size between two is drawn
// from the next larger face, scaled down, so text stays sharp.
class FontSet {
public:
    static constexpr float Sizes[] = {16.0f, 22.0f, 30.0f, 42.0f, 60.0f, 84.0f};
    static constexpr int SizeCount = 6;

    // Loads from the folder of the system's TrueType fonts; a missing file falls back to the
    // built-in font (reported in warning) so the game still shows its texts.
    void Load(const std::string& folder, std::string& warning);

    ImFont* Pick(float pixelSize, bool bold) const;

private:
    ImFont* _regular[SizeCount] = {};
    ImFont* _bold[SizeCount] = {};
};

} // namespace Client
