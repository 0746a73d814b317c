#pragma once

#include "ai/AiInput.h"
#include "ai/graph/AiState.h"
#include "ai/senses/SceneInfo.h"
#include "ai/senses/VisibilityObserver.h"
#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "characters/HealthAdapter.h"
#include "modes/BRState.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/PathFollowingAgent.h"
#include "platform/navigation/PathRequester.h"
#include "platform/navigation/ScenePathfinder.h"
#include "platform/physics/CharacterController.h"
#include "support/Arena.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace AiTest {

using Core::Vector3;

// Stands in for the battle-royale mode: the object the match state belongs to.
class ModeStub : public Core::Component {};

// An arena with an open walkable grid, a scene info and a match state, where bots get a
// controller on their sensing child as the battle-royale mode would give them.
class BotArena {
public:
    // Fine cells, so a path's last node lies close to the character it leads to; tests that walk
    // nowhere may take coarse ones, which are quicker to set up.
    explicit BotArena(uint64_t seed = 1, float cellSize = 0.25f) : A(seed) {
        Core::GameObject& map = A.T.Create("Map");
        map.SetActive(false);
        Navigation::GridGraphSettings ground;
        ground.Name = "Ground";
        ground.Origin = {-50.0f, 0.0f, -50.0f};
        ground.Width = static_cast<int>(100.0f / cellSize);
        ground.Depth = ground.Width;
        ground.CellSize = cellSize;
        map.AddComponent<Navigation::ScenePathfinder>()._graphs = {ground};
        map.SetActive(true);

        Core::GameObject& mode = A.T.Create("BattleRoyale");
        Mode = &mode.AddComponent<ModeStub>();
        Zone = std::make_shared<Modes::BRState>(*Mode, 1, 0, 20, 3.0f, 60.0f);
        Zone->CurrentZoneRadius = 60.0f;
    }

    TestSupport::Arena A;
    AI::SceneInfo Points;
    ModeStub* Mode = nullptr;
    std::shared_ptr<Modes::BRState> Zone;

    // The shipped capsules (radius 0.5) keep two characters 1 unit apart, exactly the bots'
    // attack radius, which a strict "closer than" never meets; slimmer capsules let melee happen.
    static constexpr float CapsuleRadius = 0.35f;

    // A bot character without a controller.
    Characters::Character& SpawnCharacter(const Vector3& position, int commandID) {
        Characters::Character& character = A.SpawnBot(position, commandID);
        character.GetComponent<Physics::CharacterController>()->_radius = CapsuleRadius;
        return character;
    }

    // A bot whose controller has woken up (no graph yet). Bots get their own side by default.
    AI::AiInput& SpawnBot(const Vector3& position, int commandID = 1) {
        Characters::Character& bot = SpawnCharacter(position, commandID);
        bot.GetGameObject().SetName("Bot" + std::to_string(commandID));
        return AddController(bot);
    }

    AI::AiInput& AddController(Characters::Character& bot) {
        Core::GameObject& body = *bot.Control->CurrentBody;
        if (!body.GetComponent<AI::VisibilityObserver>())
            body.AddComponent<AI::VisibilityObserver>();
        Core::GameObject& senses = bot.GetGameObject().GetChild(0);
        senses.SetActive(false);
        senses.AddComponent<Navigation::PathFollowingAgent>();
        senses.AddComponent<Navigation::PathRequester>();
        auto& ai = senses.AddComponent<AI::AiInput>();
        ai._valuesBalancer = &A.Balancer;
        ai.SceneInfo = &Points;
        senses.SetActive(true);
        return ai;
    }

    void Frames(int count) { A.T.StepFrames(count); }
    void Seconds(double seconds) { A.T.StepSeconds(seconds); }
    // Steps frames until the controller has ticked n more times.
    void Ticks(AI::AiInput& ai, int n) {
        for (int ticks = 0; ticks < n;) {
            const float before = ai.UpdateTimer();
            A.T.StepFrame();
            if (ai.UpdateTimer() > before)
                ++ticks;
        }
    }

    static std::string StateName(const AI::AiInput& ai) {
        return ai.ActiveState() ? ai.ActiveState()->ToString() : std::string("<none>");
    }
    static int Health(const Characters::Character& c) { return c.HealtyStats->CurrentHealty(); }
    static void SetHealth(Characters::Character& c, int value) { c.HealtyStats->SetCurrentHealty(value); }
};

class BotArenaTest : public ::testing::Test {
protected:
    BotArena B;
};

} // namespace AiTest
