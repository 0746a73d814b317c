/*
 * Fills a regular and a bold table with one ImGui font per entry of Sizes, and picks from them by
 * pixel size. When a face fails to load, Load puts the built-in font in all its entries, including
 * any that had loaded.
 */
#include "client/FontSet.h"

#include <filesystem>
#include <imgui.h>

namespace Client {

namespace {

bool LoadFace(const std::filesystem::path& file, ImFont* (&faces)[FontSet::SizeCount]) {
    // Checked first because AddFontFromFileTTF asserts on a missing file by default.
    if (!std::filesystem::exists(file))
        return false;
    ImGuiIO& io = ImGui::GetIO();
    for (int i = 0; i < FontSet::SizeCount; ++i) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        faces[i] = io.Fonts->AddFontFromFileTTF(file.string().c_str(), FontSet::Sizes[i], &config,
                                                io.Fonts->GetGlyphRangesDefault());
        if (!faces[i])
            return false;
    }
    return true;
}

} // namespace

void FontSet::Load(const std::string& folder, std::string& warning) {
    const std::filesystem::path dir(folder);
    const bool regular = LoadFace(dir / "DejaVuSans.ttf", _regular);
    const bool bold = LoadFace(dir / "DejaVuSans-Bold.ttf", _bold);
    if (!regular || !bold) {
        warning = "the UI font is missing from " + folder + " (install fonts-dejavu-core); using the built-in font";
        ImFont* fallback = ImGui::GetIO().Fonts->AddFontDefault();
        for (int i = 0; i < SizeCount; ++i) {
            if (!regular)
                _regular[i] = fallback;
            if (!bold)
                _bold[i] = fallback;
        }
    }
}

ImFont* FontSet::Pick(float pixelSize, bool bold) const {
    ImFont* const* faces = bold ? _bold : _regular;
    // Relies on Sizes ascending. The 0.92 accepts a face slightly too small: 32 px needs 29.44 and
    // takes 30, while 33 px needs 30.36 and goes to 42. Above about 91 px the largest face is
    // used.
    for (int i = 0; i < SizeCount; ++i)
        if (Sizes[i] >= pixelSize * 0.92f)
            return faces[i];
    return faces[SizeCount - 1];
}

} // namespace Client
