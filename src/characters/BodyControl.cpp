/*
 * Replaces a character's body with that of another monster stage and brings its animator, stats,
 * ability and health along. SwipeBody depends on its order: stat changers end while the old stats
 * are still in place, the new body is attached and its perks get their owner before OnBodyEnabled,
 * and the health is refilled last from the new stats.
 */
#include "characters/BodyControl.h"

#include "characters/BodyFactory.h"
#include "characters/Character.h"
#include "characters/HealthAdapter.h"
#include "characters/actions/ActiveAbility.h"
#include "characters/actions/PercBase.h"
#include "characters/actions/StatsChanger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/media/Animator.h"
#include "progression/Monster.h"

#include <vector>

namespace Characters {

int BodyControl::MonsterTier() const { return _activeMonsterCard ? _activeMonsterCard->Tier() : 0; }

Core::Transform& BodyControl::CurrentBodyTransf() const {
    Core::GameObject* body = CurrentBody.Get();
    return body ? body->GetTransform() : GetTransform();
}

void BodyControl::SwipeBody(const Progression::Monster& monsterCard) {
    BodyFactory* factory = BodyFactory::Of(GetWorld());
    if (!factory) {
        Core::Log::Error("No body factory in this world; '{}' keeps its body", GetGameObject().Name());
        return;
    }
    // Every buff and debuff ends with the old body, before the new stats come in.
    EndStatChangers();

    Core::GameObject* oldBody = CurrentBody.Get();
    // Read before anything changes, so the new body faces the way the old one did; without an old
    // body the root's rotation is used.
    const Core::Quaternion rotation = CurrentBodyTransf().Rotation();
    Core::GameObject& newBody = GetWorld().Instantiate(factory->TemplateFor(monsterCard));

    OnBodyDisabled.Invoke();
    if (oldBody) {
        // Only detached and switched off for now, leaving the root to the new body; the
        // destruction waits until that one is in place.
        oldBody->SetParent(nullptr);
        oldBody->SetActive(false);
    }

    CurrentBody = newBody;
    CurrentAnimator = newBody.GetComponentInChildren<Media::Animator>();
    Stats.CopyValues(monsterCard.stats);
    newBody.SetParent(&GetGameObject(), false);
    newBody.GetTransform().SetLocalPosition(Core::Vector3::Zero());
    // Set after the attach, so that the parent's own rotation cannot alter it.
    newBody.GetTransform().SetRotation(rotation);

    MonsterAbility = newBody.GetComponentInChildren<Abilities::ActiveAbility>();
    AssignPercOwner(newBody);
    OnBodyEnabled.Invoke();
    // Only the address is kept, so the card must outlive its use here.
    _activeMonsterCard = &monsterCard;
    if (oldBody)
        GetWorld().Destroy(*oldBody);
    OnSwipeBody.Invoke(*this);
    RefillHealth();
}

void BodyControl::AssignPercOwner(Core::GameObject& body) const {
    // The body's perks sit below the body, out of reach of their own owner lookup.
    std::vector<Abilities::PercBase*> percs;
    body.GetComponentsInChildren(percs, true);
    // A perk that already has an owner keeps it.
    for (Abilities::PercBase* perc : percs)
        if (!perc->CurrentCharacter)
            perc->CurrentCharacter = _character;
}

void BodyControl::EndStatChangers() {
    Character* character = _character.Get();
    if (!character)
        return;
    // Each removal takes its changer off the list, so walk a copy.
    const std::vector<Core::Ref<Abilities::StatsChanger>> changers = character->ChangersList;
    for (const auto& changer : changers)
        if (Abilities::StatsChanger* live = changer.Get())
            live->Remove();
    // Drops what the loop left behind, such as references to changers that are already gone.
    character->ChangersList.clear();
}

void BodyControl::RefillHealth() {
    Character* character = _character.Get();
    HealthAdapter* health = character ? character->HealtyStats.Get() : nullptr;
    if (!health)
        return;
    health->IsNeedCallEvent = false;
    // Needs the card's stats to be copied already: a character at 20 of 100 that swaps to a stage
    // with 150 is set to 150.
    health->SetCurrentHealty(Stats.Health);
    health->IsNeedCallEvent = true;
}

} // namespace Characters
