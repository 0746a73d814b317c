/*
 * Fills the evolution window from the player's current monster card and passes the clicked slot
 * back to the handler as an evolution. Showing the window runs Fill, which reads the handler's
 * card afresh, so a second evolution in a row offers the next stages of the new monster. The slot
 * number doubles as the index into the card's next stages.
 */
#include "levelup/MonsterChoose.h"

#include "characters/BodyFactory.h"
#include "levelup/PlayerLevelUp.h"
#include "platform/core/Log.h"
#include "progression/Monster.h"

#include <algorithm>
#include <fmt/format.h>

namespace Progression {

void MonsterChoose::OnEnable() { Fill(); }

void MonsterChoose::Fill() {
    const PlayerLevelUp* handler = Handler();
    const Monster* card = handler ? handler->MonsterCard() : nullptr;
    if (!card) {
        Core::Log::Error("'{}' has no monster card to offer evolutions of", GetGameObject().Name());
        return;
    }
    const std::size_t offered = card->NextEvo.size();
    // Icons and names limit the slots, as both are indexed without a further check below. With 3
    // next stages, 2 icons and 2 names, 2 slots are filled and the warning reports 2 of 3.
    const std::size_t slots = std::min({offered, _monsterIcons.size(), _monsterName.size()});
    if (slots < offered)
        Core::Log::Warning("'{}' shows {} of the {} next stages of '{}'", GetGameObject().Name(), slots, offered,
                           card->Id);
    for (std::size_t i = 0; i < slots; ++i) {
        const Monster& next = *card->NextEvo[i];
        if (UI::Image* icon = _monsterIcons[i].Get())
            icon->SetSprite(next.sprite);
        if (UI::Text* name = _monsterName[i].Get())
            name->SetContent(next.DisplayName());
        // Portraits and stats are optional lists that may be shorter, so they are checked per slot
        // and don't lower the slot count.
        if (i < _monsterPortraits.size())
            if (UI::BodyPortrait* portrait = _monsterPortraits[i].Get())
                portrait->SetLook(Characters::BodyFactory::ToBodyLook(next.bodyTemplate.Look));
        if (i < _monsterStats.size())
            if (UI::Text* stats = _monsterStats[i].Get())
                stats->SetContent(StatsText(next));
    }
    ShowCards(static_cast<int>(slots));
}

std::string MonsterChoose::StatsText(const Monster& monster) {
    std::string text = fmt::format("Health {}    Attack {}", monster.stats.Health, monster.stats.Damage);
    if (!monster.abilityDescription || monster.abilityDescription->Description.empty())
        return text;
    // The description's first line is the ability's name, the rest what it does.
    const std::string& description = monster.abilityDescription->Description;
    // Without a line break the whole description counts as the name and nothing follows it. A
    // break as the last character is fine too: the rest is then an empty view, which Wrap turns
    // into an empty string.
    const std::size_t firstBreak = description.find('\n');
    text += "\n<color=#ffd34d>" + description.substr(0, firstBreak) + "</color>";
    if (firstBreak != std::string::npos)
        text += "\n" + Wrap(std::string_view(description).substr(firstBreak + 1), CardLineWidth);
    return text;
}

void MonsterChoose::CallChange(int button) {
    if (PlayerLevelUp* handler = Handler())
        handler->ChooseNextMonster(button);
}

} // namespace Progression
