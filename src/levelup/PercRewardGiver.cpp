/*
 * Keeps one rotation of perk templates per world and copies the chosen template onto a character.
 * The live giver supplies the list, while the position in it is stored in a world service, so
 * replacing the giver does not restart the sequence. Drawing a perk and giving it are separate
 * steps: GetRandomPerc moves the rotation on, and AddPercToCharacter leaves it alone.
 */
#include "levelup/PercRewardGiver.h"

#include "characters/Character.h"
#include "characters/actions/PercBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Progression {

namespace {

// The world's giver and where its rotation stands; the rotation outlives the giver's scene.
struct PerkRotation {
    Core::Ref<PercRewardGiver> Live;
    int LastId = 0;
};

PerkRotation& RotationOf(Core::World& world) { return world.Service<PerkRotation>(); }

} // namespace

PercRewardGiver* PercRewardGiver::Instance(Core::World& world) { return RotationOf(world).Live.Get(); }

int PercRewardGiver::LastId(Core::World& world) { return RotationOf(world).LastId; }

void PercRewardGiver::Awake() {
    // The first giver to wake keeps the place; a later one destroys its own object and never
    // registers.
    if (PercRewardGiver* live = Instance(GetWorld()); live && live != this) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    RotationOf(GetWorld()).Live = this;
}

void PercRewardGiver::OnDestroy() {
    // A duplicate that removed itself also ends up here, and it must not clear the reference to
    // the giver that stays.
    if (Instance(GetWorld()) == this)
        RotationOf(GetWorld()).Live.Reset();
}

const Abilities::PercBase* PercRewardGiver::GetRandomPerc(Core::World& world) {
    PercRewardGiver* giver = Instance(world);
    if (!giver) {
        Core::Log::Warning("No perk reward giver in the scene; no perk is handed out");
        return nullptr;
    }
    const int count = static_cast<int>(giver->_percsToReward.size());
    if (count == 0)
        return nullptr;
    int& lastId = RotationOf(world).LastId;
    // Stepping before reading makes entry 1 the first one handed out: with 3 perks the order is 1,
    // 2, 0, 1. The modulo also brings the position back into range when a new giver has a shorter
    // list, so a last index of 5 with 3 perks gives 0.
    lastId = (lastId + 1) % count;
    const Abilities::PercBase* perc = giver->_percsToReward[static_cast<std::size_t>(lastId)].Get();
    // The rotation has already moved on, so a missing entry costs one draw and the next call
    // continues behind it.
    if (!perc)
        Core::Log::Error("Perk reward {} of '{}' is missing", lastId, giver->GetGameObject().Name());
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
    // The owner is set before EnablePerc, so the perk can already reach its character while it is
    // being enabled.
    given->CurrentCharacter = character;
    given->EnablePerc();
    return given;
}

} // namespace Progression
