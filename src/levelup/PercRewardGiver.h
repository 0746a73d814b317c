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
// and every bot, so both draw from the same sequence. One live giver per scene; a second one
// removes itself. The rotation's position is process-wide and keeps counting across matches.
class PercRewardGiver : public Core::Component {
public:
    // Designer field: perk templates (inactive objects carrying a PercBase), in rotation order.
    std::vector<Core::Ref<Abilities::PercBase>> _percsToReward;

    // The live giver, if any.
    static PercRewardGiver* Instance();
    // The next perk template of the rotation: entry 1 first after a fresh start, then 2, ...,
    // wrapping to entry 0. Null (and the rotation unmoved) without a live giver or perks.
    static const Abilities::PercBase* GetRandomPerc();
    // Copies the template under the character's object, gives the copy its owner and enables it.
    // Returns the copy; null (nothing added) without a perk or a character.
    static Abilities::PercBase* AddPercToCharacter(const Abilities::PercBase* perc, Characters::Character* character);

    // Index of the perk handed out last; 0 at a fresh start.
    static int LastId() { return _lastId; }
    // Back to a fresh start. The game never rewinds the rotation; tests and a new session do.
    static void ResetRotation() { _lastId = 0; }

    void Awake() override;
    void OnDestroy() override;
    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;

private:
    static Core::Ref<PercRewardGiver>& InstanceSlot();

    static inline int _lastId = 0;
};

} // namespace Progression
