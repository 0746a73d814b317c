#pragma once

#include "platform/core/BlockPool.h"
#include "platform/core/Connection.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory_resource>
#include <utility>
#include <vector>

namespace Core {

class CloneContext;
template <typename T> void CopyDesignerValue(T& to, const T& from, const CloneContext& context);

// A multicast listener list raised synchronously. Anyone may subscribe; only `Owner` (the class
// the event belongs to) may raise it, empty it or replace its listeners as a whole.
// - Order: data-bound listeners (those the scene data binds) first, then code listeners, each
//   group in order of adding.
// - A raise calls the listeners present when it began: one added during it is first called at
//   the next raise, one removed during it is still called by it (unless its holder is gone).
// - A raise inside a raise (nested) sees the list as it is at that moment.
// - A listener tied to a holder object is skipped from the moment the holder is destroyed, and
//   dropped from the list by the next change to it.
// - A copy shares the listeners (copy on write); connections stay with the event they came from.
// - Raising never allocates; adding may.
// A raise pins the current list, and adding or removing while it is pinned builds a new one,
// so edits during a raise are safe. A code listener added to an unpinned list with room left
// is appended in place, and one removed from it is erased in place, so events that gather many
// listeners do not copy them all on every change.
template <typename Owner, typename... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    ~Event() {
        if (_anchor)
            _anchor->event = nullptr;
        Detail::EventAnchor::Release(_anchor);
        Release(_list);
    }

    Connection AddListener(Listener fn) { return Insert(std::move(fn), {}, false); }
    // Skipped (and later dropped) once `holder` is destroyed.
    Connection AddListener(const Object& holder, Listener fn) {
        return Insert(std::move(fn), holder.GetHandle(), false);
    }
    // A listener bound by scene data: called before every code listener.
    Connection AddPersistentListener(Listener fn) { return Insert(std::move(fn), {}, true); }
    Connection AddPersistentListener(const Object& holder, Listener fn) {
        return Insert(std::move(fn), holder.GetHandle(), true);
    }

    // Listeners that would be called now (live holders only).
    int ListenerCount() const {
        int n = 0;
        if (_list)
            for (const Entry& e : _list->entries)
                n += e.IsLive() ? 1 : 0;
        return n;
    }

private:
    friend Owner;
    // A template's wired listeners go with its copies, as the scene files set them up.
    template <typename T> friend void CopyDesignerValue(T& to, const T& from, const CloneContext& context);

    // Copies and moves carry the listeners only; each event keeps its own connections, so a
    // connection always takes its listener off the event it was added to.
    Event(const Event& other) : _list(other._list) { Retain(_list); }
    Event(Event&& other) noexcept : _list(std::exchange(other._list, nullptr)) {}
    Event& operator=(const Event& other) {
        Retain(other._list);
        Release(_list);
        _list = other._list;
        return *this;
    }
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Release(_list);
            _list = std::exchange(other._list, nullptr);
        }
        return *this;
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

    void RemoveAllListeners() {
        Release(_list);
        _list = nullptr;
    }

    struct Entry {
        uint64_t id;
        Listener fn;
        Handle holder;
        bool persistent;
        bool IsLive() const { return holder.IsNull() || ObjectTable::Resolve(holder) != nullptr; }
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

    bool Lists(uint64_t id) const {
        if (_list)
            for (const Entry& e : _list->entries)
                if (e.id == id)
                    return true;
        return false;
    }

    // False when no listener has the id.
    bool Remove(uint64_t id) {
        if (!Lists(id))
            return false;
        if (_list->refs == 1) {
            std::erase_if(_list->entries, [id](const Entry& e) { return e.id == id; });
            return true;
        }
        Rebuild([id](const Entry& e) { return e.id != id; }, nullptr, false);
        return true;
    }

    Connection Connect(uint64_t id) {
        if (!_anchor) {
            _anchor = new Detail::EventAnchor();
            _anchor->event = this;
            _anchor->remove = [](void* event, uint64_t listener) {
                return static_cast<Event*>(event)->Remove(listener);
            };
            _anchor->lists = [](const void* event, uint64_t listener) {
                return static_cast<const Event*>(event)->Lists(listener);
            };
        }
        return Connection(_anchor, id);
    }

    Connection Insert(Listener fn, Handle holder, bool persistent) {
        Entry added{Detail::NextListenerId(), std::move(fn), holder, persistent};
        const uint64_t id = added.id;
        // Code listeners go last, so an unpinned list can simply grow; a full one is rebuilt
        // with room to spare (dropping dead listeners), which keeps adding linear overall.
        if (!persistent && _list && _list->refs == 1 && _list->entries.size() < _list->entries.capacity())
            _list->entries.push_back(std::move(added));
        else
            Rebuild([](const Entry& e) { return e.IsLive(); }, &added, persistent);
        return Connect(id);
    }

    // Builds a fresh list from the entries that keep, inserting `added` at the end of its
    // group; listeners of destroyed holders are dropped on the way.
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
    // Made with the first connection; stays with this event through copies and moves.
    Detail::EventAnchor* _anchor = nullptr;
};

} // namespace Core
