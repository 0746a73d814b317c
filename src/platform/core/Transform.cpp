/*
 * Works out world poses lazily from the parent chain. A setter marks parts stale and Invalidate
 * carries that down to the children; the next read goes through RefreshPose, which first brings
 * the parent up to date. Setters of world values convert into the parent's space and then go
 * through the local setters, so both paths share the same marking.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Core {

Transform* Transform::Parent() const {
    GameObject* p = _owner->Parent();
    return p ? &p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    _owner->SetParent(parent ? &parent->GetGameObject() : nullptr, worldPositionStays);
}

int Transform::ChildCount() const { return _owner->ChildCount(); }
Transform& Transform::GetChild(int index) const { return _owner->GetChild(index).GetTransform(); }

void Transform::RefreshPose() const {
    const Transform* parent = Parent();
    if (parent) {
        // With the parent at (10, 0, 0), unrotated and scaled by 2, a local position of (1, 0, 0)
        // gives (12, 0, 0).
        const WorldPose& above = parent->Pose();
        if (_stale & PositionPart)
            _pose.Position = above.Position + above.Rotation * Vector3::Scale(above.Scale, _localPosition);
        if (_stale & RotationPart)
            _pose.Rotation = above.Rotation * _localRotation;
        if (_stale & ScalePart)
            _pose.Scale = Vector3::Scale(above.Scale, _localScale);
    } else {
        // Without a parent the local values are the world values, so copying all three is right
        // whichever bits are set.
        _pose.Position = _localPosition;
        _pose.Rotation = _localRotation;
        _pose.Scale = _localScale;
    }
    _pose.Version = ++s_poseCount;
    _stale = 0;
}

void Transform::NoteChange() {
    for (int i = 0; i < PoseWatcherCount; ++i) {
        // The flag stays set until World::TakeChangedPoses clears it, which keeps an object from
        // entering the same list twice.
        if (_watchers[i] > 0 && !_changeNoted[i]) {
            _changeNoted[i] = true;
            _owner->GetWorld()._changedPoses[i].push_back(_owner->GetHandle());
        }
    }
}

void Transform::Invalidate(uint8_t parts) {
    const bool wasFresh = _stale == 0;
    // Merged before the early return, so a move that follows an unread turn still adds its own
    // part.
    _stale |= parts;
    if (!wasFresh)
        return;
    NoteChange();
    for (int i = 0; i < _owner->ChildCount(); ++i)
        _owner->GetChild(i).GetTransform().Invalidate(AllParts);
}

Vector3 Transform::Position() const { return Pose().Position; }

void Transform::SetPosition(const Vector3& p) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::Rotation() const { return Pose().Rotation; }

void Transform::SetRotation(const Quaternion& q) {
    const Transform* parent = Parent();
    // World rotation is parent * local, so the parent's inverse must be multiplied from the left;
    // the order matters for quaternions.
    SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * q : q);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const WorldPose& pose = Pose();
    Vector3 unrotated = Quaternion::Inverse(pose.Rotation) * (world - pose.Position);
    // An axis scaled to zero has lost its coordinate; it reads as 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    const Vector3& s = pose.Scale;
    return {safeDiv(unrotated.x, s.x), safeDiv(unrotated.y, s.y), safeDiv(unrotated.z, s.z)};
}

} // namespace Core
