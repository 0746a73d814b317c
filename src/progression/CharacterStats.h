#pragma once

namespace Characters {

// The three numbers a monster stage gives a character. The instance a character uses lives in
// its body holder and is overwritten from the monster card on every evolution.
struct CharacterStats {
    // Base movement speed in units per second, before the fixed bonus of the movement step.
    float Speed = 0.0f;
    // Base damage of attacks.
    int Damage = 0;
    // Maximum health.
    int Health = 0;

    void CopyValues(const CharacterStats& stats) {
        Speed = stats.Speed;
        Damage = stats.Damage;
        Health = stats.Health;
    }

    bool operator==(const CharacterStats&) const = default;
};

} // namespace Characters
