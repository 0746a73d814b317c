/*
 * Runs one character, player or bot: it moves and turns the body, starts the two attacks, takes
 * damage and healing, and turns kills into experience. Each physics step first lowers the lock
 * shared by both attacks and then moves. Hits enter through TryDamage, which remembers the sender;
 * when the health adapter reports zero, MessageToKiller raises that sender's OnKill, whose
 * listener collects the experience. Movement and the second attack expect a body control to be
 * assigned.
 */
#include "characters/Character.h"

#include "characters/AimBot.h"
#include "characters/BodyControl.h"
#include "characters/HealthAdapter.h"
#include "characters/actions/ActiveAbility.h"
#include "characters/actions/AtackAction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/World.h"
#include "platform/media/Animator.h"
#include "platform/media/ParticleEffect.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/FloatingTextSpawner.h"
#include "progression/LevelSystem.h"
#include "progression/Monster.h"
#include "progression/MonsterAbilityDescription.h"
#include "progression/PlayerLevelSystem.h"
#include "progression/ValuesBalancer.h"

#include <algorithm>

namespace Characters {

namespace {

// Floating numbers rise from this far above the body, drifting up and toward the camera.
const Core::Vector3 FloatingTextOffset{0.0f, 2.0f, 0.0f};
const Core::Vector3 FloatingTextDirection{0.0f, 1.0f, 1.0f};
// Below this squared length the character counts as standing.
constexpr float RunThreshold = 0.01f;

// What the world's characters share: the player's slot, and the spawner of floating numbers.
struct CharactersShared {
    Core::Ref<Character> Player;
    Core::Ref<UI::FloatingTextSpawner> Spawner;
};

// Held by the world rather than in globals, so each world has its own player and spawner.
CharactersShared& SharedOf(Core::World& world) { return world.Service<CharactersShared>(); }

// The scene's spawner, looked up again only once the remembered one is gone.
UI::FloatingTextSpawner* FindSpawner(Core::World& world) {
    Core::Ref<UI::FloatingTextSpawner>& kept = SharedOf(world).Spawner;
    UI::FloatingTextSpawner* spawner = kept.Get();
    if (!spawner) {
        spawner = world.FindObjectOfType<UI::FloatingTextSpawner>();
        kept = spawner;
    }
    return spawner;
}

// A spawned effect removes itself once it has played (looping ones stay).
void DestroyWhenPlayed(Core::World& world, Core::GameObject& effect) {
    if (auto* fx = effect.GetComponentInChildren<Media::ParticleEffect>(true); fx && !fx->_looping)
        world.Destroy(effect, fx->Duration());
}

} // namespace

// Room for four changers up front; the list still grows beyond that.
Character::Character() { ChangersList.reserve(4); }

Core::Ref<Character> Character::PlayerCharacter(Core::World& world) { return SharedOf(world).Player; }

void Character::Awake() {
    if (!_characterController)
        _characterController = GetComponent<Physics::CharacterController>();
    // A PlayerLevelSystem on the same object is what marks the player; a character without one
    // counts as a bot.
    _controlledByAI = GetComponent<Progression::PlayerLevelSystem>() == nullptr;
    // The slot goes to the first player that wakes and can be taken again only once it is empty.
    if (Core::Ref<Character>& player = SharedOf(GetWorld()).Player; !_controlledByAI && !player)
        player = this;
    if (HealthAdapter* health = HealtyStats.Get())
        health->OnZeroHealty.AddListener(*this, [this] { MessageToKiller(); });
    OnKill.AddListener(*this, [this](Character& killed) { GetExpForKill(killed); });
}

void Character::FixedUpdate() {
    SetMainCooldown(_mainCooldown - GetWorld().GetTime().DeltaTime());
    if (!_movementLocked && Healty() > 0)
        Move();
}

void Character::SetMainCooldown(float value) {
    // Negative values become 0, so the countdown in FixedUpdate can subtract a whole step without
    // going below it. At 0 the method stops, leaving the cooldowns of the actions alone.
    _mainCooldown = std::max(value, 0.0f);
    if (_mainCooldown <= 0.0f)
        return;
    // One action briefly blocks the other: an action about to be ready waits for the lock too.
    constexpr float nearlyReady = 0.5f;
    // The countdown passes through here too, so the addition repeats on each step until the
    // cooldown reaches 0.5. Leaving its own countdown aside, an attack at 0.1 under a new lock of
    // 0.3 goes to 0.4, then with 0.28 of the lock left to 0.68, and gets no more.
    if (Abilities::AtackAction* attack = AttactAbility.Get(); attack && attack->CurrentCooldown() < nearlyReady)
        attack->SetCurrentCooldown(attack->CurrentCooldown() + _mainCooldown);
    if (Abilities::ActiveAbility* ability = Attact2Ability(); ability && ability->CurrentCooldown() < nearlyReady)
        ability->SetCurrentCooldown(ability->CurrentCooldown() + _mainCooldown);
}

// Scales the wanted direction to length 1, so a longer input gives no extra speed: (3, 0, 4) has
// length 5 and becomes (0.6, 0, 0.8). Lengths up to MinDirectionLength count as no input, which
// also avoids dividing by zero.
Core::Vector3 Character::MovementDirection() const {
    const float length = _movementDirection.Magnitude();
    return length > MinDirectionLength ? _movementDirection / length : Core::Vector3::Zero();
}

// The direction is either zero or of length 1, so the threshold only has to tell these two apart.
bool Character::IsMove() const { return MovementDirection().SqrMagnitude() > RunThreshold; }

// Gives the live stats, not a copy: writing through the reference changes the character.
CharacterStats& Character::Stats() const { return Control->Stats; }

float Character::MovementSpeed() const { return Stats().Speed; }

int Character::Healty() const {
    HealthAdapter* health = HealtyStats.Get();
    return health ? health->CurrentHealty() : 0;
}

bool Character::IsAlive() const { return Healty() > 0; }

Abilities::ActiveAbility* Character::Attact2Ability() const {
    BodyControl* control = Control.Get();
    return control ? control->MonsterAbility.Get() : nullptr;
}

int Character::CharacterID() const { return GetGameObject().InstanceId(); }

std::string Character::ToString() const { return GetGameObject().Name(); }

void Character::Move() {
    const Core::Vector3 direction = MovementDirection();
    // Speed and bonus are added, not multiplied: 5 with a bonus of 2 moves at 7. A standing
    // character still gets the call, with a zero vector.
    if (Physics::CharacterController* controller = _characterController.Get())
        controller->SimpleMove(direction * (Stats().Speed + MoveSpeedBonus));
    _isRun = direction.SqrMagnitude() > RunThreshold;
    if (Media::Animator* animator = Control->CurrentAnimator.Get())
        animator->SetBool("Run", _isRun);
    // While the player's aim assistance holds a target, it turns the body instead.
    AimBot* aim = _aimBot.Get();
    const bool aimTurns = !_controlledByAI && aim && aim->AimEnabled() && aim->Focusing();
    if (_isRun && !aimTurns)
        TurnBodyToward(direction);
}

// Remembers both halves of the turn: the look rotation while the direction stays the same, and the
// turned result while the starting rotation does too. The comparison is bit for bit, so a reused
// value is the one a new calculation would give. Once the body faces its direction and its
// rotation no longer changes, nothing is calculated again.
void Character::TurnBodyToward(const Core::Vector3& direction) {
    Core::Transform& body = Control->CurrentBodyTransf();
    const Core::Quaternion from = body.Rotation();
    if (!_turn.Known || !Core::Mathf::SameBits(_turn.Direction, direction)) {
        _turn.Known = true;
        _turn.Direction = direction;
        _turn.Look = Core::Quaternion::LookRotation(direction);
        // The stored result belongs to the old direction, so it is stale even if the body has not
        // turned since.
        _turn.Turned = false;
    }
    if (!_turn.Turned || !Core::Mathf::SameBits(_turn.From, from)) {
        _turn.Turned = true;
        _turn.From = from;
        _turn.Result = Core::Quaternion::RotateTowards(from, _turn.Look, TurnDegreesPerStep);
    }
    body.SetRotation(_turn.Result);
}

void Character::Attack() {
    if (_attackLocked || _mainCooldown > 0.0f || Healty() <= 0)
        return;
    Abilities::AtackAction* attack = AttactAbility.Get();
    if (!attack)
        return;
    // Checked before TryAction, so that a cooldown started by the action cannot suppress the
    // event. TryAction is called either way.
    if (attack->CurrentCooldown() <= 0.0f)
        OnAttack.Invoke();
    attack->TryAction(*this);
}

void Character::Attack2() {
    if (_attackLocked || _mainCooldown > 0.0f || Healty() <= 0)
        return;
    const Progression::Monster* card = Control->ActiveMonsterCard();
    Abilities::ActiveAbility* ability = Attact2Ability();
    // Babies have no ability button, even if their body carries one.
    if (!card || card->MonsterBranchStage == 0 || !ability)
        return;
    if (ability->CurrentCooldown() <= 0.0f) {
        // Cards without a description share this empty one; being static, it outlives the call for
        // a listener that keeps the reference.
        static const Progression::MonsterAbilityDescription none;
        OnAttack2.Invoke(card->abilityDescription ? *card->abilityDescription : none);
    }
    ability->TryAction(*this);
}

// Tells whether the hit counted, not whether health was lost: an invulnerable target keeps its
// health but still raises OnTakeHit and returns true. The dead and hits from the own side are
// refused; a hit without a sender skips the side check.
bool Character::TryDamage(int damage, Character* sender, bool indirectly) {
    if (Healty() <= 0)
        return false;
    if (sender && sender->CommandID() == _commandID)
        return false;
    if (!_invulnerable) {
        // Stored before the damage, because the health change can raise the zero-health event,
        // whose handler reads it. A hit without a sender clears the earlier one, so a death from
        // it pays nobody.
        _lastHitSender = sender;
        DamageWithoutCheck(damage);
    }
    OnTakeHit.Invoke(damage, sender, indirectly);
    return true;
}

// Called directly, this leaves the remembered sender as it was, so a death from it is credited to
// whoever last hit through TryDamage.
void Character::DamageWithoutCheck(int damage) {
    if (HealthAdapter* health = HealtyStats.Get())
        health->SetCurrentHealty(health->CurrentHealty() - damage);
    ShowFloatingText("-" + std::to_string(damage));
    if (BodyControl* control = Control.Get())
        if (Media::Animator* animator = control->CurrentAnimator.Get())
            animator->SetTrigger("Damage");
}

void Character::Heal(int value, bool showInUI) {
    if (HealthAdapter* health = HealtyStats.Get())
        health->SetCurrentHealty(health->CurrentHealty() + value);
    // Shows the requested amount, whatever the adapter makes of it.
    if (showInUI)
        ShowFloatingText("+" + std::to_string(value));
}

void Character::ShowFloatingText(const std::string& text) const {
    BodyControl* control = Control.Get();
    if (!control)
        return;
    if (UI::FloatingTextSpawner* spawner = FindSpawner(GetWorld()))
        spawner->Spawn(text, control->CurrentBodyTransf().Position() + FloatingTextOffset, FloatingTextDirection);
}

void Character::SetCharacterMode(CharacterMode mode) {
    switch (mode) {
    case CharacterMode::Paused:
        _movementLocked = true;
        _attackLocked = true;
        if (Media::Animator* animator = Control->CurrentAnimator.Get())
            animator->SetBool("Run", false);
        _invulnerable = true;
        break;
    case CharacterMode::Disabled:
        _movementLocked = true;
        _attackLocked = true;
        if (Media::Animator* animator = Control->CurrentAnimator.Get())
            animator->SetTrigger("Die");
        _invulnerable = true;
        // Under an inactive object no routine starts, so neither the death effect nor the delayed
        // switch-off follows.
        if (GetGameObject().ActiveInHierarchy())
            StartRoutine(DelayedDisactivate(DisableDelay));
        break;
    case CharacterMode::Active:
        break;
    }
}

// Accepts only the numbers of Disabled and Paused; others, including the one for Active, are
// ignored.
void Character::SetCharacterMode(int modeID) {
    if (modeID == static_cast<int>(CharacterMode::Disabled) || modeID == static_cast<int>(CharacterMode::Paused))
        SetCharacterMode(static_cast<CharacterMode>(modeID));
}

Core::Routine Character::DelayedDisactivate(float timer) {
    co_await Core::WaitForSeconds(timer);
    Core::World& world = GetWorld();
    if (Core::GameObject* fx = DeathFx.Get()) {
        // Created as an object of its own rather than a child, so switching the character off just
        // below does not take the effect with it.
        Core::GameObject& copy = world.Instantiate(*fx, GetTransform().Position(), Core::Quaternion::Identity());
        DestroyWhenPlayed(world, copy);
    }
    GetGameObject().SetActive(false);
}

void Character::MessageToKiller() {
    // The event comes again on every later set at 0 (a changer ending as the scene unloads);
    // the killer is paid for the death once.
    const HealthAdapter* health = HealtyStats.Get();
    // With Deaths at 1 and 0 credited, the killer is paid and the mark moves to 1; a repeated
    // event finds 1 and 1 and stops. A later second death, 2 against 1, pays again.
    if (health && health->Deaths() == _creditedDeaths)
        return;
    // Marked before the killer's event, so that a repeat raised by one of its listeners is already
    // recognised.
    if (health)
        _creditedDeaths = health->Deaths();
    if (Character* killer = _lastHitSender.Get())
        killer->OnKill.Invoke(*this);
}

// Runs on the killer, as a listener of its own OnKill. Without a level system the kill gives
// nothing, silently; a missing balancer is logged.
void Character::GetExpForKill(Character& killed) {
    auto* levels = GetComponent<Progression::LevelSystem>();
    if (!levels)
        return;
    if (!_valuesBalancer) {
        Core::Log::Error("Character '{}' has no values balancer; its kill gives no experience", ToString());
        return;
    }
    levels->AddExp(_valuesBalancer->ExpForKill(this, &killed));
}

} // namespace Characters
