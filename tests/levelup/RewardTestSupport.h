/*
 * Builds the perks, givers and reward windows that the level-up tests share. MakePercTemplates
 * makes the perks, MakeGiver puts them into a giver, and PlayerRewards joins such a giver with a
 * level-up handler and its two windows. A test constructs PlayerRewards, calls StartBattle or
 * StartStage to hand a character to the handler, adds experience through Level() and then takes
 * the rewards with Answer or AnswerAll. The answers go through the slot buttons, so the windows'
 * own click handling is part of what is tested.
 */
#pragma once

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "characters/actions/PercBase.h"
#include "levelup/MonsterChoose.h"
#include "levelup/PercChoose.h"
#include "levelup/PercRewardGiver.h"
#include "levelup/PlayerLevelUp.h"
#include "levelup/RandomMonsterCard.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/LevelSystem.h"
#include "support/Arena.h"

#include <string>
#include <vector>

namespace RewardTests {

// A perk that only counts how often it is switched on.
class CountingPerc : public Abilities::PercBase {
public:
    // Templates stay disabled and so remain at 0, which makes 1 on a copy mean that it was
    // switched on exactly once.
    int Enables = 0;
    PercMission Mission() const override { return PercMission::None; }

protected:
    void OnPercEnable() override { ++Enables; }
    void OnPercDisable() override {}
};

// Perk templates "perc 0" ... with icons "icon N", for a giver's rotation.
inline std::vector<Core::Ref<Abilities::PercBase>> MakePercTemplates(Core::World& world, int count) {
    std::vector<Core::Ref<Abilities::PercBase>> percs;
    for (int i = 0; i < count; ++i) {
        auto& perc = world.CreateTemplate("perc " + std::to_string(i)).AddComponent<CountingPerc>();
        // The object and PercName get the same text, but the tests compare PercName; the numbers
        // start at 0, so "perc N" is entry N of the list.
        perc.PercName = "perc " + std::to_string(i);
        perc.PercIcon = "icon " + std::to_string(i);
        percs.emplace_back(&perc);
    }
    return percs;
}

inline Progression::PercRewardGiver& MakeGiver(Core::World& world, std::vector<Core::Ref<Abilities::PercBase>> percs) {
    Core::GameObject& object = world.CreateGameObject("Perc reward giver");
    // The giver is added while its object is inactive, so its list is already filled when the
    // object is switched on.
    object.SetActive(false);
    auto& giver = object.AddComponent<Progression::PercRewardGiver>();
    giver._percsToReward = std::move(percs);
    object.SetActive(true);
    return giver;
}

inline Progression::PercRewardGiver& MakeGiver(Core::World& world, int percCount) {
    return MakeGiver(world, MakePercTemplates(world, percCount));
}

// The perks a character was given as rewards: copies sitting right below its root, by name.
inline std::vector<std::string> GivenPercs(const Characters::Character& character) {
    std::vector<std::string> names;
    const Core::GameObject& root = character.GetGameObject();
    // Looks only at direct children: a perk on the root itself or deeper in the body is left out.
    // The names come in child order, and the same perk given twice is listed twice.
    for (int i = 0; i < root.ChildCount(); ++i)
        if (auto* perc = root.GetChild(i).GetComponent<Abilities::PercBase>())
            names.push_back(perc->PercName);
    return names;
}

// The player's reward setup of a battle scene: the handler with its two windows (each with two
// slots of icon, name and button), a giver, and the player's character on the selected branch.
struct PlayerRewards {
    // The order of these fields matters, because members are initialised in the order they are
    // declared. Window() uses A and HandlerObject, so both must stand before the two windows, and
    // each window before the component added to it.
    TestSupport::Arena& A;
    Progression::PercRewardGiver& Giver;
    Core::GameObject& HandlerObject;
    Progression::PlayerLevelUp& Handler;
    Core::GameObject& EvolutionWindow;
    Core::GameObject& PercWindow;
    Progression::MonsterChoose& Evolution;
    Progression::PercChoose& Percs;
    std::vector<UI::Image*> EvolutionIcons, PercIcons;
    std::vector<UI::Text*> EvolutionNames, PercNames;
    std::vector<UI::Button*> EvolutionButtons, PercButtons;
    // Null until StartStage has run; Level() and Card() dereference it, so neither may be called
    // earlier.
    Characters::Character* Player = nullptr;

    // For tests that need only a number of perks: they become "perc 0" up to "perc N-1", all of
    // them CountingPerc.
    PlayerRewards(TestSupport::Arena& arena, int percCount, int selectedBranch)
        : PlayerRewards(arena, MakePercTemplates(arena.T.World, percCount), selectedBranch) {}

    PlayerRewards(TestSupport::Arena& arena, std::vector<Core::Ref<Abilities::PercBase>> percs, int selectedBranch)
        : A(arena), Giver(MakeGiver(arena.T.World, std::move(percs))), HandlerObject(arena.T.Create("Player level up")),
          Handler(HandlerObject.AddComponent<Progression::PlayerLevelUp>()),
          EvolutionWindow(Window("Evolution window")), PercWindow(Window("Perc window")),
          Evolution(EvolutionWindow.AddComponent<Progression::MonsterChoose>()),
          Percs(PercWindow.AddComponent<Progression::PercChoose>()) {
        Handler._monsterChange = &EvolutionWindow;
        Handler._mosnterNewPerc = &PercWindow;
        Handler._playerSaveData = &A.Balancer;
        Handler._monsterLibrary = &A.Library;
        // Icon, name and button of a slot are added in the same pass, so index i means the same
        // slot in the lists here and in those of the window components. With two slots, 0 and 1
        // are the only valid arguments for Answer.
        for (int i = 0; i < 2; ++i) {
            EvolutionIcons.push_back(&Widget<UI::Image>(EvolutionWindow, "icon", i));
            EvolutionNames.push_back(&Widget<UI::Text>(EvolutionWindow, "name", i));
            EvolutionButtons.push_back(&Widget<UI::Button>(EvolutionWindow, "button", i));
            Evolution._monsterIcons.emplace_back(EvolutionIcons.back());
            Evolution._monsterName.emplace_back(EvolutionNames.back());
            Evolution._slotButtons.emplace_back(EvolutionButtons.back());
            PercIcons.push_back(&Widget<UI::Image>(PercWindow, "icon", i));
            PercNames.push_back(&Widget<UI::Text>(PercWindow, "name", i));
            PercButtons.push_back(&Widget<UI::Button>(PercWindow, "button", i));
            Percs._percIcons.emplace_back(PercIcons.back());
            Percs._percNames.emplace_back(PercNames.back());
            Percs._slotButtons.emplace_back(PercButtons.back());
        }
        // The branch is saved before a character is handed over, because the handler puts the
        // character on the selected branch at that point.
        A.Saved.SetSelectedMonsterBrunch(selectedBranch);
    }

    // Places the player at the start of a stage the way the battle does.
    Characters::Character& StartStage(Characters::Character& player) {
        // Player is set first because Level(), two lines down, reads the level system from it.
        Player = &player;
        Handler.SetCharacter(&player);
        Handler.SetLevelSystem(Level());
        return player;
    }
    // Each call spawns another player; an earlier one stays in the world until the test destroys
    // it, while Player points to the newest.
    Characters::Character& StartBattle() { return StartStage(A.SpawnPlayer({0, 0, 0})); }

    Progression::LevelSystem* Level() const { return Player->GetComponent<Progression::LevelSystem>(); }
    const Progression::Monster& Card() const { return *Player->Control->ActiveMonsterCard(); }

    // Clicks slot `slot` of the window that is open; 'E' or 'P' for the window answered, '-' when
    // none was open.
    char Answer(int slot = 0) {
        // The open window is read before the click, since taking a reward can open the next window
        // at once. The letter therefore stands for the window that was answered, not for the one
        // open afterwards.
        switch (Handler.OpenWindow()) {
        case Progression::PlayerLevelUp::RewardWindow::Evolution:
            EvolutionButtons[static_cast<std::size_t>(slot)]->Click();
            return 'E';
        case Progression::PlayerLevelUp::RewardWindow::Perc:
            PercButtons[static_cast<std::size_t>(slot)]->Click();
            return 'P';
        case Progression::PlayerLevelUp::RewardWindow::None:
            break;
        }
        return '-';
    }
    // Answers windows until none opens again.
    std::string AnswerAll(int limit = 20) {
        std::string answered;
        // Takes slot 0 each time. Three levels gained at once give E, P, E and then '-', which
        // ends the loop and is not part of the result "EPE". The limit ends the loop if windows
        // never stop opening.
        for (char w = Answer(); w != '-' && limit-- > 0; w = Answer())
            answered += w;
        return answered;
    }

private:
    // Windows start hidden below the handler's object, so none is up before a reward is due.
    Core::GameObject& Window(const std::string& name) {
        Core::GameObject& window = A.T.Create(name, &HandlerObject);
        window.SetActive(false);
        return window;
    }
    // The slot number goes into the object's name, such as "icon 0", and the returned component is
    // what the tests read or click.
    template <typename W> W& Widget(Core::GameObject& window, const std::string& what, int slot) {
        return A.T.Create(what + " " + std::to_string(slot), &window).AddComponent<W>();
    }
};

} // namespace RewardTests
