/*
 * Sends generated pictures through the PNG writer and reader, feeds the decoder damaged bytes, and
 * pins what ImageCheck measures in regions of a picture. Pixels lie row by row with their channels
 * side by side, so pixel (x, y) starts at (y * width + x) * channels, and several tests write
 * there directly. Regions are given as left, top, width and height.
 */
#include "client/PngFile.h"

#include "client/ImageCheck.h"

#include <filesystem>
#include <gtest/gtest.h>

using Client::PixelImage;

namespace {

// Gradients, noise and flat stretches, so every row filter gets used.
PixelImage Picture(int width, int height, int channels) {
    PixelImage image{width, height, channels, {}};
    uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                // Unsigned arithmetic wraps at 32 bits by definition, so the noise is the same on
                // every run and a failure can be repeated.
                noise = noise * 1664525u + 1013904223u;
                // Rows 0, 3, 6 and so on take the top byte of the noise. The others are a gradient
                // wrapped into 0 to 255.
                const int value = y % 3 == 0 ? static_cast<int>(noise >> 24) : (x * 7 + y * 3 + c * 50) % 256;
                // The left quarter is flat: at width 37 that is columns 0 to 8.
                image.Pixels.push_back(static_cast<uint8_t>(x < width / 4 ? 200 : value));
            }
    return image;
}

TEST(PngFile, WhatIsWrittenReadsBackTheSame) {
    const auto dir = std::filesystem::temp_directory_path() / "mr-client-png-test";
    // Accepts a folder that already exists, such as one left behind when a failed ASSERT ended the
    // test before the cleanup.
    std::filesystem::create_directories(dir);
    for (int channels : {3, 4}) {
        // The sides differ, so swapping width and height would show.
        const PixelImage image = Picture(37, 23, channels);
        const auto file = dir / ("picture" + std::to_string(channels) + ".png");
        std::string error;
        ASSERT_TRUE(Client::WritePng(file, image, error)) << error;
        PixelImage read;
        ASSERT_TRUE(Client::ReadPng(file, read, error)) << error;
        EXPECT_EQ(read.Width, 37);
        EXPECT_EQ(read.Height, 23);
        EXPECT_EQ(read.Channels, channels);
        EXPECT_EQ(read.Pixels, image.Pixels);
    }
    std::filesystem::remove_all(dir);
}

TEST(PngFile, DamagedFilesAreRefusedWithAReason) {
    const std::vector<uint8_t> good = Client::EncodePng(Picture(8, 8, 3));
    struct Case {
        const char* Name;
        std::vector<uint8_t> Bytes;
    };
    std::vector<uint8_t> flipped = good;
    // The signature takes 8 bytes and the header chunk 25, so the next chunk begins at byte 33 and
    // byte 40 is the last of its type. A PNG chunk's checksum covers its type as well as its data.
    flipped[40] ^= 0x55; // inside the first chunk after the header
    const Case cases[] = {
        {"not a PNG", {'h', 'e', 'l', 'l', 'o'}},
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"a damaged byte", flipped},
    };
    for (const Case& c : cases) {
        PixelImage image;
        // Fresh for each case, so a reason left by the case before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(Client::DecodePng(c.Bytes, image, error)) << c.Name;
        EXPECT_FALSE(error.empty()) << c.Name;
    }
    std::string error;
    EXPECT_FALSE(Client::WritePng("/nonexistent-folder/x.png", Picture(2, 2, 3), error));
    EXPECT_FALSE(error.empty());
}

TEST(ImageCheck, FindsFlatRegionsAndBlankPictures) {
    PixelImage image{20, 10, 3, std::vector<uint8_t>(20 * 10 * 3, 90)};
    EXPECT_FALSE(Client::ImageCheck::HasContent(image));
    EXPECT_TRUE(Client::ImageCheck::IsUniform(image, {0, 0, 20, 10}));
    // Column 12, row 5, which lies inside the {10, 3, 5, 5} region and outside {0, 0, 10, 10}.
    uint8_t* p = image.Pixels.data() + (5 * 20 + 12) * 3;
    p[1] = 90 + 20; // one pixel stands out
    EXPECT_FALSE(Client::ImageCheck::IsUniform(image, {10, 3, 5, 5}));
    EXPECT_TRUE(Client::ImageCheck::IsUniform(image, {0, 0, 10, 10}));
    // The odd pixel is 20 away in one channel: too far for the default tolerance, but not for 25.
    EXPECT_TRUE(Client::ImageCheck::IsUniform(image, {10, 3, 5, 5}, 25)); // within tolerance
    EXPECT_TRUE(Client::ImageCheck::IsUniform(image, {30, 30, 5, 5}));    // outside the picture
    EXPECT_TRUE(Client::ImageCheck::HasContent(Picture(64, 64, 3)));
}

} // namespace

TEST(ImageCheck, MeasuresHowMuchOfARegionIsNearAColour) {
    PixelImage image{10, 10, 3, std::vector<uint8_t>(10 * 10 * 3, 0)};
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 4; ++x) { // the left 4 columns are orange
            uint8_t* p = image.Pixels.data() + (y * 10 + x) * 3;
            p[0] = 240, p[1] = 130, p[2] = 40;
        }
    const Client::Rgb orange{240, 130, 40};
    EXPECT_FLOAT_EQ(Client::ImageCheck::ShareNear(image, {0, 0, 10, 10}, orange), 0.4f);
    // Every channel is 10 off, so 12 takes in the orange columns and 8 shuts them out. The
    // tolerance applies per channel, since the three differences summed would be 30.
    EXPECT_FLOAT_EQ(Client::ImageCheck::ShareNear(image, {0, 0, 10, 10}, {250, 140, 50}, 12), 0.4f);
    EXPECT_FLOAT_EQ(Client::ImageCheck::ShareNear(image, {0, 0, 10, 10}, {250, 140, 50}, 8), 0.0f);
    EXPECT_FLOAT_EQ(Client::ImageCheck::ShareNear(image, {20, 20, 4, 4}, orange), 0.0f) << "outside the picture";
    EXPECT_EQ(Client::ImageCheck::Dominant(image, {0, 0, 10, 10}), (Client::Rgb{0, 0, 0}));
    // Cut to five columns, the region has 40 orange pixels against 10 black. Over the whole
    // picture black leads 60 to 40.
    EXPECT_EQ(Client::ImageCheck::Dominant(image, {0, 0, 5, 10}), orange);
}

TEST(ImageCheck, ReadsAndWritesHexColours) {
    Client::Rgb color;
    ASSERT_TRUE(Client::ImageCheck::ParseRgb("#e2574C", color));
    EXPECT_EQ(color, (Client::Rgb{0xe2, 0x57, 0x4c}));
    // Reading takes either letter case, with or without the "#", while writing gives lower case
    // with it.
    EXPECT_EQ(Client::ImageCheck::FormatRgb(color), "#e2574c");
    ASSERT_TRUE(Client::ImageCheck::ParseRgb("00ff10", color));
    EXPECT_EQ(color, (Client::Rgb{0, 255, 16}));
    for (const char* bad : {"", "#12345", "#1234567", "#12345g"})
        EXPECT_FALSE(Client::ImageCheck::ParseRgb(bad, color)) << bad;
}

TEST(ImageCheck, ComparesRegionsAndMeasuresTheirLightAndShade) {
    // Left half grey 100, right half grey 200.
    PixelImage image{20, 10, 3, std::vector<uint8_t>(20 * 10 * 3, 100)};
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            for (int c = 0; c < 3; ++c)
                image.Pixels[static_cast<size_t>((y * 20 + x) * 3 + c)] = 200;
    using Client::ImageCheck;
    EXPECT_FLOAT_EQ(ImageCheck::MeanDifference(image, {0, 0, 5, 5}, {5, 5, 5, 5}), 0.0f);
    // Columns 12 to 16 are all in the lighter half, so each pixel differs by 200 - 100.
    EXPECT_FLOAT_EQ(ImageCheck::MeanDifference(image, {0, 0, 5, 5}, {12, 0, 5, 5}), 100.0f);
    // Columns 18 to 22 run past the width of 20, and the result is then 0, the same as for equal
    // regions.
    EXPECT_FLOAT_EQ(ImageCheck::MeanDifference(image, {0, 0, 5, 5}, {18, 0, 5, 5}), 0.0f) << "leaves the picture";
    EXPECT_NEAR(ImageCheck::Brightness(image, {0, 0, 20, 10}), 150.0f, 0.01f);
    EXPECT_FLOAT_EQ(ImageCheck::Contrast(image, {0, 0, 8, 10}), 0.0f);
    // 0.5 is (200 - 100) / 200. Dividing by the sum of the two greys would give about 0.33.
    EXPECT_NEAR(ImageCheck::Contrast(image, {0, 0, 20, 10}), 0.5f, 1e-5f);
}
