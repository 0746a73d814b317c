/*
 * Swaps the user's material, locks its attacks and attaches a shield, then undoes the first two
 * when the shield ends. Awake prepares both materials, PerformAction saves the old lock and
 * attaches the shield, and the shield's OnExpired event leads to ShieldExpired. No timer runs
 * here: the Second value given to the shield sets how long the state lasts.
 */
#include "abilities/active/ImmortalGhost.h"

#include "abilities/changers/FixedAttackShield.h"
#include "characters/Character.h"
#include "characters/actions/IAiActionContext.h"
#include "platform/core/World.h"
#include "platform/media/Renderer.h"

namespace Abilities {

namespace {
constexpr float MainCooldownPerUse = 0.5f;
}

void ImmortalGhost::Awake() {
    _renderer = GetComponentInChildren<Media::Renderer>(true);
    if (Media::Renderer* renderer = _renderer.Get())
        _oldMat = renderer->CurrentMaterial();
    // The ghost look takes over the body's own texture. Only _ghostMat is changed, so the
    // designer's _ghostMaterialReference stays as set.
    _ghostMat = _ghostMaterialReference;
    _ghostMat.MainTexture = _oldMat.MainTexture;
}

void ImmortalGhost::PerformAction(Characters::Character& user) {
    if (CurrentCooldown() > 0.0f)
        return;
    SetCurrentCooldown(Cooldown());
    user.SetMainCooldown(user.MainCooldown() + MainCooldownPerUse);
    if (!_user)
        _user = user;
    // Must be read before the lock is set, or ShieldExpired would restore true and leave the user
    // unable to attack.
    _wasAttackLocked = user.AttackLocked();
    user.SetAttackLocked(true);
    if (Media::Renderer* renderer = _renderer.Get())
        renderer->SetMaterial(_ghostMat);
    if (FixedAttackShield* shield = _shield.Get())
        StatsChanger::BuffToCharacter(*shield, user, [this](FixedAttackShield& copy) { Init(copy); });
}

void ImmortalGhost::Init(FixedAttackShield& shield) {
    shield.Indestructible = true;
    shield.Second = _abilityDuration;
    shield.OnExpired.AddListener(*this, [this] { ShieldExpired(); });
}

void ImmortalGhost::ShieldExpired() {
    if (Media::Renderer* renderer = _renderer.Get())
        renderer->SetMaterial(_oldMat);
    if (Characters::Character* user = _user.Get())
        user->SetAttackLocked(_wasAttackLocked);
}

bool ImmortalGhost::TryCastActionFromAI(IAiActionContext& ai, int& priority) {
    Characters::Character* enemy = nullptr;
    Characters::Character* bot = ai.GetCharacter();
    // With an enemy present but health at half or more, the result is -1 without a roll; the
    // random chance belongs to the branch with no enemy.
    if (ai.TopAgroExist(enemy)) {
        if (bot && bot->Healty() < bot->Stats().Health / 2) {
            priority = 5;
            return true;
        }
    } else if (GetWorld().GetRandom().Value() < _noEnemiesPerformChance) {
        priority = 0;
        return true;
    }
    priority = -1;
    return false;
}

} // namespace Abilities
