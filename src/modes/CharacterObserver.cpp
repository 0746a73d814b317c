/*
 * Ties a match record to one character through a reference that can be pointed at another
 * character later.
 */
#include "modes/CharacterObserver.h"

#include "characters/Character.h"

namespace Modes {

CharacterObserver::CharacterObserver(Characters::Character& target) : _target(target) {}

Characters::Character* CharacterObserver::Target() const { return _target.Get(); }

void CharacterObserver::SetTarget(Characters::Character* target) { _target = target; }

} // namespace Modes
