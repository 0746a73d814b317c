#include "levelup/PercChoose.h"

#include "characters/actions/PercBase.h"
#include "levelup/PercRewardGiver.h"
#include "levelup/PlayerLevelUp.h"
#include "platform/core/CloneContext.h"

#include <algorithm>

namespace Progression {

void PercChoose::OnEnable() { Fill(); }

void PercChoose::Fill() {
    for (auto& slot : _percToChoose)
        slot = PercRewardGiver::GetRandomPerc();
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
    if (PlayerLevelUp* handler = Handler())
        handler->ChooseNextPerc(Offered(button));
}

void PercChoose::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    RewardWindowContent::CopyDesignerFields(source, context);
    const auto& s = static_cast<const PercChoose&>(source);
    _percIcons.clear();
    for (const auto& icon : s._percIcons)
        _percIcons.push_back(context.Map(icon));
    _percNames.clear();
    for (const auto& name : s._percNames)
        _percNames.push_back(context.Map(name));
    _percDescriptions.clear();
    for (const auto& description : s._percDescriptions)
        _percDescriptions.push_back(context.Map(description));
}

} // namespace Progression
