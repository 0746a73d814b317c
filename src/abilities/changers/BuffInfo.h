#pragma once

#include "characters/actions/StatsChanger.h"
#include "platform/core/Ref.h"

#include <functional>
#include <utility>

namespace Abilities {

// A changer template together with the initialiser to run on its copy; an immutable record.
class BuffInfo {
public:
    using Initialiser = std::function<void(StatsChanger&)>;

    BuffInfo(Core::Ref<StatsChanger> buff, Initialiser initAction)
        : _buff(std::move(buff)), _initAction(std::move(initAction)) {}

    StatsChanger* Buff() const { return _buff.Get(); }
    const Initialiser& InitAction() const { return _initAction; }

private:
    Core::Ref<StatsChanger> _buff;
    Initialiser _initAction;
};

} // namespace Abilities
