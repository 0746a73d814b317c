/*
 * Guards a perk's on/off switch so that OnPercEnable and OnPercDisable take turns, and finds the
 * owner before any automatic enable. Awake, Start and OnDestroy only forward to steps that a
 * derived perk may override.
 */
#include "characters/actions/PercBase.h"

#include "characters/Character.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Abilities {

void PercBase::EnablePerc() {
    if (_isEnabled) {
        Core::Log::Warning("Perc can't be enabled more than once");
        return;
    }
    _isEnabled = true;
    // DisablePerc does not lower this count, so enabling, disabling and enabling again adds 2. A
    // watcher should compare it with an earlier reading, not take it as the number of active
    // perks.
    ++EnableCount(GetWorld());
    OnPercEnable();
}

namespace {

struct PerkEnables {
    uint64_t Count = 0;
};

} // namespace

uint64_t& PercBase::EnableCount(Core::World& world) { return world.Service<PerkEnables>().Count; }

uint64_t PercBase::Enables(Core::World& world) { return EnableCount(world); }

void PercBase::DisablePerc() {
    if (!_isEnabled) {
        Core::Log::Warning("Perc can't be disabled more than once");
        return;
    }
    _isEnabled = false;
    OnPercDisable();
}

void PercBase::Awake() { OnAwakeCalled(); }

void PercBase::Start() { OnStartCalled(); }

void PercBase::OnDestroy() { OnDestroyCalled(); }

void PercBase::OnStartCalled() {
    // An owner assigned before start is kept; the search runs only without one.
    if (!CurrentCharacter) {
        Core::GameObject* parent = GetGameObject().Parent();
        Characters::Character* owner = parent ? parent->GetComponent<Characters::Character>() : nullptr;
        CurrentCharacter = owner ? owner : GetComponent<Characters::Character>();
    }
    if (!CurrentCharacter) {
        Core::Log::Error("Character component was not found, perc can't operate.");
        return;
    }
    if (_enableOnStart)
        EnablePerc();
}

} // namespace Abilities
