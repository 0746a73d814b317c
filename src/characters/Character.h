#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "progression/CharacterStats.h"

#include <string>
#include <vector>

namespace Core {
class GameObject;
}
namespace Physics {
class CharacterController;
}
namespace Progression {
class ValuesBalancer;
struct MonsterAbilityDescription;
} // namespace Progression
namespace Abilities {
class ActiveAbility;
class AtackAction;
class StatsChanger;
} // namespace Abilities

namespace Characters {

class AimBot;
class BodyControl;
class HealthAdapter;

// The fighting monster, player and bot alike. Whatever drives it only sets its movement
// direction and calls Attack / Attack2; everything that hurts it goes through TryDamage.
// Sits on the character's root object next to its CharacterController, HealthAdapter and
// BodyControl.
//
// Floating damage and heal numbers go to the scene's UI::FloatingTextSpawner (the HUD's);
// without one no text is shown.
class Character : public Core::Component {
public:
    enum class CharacterMode { Active = 0, Disabled = 1, Paused = 2 };

    // Movement gets this on top of the body's Speed.
    static constexpr float MoveSpeedBonus = 3.0f;
    // Most the body turns toward the movement direction per physics step, in degrees.
    static constexpr float TurnDegreesPerStep = 8.0f;
    // A direction shorter than this counts as none when read.
    static constexpr float MinDirectionLength = 0.00001f;
    // Seconds from Disabled to the object being switched off.
    static constexpr float DisableDelay = 1.5f;

    // Designer fields.
    // The side: characters with equal numbers cannot hurt each other.
    int _commandID = 0;
    // For the experience of a kill.
    Progression::ValuesBalancer* _valuesBalancer = nullptr;
    Core::Ref<HealthAdapter> HealtyStats;
    // Taken from this object at Awake when not set.
    Core::Ref<Physics::CharacterController> _characterController;
    Core::Ref<BodyControl> Control;
    // The player's aim assistance; absent on bots.
    Core::Ref<AimBot> _aimBot;
    // The main attack.
    Core::Ref<Abilities::AtackAction> AttactAbility;
    // Effect template spawned where the character stood when it is switched off after death.
    Core::Ref<Core::GameObject> DeathFx;

    // (damage, sender or null, indirectly): every accepted damage attempt, also while invulnerable.
    Core::Event<Character, int, Character*, bool> OnTakeHit;
    // On the killer, with the character it hit last, when that one dies.
    Core::Event<Character, Character&> OnKill;
    // The main attack started.
    Core::Event<Character> OnAttack;
    // The monster's active ability started, with its card's ability description.
    Core::Event<Character, const Progression::MonsterAbilityDescription&> OnAttack2;

    // The stat changers applied to the character, in order of attaching; kept by the
    // changers, emptied by the body swap.
    std::vector<Core::Ref<Abilities::StatsChanger>> ChangersList;

    Character();

    // The world's player character: the first one created with a player level system while no
    // live one is registered. Reads absent once that character is destroyed.
    static Core::Ref<Character> PlayerCharacter(Core::World& world);

    bool Invulnerable() const { return _invulnerable; }
    void SetInvulnerable(bool value) { _invulnerable = value; }
    bool MovementLocked() const { return _movementLocked; }
    void SetMovementLocked(bool value) { _movementLocked = value; }
    bool AttackLocked() const { return _attackLocked; }
    void SetAttackLocked(bool value) { _attackLocked = value; }
    // The shared lock on both attacks, counting down on physics steps. Setting a positive
    // value also pushes each action whose cooldown is below 0.5 s by that value.
    float MainCooldown() const { return _mainCooldown; }
    void SetMainCooldown(float value);
    // True when the object has no player level system.
    bool ControlledByAI() const { return _controlledByAI; }
    int CommandID() const { return _commandID; }
    void SetCommand(int commandID) { _commandID = commandID; }

    // Read normalised (zero below MinDirectionLength), so any input moves at full speed.
    Core::Vector3 MovementDirection() const;
    void SetMovementDirection(const Core::Vector3& direction) { _movementDirection = direction; }
    bool IsMove() const;

    CharacterStats& Stats() const;
    float MovementSpeed() const;
    int Healty() const;
    bool IsAlive() const;
    // The current body's active ability, or null.
    Abilities::ActiveAbility* Attact2Ability() const;
    // The sender of the last damage that was applied; null when it had none.
    Character* LastHitSender() const { return _lastHitSender.Get(); }
    // The object's id: unique for the run.
    int CharacterID() const;
    bool Equal(const Character& other) const { return CharacterID() == other.CharacterID(); }
    // The object's name.
    virtual std::string ToString() const;

    virtual void Move();
    virtual void Attack();
    virtual void Attack2();

    // The one way others hurt a character. Refused (false, nothing happens) when it is dead or
    // the sender is on its side (itself included); otherwise true, and OnTakeHit is raised.
    bool TryDamage(int damage, Character* sender, bool indirectly);
    void DamageWithoutCheck(int damage);
    // Developer command: one point of damage.
    void HitOne() { DamageWithoutCheck(1); }
    void Heal(int value, bool showInUI);
    bool IsEnemy(int requesterCommandID) const { return requesterCommandID != _commandID; }

    void SetCharacterMode(CharacterMode mode);
    // The same by number, for event bindings; unknown numbers change nothing.
    void SetCharacterMode(int modeID);
    Core::Routine DelayedDisactivate(float timer);

    // Listeners the character puts on itself at Awake.
    void MessageToKiller();
    void GetExpForKill(Character& killed);

    void Awake() override;
    void FixedUpdate() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_commandID", &Character::_commandID),
                            Core::Field("_valuesBalancer", &Character::_valuesBalancer),
                            Core::Field("HealtyStats", &Character::HealtyStats),
                            Core::Field("_characterController", &Character::_characterController),
                            Core::Field("Control", &Character::Control), Core::Field("_aimBot", &Character::_aimBot),
                            Core::Field("AttactAbility", &Character::AttactAbility),
                            Core::Field("DeathFx", &Character::DeathFx));
    }

private:
    void ShowFloatingText(const std::string& text) const;
    void TurnBodyToward(const Core::Vector3& direction);

    float _mainCooldown = 0.0f;
    bool _invulnerable = false;
    bool _movementLocked = false;
    bool _attackLocked = false;
    bool _controlledByAI = true;
    bool _isRun = false;
    Core::Vector3 _movementDirection;
    Core::Ref<Character> _lastHitSender;
    // The health's death count when the last kill was credited.
    int _creditedDeaths = 0;
    // The last turn's inputs and results. A running character mostly keeps its direction, and
    // once turned its body keeps its rotation: the same numbers need not be worked out again.
    struct TurnMemo {
        bool Known = false;
        Core::Vector3 Direction;
        Core::Quaternion Look;
        bool Turned = false; // From and Result are those of a turn toward Look
        Core::Quaternion From;
        Core::Quaternion Result;
    };
    TurnMemo _turn;
};

} // namespace Characters
