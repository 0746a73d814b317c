#pragma once

#include <cstdint>
#include <vector>

namespace Core {

// A generation-checked index into a HandleTable: a stale handle (its target destroyed, the
// slot reused) is detected, never followed.
struct Handle {
    uint32_t Index = 0;
    uint32_t Generation = 0;

    constexpr bool IsNull() const { return Generation == 0; }
    constexpr bool operator==(const Handle&) const = default;
};

// Slots for the live instances of one kind (objects, routines). Slot 0 is never used, and
// generations start at 1, so a default Handle is null. Process-wide and single-threaded,
// like everything the engine runs. The table starts empty (constant-initialised, so looking
// a handle up needs no guard) and takes slot 0 with the first registration.
template <typename T> class HandleTable {
public:
    static Handle Register(T* target) {
        auto& t = Instance();
        if (t.slots.empty())
            t.slots.push_back({nullptr, 0});
        uint32_t index;
        if (!t.free.empty()) {
            index = t.free.back();
            t.free.pop_back();
        } else {
            index = static_cast<uint32_t>(t.slots.size());
            t.slots.push_back({nullptr, 0});
        }
        Slot& s = t.slots[index];
        s.target = target;
        if (++s.generation == 0)
            s.generation = 1;
        return {index, s.generation};
    }

    static void Unregister(Handle h) {
        auto& t = Instance();
        if (h.Index >= t.slots.size() || t.slots[h.Index].generation != h.Generation || h.IsNull())
            return;
        Slot& s = t.slots[h.Index];
        s.target = nullptr;
        // Bump now so the old handle is stale even before the slot is reused.
        if (++s.generation == 0)
            s.generation = 1;
        t.free.push_back(h.Index);
    }

    static T* Resolve(Handle h) {
        auto& t = Instance();
        if (h.Index >= t.slots.size())
            return nullptr;
        const Slot& s = t.slots[h.Index];
        return s.generation == h.Generation ? s.target : nullptr;
    }

private:
    struct Slot {
        T* target;
        uint32_t generation;
    };
    struct Table {
        std::vector<Slot> slots;
        std::vector<uint32_t> free;
    };
    static Table& Instance() { return s_table; }
    static constinit inline Table s_table;
};

} // namespace Core
