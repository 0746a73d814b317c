// Renders every monster stage of the designer data on one picture, a branch per column and a
// stage per row, in the game window with its lighting and shadows, writes it as a PNG and
// checks it: every stage looks unlike every other (the mean difference of their pictures
// above a threshold), every one is lit (light and shade on its body) and casts a shadow (the
// ground beside it darker than open ground). Exit codes: 0 passed, 1 failed, 2 bad arguments,
// 77 no display (the test is skipped).
#include "DemoScene.h"
#include "client/ImageCheck.h"
#include "client/RunWindow.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#ifndef MR_CLIENT_ASSETS_DIR
#define MR_CLIENT_ASSETS_DIR "assets"
#endif

namespace {

constexpr int Columns = 8;
constexpr float Across = 3.1f, Deep = 3.4f;
// Towards the sun, as the renderer lights the world: a shadow falls the other way.
const Core::Vector3 ShadowDirection = Core::Vector3{-0.4f, 0.0f, 0.48f}.Normalized();
// The square compared between two stages, in pixels across a 720-pixel-high picture.
constexpr int CompareSize = 56;

struct Sheet {
    std::unique_ptr<Core::World> World;
    Media::Camera* Camera = nullptr;
    std::vector<Core::Vector3> Places;
    std::vector<Media::BodyLook> Looks;
};

Core::Vector3 PlaceOf(int index, int rows) {
    const int column = index % Columns, row = index / Columns;
    // Branches left to right as the camera sees them, later stages farther back.
    return {((Columns - 1) / 2.0f - static_cast<float>(column)) * Across, 0.0f,
            (static_cast<float>(rows - 1) / 2.0f - static_cast<float>(row)) * Deep};
}

std::unique_ptr<Sheet> Build(const std::string& assets) {
    auto sheet = std::make_unique<Sheet>();
    Core::WorldOptions options;
    options.Seed = 1;
    sheet->World = std::make_unique<Core::World>(std::move(options));
    sheet->World->GetTime().SetTargetFrameRate(60);
    Core::World& world = *sheet->World;
    DemoScene::AddBlock(world, "Ground", 8, {0, -0.5f, 0}, {80, 1, 60});
    sheet->Looks = DemoScene::Looks(assets);
    const int rows = (static_cast<int>(sheet->Looks.size()) + Columns - 1) / Columns;
    for (size_t i = 0; i < sheet->Looks.size(); ++i) {
        const Core::Vector3 at = PlaceOf(static_cast<int>(i), rows);
        Core::GameObject& body = world.CreateGameObject("Stage " + std::to_string(i));
        body.GetTransform().SetPosition(at);
        // Facing the camera, a little to the side so their shapes show.
        body.GetTransform().SetRotation(Core::Quaternion::Euler(0, -25, 0));
        body.AddComponent<Media::Renderer>()._look = sheet->Looks[i];
        sheet->Places.push_back(at);
    }
    Core::GameObject& camera = world.CreateGameObject("Camera");
    // In front, where the shadows fall, looking down on the rows.
    const Core::Vector3 eye{0, 8.0f, 13.0f};
    camera.GetTransform().SetPosition(eye);
    camera.GetTransform().SetRotation(Core::Quaternion::LookRotation(Core::Vector3{0, 0.0f, -0.6f} - eye));
    sheet->Camera = &camera.AddComponent<Media::Camera>();
    return sheet;
}

Client::PixelRect Around(const Client::ScreenPoint& p, int half) {
    return {static_cast<int>(p.X) - half, static_cast<int>(p.Y) - half, 2 * half, 2 * half};
}

int Check(const std::string& file, const Sheet& sheet, float threshold) {
    Client::PixelImage image;
    std::string error;
    if (!Client::ReadPng(file, image, error)) {
        std::fprintf(stderr, "stage_sheet: %s\n", error.c_str());
        return 1;
    }
    const float width = static_cast<float>(image.Width), height = static_cast<float>(image.Height);
    const Media::Camera& camera = *sheet.Camera;
    const glm::mat4 viewProjection =
        Client::PerspectiveMatrix(camera.FieldOfView(), width / height, camera.NearClip(), camera.FarClip()) *
        Client::ViewMatrix(camera.GetTransform().Position(), camera.GetTransform().Rotation());
    const auto project = [&](const Core::Vector3& at) {
        return Client::ProjectToScreen(viewProjection, at, width, height);
    };
    const int half = CompareSize * image.Height / 720 / 2;
    std::vector<Client::PixelRect> bodies;
    int failures = 0;
    for (size_t i = 0; i < sheet.Places.size(); ++i) {
        const Media::BodyLook& look = sheet.Looks[i];
        const Core::Vector3 middle = sheet.Places[i] + Core::Vector3{0, 0.5f * look.Scale.y * (1 + look.Hover), 0};
        bodies.push_back(Around(project(middle), half));
        // Light and shade on the body itself: a square well inside its outline.
        const Client::ScreenPoint center = project(middle);
        const float across = std::abs(project(middle + Core::Vector3{0, 0.3f * look.Scale.y, 0}).Y - center.Y);
        const float contrast =
            Client::ImageCheck::Contrast(image, Around(center, std::max(3, static_cast<int>(across))));
        if (contrast < 0.2f) {
            std::fprintf(stderr, "stage_sheet: stage %zu is not lit and shaded (contrast %.2f)\n", i, contrast);
            ++failures;
        }
        // Beside the feet on the side away from the sun (the darkest of a few reaches, as
        // bodies and their shadows differ), against the brightest corner of the cell (a
        // neighbour's shadow may lie on another).
        const float reach = 0.35f * std::max(look.Scale.x, look.Scale.z) + 0.35f * look.Scale.y * (1 + look.Hover);
        float shade = 255.0f, open = 0.0f;
        for (float k : {0.7f, 1.0f, 1.4f})
            shade = std::min(shade, Client::ImageCheck::Brightness(
                                        image, Around(project(sheet.Places[i] + ShadowDirection * (k * reach)), 3)));
        for (float x : {-0.45f, 0.45f})
            for (float z : {-0.45f, 0.45f})
                open = std::max(
                    open, Client::ImageCheck::Brightness(
                              image, Around(project(sheet.Places[i] + Core::Vector3{x * Across, 0, z * Deep}), 3)));
        if (!(shade < open - 12.0f)) {
            std::fprintf(stderr, "stage_sheet: stage %zu casts no shadow (%.0f beside it, %.0f on open ground)\n", i,
                         shade, open);
            ++failures;
        }
    }
    float closest = 1e9f;
    size_t a = 0, b = 0;
    for (size_t i = 0; i < bodies.size(); ++i)
        for (size_t j = i + 1; j < bodies.size(); ++j) {
            const float difference = Client::ImageCheck::MeanDifference(image, bodies[i], bodies[j]);
            if (difference < closest) {
                closest = difference;
                a = i;
                b = j;
            }
        }
    if (bodies.size() > 1 && closest < threshold) {
        std::fprintf(stderr, "stage_sheet: stages %zu and %zu look alike (mean difference %.1f, below %.1f)\n", a, b,
                     closest, threshold);
        ++failures;
    }
    if (failures == 0)
        std::printf("%s: %zu stages, each lit with a shadow; the closest pair (%zu, %zu) differs by %.1f\n",
                    file.c_str(), bodies.size(), a, b, closest);
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders every monster stage on one picture and checks they are told apart.", "stage_sheet"};
    std::string out = "stages.png", assets = MR_CLIENT_ASSETS_DIR;
    float threshold = 10.0f;
    app.add_option("--out", out, "PNG file to write");
    app.add_option("--assets", assets, "Designer data folder, for the monsters' looks");
    app.add_option("--threshold", threshold, "Least mean difference (0-255) between two stages' pictures");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    std::unique_ptr<Sheet> sheet;
    try {
        sheet = Build(assets);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stage_sheet: %s\n", e.what());
        return 1;
    }
    Client::WindowOptions window;
    window.Title = "Monster Royale (monster stages)";
    window.ScreenshotPath = out;
    window.ScreenshotAfterSeconds = 0.1;
    const Client::RunResult result = Client::RunWindow(window, [&](const Client::ClientContext&) {
        Client::GameSession session;
        session.World = sheet->World.get();
        return session;
    });
    switch (result.Status) {
    case Client::RunStatus::NoDisplay:
        std::fprintf(stderr, "stage_sheet: %s; skipped\n", result.Message.c_str());
        return 77;
    case Client::RunStatus::ScreenshotWritten:
        return Check(out, *sheet, threshold);
    default:
        std::fprintf(stderr, "stage_sheet: the window did not take the picture: %s\n", result.Message.c_str());
        return 1;
    }
}
