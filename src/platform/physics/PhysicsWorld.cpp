#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Physics {

using Core::Vector3;

namespace {

uint64_t PairKey(uint32_t low, uint32_t high) { return (uint64_t(low) << 32) | uint64_t(high); }

bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMask::LayerCount; }

// Bit for bit, so a shape read again only counts as unchanged when every later computation
// with it would come out the same (0 and -0 differ here).
bool SameShape(const WorldShape& a, const WorldShape& b) {
    static_assert(sizeof(WorldShape) == 23 * sizeof(float), "WorldShape must have no padding");
    return std::memcmp(&a, &b, sizeof(WorldShape)) == 0;
}

bool SameFields(const ShapeFields& a, const ShapeFields& b) {
    static_assert(sizeof(ShapeFields) == 6 * sizeof(float), "ShapeFields must have no padding");
    return std::memcmp(&a, &b, sizeof(ShapeFields)) == 0;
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
        _entries.emplace_back();
    }
    if (collider._controller)
        ++_dynamicEpoch;
    Entry& entry = _entries[static_cast<size_t>(slot)];
    entry = Entry{};
    entry.Body = &collider;
    entry.Sequence = ++_nextSequence;
    entry.DynamicEpoch = _dynamicEpoch - 1;
    collider._physicsWorld = this;
    collider._slot = slot;
    collider._sequence = entry.Sequence;
    SyncEntry(slot);
}

void PhysicsWorld::Unregister(Collider& collider, bool deliverExits) {
    const int slot = collider._slot;
    _hash.Remove(slot);
    _entries[static_cast<size_t>(slot)] = Entry{};
    _freeSlots.push_back(slot);
    collider._physicsWorld = nullptr;
    collider._slot = -1;
    collider._sequence = 0;
    if (collider._controller)
        ++_dynamicEpoch;

    // Its pairs end now; those whose enter went out get their exit (in key order).
    auto ends = [&](const Pair& p) { return p.A == &collider || p.B == &collider; };
    for (const Pair& p : _pairs)
        if (ends(p) && p.Entered && deliverExits)
            _events.push_back({false, p.Key, p.A, p.B});
    std::erase_if(_pairs, ends);
    if (deliverExits)
        DrainEvents();
}

void PhysicsWorld::SyncEntry(int slot) {
    Entry& e = _entries[static_cast<size_t>(slot)];
    const uint64_t pose = e.Body->GetTransform().PoseVersion();
    const ShapeFields fields = e.Body->CurrentShapeFields();
    e.Trigger = e.Body->IsTrigger();
    // Looking up the parents for a controller is the costly part: only when controllers changed.
    if (e.DynamicEpoch != _dynamicEpoch) {
        e.UnderController = e.Body->GetComponentInParent<CharacterController>() != nullptr;
        e.DynamicEpoch = _dynamicEpoch;
    }
    e.Dynamic = e.Body->_dynamic || e.Body->_controller || e.UnderController;
    // Most colliders stand still: with the same pose and fields the shape is what it was.
    if (e.Placed && pose == e.PoseVersion && SameFields(fields, e.Fields))
        return;
    e.PoseVersion = pose;
    e.Fields = fields;
    // And one that moved back (or was merely touched) keeps its bounds and columns.
    const WorldShape shape = e.Body->ComputeWorldShape();
    if (e.Placed && SameShape(shape, e.Shape))
        return;
    e.Shape = shape;
    e.Placed = true;
    const bool broken = !e.Shape.IsFinite();
    if (broken && !e.Broken)
        Core::Log::Error(
            "Collider on '{}' has a position, rotation or size that is not a finite number; it touches nothing",
            e.Body->Name());
    e.Broken = broken;
    // The hash keeps a broken shape aside; every test skips it.
    e.Box = e.Shape.GetBounds();
    _hash.Set(slot, e.Box);
}

void PhysicsWorld::Refresh(const Collider& collider) {
    if (collider._physicsWorld == this)
        SyncEntry(collider._slot);
}

void PhysicsWorld::SyncTransforms() {
    for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].Body)
            SyncEntry(static_cast<int>(i));
    _syncedFrame = _world.GetTime().FrameCount();
    _syncedEpoch = Core::Transform::Epoch();
}

void PhysicsWorld::SyncIfStale() {
    // Once a frame everything is re-read (sizes and flags set by code included); between
    // that, only colliders whose transform (or a parent's) changed since their last read.
    if (_syncedFrame != _world.GetTime().FrameCount()) {
        SyncTransforms();
    } else if (_syncedEpoch != Core::Transform::Epoch()) {
        for (size_t i = 0; i < _entries.size(); ++i)
            if (_entries[i].Body && _entries[i].PoseVersion != _entries[i].Body->GetTransform().PoseVersion())
                SyncEntry(static_cast<int>(i));
    }
    _syncedEpoch = Core::Transform::Epoch();
}

uint32_t PhysicsWorld::NextStamp() {
    if (++_stamp == 0) {
        for (Entry& e : _entries)
            e.Stamp = 0;
        _stamp = 1;
    }
    return _stamp;
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Core::Log::Error("Layer collision {}-{} ignored: layers are 0-31", layerA, layerB);
        return;
    }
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
    const WorldShape sphere = WorldShape::Sphere(center, radius);
    const Bounds box = sphere.GetBounds();
    const uint32_t stamp = NextStamp();
    bool found = false;
    _hash.Visit(box, [&](int slot) {
        if (found && firstOnly)
            return;
        Entry& e = _entries[static_cast<size_t>(slot)];
        if (e.Stamp == stamp)
            return;
        e.Stamp = stamp;
        if (e.Broken || (e.Trigger && !withTriggers) || !e.Box.Intersects(box) || !mask.Contains(e.Body->Layer()))
            return;
        if (!Geometry::Overlaps(sphere, e.Shape))
            return;
        _hits.push_back({e.Sequence, e.Body});
        found = true;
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
    const uint32_t stamp = NextStamp();
    _hash.Visit(box, [&](int slot) {
        Entry& e = _entries[static_cast<size_t>(slot)];
        if (e.Stamp == stamp)
            return;
        e.Stamp = stamp;
        if (e.Broken || e.Trigger || e.Body == &mover || (e.Body->_controller && !withControllers) ||
            !e.Box.Intersects(box) || !LayersCollide(layer, e.Body->Layer()))
            return;
        // Its own parts (a body collider below the character) never block a character.
        if (IsAtOrBelow(e.Body->GetGameObject(), self))
            return;
        out.push_back(slot);
    });
    // Other characters first, so the last push of a round comes from the level itself.
    std::sort(out.begin(), out.end(), [&](int a, int b) {
        const Entry& ea = _entries[static_cast<size_t>(a)];
        const Entry& eb = _entries[static_cast<size_t>(b)];
        if (ea.Body->_controller != eb.Body->_controller)
            return ea.Body->_controller;
        return ea.Sequence < eb.Sequence;
    });
}

// ---- Trigger contacts ----

void PhysicsWorld::UpdateContacts() {
    if (_delivering || _findingContacts) {
        Core::Log::Error("Trigger contacts cannot be updated from inside a trigger message");
        return;
    }
    _findingContacts = true;
    SyncTransforms();
    FindPairs();
    MergePairs();
    _findingContacts = false;
    DrainEvents();
}

void PhysicsWorld::FindPairs() {
    _current.clear();
    for (size_t slot = 0; slot < _entries.size(); ++slot) {
        Entry& self = _entries[slot];
        if (!self.Body || !self.Dynamic || self.Broken)
            continue;
        const Core::GameObject& object = self.Body->GetGameObject();
        const int layer = object.Layer();
        const uint32_t stamp = NextStamp();
        _hash.Visit(self.Box, [&](int otherSlot) {
            Entry& other = _entries[static_cast<size_t>(otherSlot)];
            if (other.Stamp == stamp)
                return;
            other.Stamp = stamp;
            if (static_cast<size_t>(otherSlot) == slot || other.Broken || (!self.Trigger && !other.Trigger))
                return;
            // Two dynamic colliders: the one registered first finds the pair.
            if (other.Dynamic && other.Sequence < self.Sequence)
                return;
            if (!self.Box.Intersects(other.Box) || &other.Body->GetGameObject() == &object ||
                !LayersCollide(layer, other.Body->Layer()) || !Geometry::Overlaps(self.Shape, other.Shape))
                return;
            const bool selfFirst = self.Sequence < other.Sequence;
            Pair p;
            p.A = selfFirst ? self.Body : other.Body;
            p.B = selfFirst ? other.Body : self.Body;
            p.Key = PairKey(p.A->_sequence, p.B->_sequence);
            _current.push_back(p);
        });
    }
    std::sort(_current.begin(), _current.end(), [](const Pair& a, const Pair& b) { return a.Key < b.Key; });
}

void PhysicsWorld::MergePairs() {
    // Both lists are sorted by key: one walk finds the pairs that ended and those that began.
    _merged.clear();
    _enters.clear();
    size_t i = 0;
    size_t j = 0;
    while (i < _pairs.size() || j < _current.size()) {
        if (j == _current.size() || (i < _pairs.size() && _pairs[i].Key < _current[j].Key)) {
            const Pair& ended = _pairs[i++];
            if (ended.Entered)
                _events.push_back({false, ended.Key, ended.A, ended.B});
        } else if (i == _pairs.size() || _current[j].Key < _pairs[i].Key) {
            Pair began = _current[j++];
            began.Entered = false;
            _merged.push_back(began);
            _enters.push_back({true, began.Key, began.A, began.B});
        } else {
            // Still touching. An enter cut short by a throwing handler goes out now.
            const Pair& kept = _pairs[i++];
            if (!kept.Entered)
                _enters.push_back({true, kept.Key, kept.A, kept.B});
            _merged.push_back(kept);
            ++j;
        }
    }
    _pairs.swap(_merged);
    _events.insert(_events.end(), _enters.begin(), _enters.end());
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
}

void PhysicsWorld::Deliver(bool enter, Collider& a, Collider& b) {
    // Handlers may add, destroy or deactivate anything: walk handles taken beforehand. Deliver
    // never runs inside itself (DrainEvents only queues then), so one buffer serves every call.
    std::vector<Core::Ref<Core::Component>>& receivers = _receivers;
    receivers.clear();
    auto take = [&receivers](const Core::GameObject& object) {
        for (int i = 0; i < object.ComponentCount(); ++i)
            receivers.emplace_back(&object.GetComponentAt(i));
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

PhysicsWorld::Pair* PhysicsWorld::FindPair(uint64_t key) {
    auto it = std::lower_bound(_pairs.begin(), _pairs.end(), key, [](const Pair& p, uint64_t k) { return p.Key < k; });
    return it != _pairs.end() && it->Key == key ? &*it : nullptr;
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
