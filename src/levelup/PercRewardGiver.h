#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Characters {
class Character;
}
namespace Abilities {
class PercBase;
}

namespace Progression {

// The perks handed out as level-up rewards, in one rotation shared by the player's perk window
// and every bot, so both draw from the same sequence. One live giver per world; a second one
// removes itself. The rotation's position is the world's and keeps counting across matches.
class PercRewardGiver : public Core::Component {
public:
    // Designer field: perk templates (inactive objects carrying a PercBase), in rotation order.
    std::vector<Core::Ref<Abilities::PercBase>> _percsToReward;

    // The world's live giver, if any.
    static PercRewardGiver* Instance(Core::World& world);
    // The next perk template of the world's rotation: entry 1 first in a fresh world, then 2,
    // ..., wrapping to entry 0. Null (and the rotation unmoved) without a live giver or perks.
    static const Abilities::PercBase* GetRandomPerc(Core::World& world);
    // Copies the template under the character's object, gives the copy its owner and enables it.
    // Returns the copy; null (nothing added) without a perk or a character.
    static Abilities::PercBase* AddPercToCharacter(const Abilities::PercBase* perc, Characters::Character* character);

    // Index of the perk handed out last in the world; 0 in a fresh world.
    static int LastId(Core::World& world);

    void Awake() override;
    void OnDestroy() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_percsToReward", &PercRewardGiver::_percsToReward));
    }
};

} // namespace Progression
