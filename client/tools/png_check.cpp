// Checks a screenshot of the game window: it must not be blank, and every region named must
// show something (not one flat colour). Regions are given on the UI's reference canvas
// (1920 x 1080, origin bottom-left, y up, anchored to the picture's shape as the UI is), as
// the centre and size of the widget that must be there:
//   png_check battle.png --region counter=960,1030,300,60 --region joystick=260,260,200,200
// Exit codes: 0 passed, 1 failed, 2 bad arguments.
#include "client/ImageCheck.h"
#include "client/UiCanvas.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Region {
    std::string Name;
    float X = 0, Y = 0, Width = 0, Height = 0;
};

bool ParseRegion(const std::string& text, Region& region) {
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return false;
    region.Name = text.substr(0, equals);
    std::istringstream numbers(text.substr(equals + 1));
    char a = 0, b = 0, c = 0;
    return static_cast<bool>(numbers >> region.X >> a >> region.Y >> b >> region.Width >> c >> region.Height) &&
           a == ',' && b == ',' && c == ',' && region.Width > 0 && region.Height > 0 && numbers.peek() == EOF;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks a screenshot of the game window.", "png_check"};
    std::string file;
    std::vector<std::string> regionTexts;
    app.add_option("file", file, "The PNG picture")->required();
    app.add_option("--region", regionTexts, "NAME=X,Y,WIDTH,HEIGHT on the reference canvas (centre and size)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    std::vector<Region> regions;
    for (const std::string& text : regionTexts) {
        Region region;
        if (!ParseRegion(text, region)) {
            std::fprintf(stderr, "png_check: bad region \"%s\" (expected NAME=X,Y,WIDTH,HEIGHT)\n", text.c_str());
            return 2;
        }
        regions.push_back(region);
    }
    Client::PixelImage image;
    std::string error;
    if (!Client::ReadPng(file, image, error)) {
        std::fprintf(stderr, "png_check: %s\n", error.c_str());
        return 1;
    }
    if (!Client::ImageCheck::HasContent(image)) {
        std::fprintf(stderr, "png_check: %s is blank\n", file.c_str());
        return 1;
    }
    const Client::UiCanvas canvas(static_cast<float>(image.Width), static_cast<float>(image.Height));
    int failures = 0;
    for (const Region& region : regions) {
        const Client::UiRect rect =
            Client::UiRect::Centered({canvas.AnchorX(region.X), region.Y}, region.Width, region.Height);
        const Client::UiCanvas::WindowRect r = canvas.ToWindowRect(rect);
        const Client::PixelRect pixels{static_cast<int>(r.Left), static_cast<int>(r.Top),
                                       static_cast<int>(r.Right - r.Left), static_cast<int>(r.Bottom - r.Top)};
        if (Client::ImageCheck::IsUniform(image, pixels)) {
            std::fprintf(stderr, "png_check: %s: the %s region is one flat colour\n", file.c_str(),
                         region.Name.c_str());
            ++failures;
        }
    }
    if (failures == 0)
        std::printf("%s: %dx%d, %d colours, %zu regions drawn\n", file.c_str(), image.Width, image.Height,
                    Client::ImageCheck::CountColors(image), regions.size());
    return failures == 0 ? 0 : 1;
}
