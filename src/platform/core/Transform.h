#pragma once

#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

#include <cstdint>

namespace Core {

class GameObject;

// Who watches a transform (Transform::Watch): each keeps its own list of changed poses.
enum class PoseWatcher : uint8_t {
    Colliders, // the physics world
    Renderers, // the visibility system
};
constexpr int PoseWatcherCount = 2;

// Position, rotation and scale of a GameObject relative to its parent. World values are
// derived through the parent chain when first read after a change and kept until this
// transform or a parent changes again (the same formulas either way, so the numbers do not
// depend on when they are read). A change of one local value leaves the world values that do
// not depend on it standing: a body that turns keeps its world position.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *_owner; }
    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform& GetChild(int index) const;

    // Setting what is already there (bit for bit) changes nothing, so the poses kept below
    // stay and nobody hears of a move.
    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p) {
        if (Mathf::SameBits(_localPosition, p))
            return;
        _localPosition = p;
        Touch(PositionPart);
    }
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q) {
        if (Mathf::SameBits(_localRotation, q))
            return;
        _localRotation = q;
        Touch(RotationPart);
    }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s) {
        if (Mathf::SameBits(_localScale, s))
            return;
        _localScale = s;
        Touch(ScalePart);
    }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 LossyScale() const { return Pose().Scale; }

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    // Turns the transform so its forward axis points along the direction.
    void SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }

    Vector3 TransformPoint(const Vector3& local) const {
        const WorldPose& pose = Pose();
        return pose.Position + pose.Rotation * Vector3::Scale(pose.Scale, local);
    }
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Quaternion::Inverse(Rotation()) * world; }

    void Translate(const Vector3& worldOffset) { SetPosition(Position() + worldOffset); }
    void Rotate(const Vector3& localEulerDegrees) {
        SetLocalRotation(_localRotation * Quaternion::Euler(localEulerDegrees));
    }
    void LookAt(const Vector3& worldTarget, const Vector3& up = Vector3::Up()) {
        SetRotation(Quaternion::LookRotation(worldTarget - Position(), up));
    }

    // Changes whenever this transform or one of its parents moves, turns, scales or is
    // re-parented; caches of world poses (physics) compare it instead of re-reading poses.
    uint64_t PoseVersion() const { return Pose().Version; }
    // Counts every change of any transform, so a cache knows cheaply whether to look at all.
    static uint64_t Epoch() { return s_epoch; }
    // Records a change made without a setter (re-parenting).
    void Touch() { Touch(AllParts); }
    // A cache of world poses (physics, visibility) that must hear which transforms changed
    // watches them: once a watched pose goes stale, its object is noted in that watcher's list
    // (World::TakeChangedPoses). Watches are counted, one per collider or renderer.
    void Watch(PoseWatcher watcher) { ++_watchers[Index(watcher)]; }
    void Unwatch(PoseWatcher watcher) {
        if (_watchers[Index(watcher)] > 0)
            --_watchers[Index(watcher)];
    }
    int WatchCount(PoseWatcher watcher) const { return _watchers[Index(watcher)]; }

private:
    friend class GameObject;
    friend class World;

    static int Index(PoseWatcher watcher) { return static_cast<int>(watcher); }
    // The parts of the world pose, as bits of what is stale.
    static constexpr uint8_t PositionPart = 1, RotationPart = 2, ScalePart = 4, AllParts = 7;
    void Touch(uint8_t parts) {
        Invalidate(parts);
        ++s_epoch;
    }
    // Puts the owner on its world's lists of changed poses (once until a list is taken).
    void NoteChange();

    struct WorldPose {
        Vector3 Position;
        Quaternion Rotation = Quaternion::Identity();
        Vector3 Scale = Vector3::One();
        uint64_t Version = 0; // a new number each time the pose is worked out
    };

    const WorldPose& Pose() const {
        if (_stale != 0)
            RefreshPose();
        return _pose;
    }
    // Works the stale parts out again. The parent is fresh whenever any part here is (see
    // Invalidate), so a part kept is the one the formula would give now.
    void RefreshPose() const;
    // These parts of this transform's world pose, and all of everything below it, are worked
    // out again at the next read (each world value depends on the parent's whole pose and on
    // its own local value only). A transform with anything stale never has a child with
    // anything fresh, so the walk stops there.
    void Invalidate(uint8_t parts);

    GameObject* _owner;
    Vector3 _localPosition;
    Quaternion _localRotation = Quaternion::Identity();
    Vector3 _localScale = Vector3::One();
    mutable WorldPose _pose;
    mutable uint8_t _stale = AllParts; // parts of _pose to work out again
    int _watchers[PoseWatcherCount] = {};
    bool _changeNoted[PoseWatcherCount] = {}; // waiting in that list of changed poses
    static inline uint64_t s_epoch = 0;
    static inline uint64_t s_poseCount = 0;
};

} // namespace Core
