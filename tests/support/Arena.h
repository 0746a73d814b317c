#pragma once

#include "characters/BodyFactory.h"
#include "content/CharacterTemplates.h"
#include "platform/core/Log.h"
#include "platform/core/Vector3.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SaveStore.h"
#include "progression/MonsterLibrary.h"
#include "progression/SavedValues.h"
#include "progression/ValuesBalancer.h"
#include "support/TestWorld.h"

#include <string_view>

namespace Characters {
class Character;
}

namespace TestSupport {

// A small fighting ground: a world with physics and a floor at y = 0, the shipped monster
// library, balancer and in-memory saved values, a body factory, and the player and bot
// templates from assets/characters.json. Characters spawn unlocked, facing +z.
class Arena {
public:
    explicit Arena(uint64_t seed = 1);

    // Keeps the game's warnings (bodies whose perks come later) off the test output.
    Core::LogCapture Log;
    TestWorld T;
    Physics::PhysicsWorld Physics{T.World};
    Store::SaveStore Store;
    Progression::SavedValues Saved{Store};
    Progression::ValuesBalancer Balancer;
    Progression::MonsterLibrary Library;
    Characters::BodyFactory Bodies{T.World};
    Content::CharacterTemplates Templates;

    Characters::Character& SpawnPlayer(const Core::Vector3& position);
    // Bots get their own side unless told otherwise.
    Characters::Character& SpawnBot(const Core::Vector3& position, int commandID = 1);
    const Progression::Monster& Monster(std::string_view id) const;

    // Turns the character's body to look along the direction at once.
    static void Face(Characters::Character& character, const Core::Vector3& direction);
    // Steps frames until the character's main attack and shared cooldown let it swing again.
    void WaitUntilReady(Characters::Character& character, int maxFrames = 500);

private:
    Characters::Character& Spawn(const Core::GameObject& original, const Core::Vector3& position);
};

// Gives each test its own arena.
class ArenaTest : public ::testing::Test {
protected:
    Arena A;
};

} // namespace TestSupport
