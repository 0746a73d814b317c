#pragma once

#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace TestSupport {

// A World with a scene manager, stepped deterministically: every frame lasts FrameSeconds
// of real time (1/50 s by default, so one fixed step per frame at time scale 1).
class TestWorld {
public:
    explicit TestWorld(uint64_t seed = 1) : World(MakeOptions(seed)), Scenes(World, 1) {}

    Core::World World;
    Scenes::SceneManager Scenes;
    float FrameSeconds = 0.02f;

    void StepFrame() { World.Step(FrameSeconds); }
    void StepFrames(int count) {
        for (int i = 0; i < count; ++i)
            StepFrame();
    }
    // Steps whole frames until at least this much real time has passed.
    void StepSeconds(double seconds) {
        int frames = static_cast<int>(seconds / FrameSeconds + 0.5);
        StepFrames(frames < 1 ? 1 : frames);
    }

    Core::GameObject& Create(const std::string& name, Core::GameObject* parent = nullptr) {
        return World.CreateGameObject(name, parent);
    }
    template <typename T, typename... A> T& CreateWith(const std::string& name, A&&... args) {
        return Create(name).AddComponent<T>(std::forward<A>(args)...);
    }

private:
    static Core::WorldOptions MakeOptions(uint64_t seed) {
        Core::WorldOptions options;
        options.Seed = seed;
        return options;
    }
};

// Gives each test its own TestWorld.
class WorldTest : public ::testing::Test {
protected:
    TestWorld T;
};

} // namespace TestSupport
