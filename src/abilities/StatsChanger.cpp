/*
 * Ties a change of a character to the life of a component: attaching applies it, and every way of
 * destroying the holder ends in OnDestroy, which undoes it.
 */
#include "abilities/StatsChanger.h"

#include "characters/Character.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>

namespace Abilities {

void StatsChanger::SetCurrentCharacter(Characters::Character* character) {
    _currentCharacter = character;
    if (!character)
        return;
    // Listed before OnAdd, so code run from there already finds this changer on the character.
    character->ChangersList.emplace_back(this);
    OnAdd();
}

void StatsChanger::Remove() { GetWorld().Destroy(GetGameObject()); }

void StatsChanger::OnDestroy() {
    Characters::Character* character = _currentCharacter.Get();
    // A changer without a living character, such as an unattached template, has nothing to undo
    // and raises no event.
    if (!character)
        return;
    OnEnd();
    OnExpired.Invoke();
    auto& list = character->ChangersList;
    // Erased last, so OnEnd and the listeners still see the entry. References that have gone dead
    // are swept out in the same pass.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Core::Ref<StatsChanger>& entry) { return entry.Get() == this || !entry; }),
               list.end());
}

} // namespace Abilities
