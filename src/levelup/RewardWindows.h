#pragma once

namespace Core {
class GameObject;
class World;
} // namespace Core

namespace Progression {

class MonsterLibrary;
class ValuesBalancer;

// The player's reward handler as a template, with its two windows laid out as rows of cards
// over a dimmed screen: an evolution card shows the monster's body, name, health, attack and
// ability; a perk card its icon, name and what it does. A card is the slot's button, and its
// number is the key that chooses it.
Core::GameObject& BuildPlayerLevelUpTemplate(Core::World& world, ValuesBalancer* balancer,
                                             const MonsterLibrary* library);

} // namespace Progression
