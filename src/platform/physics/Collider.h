#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Geometry.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace Physics {

class PhysicsWorld;

// Base of every collider: a shape on its object, solid or a trigger volume, on the object's
// layer with the object's tag. A collider takes part in queries and contacts while it is
// enabled on an active object: it joins the world's PhysicsWorld in OnEnable and leaves in
// OnDisable (deactivation and destruction included), which delivers the exits of its
// current trigger contacts.
//
// Scale: the world shape uses the object's lossy scale. The centre offset is scaled per axis
// and rotated; a sphere's radius grows with the largest axis scale; a capsule's radius with
// the larger of x and z and its height with y; a box's size per axis. Negative scales count
// by their magnitude.
class Collider : public Core::Component {
public:
    ~Collider() override;

    // Offset of the shape's centre in the object's local space.
    Core::Vector3 _center;
    // A trigger volume reports contacts and never blocks movement; ignored by character
    // controllers, which are always solid.
    bool _isTrigger = false;
    // Moved by game code and meant to touch static trigger volumes (and static colliders to
    // touch it). Colliders of a character controller, and of objects below one, are dynamic
    // without the flag (worked out again whenever a controller comes or goes, not when an
    // object is re-parented).
    bool _dynamic = false;

    bool IsTrigger() const { return _isTrigger && !_controller; }
    // Flagged, a character controller, or on an object at or below one.
    bool IsDynamic() const;
    int Layer() const;
    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const { return Tag() == tag; }

    // The shape in world space as the transform and the fields give it right now.
    virtual WorldShape ComputeWorldShape() const = 0;

    // Everything besides the world pose that ComputeWorldShape reads, so the physics world
    // can tell that a shape is as it was without working it out again.
    virtual ShapeFields CurrentShapeFields() const = 0;
    // The comparisons of this kind's CurrentShapeFields, kept by the physics world.
    virtual const ShapeFieldsKind& FieldsKind() const = 0;
    // For a kind's Matches: whether fields that CurrentShapeFields gave for this collider are
    // still what it would give, its kind's own values (in order) given. Word by word without a
    // branch, and only the words the kind uses: a full read asks this of every collider.
    template <typename... Values> bool FieldsStill(const ShapeFields& fields, Values... values) const {
        static_assert(sizeof(Core::Vector3) == 3 * sizeof(float), "x, y and z side by side");
        uint64_t centerXY;
        uint64_t recordedXY;
        std::memcpy(&centerXY, &_center, sizeof centerXY);
        std::memcpy(&recordedXY, &fields.Center, sizeof recordedXY);
        uint32_t differ = (Bits(_center.z) ^ Bits(fields.Center.z)) | (FlagBits() ^ fields.Flags);
        int i = 0;
        ((differ |= Bits(values) ^ Bits(fields.Values[i++])), ...);
        return ((centerXY ^ recordedXY) | differ) == 0;
    }
    Bounds WorldBounds() const { return ComputeWorldShape().GetBounds(); }

    // The physics world this collider is part of; null while it is not enabled (or the
    // world has none).
    PhysicsWorld* AttachedWorld() const { return _physicsWorld; }

    void OnEnable() override;
    void OnDisable() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_center", &Collider::_center),
                            Core::Field("_isTrigger", &Collider::_isTrigger),
                            Core::Field("_dynamic", &Collider::_dynamic));
    }

protected:
    Collider() = default;
    explicit Collider(bool controller) : _controller(controller) {}

    // The fields every kind has; CurrentShapeFields adds its own.
    ShapeFields BaseFields() const {
        ShapeFields fields;
        fields.Center = _center;
        fields.Flags = FlagBits();
        return fields;
    }
    // Largest magnitude among the given scale components, for radii.
    static float MaxAbs(float a, float b) {
        a = a < 0 ? -a : a;
        b = b < 0 ? -b : b;
        return a > b ? a : b;
    }

private:
    friend class PhysicsWorld;

    static uint32_t Bits(float v) { return std::bit_cast<uint32_t>(v); }
    // The flags code may change (whether it is a controller never does).
    uint32_t FlagBits() const { return uint32_t(_isTrigger) | uint32_t(_dynamic) << 1; }

    bool _controller = false;
    PhysicsWorld* _physicsWorld = nullptr;
    // Slot in the physics world's table and registration number (0 while not registered).
    int _slot = -1;
    uint32_t _sequence = 0;
};

} // namespace Physics
