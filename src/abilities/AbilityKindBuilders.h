#pragma once

namespace Characters {
class BodyFactory;
}

namespace Abilities {

// Builds the monster abilities a body names in designer data: PercChargedAttack and CallPerc
// (their perk from the factory's perk source), Dash (with a contact zone in front of the
// body), ImmortalGhost (with its shield and ghost look), MushTrail and WebTrail (with their
// area and debuff templates). The area looks, sizes and lifetimes are the game's own, not designer data.
class AbilityKindBuilders {
public:
    // Seconds an area of a trail stays out, and its radius.
    static constexpr float TrailAreaLifetime = 5.0f;
    static constexpr float TrailAreaRadius = 1.2f;
    // The tag of the mushroom areas' colliders (webs carry Web::WebTag).
    static constexpr const char* MushroomTag = "Mushrooms";
    // The dash zone: a sphere this far ahead of the body's centre.
    static constexpr float DashZoneRadius = 1.0f;
    static constexpr float DashZoneDistance = 0.6f;
    // Seconds the ghost shield's effect plays.
    static constexpr float GhostShieldFxSeconds = 0.5f;

    // Registers every kind with the factory. The factory sits on the characters' floor and knows
    // no ability, so whoever makes one (the game's set-up, test arenas) calls this next.
    static void RegisterAll(Characters::BodyFactory& factory);
};

} // namespace Abilities
