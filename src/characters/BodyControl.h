#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "progression/CharacterStats.h"

namespace Core {
class GameObject;
class Transform;
} // namespace Core
namespace Media {
class Animator;
}
namespace Progression {
struct Monster;
}
namespace Abilities {
class ActiveAbility;
}

namespace Characters {

class Character;

// A character's body holder: the current body model (a child of the root), its animator, the
// character's live stats and the body's active ability. SwipeBody replaces all of them with a
// monster stage's, built by the world's BodyFactory.
class BodyControl : public Core::Component {
public:
    // Designer fields (the first body comes from the character template).
    Core::Ref<Character> _character;
    Core::Ref<Core::GameObject> CurrentBody;
    Core::Ref<Media::Animator> CurrentAnimator;
    // The character's current stats; overwritten from the card on every swap.
    CharacterStats Stats;
    // The current body's active ability, or none.
    Core::Ref<Abilities::ActiveAbility> MonsterAbility;

    // At the end of a swap.
    Core::Event<BodyControl, BodyControl&> OnSwipeBody;
    // The new body and its ability are in place (ActiveMonsterCard is still the old card).
    Core::Event<BodyControl> OnBodyEnabled;
    // The old body is about to go.
    Core::Event<BodyControl> OnBodyDisabled;

    // The monster stage the body shows; null before the first one is set.
    const Progression::Monster* ActiveMonsterCard() const { return _activeMonsterCard; }
    void SetActiveMonsterCard(const Progression::Monster* card) { _activeMonsterCard = card; }
    // Stage + 1 (1 is the first stage); 0 without a card.
    int MonsterTier() const;
    // The current body's transform; the root's when there is no body.
    Core::Transform& CurrentBodyTransf() const;

    // Ends every stat changer, puts on the card's body, stats and ability, and refills the
    // health to the new maximum without a health-change event.
    void SwipeBody(const Progression::Monster& monsterCard);

    static constexpr auto DesignerFields() {
        return Core::Fields(
            Core::Field("_character", &BodyControl::_character), Core::Field("CurrentBody", &BodyControl::CurrentBody),
            Core::Field("CurrentAnimator", &BodyControl::CurrentAnimator), Core::Field("Stats", &BodyControl::Stats),
            Core::Field("MonsterAbility", &BodyControl::MonsterAbility),
            Core::Field("_activeMonsterCard", &BodyControl::_activeMonsterCard),
            Core::Field("OnSwipeBody", &BodyControl::OnSwipeBody),
            Core::Field("OnBodyEnabled", &BodyControl::OnBodyEnabled),
            Core::Field("OnBodyDisabled", &BodyControl::OnBodyDisabled));
    }

private:
    void AssignPercOwner(Core::GameObject& body) const;
    void EndStatChangers();
    void RefillHealth();

    const Progression::Monster* _activeMonsterCard = nullptr;
};

} // namespace Characters
