#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Client {

// An 8-bit picture, rows from the top, each pixel red, green, blue (and alpha when it has one).
struct PixelImage {
    int Width = 0;
    int Height = 0;
    int Channels = 3; // 3 (RGB) or 4 (RGBA)
    std::vector<uint8_t> Pixels;

    const uint8_t* At(int x, int y) const {
        return &Pixels[(static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) *
                       static_cast<size_t>(Channels)];
    }
};

// Writes the picture as a PNG file. False, with the reason in error, when it cannot.
bool WritePng(const std::filesystem::path& file, const PixelImage& image, std::string& error);
// Reads a PNG file as 8-bit RGB, or RGBA when it has transparency, whatever its own format.
// False, with the reason in error, for a file that is not a PNG or is damaged.
bool ReadPng(const std::filesystem::path& file, PixelImage& image, std::string& error);

// The same, to and from memory.
std::vector<uint8_t> EncodePng(const PixelImage& image);
bool DecodePng(const std::vector<uint8_t>& bytes, PixelImage& image, std::string& error);

} // namespace Client
