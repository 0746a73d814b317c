#include "modes/FloatinTextAdapter.h"

namespace Menu {

Core::Ref<FloatinTextAdapter> FloatinTextAdapter::_instance;

void FloatinTextAdapter::Spawn(const std::string& value, const Core::Vector3& pos) {
    FloatinTextAdapter* adapter = _instance.Get();
    if (!adapter || !adapter->spawner)
        return;
    adapter->spawner->Spawn(value, pos, Direction, 1.0f);
}

void FloatinTextAdapter::Awake() { _instance = this; }

} // namespace Menu
