#pragma once

#include "levelup/RewardWindowContent.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <array>
#include <vector>

namespace Abilities {
class PercBase;
}

namespace Progression {

// The perk window's content: two perks taken one after the other from the shared rotation each
// time the window is shown, with their icons and names.
class PercChoose : public RewardWindowContent {
public:
    static constexpr int SlotCount = 2;

    // Designer fields.
    std::vector<Core::Ref<UI::Image>> _percIcons;
    std::vector<Core::Ref<UI::Text>> _percNames;
    // Optional, per slot: what the perk does.
    std::vector<Core::Ref<UI::Text>> _percDescriptions;

    // The perk templates offered now; a slot is empty when the rotation had none.
    const Abilities::PercBase* Offered(int slot) const;

    // Gives the perk of slot `button`.
    void CallChange(int button) override;
    // Takes two perks from the rotation and writes the slots.
    void Fill();

    void OnEnable() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(RewardWindowContent::DesignerFields(), Core::Field("_percIcons", &PercChoose::_percIcons),
                            Core::Field("_percNames", &PercChoose::_percNames),
                            Core::Field("_percDescriptions", &PercChoose::_percDescriptions));
    }

protected:
    bool HasSlot(int slot) const override { return slot >= 0 && slot < SlotCount; }

private:
    std::array<Core::Ref<const Abilities::PercBase>, SlotCount> _percToChoose;
};

} // namespace Progression
