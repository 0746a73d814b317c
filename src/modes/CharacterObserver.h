#pragma once

#include "platform/core/Ref.h"

namespace Characters {
class Character;
}

namespace Modes {

// A mode's record of one character in its match.
class CharacterObserver {
public:
    explicit CharacterObserver(Characters::Character& target);
    virtual ~CharacterObserver() = default;
    CharacterObserver(const CharacterObserver&) = delete;
    CharacterObserver& operator=(const CharacterObserver&) = delete;

    // Null once the character's object is destroyed.
    Characters::Character* Target() const;
    void SetTarget(Characters::Character* target);

private:
    Core::Ref<Characters::Character> _target;
};

} // namespace Modes
