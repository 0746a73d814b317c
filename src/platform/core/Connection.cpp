/*
 * Lets a handle test or cut a listener through the functions its anchor carries. A missing anchor
 * or event reads as not connected. A scoped handle cuts its old connection before taking another.
 */
#include "platform/core/Connection.h"

#include "platform/core/BlockPool.h"

#include <utility>

namespace Core {

namespace Detail {

void* EventAnchor::operator new(std::size_t size) { return BlockPool::Take(size); }
void EventAnchor::operator delete(void* block, std::size_t size) noexcept { BlockPool::Give(block, size); }

uint64_t NextListenerId() {
    static uint64_t next = 1;
    return next++;
}

} // namespace Detail

bool Connection::Disconnect() {
    // Moved to a local first, so nothing after this line reads the handle, even if removing the
    // listener destroys it.
    Connection taken = std::move(*this);
    return taken._anchor && taken._anchor->event && taken._anchor->remove(taken._anchor->event, taken._id);
}

bool Connection::IsConnected() const { return _anchor && _anchor->event && _anchor->lists(_anchor->event, _id); }

void Connection::Swap(Connection& other) noexcept {
    std::swap(_anchor, other._anchor);
    std::swap(_id, other._id);
}

ScopedConnection& ScopedConnection::operator=(ScopedConnection&& other) noexcept {
    // Without this check, self-assignment would cut the live connection.
    if (this != &other) {
        _connection.Disconnect();
        _connection = std::move(other._connection);
    }
    return *this;
}

ScopedConnection& ScopedConnection::operator=(Connection connection) {
    _connection.Disconnect();
    _connection = std::move(connection);
    return *this;
}

} // namespace Core
