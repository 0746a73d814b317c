#pragma once

#include "characters/InputReader.h"
#include "platform/core/Random.h"
#include "platform/core/Vector3.h"
#include "platform/core/World.h"

#include <functional>
#include <optional>

namespace Characters {
class Character;
}

namespace App {

// What the player can see of the safe zone: its ring on the ground.
struct ZoneView {
    Core::Vector3 Center;
    float Radius = 0.0f;
};

// Plays the player's monster the way a person would, through what a person has: the joystick
// vector and the attack and ability buttons of the input relay, and the reward windows'
// slots. It reads the screen (where the monsters and the zone ring are), never the rules'
// internals. Its own choices are drawn from a random source of its own, seeded from the
// battle's seed, so a replay plays the same way.
class Autopilot {
public:
    using ZoneSource = std::function<std::optional<ZoneView>()>;
    using Destination = std::function<std::optional<Core::Vector3>()>;

    Autopilot(Core::World& world, Characters::InputReader& relay, uint64_t seed);

    // Where the zone ring is (none outside a battle).
    void SetZoneSource(ZoneSource source) { _zone = std::move(source); }
    // Somewhere to walk to when there is nobody to fight (the hub's battle zone).
    void SetDestination(Destination destination) { _destination = std::move(destination); }

    // Decides this frame's input; call before stepping the world.
    void Step();

    int WindowsAnswered() const { return _windowsAnswered; }

private:
    bool AnswerRewardWindow();
    Characters::Character* NearestEnemy(const Characters::Character& player) const;
    // The enemy the aim assistance marks, which it goes for before the nearest; null for none.
    static Characters::Character* Marked(const Characters::Character& player);
    void Steer(const Core::Vector3& from, const Core::Vector3& to);
    void SteerAlong(Core::Vector3 way);
    // The ability button is there and ready to press.
    static bool AbilityReady(const Characters::Character& player);
    // How near an enemy must be for a bite to land.
    static float Reach(const Characters::Character& player);
    // Presses attack when the nearest enemy stands within reach, wherever the walk goes.
    void BiteOnTheWay(const Characters::Character* nearest, const Core::Vector3& here, float reach);
    // Walks the flat gap at the enemy, stepping aside when something in the way keeps it from
    // getting nearer.
    void Approach(const Characters::Character& enemy, const Core::Vector3& from, const Core::Vector3& gap);

    Core::World& _world;
    Characters::InputReader& _relay;
    Core::Random _random;
    ZoneSource _zone;
    Destination _destination;
    int _windowsAnswered = 0;
    // The approach: whom, the nearest it came, frames since it came nearer, frames of the
    // current step aside and which way that goes.
    int _approached = 0;
    float _closest = 0.0f;
    int _framesWithoutGain = 0;
    int _sidestepFrames = 0;
    float _sidestepSide = 1.0f;
};

} // namespace App
