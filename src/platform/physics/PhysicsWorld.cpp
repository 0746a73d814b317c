#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

namespace Physics {

using Core::Vector3;
using Core::Mathf::SameBits;

namespace {

uint64_t PairKey(uint32_t low, uint32_t high) { return (uint64_t(low) << 32) | uint64_t(high); }

bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMask::LayerCount; }

// Room around a collider's box once it has moved: small moves then keep its place in the hash
// and its list of neighbours.
constexpr float FatMargin = 1.5f;
// And the share of a wide collider's width that it gets instead, when that is more.
constexpr float FatShareOfWidth = 0.2f;

bool Holds(const Bounds& outer, const Bounds& inner) {
    return outer.Min.x <= inner.Min.x && outer.Min.y <= inner.Min.y && outer.Min.z <= inner.Min.z &&
           inner.Max.x <= outer.Max.x && inner.Max.y <= outer.Max.y && inner.Max.z <= outer.Max.z;
}

// How far a shape may have moved from where it was before: every point of each within this of
// the other.
float MoveOf(const WorldShape& shape, const WorldShape& before) {
    constexpr float Unbounded = std::numeric_limits<float>::infinity();
    if (shape.Type != before.Type)
        return Unbounded;
    if (shape.Type == WorldShape::Kind::Box)
        return SameBits(shape, before) ? 0.0f : Unbounded;
    if (!SameBits(shape.Radius, before.Radius))
        return Unbounded;
    // A segment's points move by a blend of its ends' moves; a little more for rounding.
    const float far = std::max((shape.A - before.A).SqrMagnitude(), (shape.B - before.B).SqrMagnitude());
    return std::sqrt(far) * 1.0001f;
}

// A collider that has gone this far since it was linked (to and fro within its fat box) is
// linked anew: travels stay small enough that their float sums are off by far less than
// TravelRounding.
constexpr float TravelLimit = 64.0f;
constexpr float TravelRounding = 1e-4f;

float LargestMagnitude(const Bounds& box) {
    return std::max({std::fabs(box.Min.x), std::fabs(box.Min.y), std::fabs(box.Min.z), std::fabs(box.Max.x),
                     std::fabs(box.Max.y), std::fabs(box.Max.z)});
}

// A margin well beyond what rounding can make of a distance between shapes whose coordinates
// are at most this large: a test's answer is only kept for shapes at least this far from the edge.
float RoundingRoom(float scale) { return 1e-3f + 1e-4f * scale; }

// Sorts by the 64-bit Key, least significant byte first, skipping bytes in which all keys
// agree (registration numbers are small, so most are). Crowds touch in thousands of pairs at
// every step, where a comparison sort was the costliest part of the contact pass.
template <typename T> void SortByKey(std::vector<T>& items, std::vector<T>& scratch) {
    if (items.size() < 64) {
        std::sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.Key < b.Key; });
        return;
    }
    uint64_t any = 0;
    uint64_t all = ~uint64_t(0);
    for (const T& item : items) {
        any |= item.Key;
        all &= item.Key;
    }
    scratch.resize(items.size());
    for (int shift = 0; shift < 64; shift += 8) {
        if ((((any ^ all) >> shift) & 0xFF) == 0)
            continue;
        size_t start[257] = {};
        for (const T& item : items)
            ++start[((item.Key >> shift) & 0xFF) + 1];
        for (int digit = 0; digit < 256; ++digit)
            start[digit + 1] += start[digit];
        for (const T& item : items)
            scratch[start[(item.Key >> shift) & 0xFF]++] = item;
        items.swap(scratch);
    }
}

bool IsAtOrBelow(const Core::GameObject& object, const Core::GameObject& ancestor) {
    for (const Core::GameObject* o = &object; o; o = o->Parent())
        if (o == &ancestor)
            return true;
    return false;
}

} // namespace

PhysicsWorld::PhysicsWorld(Core::World& world, float cellSize) : _world(world), _hash(cellSize) {
    std::fill(std::begin(_collisionMasks), std::end(_collisionMasks), ~0u);
    world.SetService<PhysicsWorld>(this);
    _phaseCallback = world.AddPhaseCallback(Core::FramePhase::AfterFixedStep, [this] { UpdateContacts(); });
    // Colliders enabled before this world existed join now.
    for (Collider* collider : world.FindObjectsOfType<Collider>())
        if (collider->IsActiveAndEnabled() && !collider->_physicsWorld)
            Register(*collider);
}

PhysicsWorld::~PhysicsWorld() {
    _world.RemovePhaseCallback(_phaseCallback);
    for (Entry& entry : _entries) {
        if (!entry.Body)
            continue;
        entry.Body->_physicsWorld = nullptr;
        entry.Body->GetTransform().Unwatch(Core::PoseWatcher::Colliders);
        entry.Body->_slot = -1;
        entry.Body->_sequence = 0;
    }
    if (_world.GetService<PhysicsWorld>() == this)
        _world.SetService<PhysicsWorld>(nullptr);
}

void PhysicsWorld::Register(Collider& collider) {
    int slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<int>(_entries.size());
        _entries.emplace_back(&_nearMemory);
        _motions.emplace_back();
        _stamps.emplace_back();
        _boxes.emplace_back();
    }
    if (collider._controller)
        ++_dynamicEpoch;
    Entry& entry = _entries[static_cast<size_t>(slot)];
    entry = Entry{};
    _motions[static_cast<size_t>(slot)] = Motion{};
    entry.Body = &collider;
    entry.Controller = collider._controller;
    const ShapeFieldsKind* kind = &collider.FieldsKind();
    auto group = std::find_if(_fieldsGroups.begin(), _fieldsGroups.end(),
                              [kind](const FieldsGroup& g) { return g.Kind == kind; });
    if (group == _fieldsGroups.end())
        group = _fieldsGroups.insert(group, FieldsGroup{kind, {}, {}});
    entry.FieldsGroup = static_cast<int>(group - _fieldsGroups.begin());
    entry.FieldsAt = static_cast<int>(group->Records.size());
    group->Records.push_back({&collider, {}});
    group->Slots.push_back(slot);
    entry.Pose = &collider.GetTransform();
    entry.Object = &collider.GetGameObject();
    if (auto [first, added] = _entriesOf.try_emplace(entry.Object, slot); !added) {
        entry.NextOnObject = first->second;
        first->second = slot;
    }
    entry.Sequence = ++_nextSequence;
    entry.DynamicEpoch = _dynamicEpoch - 1;
    collider._physicsWorld = this;
    collider._slot = slot;
    collider._sequence = entry.Sequence;
    collider.GetTransform().Watch(Core::PoseWatcher::Colliders);
    MarkChanged(slot);
    SyncEntry(slot);
}

void PhysicsWorld::Unregister(Collider& collider, bool deliverExits) {
    const int slot = collider._slot;
    Unlink(slot);
    _hash.Remove(slot);
    {
        auto first = _entriesOf.find(_entries[static_cast<size_t>(slot)].Object);
        int* link = &first->second;
        while (*link != slot)
            link = &_entries[static_cast<size_t>(*link)].NextOnObject;
        *link = _entries[static_cast<size_t>(slot)].NextOnObject;
        if (first->second < 0)
            _entriesOf.erase(first);
    }
    if (_motions[static_cast<size_t>(slot)].Changed)
        std::erase(_changed, slot);
    {
        // The group's last record takes the place of this one.
        const Entry& e = _entries[static_cast<size_t>(slot)];
        FieldsGroup& group = _fieldsGroups[static_cast<size_t>(e.FieldsGroup)];
        const auto at = static_cast<size_t>(e.FieldsAt);
        group.Records[at] = group.Records.back();
        group.Slots[at] = group.Slots.back();
        _entries[static_cast<size_t>(group.Slots[at])].FieldsAt = e.FieldsAt;
        group.Records.pop_back();
        group.Slots.pop_back();
    }
    _entries[static_cast<size_t>(slot)] = Entry{};
    _motions[static_cast<size_t>(slot)] = Motion{};
    _stamps[static_cast<size_t>(slot)] = 0;
    _boxes[static_cast<size_t>(slot)] = Bounds{};
    _freeSlots.push_back(slot);
    collider._physicsWorld = nullptr;
    collider._slot = -1;
    collider._sequence = 0;
    collider.GetTransform().Unwatch(Core::PoseWatcher::Colliders);
    if (collider._controller)
        ++_dynamicEpoch;

    // Its pairs end now; those whose enter went out get their exit (in key order).
    auto ends = [&](const auto& item) { return item.second.A == &collider || item.second.B == &collider; };
    const size_t firstExit = _events.size();
    for (const auto& item : _pairs)
        if (ends(item) && item.second.Entered && deliverExits)
            _events.push_back({false, item.first, item.second.A, item.second.B});
    SortEvents(firstExit);
    for (auto it = _pairs.begin(); it != _pairs.end();)
        it = ends(*it) ? DropPair(it) : std::next(it);
    if (deliverExits)
        DrainEvents();
}

void PhysicsWorld::SyncEntry(int slot) {
    Entry& e = _entries[static_cast<size_t>(slot)];
    const uint64_t pose = e.Pose->PoseVersion();
    // Looking up the parents for a controller is the costly part: only when controllers changed.
    if (e.DynamicEpoch != _dynamicEpoch) {
        e.UnderController = e.Body->GetComponentInParent<CharacterController>() != nullptr;
        e.DynamicEpoch = _dynamicEpoch;
    }
    const bool trigger = e.Body->IsTrigger();
    const bool dynamic = e.Body->_dynamic || e.Controller || e.UnderController;
    const int layer = e.Object->Layer();
    if (trigger != e.Trigger || dynamic != e.Dynamic || layer != e.Layer) {
        MarkChanged(slot);
        e.Trigger = trigger;
        e.Dynamic = dynamic;
        e.Layer = layer;
        // Which neighbours it needs links with may differ now.
        if (e.Linked)
            Relink(slot, e.Fat);
    }
    // Most colliders stand still: with the same pose and fields the shape is what it was.
    FieldsRecord& record = RecordOf(e);
    if (e.Placed && pose == e.PoseVersion &&
        _fieldsGroups[static_cast<size_t>(e.FieldsGroup)].Kind->Matches(*e.Body, record.Fields))
        return;
    e.PoseVersion = pose;
    record.Fields = e.Body->CurrentShapeFields();
    // And one that moved back (or was merely touched) keeps its bounds and columns.
    const WorldShape shape = e.Body->ComputeWorldShape();
    if (e.Placed && SameBits(shape, e.Shape))
        return;
    MarkChanged(slot);
    e.Shape = shape;
    const bool moved = e.Placed;
    e.Placed = true;
    const bool broken = !e.Shape.IsFinite();
    if (broken && !e.Broken)
        Core::Log::Error(
            "Collider on '{}' has a position, rotation or size that is not a finite number; it touches nothing",
            e.Body->Name());
    e.Broken = broken;
    _boxes[static_cast<size_t>(slot)] = e.Shape.GetBounds();
    Place(slot, moved);
}

void PhysicsWorld::MarkChanged(int slot) {
    Motion& m = _motions[static_cast<size_t>(slot)];
    if (m.Changed)
        return;
    m.Changed = true;
    _changed.push_back(slot);
}

void PhysicsWorld::Place(int slot, bool moved) {
    Entry& e = _entries[static_cast<size_t>(slot)];
    if (e.Broken) {
        // The hash keeps a broken shape aside; every test skips it, and it has no neighbours.
        Unlink(slot);
        e.Fat = _boxes[static_cast<size_t>(slot)];
        _hash.Set(slot, e.Fat);
        return;
    }
    const Bounds& box = _boxes[static_cast<size_t>(slot)];
    if (e.Linked && Holds(e.Fat, box))
        return;
    // What never moved stays tight: most colliders of a level stand still. A character's move
    // reaches a radius and a skin beyond its capsule: more room keeps that within its fat box,
    // where its links give its blockers. A wide volume (a sensing sphere) gets room in
    // proportion: linked anew less often, for a few more links.
    const float width = std::max(box.Max.x - box.Min.x, box.Max.z - box.Min.z);
    const float margin =
        moved ? (e.Controller ? FatMargin + 1.0f : std::max(FatMargin, FatShareOfWidth * width)) : 0.0f;
    const Vector3 room{margin, margin, margin};
    Relink(slot, {box.Min - room, box.Max + room});
}

void PhysicsWorld::Relink(int slot, Bounds fat) {
    const Entry& e = _entries[static_cast<size_t>(slot)];
    // The entries it touches: its paired links, and pairs whose link an earlier move took.
    _pairedWith.clear();
    for (const NearLink& link : e.Near)
        if (link.Paired)
            _pairedWith.push_back(link.Slot);
    for (const UnlinkedPair& u : _unlinkedPairs)
        if ((u.SlotA == slot || u.SlotB == slot) && BothRegistered(u))
            _pairedWith.push_back(u.SlotA == slot ? u.SlotB : u.SlotA);
    std::sort(_pairedWith.begin(), _pairedWith.end());
    Unlink(slot);
    Link(slot, fat);
    ForgetRelinkedPairs(slot);
}

void PhysicsWorld::ForgetRelinkedPairs(int slot) {
    // Most of a moved entry's pairs are linked again at once; their links carry them on, and the
    // contact pass need not look them up (a cold walk of a neighbour list each).
    if (_relinked.empty())
        return;
    std::sort(_relinked.begin(), _relinked.end());
    std::erase_if(_unlinkedPairs, [&](const UnlinkedPair& u) {
        const int other = u.SlotA == slot ? u.SlotB : u.SlotB == slot ? u.SlotA : -1;
        return other >= 0 && BothRegistered(u) && std::binary_search(_relinked.begin(), _relinked.end(), other);
    });
    _relinked.clear();
}

void PhysicsWorld::Link(int slot, const Bounds& fat) {
    Entry& e = _entries[static_cast<size_t>(slot)];
    e.Fat = fat;
    e.Linked = true;
    e.Last = e.Shape;
    _motions[static_cast<size_t>(slot)].Travel = 0.0f;
    e.Scale = LargestMagnitude(fat);
    _hash.Set(slot, fat);
    const uint32_t stamp = NextStamp();
    _stamps[static_cast<size_t>(slot)] = stamp;
    _hash.Visit(fat, [&](int otherSlot) {
        if (std::exchange(_stamps[static_cast<size_t>(otherSlot)], stamp) == stamp)
            return;
        Entry& other = _entries[static_cast<size_t>(otherSlot)];
        if (!other.Linked || !other.Fat.Intersects(fat) || !NeedsLink(e, other))
            return;
        // A pair that touched goes on touching until a pass finds otherwise.
        const bool paired = std::binary_search(_pairedWith.begin(), _pairedWith.end(), otherSlot);
        if (paired)
            _relinked.push_back(otherSlot);
        const bool pairable = CanPair(e, other);
        const float sure = pairable ? 0.0f : -std::numeric_limits<float>::infinity();
        e.Near.push_back({otherSlot, static_cast<int>(other.Near.size()), sure, paired, pairable, other.Trigger});
        other.Near.push_back({slot, static_cast<int>(e.Near.size()) - 1, sure, paired, pairable, e.Trigger});
        if (!pairable) {
            MoveLink(slot, static_cast<int>(e.Near.size()) - 1, e.Blocking++);
            MoveLink(otherSlot, static_cast<int>(other.Near.size()) - 1, other.Blocking++);
            if (paired)
                _unpairable.push_back({slot, e.Sequence, otherSlot, other.Sequence});
        }
    });
}

void PhysicsWorld::MoveLink(int slot, int from, int to) {
    if (from == to)
        return;
    std::pmr::vector<NearLink>& near = _entries[static_cast<size_t>(slot)].Near;
    // A swap: both links' other sides learn where they went.
    std::swap(near[static_cast<size_t>(from)], near[static_cast<size_t>(to)]);
    for (const int at : {from, to}) {
        const NearLink& moved = near[static_cast<size_t>(at)];
        _entries[static_cast<size_t>(moved.Slot)].Near[static_cast<size_t>(moved.Back)].Back = at;
    }
}

void PhysicsWorld::Unlink(int slot) {
    Entry& e = _entries[static_cast<size_t>(slot)];
    if (!e.Linked)
        return;
    for (const NearLink& link : e.Near) {
        Entry& other = _entries[static_cast<size_t>(link.Slot)];
        if (link.Paired)
            _unlinkedPairs.push_back({slot, e.Sequence, link.Slot, other.Sequence});
        // Drop the link back: to the end of its part, then to the end of the list.
        int at = link.Back;
        if (at < other.Blocking) {
            const int lastBlocking = --other.Blocking;
            MoveLink(link.Slot, at, lastBlocking);
            at = lastBlocking;
        }
        MoveLink(link.Slot, at, static_cast<int>(other.Near.size()) - 1);
        other.Near.pop_back();
    }
    e.Near.clear();
    e.Blocking = 0;
    e.Linked = false;
}

void PhysicsWorld::Refresh(const Collider& collider) {
    if (collider._physicsWorld == this)
        SyncEntry(collider._slot);
}

void PhysicsWorld::SyncTransforms() {
    // Poses, layers and controllers are announced (SyncMoved); designer fields and flags are
    // not, so they are compared for every collider.
    SyncMoved();
    // The fields include the trigger and dynamic flags; UnderController only changes in
    // SyncEntry, which works Dynamic out again with it. (SyncEntry adds no colliders.)
    for (const FieldsGroup& group : _fieldsGroups) {
        _changedFields.clear();
        group.Kind->FindChanged(group.Records.data(), group.Records.size(), _changedFields);
        for (const uint32_t at : _changedFields)
            SyncEntry(group.Slots[at]);
    }
    _syncedFrame = _world.GetTime().FrameCount();
    _syncedEpoch = Core::Transform::Epoch();
}

void PhysicsWorld::SyncMoved() {
    // The world lists the objects of registered colliders whose poses changed, so this costs
    // what moved, not every collider there is.
    _world.TakeChangedPoses(Core::PoseWatcher::Colliders, _changedObjects);
    for (const Core::GameObject* object : _changedObjects)
        if (auto first = _entriesOf.find(object); first != _entriesOf.end())
            for (int slot = first->second; slot >= 0; slot = _entries[static_cast<size_t>(slot)].NextOnObject)
                SyncEntry(slot);
    // A layer change or a controller coming or going may concern any collider.
    if (_world.LayerChanges() != _seenLayerChanges || _dynamicEpoch != _seenDynamicEpoch) {
        _seenLayerChanges = _world.LayerChanges();
        _seenDynamicEpoch = _dynamicEpoch;
        for (size_t i = 0; i < _entries.size(); ++i)
            if (_entries[i].Body)
                SyncEntry(static_cast<int>(i));
    }
}

void PhysicsWorld::SyncIfStale() {
    // Once a frame a full read (sizes and flags set by code included); between those, what
    // was announced.
    if (_syncedFrame != _world.GetTime().FrameCount())
        SyncTransforms();
    else if (_syncedEpoch != Core::Transform::Epoch() || _world.LayerChanges() != _seenLayerChanges ||
             _dynamicEpoch != _seenDynamicEpoch)
        SyncMoved();
    _syncedEpoch = Core::Transform::Epoch();
}

uint32_t PhysicsWorld::NextStamp() {
    if (++_stamp == 0) {
        std::fill(_stamps.begin(), _stamps.end(), 0u);
        _stamp = 1;
    }
    return _stamp;
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Core::Log::Error("Layer collision {}-{} ignored: layers are 0-31", layerA, layerB);
        return;
    }
    _layersChanged = true;
    if (collide) {
        _collisionMasks[layerA] |= 1u << layerB;
        _collisionMasks[layerB] |= 1u << layerA;
    } else {
        _collisionMasks[layerA] &= ~(1u << layerB);
        _collisionMasks[layerB] &= ~(1u << layerA);
    }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB))
        return false;
    return (_collisionMasks[layerA] >> layerB & 1u) != 0;
}

// ---- Queries ----

bool PhysicsWorld::CollectHits(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers,
                               bool firstOnly) {
    _hits.clear();
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z) || !std::isfinite(radius) ||
        radius < 0.0f) {
        Core::Log::Error("Overlap query at ({}, {}, {}) with radius {} ignored: it needs a finite centre and a "
                         "radius of 0 or more",
                         center.x, center.y, center.z, radius);
        return false;
    }
    SyncIfStale();
    const bool withTriggers = triggers == QueryTriggerInteraction::Collide ||
                              (triggers == QueryTriggerInteraction::UseGlobal && _queriesHitTriggers);
    const LayerMask mask{layerMask};
    // The sphere's bounds as its shape would give them; the shape itself only for a candidate
    // that passes the cheap tests, since most queries find nothing.
    const Vector3 reach{radius, radius, radius};
    const Bounds box{center - reach, center + reach};
    const uint32_t stamp = NextStamp();
    bool found = false;
    // Returning true ends the visit: a yes-or-no question stops at its first hit. Probes
    // scanning a grid ask about the same columns many times in a row.
    _hash.VisitRepeated(box, [&](int slot) {
        if (std::exchange(_stamps[static_cast<size_t>(slot)], stamp) == stamp)
            return false;
        if (!_boxes[static_cast<size_t>(slot)].Intersects(box))
            return false;
        Entry& e = _entries[static_cast<size_t>(slot)];
        if (e.Broken || (e.Trigger && !withTriggers) || !mask.Contains(e.Layer) ||
            !Geometry::Overlaps(WorldShape::Sphere(center, radius), e.Shape))
            return false;
        _hits.push_back({e.Sequence, e.Body});
        found = true;
        return firstOnly;
    });
    if (!firstOnly)
        std::sort(_hits.begin(), _hits.end(), [](const Hit& a, const Hit& b) { return a.Sequence < b.Sequence; });
    return found;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    CollectHits(center, radius, layerMask, triggers, false);
    std::vector<Collider*> result;
    result.reserve(_hits.size());
    for (const Hit& hit : _hits)
        result.push_back(hit.Body);
    return result;
}

int PhysicsWorld::OverlapSphereNonAlloc(const Vector3& center, float radius, Collider** results, int capacity,
                                        int layerMask, QueryTriggerInteraction triggers) {
    if (capacity < 0 || (capacity > 0 && !results)) {
        Core::Log::Error("Overlap query ignored: the result buffer is missing or its size ({}) is negative", capacity);
        return 0;
    }
    CollectHits(center, radius, layerMask, triggers, false);
    const int count = std::min(capacity, static_cast<int>(_hits.size()));
    for (int i = 0; i < count; ++i)
        results[i] = _hits[static_cast<size_t>(i)].Body;
    return count;
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    return CollectHits(center, radius, layerMask, triggers, true);
}

void PhysicsWorld::CollectBlockers(const CharacterController& mover, const Bounds& box, bool withControllers,
                                   std::vector<int>& out) {
    out.clear();
    const Core::GameObject& self = mover.GetGameObject();
    const int layer = self.Layer();
    auto consider = [&](int slot) {
        // The compact box first: most neighbours are out of reach.
        if (!_boxes[static_cast<size_t>(slot)].Intersects(box))
            return;
        const Entry& e = _entries[static_cast<size_t>(slot)];
        if (e.Broken || e.Trigger || e.Body == &mover || (e.Controller && !withControllers) ||
            !LayersCollide(layer, e.Layer))
            return;
        // Its own parts (a body collider below the character) never block a character.
        if (IsAtOrBelow(*e.Object, self))
            return;
        out.push_back(slot);
    };
    // Whatever solid meets a box within the mover's Fat is among its Near: no hash walk then.
    const Entry& own = _entries[static_cast<size_t>(mover._slot)];
    if (own.Linked && Holds(own.Fat, box)) {
        // A controller's links that may touch are all with triggers (it is solid itself).
        for (int i = 0; i < own.Blocking; ++i)
            if (const NearLink& link = own.Near[static_cast<size_t>(i)]; !link.FarTrigger)
                consider(link.Slot);
    } else {
        const uint32_t stamp = NextStamp();
        _hash.Visit(box, [&](int slot) {
            if (std::exchange(_stamps[static_cast<size_t>(slot)], stamp) != stamp)
                consider(slot);
        });
    }
    // Other characters first, so the last push of a round comes from the level itself.
    std::sort(out.begin(), out.end(), [&](int a, int b) {
        const Entry& ea = _entries[static_cast<size_t>(a)];
        const Entry& eb = _entries[static_cast<size_t>(b)];
        if (ea.Controller != eb.Controller)
            return ea.Controller;
        return ea.Sequence < eb.Sequence;
    });
}

bool PhysicsWorld::IsControllerAt(int slot) const { return _entries[static_cast<size_t>(slot)].Controller; }

// ---- Trigger contacts ----

void PhysicsWorld::UpdateContacts() {
    if (_delivering || _findingContacts) {
        Core::Log::Error("Trigger contacts cannot be updated from inside a trigger message");
        return;
    }
    _findingContacts = true;
    SyncIfStale();
    FindPairs();
    MergePairs();
    _findingContacts = false;
    DrainEvents();
}

void PhysicsWorld::FindPairs() {
    // Whether two colliders touch depends only on the two of them (and the layer matrix), so
    // only the links of colliders that changed since the last pass are looked at; the pairs of
    // two unchanged ones stand as they were. A link knows whether its two touch, so only the
    // pairs that began or ended are collected (and sorted).
    _began.clear();
    _ended.clear();
    if (_layersChanged) {
        for (size_t slot = 0; slot < _entries.size(); ++slot)
            if (const Entry& e = _entries[slot]; e.Body) {
                MarkChanged(static_cast<int>(slot));
                if (e.Linked)
                    Relink(static_cast<int>(slot), e.Fat);
            }
        _layersChanged = false;
    }
    // Before the pairs that came apart are looked for: a long travel links anew.
    for (const int slot : _changed)
        AddTravel(slot);
    // A pair whose link went (a side moved out of its neighbourhood, or broke) and that was
    // not linked again has come apart.
    for (const UnlinkedPair& u : _unlinkedPairs)
        if (BothRegistered(u) && !AreLinked(u.SlotA, u.SlotB))
            _ended.push_back(PairKey(std::min(u.SequenceA, u.SequenceB), std::max(u.SequenceA, u.SequenceB)));
    _unlinkedPairs.clear();
    EndUnpairable();
    // Whatever may touch a collider and meets its Box is among its Near (a broken one has none).
    // The walk reads the tables by slot through plain pointers: they stay put while it runs.
    const Motion* const motions = _motions.data();
    for (const int slot : _changed) {
        Entry& self = _entries[static_cast<size_t>(slot)];
        const float selfTravel = motions[slot].Travel;
        // Only links that may touch: the others' answer never changes while they last.
        for (NearLink& link : std::span(self.Near).subspan(static_cast<size_t>(self.Blocking))) {
            const int otherSlot = link.Slot;
            const Motion& otherMotion = motions[otherSlot];
            const float travel = selfTravel + otherMotion.Travel;
            // Most links stand as they were. Worked out without branching, as which ones do is
            // beyond prediction: both changed (the one in the lower slot looks), or the kept
            // answer (shapes that surely touch have boxes that meet; a pair that may not touch
            // is kept apart) is what the link says.
            const bool kept = travel < std::fabs(link.Sure);
            const bool settled =
                (otherMotion.Changed & (otherSlot < slot)) | (kept & ((link.Sure > 0.0f) == link.Paired));
            if (settled)
                continue;
            const Entry& other = _entries[static_cast<size_t>(otherSlot)];
            bool touching = link.Pairable;
            if (touching) {
                if (kept) {
                    touching = link.Sure > 0.0f;
                } else if (const Bounds& box = _boxes[static_cast<size_t>(slot)],
                           &otherBox = _boxes[static_cast<size_t>(otherSlot)];
                           !box.Intersects(otherBox)) {
                    touching = false;
                    KeepApart(box, otherBox, self.Scale, travel, link);
                } else {
                    // The shapes go to the exact test in one order whoever looks: the dynamic
                    // one first, of two dynamic ones the one registered first.
                    const bool selfFirst = self.Dynamic && (!other.Dynamic || self.Sequence < other.Sequence);
                    touching = selfFirst ? TestPair(self, other, travel, link) : TestPair(other, self, travel, link);
                }
            }
            if (touching == link.Paired)
                continue;
            link.Paired = touching;
            _entries[static_cast<size_t>(otherSlot)].Near[static_cast<size_t>(link.Back)].Paired = touching;
            const Entry& low = self.Sequence < other.Sequence ? self : other;
            const Entry& high = self.Sequence < other.Sequence ? other : self;
            const uint64_t key = PairKey(low.Sequence, high.Sequence);
            if (!touching) {
                _ended.push_back(key);
                continue;
            }
            Pair p;
            p.A = low.Body;
            p.B = high.Body;
            p.Key = key;
            _began.push_back(p);
        }
    }
    SortByKey(_began, _sortScratch);
    std::sort(_ended.begin(), _ended.end());
    _ended.erase(std::unique(_ended.begin(), _ended.end()), _ended.end());
}

void PhysicsWorld::EndUnpairable() {
    for (const UnlinkedPair& u : _unpairable) {
        if (!BothRegistered(u))
            continue;
        Entry& a = _entries[static_cast<size_t>(u.SlotA)];
        const auto end = a.Near.begin() + a.Blocking;
        const auto link = std::find_if(a.Near.begin(), end, [&](const NearLink& l) { return l.Slot == u.SlotB; });
        // Gone since, or ended already: another link (or its going) tells.
        if (link == end || !link->Paired)
            continue;
        link->Paired = false;
        _entries[static_cast<size_t>(u.SlotB)].Near[static_cast<size_t>(link->Back)].Paired = false;
        _ended.push_back(PairKey(std::min(u.SequenceA, u.SequenceB), std::max(u.SequenceA, u.SequenceB)));
    }
    _unpairable.clear();
}

bool PhysicsWorld::TestPair(const Entry& first, const Entry& second, float travel, NearLink& link) {
    float gap;
    const bool touching = Geometry::Overlaps(first.Shape, second.Shape, gap);
    // The answer stands while the shapes go less, together, than takes them far enough from
    // where they are now that neither this test nor any later one can round the other way.
    const float room = (touching ? -gap : gap) - RoundingRoom(std::max(first.Scale, second.Scale)) - TravelRounding;
    const float sure = room > 0.0f ? (touching ? travel + room : -(travel + room)) : 0.0f;
    SetSure(link, sure);
    return touching;
}

void PhysicsWorld::SetSure(NearLink& link, float sure) {
    link.Sure = sure;
    _entries[static_cast<size_t>(link.Slot)].Near[static_cast<size_t>(link.Back)].Sure = sure;
}

void PhysicsWorld::KeepApart(const Bounds& box, const Bounds& otherBox, float scale, float travel, NearLink& link) {
    const float gap = std::max({box.Min.x - otherBox.Max.x, otherBox.Min.x - box.Max.x, box.Min.y - otherBox.Max.y,
                                otherBox.Min.y - box.Max.y, box.Min.z - otherBox.Max.z, otherBox.Min.z - box.Max.z});
    // The far side stays within a travel limit of where it is until it is linked anew.
    const float room = gap - RoundingRoom(std::max(scale, LargestMagnitude(otherBox) + TravelLimit)) - TravelRounding;
    if (room <= 0.0f)
        return;
    SetSure(link, -(travel + room));
}

void PhysicsWorld::AddTravel(int slot) {
    Entry& e = _entries[static_cast<size_t>(slot)];
    const float move = MoveOf(e.Shape, e.Last);
    e.Last = e.Shape;
    if (move == 0.0f)
        return;
    if (!std::isfinite(move)) {
        ForgetKeptAnswers(slot);
        return;
    }
    // Rounded up, so that no sum of moves comes out short of the way gone.
    float& travel = _motions[static_cast<size_t>(slot)].Travel;
    travel = std::nextafter(travel + move, std::numeric_limits<float>::infinity());
    if (travel > TravelLimit && e.Linked)
        Relink(slot, e.Fat);
}

void PhysicsWorld::ForgetKeptAnswers(int slot) {
    for (NearLink& link : _entries[static_cast<size_t>(slot)].Near)
        if (link.Pairable)
            SetSure(link, 0.0f);
}

bool PhysicsWorld::AreLinked(int slotA, int slotB) const {
    // Each lists the other when linked: the shorter list answers sooner.
    const std::pmr::vector<NearLink>& nearA = _entries[static_cast<size_t>(slotA)].Near;
    const std::pmr::vector<NearLink>& nearB = _entries[static_cast<size_t>(slotB)].Near;
    const std::pmr::vector<NearLink>& near = nearA.size() <= nearB.size() ? nearA : nearB;
    const int other = nearA.size() <= nearB.size() ? slotB : slotA;
    return std::any_of(near.begin(), near.end(), [other](const NearLink& link) { return link.Slot == other; });
}

void PhysicsWorld::MergePairs() {
    // Exits, then enters, each in key order (_ended and _began are sorted by key). The pairs
    // are kept by key, so this costs what changed, not every pair there is.
    for (const uint64_t key : _ended)
        if (const auto it = _pairs.find(key); it != _pairs.end()) {
            if (it->second.Entered)
                _events.push_back({false, key, it->second.A, it->second.B});
            DropPair(it);
        }
    const size_t firstEnter = _events.size();
    if (_entersCut) {
        // Enters cut short by a throwing handler go out now, in turn with the new ones.
        for (const auto& [key, kept] : _pairs)
            if (!kept.Entered)
                _events.push_back({true, key, kept.A, kept.B});
    }
    for (const Pair& began : _began) {
        AddPair(began);
        _events.push_back({true, began.Key, began.A, began.B});
    }
    if (_entersCut)
        SortEvents(firstEnter);
    for (const int slot : _changed)
        _motions[static_cast<size_t>(slot)].Changed = false;
    _changed.clear();
}

void PhysicsWorld::SortEvents(size_t first) {
    std::sort(_events.begin() + static_cast<std::ptrdiff_t>(first), _events.end(),
              [](const ContactEvent& a, const ContactEvent& b) { return a.Key < b.Key; });
}

void PhysicsWorld::DrainEvents() {
    // A leave inside a handler only queues its exits; the outer walk delivers them in turn.
    if (_delivering)
        return;
    struct Scope {
        PhysicsWorld& World;
        ~Scope() {
            World._events.clear();
            World._delivering = false;
        }
    } scope{*this};
    _delivering = true;
    _entersCut = true;
    for (size_t i = 0; i < _events.size(); ++i) {
        const ContactEvent event = _events[i];
        if (event.Enter) {
            Pair* pair = FindPair(event.Key);
            // Gone when one side left before its turn came.
            if (!pair || pair->Entered)
                continue;
            pair->Entered = true;
        }
        Deliver(event.Enter, *event.A, *event.B);
    }
    _entersCut = false;
}

void PhysicsWorld::Deliver(bool enter, Collider& a, Collider& b) {
    // Handlers may add, destroy or deactivate anything: walk handles taken beforehand. Deliver
    // never runs inside itself (DrainEvents only queues then), so one buffer serves every call.
    std::vector<Core::Ref<Core::Component>>& receivers = _receivers;
    receivers.clear();
    // Only components with trigger hooks: a character's root carries many without, and in a
    // crowd its sensing contacts begin and end at every step.
    auto take = [&receivers](const Core::GameObject& object) {
        if (!object.HasTriggerReceivers())
            return;
        for (int i = 0; i < object.ComponentCount(); ++i)
            if (Core::Component& c = object.GetComponentAt(i); c.Type().Hooks & Core::HookTrigger)
                receivers.emplace_back(&c);
    };
    take(a.GetGameObject());
    const size_t firstOfB = receivers.size();
    take(b.GetGameObject());
    auto send = [enter, &receivers](size_t from, size_t to, Collider& other) {
        for (size_t i = from; i < to; ++i) {
            Core::Component* c = receivers[i].Get();
            if (!c || !c->IsActiveAndEnabled() || !c->GetGameObject().ActiveInHierarchy())
                continue;
            if (enter)
                c->CallHook("OnTriggerEnter", [c, &other] { c->OnTriggerEnter(other); });
            else
                c->CallHook("OnTriggerExit", [c, &other] { c->OnTriggerExit(other); });
        }
    };
    send(0, firstOfB, b);
    send(firstOfB, receivers.size(), a);
}

PhysicsWorld::PairMap::iterator PhysicsWorld::DropPair(PairMap::iterator it) {
    const auto next = std::next(it);
    _sparePairs.push_back(_pairs.extract(it));
    return next;
}

void PhysicsWorld::AddPair(const Pair& pair) {
    if (_sparePairs.empty()) {
        _pairs.emplace(pair.Key, pair);
        return;
    }
    PairMap::node_type node = std::move(_sparePairs.back());
    _sparePairs.pop_back();
    node.key() = pair.Key;
    node.mapped() = pair;
    _pairs.insert(std::move(node));
}

PhysicsWorld::Pair* PhysicsWorld::FindPair(uint64_t key) {
    const auto it = _pairs.find(key);
    return it != _pairs.end() ? &it->second : nullptr;
}

const PhysicsWorld::Pair* PhysicsWorld::FindPair(uint64_t key) const {
    return const_cast<PhysicsWorld*>(this)->FindPair(key);
}

bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const {
    if (a._physicsWorld != this || b._physicsWorld != this || &a == &b)
        return false;
    const uint32_t low = std::min(a._sequence, b._sequence);
    const uint32_t high = std::max(a._sequence, b._sequence);
    const Pair* pair = FindPair(PairKey(low, high));
    return pair && pair->Entered;
}

// ---- Conveniences ----

namespace {
PhysicsWorld* Require(Core::World& world) {
    PhysicsWorld* physics = PhysicsWorld::Of(world);
    if (!physics)
        Core::Log::Error("Overlap query ignored: the world has no physics world");
    return physics;
}
} // namespace

std::vector<Collider*> OverlapSphere(Core::World& world, const Vector3& center, float radius, int layerMask,
                                     QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = Require(world);
    return physics ? physics->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

int OverlapSphereNonAlloc(Core::World& world, const Vector3& center, float radius, Collider** results, int capacity,
                          int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = Require(world);
    return physics ? physics->OverlapSphereNonAlloc(center, radius, results, capacity, layerMask, triggers) : 0;
}

bool CheckSphere(Core::World& world, const Vector3& center, float radius, int layerMask,
                 QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = Require(world);
    return physics && physics->CheckSphere(center, radius, layerMask, triggers);
}

} // namespace Physics
