#pragma once

#include "levelup/RewardWindowContent.h"
#include "platform/core/Ref.h"
#include "platform/ui/BodyPortrait.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace Progression {

struct Monster;

// The evolution window's content: one slot per next stage of the player's current monster, its
// icon and its name. Filled each time the window is shown; slots beyond the card's next stages
// keep what they showed before.
class MonsterChoose : public RewardWindowContent {
public:
    // Designer fields: at least as many as the longest list of next stages.
    std::vector<Core::Ref<UI::Image>> _monsterIcons;
    std::vector<Core::Ref<UI::Text>> _monsterName;
    // Optional, per slot: the monster's body as a picture, and its health, attack and ability.
    std::vector<Core::Ref<UI::BodyPortrait>> _monsterPortraits;
    std::vector<Core::Ref<UI::Text>> _monsterStats;

    // What a card says of a monster: its health and attack, then its ability, if any.
    static std::string StatsText(const Monster& monster);

    // Evolves into next stage `button` of the handler's card.
    void CallChange(int button) override;
    // Writes the slots from the handler's current card.
    void Fill();

    void OnEnable() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(RewardWindowContent::DesignerFields(),
                            Core::Field("_monsterIcons", &MonsterChoose::_monsterIcons),
                            Core::Field("_monsterName", &MonsterChoose::_monsterName),
                            Core::Field("_monsterPortraits", &MonsterChoose::_monsterPortraits),
                            Core::Field("_monsterStats", &MonsterChoose::_monsterStats));
    }

protected:
    // Every slot number names a next stage (modulo their number).
    bool HasSlot(int slot) const override { return slot >= 0; }
};

} // namespace Progression
