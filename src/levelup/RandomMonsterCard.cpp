/*
 * Numbers the bots as they wake and gives each a starting body from the first entries of the
 * monster library. The count belongs to the world, so the cycle carries on from one match to the
 * next.
 */
#include "levelup/RandomMonsterCard.h"

#include "characters/BodyControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "progression/MonsterLibrary.h"

namespace Progression {

namespace {

// Bots made in the world so far, counted on across matches.
struct BotsMade {
    int Count = 0;
};

} // namespace

int RandomMonsterCard::LocalNumber(Core::World& world) { return world.Service<BotsMade>().Count; }

void RandomMonsterCard::Awake() {
    // Counted before the checks, so a bot that fails them still uses up its number.
    const int number = ++GetWorld().Service<BotsMade>().Count;
    const int count = _library ? static_cast<int>(_library->Monsters.size()) : 0;
    // A missing library gives a count of 0, which rejects any setting. Past this check the library
    // exists and the modulo below cannot divide by zero.
    if (_maxStartUnit < 1 || _maxStartUnit > count) {
        Core::Log::Error("'{}' cannot pick a starting monster: _maxStartUnit {} is outside 1 ... {}",
                         GetGameObject().Name(), _maxStartUnit, count);
        return;
    }
    auto* body = GetComponentInParent<Characters::BodyControl>();
    if (!body) {
        Core::Log::Error("'{}' has no body holder for its starting monster", GetGameObject().Name());
        return;
    }
    // With _maxStartUnit 3, bots 1, 2, 3 and 4 get entries 1, 2, 0 and 1.
    body->SwipeBody(*_library->Monsters[static_cast<std::size_t>(number % _maxStartUnit)]);
}

} // namespace Progression
