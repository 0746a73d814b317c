/*
 * Gives each object its id and handle slot at construction, and releases the slot at most once.
 */
#include "platform/core/Object.h"

namespace Core {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : _handle(ObjectTable::Register(this)), _instanceId(g_nextInstanceId++) {}

Object::~Object() { ReleaseHandle(); }

void Object::ReleaseHandle() {
    if (_handle.IsNull())
        return;
    ObjectTable::Unregister(_handle);
    _handle = {};
}

} // namespace Core
