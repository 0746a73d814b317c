/*
 * Turns the player's level-ups into a queue of reward windows and applies what is chosen in them.
 * The level system's event raises _currLevel, and OnGetReward raises _openLevel once a reward is
 * taken; the gap between the two is what is still owed. SetCharacter and SetLevelSystem bind the
 * handler to a battle's objects, and the second restarts both counters from the current level. The
 * handler registers itself as the world's live instance, which the reward windows fall back on.
 */
#include "levelup/PlayerLevelUp.h"

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "platform/core/LiveInstance.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "progression/LevelDisplayer.h"
#include "progression/LevelSystem.h"
#include "progression/Monster.h"
#include "progression/MonsterLibrary.h"
#include "progression/SavedValues.h"
#include "progression/ValuesBalancer.h"

namespace Progression {

namespace {

// After this many rewards (or levels) evolutions are over: the rest are perks.
constexpr int LastEvolutionLevel = 4;

} // namespace

PlayerLevelUp* PlayerLevelUp::Instance(Core::World& world) { return Core::LiveInstance<PlayerLevelUp>::Of(world); }

void PlayerLevelUp::Awake() {
    Scenes::SceneManager* scenes = Scenes::SceneManager::Of(GetWorld());
    const bool inMenu = scenes && scenes->ActiveSceneName() == "Menu";
    PlayerLevelUp* live = Instance(GetWorld());
    // A handler that wakes in the menu scene, or beside another live one, removes itself before it
    // registers.
    if (inMenu || (live && live != this)) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    Core::LiveInstance<PlayerLevelUp>::Slot(GetWorld()) = this;
    GetWorld().DontDestroyOnLoad(GetGameObject());
}

void PlayerLevelUp::OnDestroy() {
    // A handler that gave way in Awake is destroyed as well, and must leave the live one's slot
    // alone.
    if (Instance(GetWorld()) == this)
        Core::LiveInstance<PlayerLevelUp>::Slot(GetWorld()).Reset();
}

Characters::Character* PlayerLevelUp::GetCharacter() const { return _character.Get(); }

LevelSystem* PlayerLevelUp::GetLevelSystem() const { return _characterLevelSystem.Get(); }

void PlayerLevelUp::SetCharacter(Characters::Character* character) {
    _character = character;
    if (!character)
        return;
    const LevelSystem* levelSystem = character->GetComponent<LevelSystem>();
    // A character without a level system is treated like one at level 0 and also gets the branch's
    // origin.
    if (levelSystem && levelSystem->Level() != 0)
        return; // a later stage of the same battle: the monster stays what it became
    const SavedValues* saved = _playerSaveData ? _playerSaveData->Values : nullptr;
    if (!saved || !_monsterLibrary) {
        Core::Log::Error("The player's level-up handler lacks its saved values or monster library");
        return;
    }
    const int branch = saved->SelectedMonsterBrunch();
    const Monster* origin = _monsterLibrary->Origin(branch);
    if (!origin) {
        Core::Log::Error("Selected branch {} has no origin; the player keeps its monster", branch);
        return;
    }
    _monsterCard = origin;
    if (character->Control)
        character->Control->SwipeBody(*origin);
}

void PlayerLevelUp::SetLevelSystem(LevelSystem* levelSystem) {
    // The old connection goes first, even when the new system is null; otherwise level-ups of the
    // former system would still be counted here.
    _levelListener.Disconnect();
    _characterLevelSystem = levelSystem;
    if (!levelSystem)
        return;
    _levelListener = levelSystem->OnNewLevel.AddListener(*this, [this] { ActionOnLevelUp(); });
    if (const auto* body = levelSystem->GetComponent<Characters::BodyControl>())
        _monsterCard = body->ActiveMonsterCard();
    _currLevel = levelSystem->Level();
    // Equal counters mean that nothing is pending. Starting at level 3, the next level-up is
    // reward 3.
    _openLevel = _currLevel;
    if (LevelDisplayer* displayer = _displayer.Get())
        displayer->SetLevelSystem(levelSystem);
}

PlayerLevelUp::RewardWindow PlayerLevelUp::OpenWindow() const {
    if (IsShown(_monsterChange))
        return RewardWindow::Evolution;
    if (IsShown(_mosnterNewPerc))
        return RewardWindow::Perc;
    return RewardWindow::None;
}

bool PlayerLevelUp::IsShown(const Core::Ref<Core::GameObject>& window) { return window && window->ActiveSelf(); }

void PlayerLevelUp::ActionOnLevelUp() {
    // The old value is the index of the reward just earned. It equals _openLevel only if no
    // earlier reward is waiting, and then its window opens at once. Two quick level-ups from 0
    // give before = 0, which opens reward 0, and then before = 1, which waits while _openLevel is
    // still 0.
    const int before = _currLevel++;
    if (before == _openLevel)
        OpenReward();
}

void PlayerLevelUp::OpenReward() {
    // Even rewards up to 4 could be evolutions, but reward 4 opens with _currLevel at 5 or more,
    // so the last condition makes it a perk. The same condition turns reward 2 into a perk if the
    // player reached level 5 before it opened.
    const bool perc = _openLevel > LastEvolutionLevel || _openLevel % 2 == 1 || _currLevel > LastEvolutionLevel;
    if (perc)
        Show(_mosnterNewPerc, "perk");
    else
        Show(_monsterChange, "evolution");
}

void PlayerLevelUp::Show(const Core::Ref<Core::GameObject>& window, const char* what) {
    if (!window) {
        Core::Log::Error("The player's level-up handler has no {} window", what);
        return;
    }
    window->SetActive(true);
    OnWindowChanged.Invoke();
}

void PlayerLevelUp::WindowClosed() { OnWindowChanged.Invoke(); }

void PlayerLevelUp::ChooseNextMonster(int monsterID) {
    const Monster* before = _monsterCard;
    LevelUpSystem::ChooseNextMonster(monsterID);
    const Monster* after = _monsterCard;
    SavedValues* saved = _playerSaveData ? _playerSaveData->Values : nullptr;
    // The base method leaves the card unchanged when it cannot evolve, so a different card is the
    // sign of success. It also means that after is not null here.
    if (after != before && saved)
        saved->SetMonsterUnlocked(after->MonsterBranchID, after->MonsterBranchStage, true);
}

void PlayerLevelUp::OnGetReward() {
    // The taken reward is counted before the comparison. With _currLevel 2, taking reward 0 makes
    // _openLevel 1 and opens reward 1; taking that one makes it 2 and the queue is empty.
    ++_openLevel;
    if (_openLevel < _currLevel)
        OpenReward();
}

} // namespace Progression
