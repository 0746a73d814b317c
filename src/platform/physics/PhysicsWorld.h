#pragma once

#include "platform/core/Vector3.h"
#include "platform/core/World.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SpatialHash.h"

#include <cstdint>
#include <memory_resource>
#include <unordered_map>
#include <vector>

namespace Physics {

class CharacterController;
class Collider;

// Whether a query reports trigger volumes.
enum class QueryTriggerInteraction {
    UseGlobal, // as PhysicsWorld::QueriesHitTriggers says (true by default)
    Ignore,    // solid colliders only
    Collide,   // triggers too
};

// The colliders of one Core::World: overlap queries and trigger contacts over a uniform
// spatial hash. Create one per world (after it, destroy it first); it registers itself as
// the world's service and runs the contact pass after every FixedUpdate pass.
//
// Order. Every collider gets a registration number when it is enabled (re-enabling gives a
// new, later one). Query results come in ascending registration order, so a truncated
// result buffer holds the same colliders a bigger buffer would list first. Contact messages
// come in ascending order of the pair (lower number first), exits before enters.
//
// Trigger contacts. A pair touches when the shapes overlap (touching counts), at least one
// side is a trigger, at least one side is dynamic (see Collider::_dynamic), the two sit on
// different objects and their layers collide (SetLayerCollision; all do by default). After
// each fixed step the touching pairs are compared with the previous step's: OnTriggerExit,
// then OnTriggerEnter, goes to every enabled component on an active object of both sides
// (the lower-numbered collider's object first), each given the other collider. When a
// collider leaves (disabled, deactivated, destroyed) the exits of its pairs are delivered
// at once. A message caused by a handler (an exit because the handler destroyed something)
// is delivered after the message in progress; so `other` may already be destroyed then
// (IsAlive() false, still readable until the end of the frame).
//
// Poses. Every contact pass and query sees where things are: a registered collider's
// transform is watched, and the colliders whose transform (or a parent's) changed are read
// again first; so are all of them after an object changed its layer or a character
// controller came or went. Sizes and flags set by code (designer fields: centre, radius,
// size, height, trigger, dynamic) are compared at a full read: once a frame, before the
// frame's first query or contact pass, and at SyncTransforms(). They are meant to be set
// while the object is inactive; set later, they take effect at the next full read.
class PhysicsWorld {
public:
    static constexpr float DefaultCellSize = 4.0f;

    explicit PhysicsWorld(Core::World& world, float cellSize = DefaultCellSize);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics world registered with the world, if any.
    static PhysicsWorld* Of(Core::World& world) { return world.GetService<PhysicsWorld>(); }
    Core::World& GetWorld() const { return _world; }

    // Every collider overlapping or touching the sphere whose layer is in the mask, in
    // registration order. A negative or non-finite radius or centre finds nothing (logged).
    std::vector<Collider*> OverlapSphere(const Core::Vector3& center, float radius,
                                         int layerMask = LayerMask::Everything(),
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same, written into results; returns how many were written, at most capacity: the
    // first ones in registration order.
    int OverlapSphereNonAlloc(const Core::Vector3& center, float radius, Collider** results, int capacity,
                              int layerMask = LayerMask::Everything(),
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // True when OverlapSphere would find anything.
    bool CheckSphere(const Core::Vector3& center, float radius, int layerMask = LayerMask::Everything(),
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }

    // Whether colliders on these layers touch (trigger contacts) and block (controllers).
    // Queries are not affected; they filter by their mask.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // A full read now: poses, layers, sizes and flags of every collider.
    void SyncTransforms();
    // The contact pass; the frame loop runs it after every FixedUpdate pass.
    void UpdateContacts();

    float CellSize() const { return _hash.CellSize(); }
    int ColliderCount() const { return _hash.ItemCount(); }
    // Pairs touching since the last contact pass.
    int ContactCount() const { return static_cast<int>(_pairs.size()); }
    bool AreTouching(const Collider& a, const Collider& b) const;

private:
    friend class Collider;
    friend class CharacterController;

    // One side of a neighbourhood: the other entry, and where in its Near the link back is.
    struct NearLink {
        int Slot;
        int Back;
        // The answer of the pair's last test (exact, or of boxes apart) holds while the two sides'
        // Travels add up to less than its magnitude: touching when positive, apart when negative;
        // 0 when unknown. A pair that may not touch is apart for good: minus infinity.
        float Sure = 0.0f;
        // The two touch (are among _pairs). Both sides of a link keep the same values.
        bool Paired = false;
        // Their flags, objects and layers let them touch (CanPair). A change of those links anew.
        bool Pairable = false;
        // The other entry is a trigger (so never blocks a controller).
        bool FarTrigger = false;
    };
    struct Entry {
        Entry() = default;
        explicit Entry(std::pmr::memory_resource* nearMemory) : Near(nearMemory) {}
        Collider* Body = nullptr;
        bool Controller = false; // Body is a character controller
        int FieldsGroup = -1;    // where its FieldsRecord is (the fields when Shape was computed)
        int FieldsAt = -1;
        uint32_t DynamicEpoch = 0; // _dynamicEpoch when UnderController was last worked out
        bool Trigger = false;
        bool Dynamic = false;
        bool UnderController = false; // on an object at or below a character controller
        bool Placed = false;          // Shape, Box and the hash columns have been worked out
        bool Broken = false;          // pose not finite: reported once, never overlaps anything
        int Layer = 0;                // its object's layer at the last read
        uint32_t Sequence = 0;
        uint64_t PoseVersion = 0;                 // the transform's pose version when Shape was computed
        const Core::Transform* Pose = nullptr;    // the body's transform
        const Core::GameObject* Object = nullptr; // the body's object
        int NextOnObject = -1;                    // the next entry on the same object, or -1
        bool Linked = false;                      // Fat is in the hash and Near lists its neighbours
        // Its box (see _boxes) with room to move in: the hash holds this, so small moves leave
        // hash and Near alone.
        Bounds Fat;
        WorldShape Shape;
        WorldShape Last;    // Shape at the last contact pass (see Motion::Travel)
        float Scale = 0.0f; // the largest coordinate magnitude in Fat
        // The other linked entries whose Fat meets this one's and that it needs a link with (each
        // lists this one back): every such collider whose Box meets this Box is among them. The
        // links that may never touch (kept for a controller's blockers) come first, Blocking of
        // them: a character's controller has as many links with sensing volumes around it as
        // with what may block it, and each walk needs only one kind.
        std::pmr::vector<NearLink> Near;
        int Blocking = 0;
    };
    // What the contact pass reads of the far side of every link it walks, kept by slot apart
    // from the (large) entries so that the walk stays within a few cache lines.
    struct Motion {
        // How far any point of Shape may have gone since it was linked: its moves from one contact
        // pass to the next, added up and rounded up. A kept answer of a pair stands while the two
        // sides have gone less, together, than the pair's shapes were from the edge when tested.
        float Travel = 0.0f;
        bool Changed = false; // anything its contacts depend on, since the last contact pass
    };
    struct Pair {
        uint64_t Key = 0; // lower registration number in the high half
        Collider* A = nullptr;
        Collider* B = nullptr;
        bool Entered = false; // its enter has gone out (or begun to)
    };
    // Its nodes come from a pool that grows in chunks: a crowd's touching pairs grow in number
    // all through a stage, and one allocation each would be most of a frame's.
    using PairMap = std::pmr::unordered_map<uint64_t, Pair>;
    // A touching pair whose link went; while both sides stay registered the pair stands.
    struct UnlinkedPair {
        int SlotA;
        uint32_t SequenceA;
        int SlotB;
        uint32_t SequenceB;
    };
    struct ContactEvent {
        bool Enter = false;
        uint64_t Key = 0;
        Collider* A = nullptr;
        Collider* B = nullptr;
    };
    struct Hit {
        uint32_t Sequence;
        Collider* Body;
    };
    // The records of the colliders of one kind, side by side for the full read, and their slots.
    struct FieldsGroup {
        const ShapeFieldsKind* Kind;
        std::vector<FieldsRecord> Records;
        std::vector<int> Slots;
    };
    FieldsRecord& RecordOf(const Entry& e) {
        return _fieldsGroups[static_cast<size_t>(e.FieldsGroup)].Records[static_cast<size_t>(e.FieldsAt)];
    }

    void Register(Collider& collider);
    void MarkChanged(int slot);
    // The exact test of two entries (in the order given; travel is their Travels added up),
    // noting in their link how long its answer stands.
    bool TestPair(const Entry& first, const Entry& second, float travel, NearLink& link);
    // Boxes that do not meet keep their shapes apart while the two go less, together, than the
    // boxes' gap (less rounding): noted in the link as a test's answer is.
    void KeepApart(const Bounds& box, const Bounds& otherBox, float scale, float travel, NearLink& link);
    // Notes a kept answer in both sides of a link.
    void SetSure(NearLink& link, float sure);
    // Works out how far a changed entry went since the last pass (see Motion::Travel).
    void AddTravel(int slot);
    // Drops the kept answers of an entry's links (its shape did more than move).
    void ForgetKeptAnswers(int slot);
    // Whether a pair's two entries are linked now.
    bool AreLinked(int slotA, int slotB) const;
    // Whether neither side of an unlinked pair has left since (a slot may have been reused).
    bool BothRegistered(const UnlinkedPair& u) const {
        return _entries[static_cast<size_t>(u.SlotA)].Sequence == u.SequenceA &&
               _entries[static_cast<size_t>(u.SlotB)].Sequence == u.SequenceB;
    }
    // Whether two colliders may touch at all, their shapes aside: a trigger and a dynamic one
    // among them, on different objects, on layers that collide.
    bool CanPair(const Entry& a, const Entry& b) const {
        return (a.Trigger || b.Trigger) && (a.Dynamic || b.Dynamic) && a.Object != b.Object &&
               LayersCollide(a.Layer, b.Layer);
    }
    // Whether two entries need a link: to touch, or for a character controller to be blocked by a
    // solid one. Links for nothing else would only lengthen the contact pass's walks (a sensing
    // volume meets floors, walls and other volumes it has no business with).
    bool NeedsLink(const Entry& a, const Entry& b) const {
        return CanPair(a, b) || (a.Controller && !b.Trigger) || (b.Controller && !a.Trigger);
    }
    void Unregister(Collider& collider, bool deliverExits);
    void SyncEntry(int slot);
    // Puts a freshly computed Box into the hash and the Near lists, unless its Fat still holds it.
    void Place(int slot, bool moved);
    // Links an entry anew within the given Fat, keeping its pairs that stand.
    void Relink(int slot, Bounds fat);
    // Links with every entry whose Fat meets this one and that it needs a link with (NeedsLink);
    // those in _pairedWith touch it.
    void Link(int slot, const Bounds& fat);
    // Drops the unlinked pairs of an entry that its Link just linked again (see _relinked).
    void ForgetRelinkedPairs(int slot);
    void Unlink(int slot);
    // Moves a link within an entry's Near, keeping the link back right.
    void MoveLink(int slot, int from, int to);
    // Ends the pairs of links that came paired but may no longer touch (see _unpairable).
    void EndUnpairable();
    void SyncIfStale();
    // Reads the colliders whose poses the world noted as changed.
    void SyncMoved();
    uint32_t NextStamp();
    bool CollectHits(const Core::Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers,
                     bool firstOnly);
    void FindPairs();
    void MergePairs();
    // Sorts the events from this one on by key.
    void SortEvents(size_t first);
    void DrainEvents();
    void Deliver(bool enter, Collider& a, Collider& b);
    Pair* FindPair(uint64_t key);
    // Removes a pair, keeping its node for AddPair; returns the next one.
    PairMap::iterator DropPair(PairMap::iterator it);
    void AddPair(const Pair& pair);
    const Pair* FindPair(uint64_t key) const;

    // For controllers: solid colliders near the box that block the mover (other controllers
    // only when asked), controllers first, each group in registration order.
    void CollectBlockers(const CharacterController& mover, const Bounds& box, bool withControllers,
                         std::vector<int>& out);
    const WorldShape& ShapeOf(int slot) const { return _entries[static_cast<size_t>(slot)].Shape; }
    const Bounds& BoundsOf(int slot) const { return _boxes[static_cast<size_t>(slot)]; }
    bool IsControllerAt(int slot) const;
    // Re-reads one collider's pose (a controller after its move).
    void Refresh(const Collider& collider);

    Core::World& _world;
    int _phaseCallback;
    SpatialHash _hash;
    // Where the entries' Near lists live: a crowd packing closer grows some and shrinks others all
    // through a stage, and the room one gives up serves the next.
    std::pmr::unsynchronized_pool_resource _nearMemory{{0, 64 * 1024}};
    std::vector<Entry> _entries;
    std::vector<Motion> _motions; // by slot, as _entries
    // By slot: the last visit that saw each entry, to see each once. Apart from the entries, as
    // a visit meets most items several times.
    std::vector<uint32_t> _stamps;
    // By slot: the bounds of each entry's Shape, which controllers' gathering and the contact
    // pass test for most neighbours before reading anything else of them.
    std::vector<Bounds> _boxes;
    std::vector<int> _changed; // the slots whose Changed is set
    std::vector<FieldsGroup> _fieldsGroups;
    std::vector<uint32_t> _changedFields; // scratch for the full read
    // The first entry of each object with colliders here; the others follow by NextOnObject.
    std::unordered_map<const Core::GameObject*, int> _entriesOf;
    std::vector<int> _freeSlots;
    uint32_t _nextSequence = 0;
    uint32_t _stamp = 0;
    // Bumped whenever a controller joins or leaves, since that changes which colliders
    // below it are dynamic.
    uint32_t _dynamicEpoch = 1;
    int _syncedFrame = -1;
    uint32_t _seenDynamicEpoch = 0; // _dynamicEpoch at the last look at every entry
    uint64_t _seenLayerChanges = 0; // Core::World::LayerChanges() at the last full read
    uint64_t _syncedEpoch = 0;      // Core::Transform::Epoch() at the last read of poses
    bool _queriesHitTriggers = true;
    uint32_t _collisionMasks[LayerMask::LayerCount];

    std::pmr::unsynchronized_pool_resource _pairMemory;
    PairMap _pairs{&_pairMemory}; // by key
    // Nodes of pairs that ended, for pairs to come: crowds begin and end pairs at every step,
    // and these keep that from allocating.
    std::vector<PairMap::node_type> _sparePairs;
    std::vector<Pair> _began;     // in this pass
    std::vector<uint64_t> _ended; // keys of the pairs that ended in this pass, sorted
    // Pairs whose link went with a side's old neighbourhood: unless linked again by the next
    // pass, they end then.
    std::vector<UnlinkedPair> _unlinkedPairs;
    // Pairs that touched and whose new link may no longer touch (a flag or layer changed): they
    // end at the next pass, if that link is still there.
    std::vector<UnlinkedPair> _unpairable;
    std::vector<int> _pairedWith; // scratch for Relink, sorted
    std::vector<int> _relinked;   // scratch for Relink: the entries of _pairedWith that Link found again
    std::vector<Pair> _sortScratch;
    bool _layersChanged = false; // every pair must be worked out again
    std::vector<ContactEvent> _events;
    std::vector<Core::Ref<Core::Component>> _receivers; // of the message being delivered
    std::vector<Core::GameObject*> _changedObjects;     // scratch for SyncIfStale
    bool _delivering = false;
    // A delivery ended before its last message (something threw): pairs may still owe enters.
    bool _entersCut = false;
    bool _findingContacts = false;
    std::vector<Hit> _hits;
    // A controller's move (one at a time): the blockers near the whole of it, gathered once for its
    // push-out rounds, the box they were gathered in, and one round's blockers. Shared by all
    // controllers, so that they grow with the densest crowd met once, not once for each.
    struct MoveScratch {
        std::vector<int> NearMove;
        Bounds NearMoveBox;
        std::vector<int> Blockers;
    } _move;
};

// For code that has a world rather than its physics world; a world without one reports an
// error and finds nothing.
std::vector<Collider*> OverlapSphere(Core::World& world, const Core::Vector3& center, float radius,
                                     int layerMask = LayerMask::Everything(),
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
int OverlapSphereNonAlloc(Core::World& world, const Core::Vector3& center, float radius, Collider** results,
                          int capacity, int layerMask = LayerMask::Everything(),
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool CheckSphere(Core::World& world, const Core::Vector3& center, float radius, int layerMask = LayerMask::Everything(),
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

} // namespace Physics
