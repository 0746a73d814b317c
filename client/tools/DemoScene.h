/*
 * Build is the way in: it makes the world, then the physics and visibility systems that work on
 * it, then blocks, HUD, monsters and camera. The order carries data, since AddHud yields the text
 * spawner that the monsters are given and the camera needs the first monster to follow. Scene owns
 * the world and the two systems, while its other pointers lead to objects living in that world.
 * Rocks are laid with the world's random numbers and monsters by a formula on their index. After
 * that, Wanderer moves the monsters frame by frame if asked to.
 */
#pragma once

// A small scene for the window's tests and benchmark, built straight on the engine: a
// ground, a few obstacles, monsters with body looks, a camera rig following the first one,
// and a HUD with a counter text, a button, a joystick and a health bar per monster. The
// monsters can walk circles and swing, so every part of the picture moves.

#include "characters/BodyFactory.h"
#include "content/MonsterLibraryLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/media/Animator.h"
#include "platform/media/Camera.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Renderer.h"
#include "platform/media/VirtualCamera.h"
#include "platform/media/VisibilitySystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/FloatingTextSpawner.h"
#include "platform/ui/HealthBar.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace DemoScene {

// Walks a circle around where it started and, now and then, swings and gets hurt.
class Wanderer : public Core::Component {
public:
    float _radius = 3.0f;
    // A negative speed walks the circle the other way round.
    float _speed = 0.6f; // radians per second
    float _phase = 0.0f;
    // May stay null; the swing then shows no number.
    UI::FloatingTextSpawner* _texts = nullptr;

    // The starting place becomes the centre of the circle, so the position has to be set before
    // Start runs. With a phase near 0 the first update puts the monster _radius away from it along
    // x.
    void Start() override { _home = GetTransform().Position(); }
    void Update() override {
        const Core::Time& time = GetWorld().GetTime();
        _phase += _speed * time.DeltaTime();
        const Core::Vector3 at = _home + Core::Vector3{std::cos(_phase), 0, std::sin(_phase)} * _radius;
        // The direction of travel for a growing phase, at right angles to the radius and of length
        // 1. At phase 0 the monster is at +x of its centre and heads for +z. For a negative speed
        // it is turned round below, so the monster never walks backwards.
        const Core::Vector3 ahead{-std::sin(_phase), 0, std::cos(_phase)};
        GetTransform().SetPosition(at);
        GetTransform().SetForward(_speed >= 0 ? ahead : -ahead);
        // The animator sits on the "Body" child, not on this object, hence the search through the
        // children. Each use checks for null, so a monster without one still walks.
        auto* animator = GetComponentInChildren<Media::Animator>();
        if (animator)
            animator->SetBool("Run", true);
        _sinceSwing += time.DeltaTime();
        if (_sinceSwing > 1.3f) {
            // Starts again from zero and drops the part above 1.3, so swings come at the first
            // frame past 1.3 seconds, not on an exact beat.
            _sinceSwing = 0;
            if (animator)
                animator->SetTrigger("Attack");
            if (auto* fx = GetComponentInChildren<Media::ParticleEffect>())
                fx->Play();
            if (_texts)
                _texts->Spawn("-12", at + Core::Vector3{0, 2, 0}, {0, 1, 1});
            if (auto* bar = GetComponent<UI::HealthBar>()) {
                // Runs 100, 88, 76, 64, 52, 40, 28, 16 and then back to 100, so the bar never gets
                // to empty. The count starts at 100 whatever AddMonster showed, so the first swing
                // sets the bar to 88.
                _health = _health <= 20 ? 100 : _health - 12;
                bar->UpdateBar(static_cast<float>(_health), 0, 100, true);
                if (animator)
                    animator->SetTrigger("Damage");
            }
        }
    }

private:
    Core::Vector3 _home;
    float _sinceSwing = 0.0f;
    int _health = 100;
};

struct Options {
    // At least 1: Build hands the first monster to the camera. More than 4 also brings the larger
    // ground and more rocks.
    int Monsters = 2;
    bool Wander = false;
    // Folder of designer data, for the monsters' looks; built-in looks when empty.
    std::string AssetsDir;
    uint64_t Seed = 1;
};

// Where the HUD's widgets are, on the reference canvas, so a check can find them.
struct HudPlaces {
    // AddHud places the widgets from these same values, so a change here moves a widget and its
    // check together.
    Core::Vector2 Counter{960, 1010};
    Core::Vector2 Button{1700, 190};
    Core::Vector2 Joystick{260, 260};
    float JoystickRadius = 150;
};

struct Scene {
    // Declared before the two systems that are built on it: members are destroyed in reverse
    // order, so the systems go first and the world last.
    std::unique_ptr<Core::World> World;
    std::unique_ptr<Physics::PhysicsWorld> Physics;
    std::unique_ptr<Media::VisibilitySystem> Visibility;
    // Owned by World, as are the camera and the button; they are of no use once it is gone.
    std::vector<Core::GameObject*> Monsters;
    Media::Camera* Camera = nullptr;
    UI::Button* Button = nullptr;
    // The button's listener counts here through a reference to the Scene, so the Scene must stay
    // at its address. Build keeps it on the heap for that.
    int Clicks = 0;
    HudPlaces Places;
};

// Shape and colour repeat every 5, height and horns every 3, eyes every 2. For i = 4 that gives a
// cylinder, height 0.9 + 0.1 = 1.0, 1 horn and 2 eyes. The index must not be negative, as it picks
// from the arrays.
inline Media::BodyLook BuiltInLook(int i) {
    static const char* shapes[] = {"capsule", "sphere", "box", "cone", "cylinder"};
    static const Media::Color colors[] = {{0.89f, 0.34f, 0.18f},
                                          {0.45f, 0.04f, 0.72f},
                                          {0.42f, 0.6f, 0.31f},
                                          {0.98f, 0.78f, 0.05f},
                                          {0.37f, 0.66f, 0.83f}};
    Media::BodyLook look;
    look.Shape = shapes[i % 5];
    look.BodyColor = colors[i % 5];
    look.AccentColor = {1.0f, 0.79f, 0.08f};
    look.Scale = {0.9f, 0.9f + 0.1f * static_cast<float>(i % 3), 1.0f};
    look.Horns = i % 3;
    look.Eyes = 2 + i % 2;
    return look;
}

inline std::vector<Media::BodyLook> Looks(const std::string& assetsDir) {
    std::vector<Media::BodyLook> looks;
    if (!assetsDir.empty()) {
        const Progression::MonsterLibrary library = Content::LoadMonsterLibrary(assetsDir + "/monsters.json");
        for (const auto& monster : library.Monsters)
            looks.push_back(Characters::BodyFactory::ToBodyLook(monster->bodyTemplate.Look));
    }
    // Also covers a library that loads but holds no monsters. The result is never empty, which
    // Build relies on when it divides by its size.
    if (looks.empty())
        for (int i = 0; i < 5; ++i)
            looks.push_back(BuiltInLook(i));
    return looks;
}

// Adds a collider and no renderer, so a block is described by its layer, position and box alone.
inline void AddBlock(Core::World& world, const std::string& name, int layer, Core::Vector3 at, Core::Vector3 size) {
    Core::GameObject& block = world.CreateGameObject(name);
    block.SetLayer(layer);
    block.GetTransform().SetPosition(at);
    block.AddComponent<Physics::BoxCollider>()._size = size;
}

// The root carries the position, the health bar and the walker; the body and the slash effect are
// children, so they move along with it.
inline Core::GameObject& AddMonster(Scene& scene, const Media::BodyLook& look, Core::Vector3 at, int index,
                                    UI::FloatingTextSpawner* texts, bool wander) {
    Core::World& world = *scene.World;
    Core::GameObject& root = world.CreateGameObject("Monster " + std::to_string(index));
    root.GetTransform().SetPosition(at);
    auto& bar = root.AddComponent<UI::HealthBar>();
    bar._color = index == 0 ? Media::Color{0.24f, 0.81f, 0.35f} : Media::Color{0.88f, 0.29f, 0.24f};
    // 70, 80 or 90 of 100, so neighbouring bars differ.
    bar.UpdateBar(70.0f + 10.0f * static_cast<float>(index % 3), 0, 100, true);
    bar.SetLabel(index == 0 ? "You" : "Player " + std::to_string(1000 + index * 37));
    Core::GameObject& body = world.CreateGameObject("Body", &root);
    body.AddComponent<Media::Renderer>()._look = look;
    body.AddComponent<Media::Animator>();
    Core::GameObject& slash = world.CreateGameObject("SlashFx", &root);
    slash.GetTransform().SetLocalPosition({0, 0, 0.6f});
    slash.AddComponent<Media::ParticleEffect>()._duration = 0.3f;
    if (wander) {
        auto& walker = root.AddComponent<Wanderer>();
        // Radius 2 to 5. Odd monsters get speeds from -0.5 to -0.3 and even ones from 0.6 to 0.8,
        // so the two kinds circle in opposite directions and none stands still. Index 1 gets -0.5
        // + 0.05 = -0.45.
        walker._radius = 2.0f + static_cast<float>(index % 4);
        walker._speed = (index % 2 ? -0.5f : 0.6f) + 0.05f * static_cast<float>(index % 5);
        walker._texts = texts;
    } else {
        body.GetComponent<Media::Animator>()->SetBool("Run", index == 0);
    }
    return root;
}

// Hands the spawner back through texts, so it has to run before the monsters are added.
inline void AddHud(Scene& scene, UI::FloatingTextSpawner*& texts) {
    Core::World& world = *scene.World;
    Core::GameObject& hud = world.CreateGameObject("Hud");
    texts = &hud.AddComponent<UI::FloatingTextSpawner>();
    texts->_color = {1.0f, 0.9f, 0.3f};
    Core::GameObject& counter = world.CreateGameObject("Counter", &hud);
    counter.GetTransform().SetPosition({scene.Places.Counter.x, scene.Places.Counter.y, 0});
    auto& text = counter.AddComponent<UI::Text>();
    text._text = "Alives: <#64b0ef>20</color>";
    text._fontSize = 56;
    Core::GameObject& button = world.CreateGameObject("AttackButton", &hud);
    button.GetTransform().SetPosition({scene.Places.Button.x, scene.Places.Button.y, 0});
    button.GetTransform().SetLocalScale({0.6f, 1.8f, 1});
    button.AddComponent<UI::Image>()._color = {0.95f, 0.55f, 0.15f};
    scene.Button = &button.AddComponent<UI::Button>();
    scene.Button->OnClick.AddListener([&scene] { ++scene.Clicks; });
    auto& label = world.CreateGameObject("Label", &button).AddComponent<UI::Text>();
    label._text = "Attack";
    label._fontSize = 40;
    Core::GameObject& stick = world.CreateGameObject("Joystick", &hud);
    auto& joystick = stick.AddComponent<UI::FixedJoystick>();
    // The joystick is placed by its own centre field, not by its transform as the counter and the
    // button are.
    joystick._center = scene.Places.Joystick;
    joystick._backgroundRadius = scene.Places.JoystickRadius;
}

inline void AddCamera(Scene& scene, Core::GameObject& target) {
    Core::World& world = *scene.World;
    Core::GameObject& rig = world.CreateGameObject("Rig");
    auto& virtualCamera = rig.AddComponent<Media::VirtualCamera>();
    virtualCamera.Follow = target;
    virtualCamera.LookAt = target;
    virtualCamera._followOffset = {0, 11, -8};
    Core::GameObject& cameraObject = world.CreateGameObject("Camera");
    // Switched off while the camera is put together, so it is first active with its rig already
    // set.
    cameraObject.SetActive(false);
    scene.Camera = &cameraObject.AddComponent<Media::Camera>();
    scene.Camera->_rig = virtualCamera;
    cameraObject.SetActive(true);
}

inline std::unique_ptr<Scene> Build(const Options& options) {
    auto scene = std::make_unique<Scene>();
    Core::WorldOptions worldOptions;
    worldOptions.Seed = options.Seed;
    scene->World = std::make_unique<Core::World>(std::move(worldOptions));
    scene->Physics = std::make_unique<Physics::PhysicsWorld>(*scene->World);
    scene->Visibility = std::make_unique<Media::VisibilitySystem>(*scene->World);
    scene->World->GetTime().SetTargetFrameRate(60);

    Core::World& world = *scene->World;
    const float size = options.Monsters > 4 ? 90.0f : 40.0f;
    // One unit thick and centred at -0.5, which puts the top at height 0, where the monsters
    // stand.
    AddBlock(world, "Ground", 8, {0, -0.5f, 0}, {size, 1, size});
    Core::Random& random = world.GetRandom();
    const int blocks = options.Monsters > 4 ? 30 : 5;
    for (int i = 0; i < blocks; ++i) {
        // Stays within 0.4 of the size from the middle: 16 on the ground of 40, whose edge is at
        // 20. The widest rock reaches 2 further and still lies on the ground.
        const float x = random.Range(-size * 0.4f, size * 0.4f), z = random.Range(-size * 0.4f, size * 0.4f);
        // Keeps the middle free, where the first monster starts. A skipped rock isn't tried again,
        // so there may be fewer than planned.
        if (std::abs(x) < 3 && std::abs(z) < 3)
            continue;
        // Values in braces are drawn from left to right, so the numbers are used up in a fixed
        // order. Half the height as y then sets the rock on the ground.
        const Core::Vector3 extent{random.Range(1.0f, 4.0f), random.Range(1.0f, 3.0f), random.Range(1.0f, 4.0f)};
        AddBlock(world, "Rock", 9, {x, extent.y / 2, z}, extent);
    }
    Core::GameObject& ambient = world.CreateGameObject("AmbientDust");
    auto& dust = ambient.AddComponent<Media::ParticleEffect>();
    dust._looping = true;
    dust.Play();

    UI::FloatingTextSpawner* texts = nullptr;
    AddHud(*scene, texts);
    const std::vector<Media::BodyLook> looks = Looks(options.AssetsDir);
    for (int i = 0; i < options.Monsters; ++i) {
        // Each monster is turned about 137.5 degrees from the one before, and its distance grows
        // with the square root of the index, which spreads them evenly in a spiral. The first is
        // at {0, 0, 2}, the second 2.5 + 2.2 = 4.7 away from there.
        const float angle = 2.39996f * static_cast<float>(i);
        const float reach = i == 0 ? 0.0f : 2.5f + 2.2f * std::sqrt(static_cast<float>(i));
        const Core::Vector3 at{reach * std::cos(angle), 0, 2.0f + reach * std::sin(angle)};
        scene->Monsters.push_back(
            &AddMonster(*scene, looks[static_cast<size_t>(i) % looks.size()], at, i, texts, options.Wander));
    }
    AddCamera(*scene, *scene->Monsters.front());
    return scene;
}

} // namespace DemoScene
