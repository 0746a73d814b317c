// Checks a screenshot of the game window: it must not be blank, every region named must show
// something (not one flat colour), and every colour check must find enough of its colour in
// its region. Regions are given on the UI's reference canvas (1920 x 1080, origin bottom-left,
// y up, anchored to the picture's shape as the UI is), as the centre and size of the widget
// that must be there:
//   png_check battle.png --region counter=960,1030,300,60 --region joystick=260,260,200,200
//   png_check hub.png --color healer=340,800,200,100,#8ef09a,0.5
// A colour check asks that at least SHARE (0 to 1) of the region be within 24 of the colour on
// every channel. Exit codes: 0 passed, 1 failed, 2 bad arguments.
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
    // Colour checks only.
    Client::Rgb Color;
    float Share = 0;
};

bool ParseRegion(const std::string& text, Region& region, bool withColor) {
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return false;
    region.Name = text.substr(0, equals);
    std::istringstream numbers(text.substr(equals + 1));
    char a = 0, b = 0, c = 0;
    if (!(numbers >> region.X >> a >> region.Y >> b >> region.Width >> c >> region.Height) || a != ',' || b != ',' ||
        c != ',' || region.Width <= 0 || region.Height <= 0)
        return false;
    if (!withColor)
        return numbers.peek() == EOF;
    std::string rest;
    std::getline(numbers, rest);
    const size_t colorEnd = rest.find(',', 1);
    if (rest.empty() || rest.front() != ',' || colorEnd == std::string::npos ||
        !Client::ImageCheck::ParseRgb(rest.substr(1, colorEnd - 1), region.Color))
        return false;
    std::istringstream share(rest.substr(colorEnd + 1));
    return static_cast<bool>(share >> region.Share) && share.peek() == EOF && region.Share > 0 && region.Share <= 1;
}

Client::PixelRect ToPixels(const Client::UiCanvas& canvas, const Region& region) {
    const Client::UiRect rect =
        Client::UiRect::Centered(canvas.Anchor({region.X, region.Y}), region.Width, region.Height);
    const Client::UiCanvas::WindowRect r = canvas.ToWindowRect(rect);
    return {static_cast<int>(r.Left), static_cast<int>(r.Top), static_cast<int>(r.Right - r.Left),
            static_cast<int>(r.Bottom - r.Top)};
}

bool ParseAll(const std::vector<std::string>& texts, bool withColor, std::vector<Region>& regions) {
    for (const std::string& text : texts) {
        Region region;
        if (!ParseRegion(text, region, withColor)) {
            std::fprintf(stderr, "png_check: bad %s \"%s\" (expected NAME=X,Y,WIDTH,HEIGHT%s)\n",
                         withColor ? "colour check" : "region", text.c_str(), withColor ? ",#RRGGBB,SHARE" : "");
            return false;
        }
        regions.push_back(region);
    }
    return true;
}

// The number of checks that failed, each reported on its own line.
int CheckRegions(const std::string& file, const Client::PixelImage& image, const std::vector<Region>& flat,
                 const std::vector<Region>& colored) {
    const Client::UiCanvas canvas(static_cast<float>(image.Width), static_cast<float>(image.Height));
    int failures = 0;
    for (const Region& region : flat)
        if (Client::ImageCheck::IsUniform(image, ToPixels(canvas, region))) {
            std::fprintf(stderr, "png_check: %s: the %s region is one flat colour\n", file.c_str(),
                         region.Name.c_str());
            ++failures;
        }
    for (const Region& region : colored) {
        const Client::PixelRect pixels = ToPixels(canvas, region);
        const float share = Client::ImageCheck::ShareNear(image, pixels, region.Color);
        if (share + 1e-6f >= region.Share)
            continue;
        std::fprintf(stderr, "png_check: %s: the %s region has %.0f%% of %s, not %.0f%%; mostly %s\n", file.c_str(),
                     region.Name.c_str(), share * 100.0f, Client::ImageCheck::FormatRgb(region.Color).c_str(),
                     region.Share * 100.0f,
                     Client::ImageCheck::FormatRgb(Client::ImageCheck::Dominant(image, pixels)).c_str());
        ++failures;
    }
    return failures;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks a screenshot of the game window.", "png_check"};
    std::string file;
    std::vector<std::string> regionTexts, colorTexts;
    app.add_option("file", file, "The PNG picture")->required();
    app.add_option("--region", regionTexts, "NAME=X,Y,WIDTH,HEIGHT on the reference canvas (centre and size)");
    app.add_option("--color", colorTexts,
                   "NAME=X,Y,WIDTH,HEIGHT,#RRGGBB,SHARE: that share of the region in the colour");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    std::vector<Region> flat, colored;
    if (!ParseAll(regionTexts, false, flat) || !ParseAll(colorTexts, true, colored))
        return 2;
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
    const int failures = CheckRegions(file, image, flat, colored);
    if (failures == 0)
        std::printf("%s: %dx%d, %d colours, %zu regions drawn, %zu colours found\n", file.c_str(), image.Width,
                    image.Height, Client::ImageCheck::CountColors(image), flat.size(), colored.size());
    return failures == 0 ? 0 : 1;
}
