/*
 * Shows the next stages of the handler's current monster and passes the player's pick back.
 * OnEnable runs Fill, which writes entry i of NextEvo into icon i and name i. CallChange sends the
 * pressed slot's number to ChooseNextMonster, so the buttons must be numbered from 0 in the same
 * order as the icons and names.
 */
#include "progression/MonsterChoose.h"

#include "platform/core/CloneContext.h"
#include "platform/core/Log.h"
#include "progression/Monster.h"
#include "progression/PlayerLevelUp.h"

#include <algorithm>

namespace Progression {

void MonsterChoose::OnEnable() { Fill(); }

void MonsterChoose::Fill() {
    const PlayerLevelUp* handler = Handler();
    const Monster* card = handler ? handler->MonsterCard() : nullptr;
    if (!card) {
        Core::Log::Error("'{}' has no monster card to offer evolutions of", GetGameObject().Name());
        return;
    }
    // The shortest of the three lists sets the bound, so no index runs past its end: 3 next stages
    // with 2 icons and 3 names fill 2 slots and log the warning.
    const std::size_t slots = std::min({card->NextEvo.size(), _monsterIcons.size(), _monsterName.size()});
    if (slots < card->NextEvo.size())
        Core::Log::Warning("'{}' shows {} of the {} next stages of '{}'", GetGameObject().Name(), slots,
                           card->NextEvo.size(), card->Id);
    for (std::size_t i = 0; i < slots; ++i) {
        const Monster& next = *card->NextEvo[i];
        // Icon and name are checked separately, so a slot with only one of them linked still shows
        // that one.
        if (UI::Image* icon = _monsterIcons[i].Get())
            icon->SetSprite(next.sprite);
        if (UI::Text* name = _monsterName[i].Get())
            name->SetContent(next.DisplayName());
    }
}

void MonsterChoose::CallChange(int button) {
    if (PlayerLevelUp* handler = Handler())
        handler->ChooseNextMonster(button);
}

void MonsterChoose::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    RewardWindowContent::CopyDesignerFields(source, context);
    const auto& s = static_cast<const MonsterChoose&>(source);
    // Cleared first, so copying onto a component that already has slots replaces them instead of
    // adding to them; the order is kept because it ties each slot to its next stage.
    _monsterIcons.clear();
    for (const auto& icon : s._monsterIcons)
        _monsterIcons.push_back(context.Map(icon));
    _monsterName.clear();
    for (const auto& name : s._monsterName)
        _monsterName.push_back(context.Map(name));
}

} // namespace Progression
