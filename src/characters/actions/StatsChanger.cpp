/*
 * Copies changer templates onto characters, applies their change and takes it back when they go.
 * AttachCopy, for a template, and Start, for a changer placed under a character, both go through
 * SetCurrentCharacter, which lists the changer and starts its tick. Neither Remove nor the tick
 * undoes anything itself: they destroy the holder, and OnDestroy does the undoing.
 */
#include "characters/actions/StatsChanger.h"

#include "characters/Character.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>

namespace Abilities {

StatsChanger& StatsChanger::AttachCopy(const StatsChanger& buff, Characters::Character& character,
                                       const std::function<void(StatsChanger&)>& initAction) {
    const Core::GameObject& holder = buff.GetGameObject();
    int index = 0;
    // The holder may carry other components, so the changer is found again in the copy by its
    // position. The search relies on buff being one of its holder's components.
    while (&holder.GetComponentAt(index) != &buff)
        ++index;
    Core::GameObject& copy = character.GetWorld().Instantiate(holder, &character.GetGameObject());
    auto& changer = static_cast<StatsChanger&>(copy.GetComponentAt(index));
    // The initialiser runs before attaching, so OnAdd already sees the values it sets.
    if (initAction)
        initAction(changer);
    if (!changer.CurrentCharacter())
        changer.SetCurrentCharacter(&character);
    return changer;
}

void StatsChanger::SetCurrentCharacter(Characters::Character* character) {
    _currentCharacter = character;
    if (!character)
        return;
    _wasAttached = true;
    character->ChangersList.emplace_back(this);
    ++AttachCount(GetWorld());
    OnAdd();
    if (IsProcess() && GetGameObject().ActiveInHierarchy())
        StartRoutine(EverySecondAction());
}

namespace {

struct ChangerAttachments {
    uint64_t Count = 0;
};

} // namespace

uint64_t& StatsChanger::AttachCount(Core::World& world) { return world.Service<ChangerAttachments>().Count; }

uint64_t StatsChanger::Attachments(Core::World& world) { return AttachCount(world); }

void StatsChanger::Remove() { GetWorld().Destroy(GetGameObject()); }

int StatsChanger::GetHashCode() const { return static_cast<int>(std::hash<std::string>{}(ToString())); }

void StatsChanger::Start() {
    if (_wasAttached)
        return;
    if (Characters::Character* owner = GetComponentInParent<Characters::Character>())
        SetCurrentCharacter(owner);
}

Core::Routine StatsChanger::EverySecondAction() {
    while (true) {
        if (!IsStatus()) {
            Remove();
            co_return;
        }
        OnTimeAction();
        co_await Core::WaitForSeconds(1.0f);
    }
}

void StatsChanger::OnDestroy() {
    Characters::Character* character = _currentCharacter.Get();
    if (!character)
        return;
    // Listeners of OnExpired still find the changer in the list, as its entry is erased
    // afterwards, together with entries whose changer is gone.
    OnEnd();
    OnExpired.Invoke();
    auto& list = character->ChangersList;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Core::Ref<StatsChanger>& entry) { return entry.Get() == this || !entry; }),
               list.end());
}

} // namespace Abilities
