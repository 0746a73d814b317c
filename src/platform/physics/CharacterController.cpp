#include "platform/physics/CharacterController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace Physics {

using Core::Vector3;

namespace {

// Pieces of a long move are at most this fraction of the radius long, so the capsule always
// overlaps (and is pushed back from) any wall it would otherwise cross.
constexpr float PieceOfRadius = 0.5f;
// Bounds the work of one absurdly long move; a move longer than this many pieces uses longer
// pieces.
constexpr int MaxPieces = 1024;
// Push-out rounds per piece: one per blocker met at a corner, and a last one to confirm.
// When a crowd still pins the controller after these, as many rounds again against the level
// alone: another character may be left overlapping a little, a wall never.
constexpr int MaxPushRounds = 4;
constexpr float RoundingDepth = 1e-5f;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Bounds Union(const Bounds& a, const Bounds& b) {
    return {{std::min(a.Min.x, b.Min.x), std::min(a.Min.y, b.Min.y), std::min(a.Min.z, b.Min.z)},
            {std::max(a.Max.x, b.Max.x), std::max(a.Max.y, b.Max.y), std::max(a.Max.z, b.Max.z)}};
}

} // namespace

namespace {
bool SameFields(const Collider& c, const ShapeFields& fields) {
    const auto& s = static_cast<const CharacterController&>(c);
    return s.FieldsStill(fields, s._radius, s._height);
}
} // namespace

void CharacterController::OnEnable() {
    _fallSpeed = 0.0f;
    _grounded = false;
    _flags = CollisionNone;
    _velocity = Vector3::Zero();
    Collider::OnEnable();
}

CharacterController::Dimensions CharacterController::CurrentDimensions() const {
    const Vector3 scale = GetTransform().LossyScale();
    Dimensions d;
    d.Radius = std::fabs(_radius) * MaxAbs(scale.x, scale.z);
    const float height = std::max(std::fabs(_height * scale.y), 2.0f * d.Radius);
    d.HalfSegment = height * 0.5f - d.Radius;
    d.Offset = Vector3::Scale(scale, _center);
    return d;
}

WorldShape CharacterController::ShapeAt(const Vector3& position, const Dimensions& d) {
    WorldShape shape = WorldShape::Capsule({}, {}, d.Radius);
    MoveShape(shape, position, d);
    return shape;
}

void CharacterController::MoveShape(WorldShape& shape, const Vector3& position, const Dimensions& d) {
    const Vector3 center = position + d.Offset;
    const Vector3 half{0.0f, d.HalfSegment, 0.0f};
    shape.A = center - half;
    shape.B = center + half;
}

WorldShape CharacterController::ComputeWorldShape() const {
    return ShapeAt(GetTransform().Position(), CurrentDimensions());
}

const ShapeFieldsKind& CharacterController::FieldsKind() const {
    static constexpr ShapeFieldsKind kind{&SameFields, &FindChangedFields<&SameFields>};
    return kind;
}

ShapeFields CharacterController::CurrentShapeFields() const {
    ShapeFields fields = BaseFields();
    fields.Values[0] = _radius;
    fields.Values[1] = _height;
    return fields;
}

bool CharacterController::SimpleMove(const Vector3& velocity) {
    const float dt = GetWorld().GetTime().DeltaTime();
    // On the floor the fall starts afresh each step, so standing keeps pressing lightly down
    // (which keeps the controller grounded) without building up speed.
    if (_grounded)
        _fallSpeed = 0.0f;
    _fallSpeed += Gravity * dt;
    Move({velocity.x * dt, -_fallSpeed * dt, velocity.z * dt});
    if (_grounded)
        _fallSpeed = 0.0f;
    return _grounded;
}

uint8_t CharacterController::Move(const Vector3& motion) {
    if (!IsActiveAndEnabled()) {
        Core::Log::Error("The character controller of '{}' cannot move while it is inactive", Name());
        return CollisionNone;
    }
    if (!Finite(motion)) {
        Core::Log::Error("The character controller of '{}' ignored a move by ({}, {}, {})", Name(), motion.x, motion.y,
                         motion.z);
        return CollisionNone;
    }
    Core::Transform& transform = GetTransform();
    const Vector3 start = transform.Position();
    uint8_t flags = CollisionNone;
    PhysicsWorld* world = AttachedWorld();
    Vector3 end = start + motion;
    if (world) {
        world->SyncIfStale();
        end = Resolve(*world, start, motion, flags);
    }
    transform.SetPosition(end);
    if (world)
        world->Refresh(*this);
    _flags = flags;
    _grounded = (flags & CollisionBelow) != 0;
    const float dt = GetWorld().GetTime().DeltaTime();
    _velocity = dt > 0.0f ? (end - start) / dt : Vector3::Zero();
    return flags;
}

Vector3 CharacterController::Resolve(PhysicsWorld& world, Vector3 position, Vector3 motion, uint8_t& flags) {
    const Dimensions d = CurrentDimensions();
    const float pieceLength = std::max(d.Radius * PieceOfRadius, 1e-3f);
    const float length = motion.Magnitude();
    int pieces = std::clamp(static_cast<int>(std::ceil(length / pieceLength)), 1, MaxPieces);
    Vector3 remaining = motion;
    // Nothing else moves during a move: the blockers around its whole path are gathered once.
    // The margin leaves room for pushes.
    const Bounds path = Union(ShapeAt(position, d).GetBounds(), ShapeAt(position + motion, d).GetBounds());
    const float margin = std::max(_skinWidth, 0.0f) + d.Radius;
    const Vector3 reach{margin, margin, margin};
    world._move.NearMoveBox = {path.Min - reach, path.Max + reach};
    world.CollectBlockers(*this, world._move.NearMoveBox, true, world._move.NearMove);
    const float floorCos = std::cos(std::clamp(_slopeLimit, 0.0f, 90.0f) * 0.017453292519943295f);
    // Start clear of anything that was moved onto the controller since its last move.
    PushOut(world, d, floorCos, position, remaining, flags);
    for (int i = 0; i < pieces; ++i) {
        if (remaining.SqrMagnitude() < 1e-14f)
            break;
        const Vector3 piece = remaining / static_cast<float>(pieces - i);
        position += piece;
        remaining -= piece;
        PushOut(world, d, floorCos, position, remaining, flags);
    }
    return position;
}

void CharacterController::PushOut(PhysicsWorld& world, const Dimensions& d, float floorCos, Vector3& position,
                                  Vector3& remaining, uint8_t& flags) {
    const float skin = std::max(_skinWidth, 0.0f);
    const Vector3 skinReach{skin, skin, skin};
    // The capsule where it stands now, worked out again only when a push moves it.
    WorldShape capsule = ShapeAt(position, d);
    for (int round = 0; round < 2 * MaxPushRounds; ++round) {
        const Bounds near = capsule.GetBounds();
        CollectRoundBlockers(world, {near.Min - skinReach, near.Max + skinReach}, round < MaxPushRounds);
        bool pushed = false;
        for (int slot : world._move.Blockers) {
            Penetration p = Geometry::CapsulePenetration(capsule, world.ShapeOf(slot));
            if (p.Depth < -skin)
                continue;
            Vector3 normal = p.Normal;
            if (normal.y >= floorCos) {
                flags |= CollisionBelow;
            } else if (normal.y <= -floorCos) {
                flags |= CollisionAbove;
            } else {
                flags |= CollisionSides;
                // Too steep to stand on: it blocks like a wall and never lifts the character.
                Vector3 flat{normal.x, 0.0f, normal.z};
                const float flatLength = flat.Magnitude();
                if (normal.y > 0.0f && flatLength > 1e-4f) {
                    p.Depth /= flatLength;
                    normal = flat / flatLength;
                }
            }
            if (p.Depth > 0.0f) {
                position += normal * p.Depth;
                MoveShape(capsule, position, d);
                // Rounding leaves traces of overlap; only a real push earns another round.
                pushed = pushed || p.Depth > RoundingDepth;
            }
            // Slide: drop the part of the rest of the move that runs into the contact. Contacts
            // merely within the skin only count as touching.
            if (p.Depth < 0.0f)
                continue;
            const float into = Vector3::Dot(remaining, normal);
            if (into < 0.0f)
                remaining -= normal * into;
        }
        if (!pushed)
            break;
    }
}

void CharacterController::CollectRoundBlockers(PhysicsWorld& world, const Bounds& box, bool withControllers) {
    PhysicsWorld::MoveScratch& move = world._move;
    const Bounds& all = move.NearMoveBox;
    const bool inside = box.Min.x >= all.Min.x && box.Min.y >= all.Min.y && box.Min.z >= all.Min.z &&
                        box.Max.x <= all.Max.x && box.Max.y <= all.Max.y && box.Max.z <= all.Max.z;
    if (!inside) {
        world.CollectBlockers(*this, box, withControllers, move.Blockers);
        return;
    }
    // The same ones in the same order as gathering anew would give.
    move.Blockers.clear();
    for (int slot : move.NearMove)
        if ((withControllers || !world.IsControllerAt(slot)) && world.BoundsOf(slot).Intersects(box))
            move.Blockers.push_back(slot);
}

} // namespace Physics
