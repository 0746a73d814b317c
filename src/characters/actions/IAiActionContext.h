#pragma once

#include "platform/core/Vector3.h"

namespace Characters {
class Character;
}

namespace Abilities {

// What an action asks of the bot controller when it decides whether it is worth using now.
// The bot controller implements it; actions never see the controller itself.
class IAiActionContext {
public:
    virtual ~IAiActionContext() = default;

    // Where the bot stands.
    virtual Core::Vector3 Position() const = 0;
    // How close a top enemy must be for a melee action to be worth it.
    virtual float AttackRadius() const = 0;
    // True, with the enemy in target, when the bot's threat table has a top enemy.
    virtual bool TopAgroExist(Characters::Character*& target) = 0;
    // The controlled character.
    virtual Characters::Character* GetCharacter() const = 0;
};

} // namespace Abilities
