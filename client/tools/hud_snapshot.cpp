// Renders a small scene with a HUD in the game window, writes the picture as a PNG and checks
// it: not blank, and the places of the world, the counter text, the button, the joystick and
// a health bar each show something (not one flat colour). Exit codes: 0 passed, 1 failed,
// 2 bad arguments, 77 no display (the test is skipped).
#include "DemoScene.h"
#include "client/ImageCheck.h"
#include "client/Projection.h"
#include "client/RunWindow.h"
#include "client/UiCanvas.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace {

// Name is only pointed to, so it must outlive the region; the string literals used below do. Rect
// is in pixels of the picture.
struct Region {
    const char* Name;
    Client::PixelRect Rect;
};

// Takes a centre already anchored to the canvas, with sizes in canvas units, and returns picture
// pixels with fractions cut off.
Client::PixelRect FromCanvas(const Client::UiCanvas& canvas, Core::Vector2 center, float width, float height) {
    const Client::UiRect rect = Client::UiRect::Centered(center, width, height);
    const Client::UiCanvas::WindowRect r = canvas.ToWindowRect(rect);
    return {static_cast<int>(r.Left), static_cast<int>(r.Top), static_cast<int>(r.Right - r.Left),
            static_cast<int>(r.Bottom - r.Top)};
}

// Finds the first monster's health bar by projecting its world position as the camera sees it,
// using the picture's own shape for the aspect ratio. The scene needs at least one monster, and
// the first must carry a health bar, since neither is tested here.
Client::PixelRect AroundBar(const DemoScene::Scene& scene, const Client::UiCanvas& canvas, int width, int height) {
    const Media::Camera& camera = *scene.Camera;
    const glm::mat4 viewProjection =
        Client::PerspectiveMatrix(camera.FieldOfView(), static_cast<float>(width) / static_cast<float>(height),
                                  camera.NearClip(), camera.FarClip()) *
        Client::ViewMatrix(camera.GetTransform().Position(), camera.GetTransform().Rotation());
    const Core::GameObject& monster = *scene.Monsters.front();
    const Core::Vector3 head = monster.GetTransform().Position() + monster.GetComponent<UI::HealthBar>()->_worldOffset;
    const Client::ScreenPoint p =
        Client::ProjectToScreen(viewProjection, head, static_cast<float>(width), static_cast<float>(height));
    const float s = canvas.Scale();
    // The box is 140 by 16 canvas units around the projected point. At scale 1, a point at (640,
    // 300) gives left 570, top 292, width 140 and height 16.
    return {static_cast<int>(p.X - 70 * s), static_cast<int>(p.Y - 8 * s), static_cast<int>(140 * s),
            static_cast<int>(16 * s)};
}

// Returns the program's exit code. An unreadable or blank picture ends the check at once, as
// looking at its regions would tell nothing more.
int Check(const std::string& file, const DemoScene::Scene& scene) {
    Client::PixelImage image;
    std::string error;
    if (!Client::ReadPng(file, image, error)) {
        std::fprintf(stderr, "hud_snapshot: %s\n", error.c_str());
        return 1;
    }
    if (!Client::ImageCheck::HasContent(image)) {
        std::fprintf(stderr, "hud_snapshot: %s is blank\n", file.c_str());
        return 1;
    }
    // Built from the picture's real size, so the regions land correctly whatever size the window
    // had.
    const Client::UiCanvas canvas(static_cast<float>(image.Width), static_cast<float>(image.Height));
    const DemoScene::HudPlaces& places = scene.Places;
    // Side of a square that just fits inside a circle of the joystick's radius: its corners lie
    // 0.7 * 1.414, or 0.99, radii from the centre. A radius of 100 gives a side of 140.
    const float stick = places.JoystickRadius * 1.4f;
    // The world box is in plain pixels around the middle, so a 1280 x 720 picture gives left 520
    // and top 300. Counter and button places go through Anchor first, while the joystick's place
    // is used as it is.
    const Region regions[] = {
        {"world", {image.Width / 2 - 120, image.Height / 2 - 60, 240, 120}},
        {"counter", FromCanvas(canvas, canvas.Anchor(places.Counter), 320, 56)},
        {"button", FromCanvas(canvas, canvas.Anchor(places.Button), 200, 180)},
        {"joystick", FromCanvas(canvas, places.Joystick, stick, stick)},
        {"health bar", AroundBar(scene, canvas, image.Width, image.Height)},
    };
    int failures = 0;
    // Goes on after a failure, so one run reports every flat region.
    for (const Region& region : regions)
        if (Client::ImageCheck::IsUniform(image, region.Rect)) {
            std::fprintf(stderr, "hud_snapshot: the %s region (%d,%d %dx%d) is one flat colour\n", region.Name,
                         region.Rect.X, region.Rect.Y, region.Rect.Width, region.Rect.Height);
            ++failures;
        }
    if (failures == 0)
        std::printf("%s: %dx%d, %d colours, every region drawn\n", file.c_str(), image.Width, image.Height,
                    Client::ImageCheck::CountColors(image));
    // The count is reduced to 0 or 1 so that it can't be mistaken for the codes 2 and 77.
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders the window's test scene and checks the picture.", "hud_snapshot"};
    std::string out = "hud.png";
    double after = 1.0;
    DemoScene::Options options;
    app.add_option("--out", out, "PNG file to write");
    app.add_option("--after", after, "Game seconds before the picture is taken")->check(CLI::NonNegativeNumber);
    app.add_option("--assets", options.AssetsDir, "Designer data folder, for the monsters' looks");
    app.add_option("--monsters", options.Monsters, "Monsters in the scene")->check(CLI::PositiveNumber);
    app.add_flag("--wander", options.Wander, "Let the monsters walk and swing");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // The parser also throws for a help request, for which exit gives 0; every other parse
        // error becomes 2.
        return app.exit(e) == 0 ? 0 : 2;
    }
    // Declared outside the try block because the scene must last through the window's run and the
    // check after it.
    std::unique_ptr<DemoScene::Scene> scene;
    try {
        scene = DemoScene::Build(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hud_snapshot: %s\n", e.what());
        return 1;
    }
    Client::WindowOptions window;
    window.Title = "Monster Royale (test scene)";
    window.ScreenshotPath = out;
    window.ScreenshotAfterSeconds = after;
    const Client::RunResult result = Client::RunWindow(window, [&](const Client::ClientContext&) {
        Client::GameSession session;
        // The session gets a plain pointer; the scene keeps ownership of the world.
        session.World = scene->World.get();
        // The same zone on every call, so the picture does not depend on a zone that moves or
        // shrinks.
        session.Zone = [] { return Client::ZoneView{{0, 0, 2}, 11.0f}; };
        return session;
    });
    switch (result.Status) {
    case Client::RunStatus::NoDisplay:
        std::fprintf(stderr, "hud_snapshot: %s; skipped\n", result.Message.c_str());
        return 77;
    case Client::RunStatus::ScreenshotWritten:
        // Runs once the window has returned, so the camera and monster positions are read as the
        // run left them.
        return Check(out, *scene);
    // Any other ending means there is no picture to judge, which counts as a failure and not as a
    // skip.
    default:
        std::fprintf(stderr, "hud_snapshot: the window did not take the picture: %s\n", result.Message.c_str());
        return 1;
    }
}
