/*
 * Draws two perks from the world's rotation when the window is shown, writes them to the cards and
 * hands the chosen one to the player's handler. The templates are remembered between showing and
 * clicking, so the player gets the perk that was on the card.
 */
#include "levelup/PercChoose.h"

#include "characters/actions/PercBase.h"
#include "levelup/PercRewardGiver.h"
#include "levelup/PlayerLevelUp.h"

#include <algorithm>

namespace Progression {

void PercChoose::OnEnable() { Fill(); }

void PercChoose::Fill() {
    // Both slots draw even if there are no icons for them, so one showing takes two steps of the
    // rotation. If the rotation holds a single perk, both slots offer it.
    for (auto& slot : _percToChoose)
        slot = PercRewardGiver::GetRandomPerc(GetWorld());
    const std::size_t slots = std::min<std::size_t>(_percIcons.size(), SlotCount);
    for (std::size_t i = 0; i < slots; ++i) {
        const Abilities::PercBase* perc = _percToChoose[i].Get();
        if (UI::Image* icon = _percIcons[i].Get())
            icon->SetSprite(perc ? perc->PercIcon : std::string());
        if (i < _percNames.size())
            if (UI::Text* name = _percNames[i].Get())
                name->SetContent(perc ? perc->PercName : std::string());
        if (i < _percDescriptions.size())
            if (UI::Text* description = _percDescriptions[i].Get())
                description->SetContent(perc ? Wrap(perc->PercDescription, CardLineWidth) : std::string());
    }
    ShowCards(SlotCount);
}

const Abilities::PercBase* PercChoose::Offered(int slot) const {
    return HasSlot(slot) ? _percToChoose[static_cast<std::size_t>(slot)].Get() : nullptr;
}

void PercChoose::CallChange(int button) {
    // For an empty slot Offered returns null, and ChooseNextPerc then draws again from the
    // rotation.
    if (PlayerLevelUp* handler = Handler())
        handler->ChooseNextPerc(Offered(button));
}

} // namespace Progression
