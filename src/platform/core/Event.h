#pragma once

#include "platform/core/BlockPool.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory_resource>
#include <utility>
#include <vector>

namespace Core {

// Names one listener of one event, for removal.
struct ListenerHandle {
    uint64_t Id = 0;
    constexpr bool IsValid() const { return Id != 0; }
    constexpr bool operator==(const ListenerHandle&) const = default;
};

// A multicast listener list raised synchronously.
// - A raise calls the listeners present when it began: one added during a raise is first
//   called at the next raise, one removed during a raise is still called by it.
// - Data-bound listeners (those the scene data binds) come first, then listeners added in
//   code, each group in order of adding.
// - A listener tied to an owner is skipped once the owner is destroyed.
// The list is shared copy-on-write: a raise pins the current list (no allocation), and
// adding or removing while it is pinned builds a new one, so nested raises and edits during a
// raise are safe. A code listener added to an unpinned list with room left is appended in
// place, so events that gather many listeners do not copy them all on every add.
template <typename... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) : _list(other._list) { Retain(_list); }
    Event(Event&& other) noexcept : _list(std::exchange(other._list, nullptr)) {}
    Event& operator=(Event other) noexcept {
        std::swap(_list, other._list);
        return *this;
    }
    ~Event() { Release(_list); }

    ListenerHandle AddListener(Listener fn) { return Insert(std::move(fn), {}, false); }
    // Skipped (and later dropped) once owner is destroyed.
    ListenerHandle AddListener(const Object& owner, Listener fn) {
        return Insert(std::move(fn), owner.GetHandle(), false);
    }
    // A listener bound by scene data: called before every code listener.
    ListenerHandle AddPersistentListener(Listener fn) { return Insert(std::move(fn), {}, true); }
    ListenerHandle AddPersistentListener(const Object& owner, Listener fn) {
        return Insert(std::move(fn), owner.GetHandle(), true);
    }

    // Returns false when the handle names no listener of this event.
    bool RemoveListener(ListenerHandle handle) {
        if (!_list)
            return false;
        bool found = false;
        for (const Entry& e : _list->entries)
            found = found || e.id == handle.Id;
        if (!found)
            return false;
        Rebuild([&](const Entry& e) { return e.id != handle.Id; }, nullptr, false);
        return true;
    }
    void RemoveAllListeners() {
        Release(_list);
        _list = nullptr;
    }

    // Listeners that would be called now (live owners only).
    int ListenerCount() const {
        int n = 0;
        if (_list)
            for (const Entry& e : _list->entries)
                n += e.IsLive() ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) const {
        List* pinned = _list;
        if (!pinned)
            return;
        Retain(pinned);
        for (const Entry& e : pinned->entries)
            if (e.IsLive())
                e.fn(args...);
        Release(pinned);
    }

private:
    struct Entry {
        uint64_t id;
        Listener fn;
        Handle owner;
        bool persistent;
        bool IsLive() const { return owner.IsNull() || ObjectTable::Resolve(owner) != nullptr; }
    };
    // Lists come from the thread's pool: the events that gather listeners (every threat table
    // a character enters subscribes to its death) rebuild theirs all through a battle.
    struct List {
        int refs = 1;
        std::pmr::vector<Entry> entries{BlockPool::Resource()};

        static void* operator new(std::size_t size) { return BlockPool::Take(size); }
        static void operator delete(void* block, std::size_t size) noexcept { BlockPool::Give(block, size); }
    };

    static void Retain(List* l) {
        if (l)
            ++l->refs;
    }
    static void Release(List* l) {
        if (l && --l->refs == 0)
            delete l;
    }
    static uint64_t NextId() {
        static uint64_t next = 1;
        return next++;
    }

    ListenerHandle Insert(Listener fn, Handle owner, bool persistent) {
        Entry added{NextId(), std::move(fn), owner, persistent};
        ListenerHandle h{added.id};
        // Code listeners go last, so an unpinned list can simply grow; a full one is rebuilt
        // with room to spare (dropping dead listeners), which keeps adding linear overall.
        if (!persistent && _list && _list->refs == 1 && _list->entries.size() < _list->entries.capacity()) {
            _list->entries.push_back(std::move(added));
            return h;
        }
        Rebuild([](const Entry& e) { return e.IsLive(); }, &added, persistent);
        return h;
    }

    // Builds a fresh list from the entries that keep, inserting `added` at the end of its
    // group; listeners of destroyed owners are dropped on the way.
    template <typename Keep> void Rebuild(Keep keep, Entry* added, bool persistent) {
        auto* fresh = new List();
        if (_list)
            fresh->entries.reserve(added ? 2 * _list->entries.size() + 1 : _list->entries.size());
        auto copyGroup = [&](bool group) {
            if (_list)
                for (const Entry& e : _list->entries)
                    if (e.persistent == group && keep(e) && e.IsLive())
                        fresh->entries.push_back(e);
            if (added && persistent == group)
                fresh->entries.push_back(std::move(*added));
        };
        copyGroup(true);
        copyGroup(false);
        Release(_list);
        _list = fresh;
    }

    List* _list = nullptr;
};

} // namespace Core
