#pragma once

#include <cstddef>
#include <cstdint>

namespace Core {

namespace Detail {

// What the connections of one event know of it. The event makes it with its first listener and
// clears `event` when it dies; the connections keep the anchor itself alive, so one that
// outlives its event reads as disconnected instead of following a dangling pointer.
struct EventAnchor {
    int refs = 1;
    void* event = nullptr;
    bool (*remove)(void* event, uint64_t id) = nullptr;
    bool (*lists)(const void* event, uint64_t id) = nullptr;

    // Taken and given back as listeners come and go all through a battle.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    static void Retain(EventAnchor* anchor) {
        if (anchor)
            ++anchor->refs;
    }
    static void Release(EventAnchor* anchor) {
        if (anchor && --anchor->refs == 0)
            delete anchor;
    }
};

// Run-wide, so a listener's id names it in every list it is copied into.
uint64_t NextListenerId();

} // namespace Detail

// One listener of one event, as its subscriber keeps it. Copies name the same listener.
// Dropping a connection leaves the listener subscribed (a ScopedConnection takes it away).
class Connection {
public:
    Connection() = default;
    Connection(const Connection& other) : _anchor(other._anchor), _id(other._id) {
        Detail::EventAnchor::Retain(_anchor);
    }
    Connection(Connection&& other) noexcept : _anchor(other._anchor), _id(other._id) {
        other._anchor = nullptr;
        other._id = 0;
    }
    Connection& operator=(Connection other) noexcept {
        Swap(other);
        return *this;
    }
    ~Connection() { Detail::EventAnchor::Release(_anchor); }

    // Takes the listener off the event it was added to, as the event holds its listeners now.
    // False when there is nothing to take (already removed, the event gone, an empty
    // connection). Leaves this connection empty either way.
    bool Disconnect();
    // True while the event exists and lists the listener.
    bool IsConnected() const;

private:
    template <typename Owner, typename... Args> friend class Event;
    Connection(Detail::EventAnchor* anchor, uint64_t id) : _anchor(anchor), _id(id) {
        Detail::EventAnchor::Retain(_anchor);
    }
    void Swap(Connection& other) noexcept;

    Detail::EventAnchor* _anchor = nullptr;
    uint64_t _id = 0;
};

// A connection that disconnects when it dies or is given another one: a member of the
// listener that keeps the subscription exactly as long as the listener lives.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection) : _connection(static_cast<Connection&&>(connection)) {}
    ScopedConnection(ScopedConnection&&) noexcept = default;
    ScopedConnection& operator=(ScopedConnection&& other) noexcept;
    ScopedConnection& operator=(Connection connection);
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { _connection.Disconnect(); }

    bool Disconnect() { return _connection.Disconnect(); }
    bool IsConnected() const { return _connection.IsConnected(); }

private:
    Connection _connection;
};

} // namespace Core
