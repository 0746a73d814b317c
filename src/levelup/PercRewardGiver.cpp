#include "levelup/PercRewardGiver.h"

#include "characters/Character.h"
#include "characters/actions/PercBase.h"
#include "platform/core/CloneContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Progression {

Core::Ref<PercRewardGiver>& PercRewardGiver::InstanceSlot() {
    static Core::Ref<PercRewardGiver> instance;
    return instance;
}

PercRewardGiver* PercRewardGiver::Instance() { return InstanceSlot().Get(); }

void PercRewardGiver::Awake() {
    if (Instance() && Instance() != this) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    InstanceSlot() = this;
}

void PercRewardGiver::OnDestroy() {
    if (Instance() == this)
        InstanceSlot().Reset();
}

const Abilities::PercBase* PercRewardGiver::GetRandomPerc() {
    PercRewardGiver* giver = Instance();
    if (!giver) {
        Core::Log::Warning("No perk reward giver in the scene; no perk is handed out");
        return nullptr;
    }
    const int count = static_cast<int>(giver->_percsToReward.size());
    if (count == 0)
        return nullptr;
    _lastId = (_lastId + 1) % count;
    const Abilities::PercBase* perc = giver->_percsToReward[static_cast<std::size_t>(_lastId)].Get();
    if (!perc)
        Core::Log::Error("Perk reward {} of '{}' is missing", _lastId, giver->GetGameObject().Name());
    return perc;
}

Abilities::PercBase* PercRewardGiver::AddPercToCharacter(const Abilities::PercBase* perc,
                                                         Characters::Character* character) {
    if (!perc || !character)
        return nullptr;
    Core::GameObject& owner = character->GetGameObject();
    Core::GameObject& copy = character->GetWorld().Instantiate(perc->GetGameObject(), &owner);
    auto* given = copy.GetComponentInChildren<Abilities::PercBase>(true);
    if (!given)
        return nullptr;
    given->CurrentCharacter = character;
    given->EnablePerc();
    return given;
}

void PercRewardGiver::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    const auto& s = static_cast<const PercRewardGiver&>(source);
    _percsToReward.clear();
    for (const auto& perc : s._percsToReward)
        _percsToReward.push_back(context.Map(perc));
}

} // namespace Progression
