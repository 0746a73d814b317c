#pragma once

#include "platform/physics/Collider.h"

#include <cstdint>

namespace Physics {

// Which sides of the controller touched something during its last move.
enum CollisionFlags : uint8_t {
    CollisionNone = 0,
    CollisionSides = 1 << 0,
    CollisionAbove = 1 << 1,
    CollisionBelow = 1 << 2,
};

// A walking character's own upright capsule, moved by game code rather than by forces. It
// is a solid, dynamic collider (other characters and triggers touch it) and it never
// passes through solid colliders: moves are cut into pieces no longer than half its radius,
// and after each piece the capsule is pushed out of whatever it overlaps while the blocked
// part of the remaining motion is removed, so it slides along walls and floors.
//
// The capsule stays upright whatever the object's rotation; the object's lossy scale sizes
// it like a CapsuleCollider (radius by the larger of x and z, height by y).
class CharacterController : public Collider {
public:
    static constexpr float Gravity = 9.81f;

    CharacterController() : Collider(true) {}

    float _radius = 0.5f;
    // Full height including both caps, never less than the diameter.
    float _height = 2.0f;
    // Contacts this close count as touching (grounded, flags) without being overlaps.
    float _skinWidth = 0.05f;
    // Steepest ground in degrees that still counts as floor; steeper slopes act as walls.
    float _slopeLimit = 45.0f;

    // One fixed step of walking: velocity's x and z in units per second (y is ignored) plus
    // gravity, whose fall speed accumulates while the controller is not grounded. Uses the
    // current delta time (the fixed step inside FixedUpdate). Returns IsGrounded().
    bool SimpleMove(const Core::Vector3& velocity);
    // Moves by this displacement, sliding along what blocks it; no gravity.
    uint8_t Move(const Core::Vector3& motion);

    // Standing on floor (a walkable contact below) after the last move.
    bool IsGrounded() const { return _grounded; }
    // The displacement of the last move per second of the delta time it ran in.
    Core::Vector3 Velocity() const { return _velocity; }
    uint8_t Flags() const { return _flags; }

    WorldShape ComputeWorldShape() const override;
    ShapeFields CurrentShapeFields() const override;
    const ShapeFieldsKind& FieldsKind() const override;
    void OnEnable() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Collider::DesignerFields(), Core::Field("_radius", &CharacterController::_radius),
                            Core::Field("_height", &CharacterController::_height),
                            Core::Field("_skinWidth", &CharacterController::_skinWidth),
                            Core::Field("_slopeLimit", &CharacterController::_slopeLimit));
    }

private:
    // The capsule's size and offset from the object's position, fixed for one move.
    struct Dimensions {
        Core::Vector3 Offset;
        float Radius = 0.0f;
        float HalfSegment = 0.0f;
    };
    Dimensions CurrentDimensions() const;
    static WorldShape ShapeAt(const Core::Vector3& position, const Dimensions& d);
    // Puts a shape of ShapeAt at another position.
    static void MoveShape(WorldShape& shape, const Core::Vector3& position, const Dimensions& d);
    Core::Vector3 Resolve(PhysicsWorld& world, Core::Vector3 position, Core::Vector3 motion, uint8_t& flags);
    // floorCos: the cosine of the slope limit.
    void PushOut(PhysicsWorld& world, const Dimensions& d, float floorCos, Core::Vector3& position,
                 Core::Vector3& remaining, uint8_t& flags);
    // The blockers of one push-out round: those gathered for the move that the round's box
    // touches, or, once the round has been pushed beyond that box, a fresh gathering.
    void CollectRoundBlockers(PhysicsWorld& world, const Bounds& box, bool withControllers);

    float _fallSpeed = 0.0f;
    bool _grounded = false;
    uint8_t _flags = CollisionNone;
    Core::Vector3 _velocity;
};

} // namespace Physics
