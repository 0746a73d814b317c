#pragma once

#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace Core {
class GameObject;
}
namespace Physics {
class Collider;
class SphereCollider;
} // namespace Physics
namespace Progression {
class SavedValues;
}

namespace Characters {

class BodyControl;
class Character;

// The player's aim assistance: locks onto the first enemy that enters its trigger sphere and
// turns the player's body toward it on every physics step. It sits on its own child object of
// the player (switched off as a whole when the saved setting is off).
//
// The engine's Component already has Enabled() for the component flag, so the saved aim
// setting reads as AimEnabled().
class AimBot : public Core::Component {
public:
    // Designer fields.
    Progression::SavedValues* _savedValues = nullptr;
    // The target marker, re-parented under the target while one is locked.
    Core::Ref<Core::GameObject> _targetGraphics;
    Core::Ref<Character> _player;
    Core::Ref<BodyControl> _playerBody;
    // Its radius is the aim range.
    Core::Ref<Physics::SphereCollider> _triggerZone;
    // The plain direction indicator shown when aim assistance is off.
    Core::Ref<Core::GameObject> _directionGraphics;
    // Most the body turns toward the target per physics step, in degrees.
    float _aimBotSensetivity = 8.0f;

    bool AimEnabled() const { return _aimEnabled; }
    void SetAimEnabled(bool value) { _aimEnabled = value; }
    bool Focusing() const { return _currentTarget.IsAlive(); }
    Character* CurrentTarget() const { return _currentTarget.Get(); }

    void AssignNewTarget(Character& target);
    void ClearTarget();
    // Without a target, locks onto the first live enemy inside the range, if any.
    void Rescan();
    // False (and the target dropped) once the target is out of range.
    bool CheckDistanceToTarget();
    void FaceTheTarget();
    void OnCurrentTargetDied();

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Physics::Collider& other) override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_savedValues", &AimBot::_savedValues),
                            Core::Field("_targetGraphics", &AimBot::_targetGraphics),
                            Core::Field("_player", &AimBot::_player), Core::Field("_playerBody", &AimBot::_playerBody),
                            Core::Field("_triggerZone", &AimBot::_triggerZone),
                            Core::Field("_directionGraphics", &AimBot::_directionGraphics),
                            Core::Field("_aimBotSensetivity", &AimBot::_aimBotSensetivity));
    }

private:
    bool IsCandidate(const Character* candidate) const;
    float Range() const;

    bool _aimEnabled = false;
    Core::Ref<Character> _currentTarget;
    Core::ScopedConnection _targetDeathListener;
    float _sqrMaxDistance = 0.0f;
    Core::Vector3 _toTargetDirection;
};

} // namespace Characters
