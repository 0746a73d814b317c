#include "client/LobbyTurntable.h"

#include "client/SceneRoots.h"
#include "menu/Lobby.h"
#include "platform/core/World.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

float Yaw(const Core::GameObject& model) { return model.GetTransform().LocalEulerAngles().y; }

} // namespace

// The lobby is never started here: the turntable's entry points need only the models.
TEST(LobbyTurntable, DragsTurnTheShownModelAndNothingOutsideTheLobby) {
    Core::World world;
    Client::SceneRoots roots;
    Client::LobbyTurntable turntable(roots);
    roots.Refresh(world);
    EXPECT_FALSE(turntable.Begin({900, 500})) << "no lobby: the press stays the world's";

    Core::GameObject& model = world.CreateGameObject("Model");
    Core::GameObject& root = world.CreateGameObject("Lobby");
    auto& lobby = root.AddComponent<Menu::Lobby>();
    lobby.MonsterMeshes.emplace_back(&model);
    lobby._rotationSensetivity = 0.5f;
    roots.Refresh(world);

    ASSERT_TRUE(turntable.Begin({900, 500}));
    turntable.Move({920, 510});
    turntable.Move({960, 400});
    turntable.End();
    // 60 canvas units to the right at 0.5 degrees each turn the model 30 degrees back.
    EXPECT_NEAR(std::remainder(Yaw(model) + 30.0f, 360.0f), 0.0f, 1e-3f);
    turntable.Move({1200, 400});
    EXPECT_NEAR(std::remainder(Yaw(model) + 30.0f, 360.0f), 0.0f, 1e-3f) << "moves after the release do nothing";

    root.SetActive(false);
    EXPECT_FALSE(turntable.Begin({900, 500})) << "a lobby switched off takes no drags";
}
