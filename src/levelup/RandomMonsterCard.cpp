#include "levelup/RandomMonsterCard.h"

#include "characters/BodyControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "progression/MonsterLibrary.h"

namespace Progression {

void RandomMonsterCard::Awake() {
    ++_localNumber;
    const int count = _library ? static_cast<int>(_library->Monsters.size()) : 0;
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
    body->SwipeBody(*_library->Monsters[static_cast<std::size_t>(_localNumber % _maxStartUnit)]);
}

void RandomMonsterCard::CopyDesignerFields(const Core::Component& source, const Core::CloneContext&) {
    const auto& s = static_cast<const RandomMonsterCard&>(source);
    _library = s._library;
    _maxStartUnit = s._maxStartUnit;
}

} // namespace Progression
