#pragma once

#include "modes/PrepareGameSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <vector>

namespace Core {
class GameObject;
}
namespace Progression {
class SavedValues;
}

namespace Modes {

// Switches on the battle map chosen in the lobby and has the scene's pathfinder scan its graphs
// again, since walkability depends on which map is on. The scene holds map 0 on and every other
// map off; only map 0 is switched off here.
class BRMapSwitcher : public PrepareGameSystem {
public:
    // Designer fields.
    Progression::SavedValues* _values = nullptr;
    // One object per battle map; index = map id.
    std::vector<Core::Ref<Core::GameObject>> _maps;

    // A saved map id without a map (a corrupt save) is reported and map 0 is used.
    void StartPreparation() override;
    bool IsSystemDoneWithRequiredPreparation() override { return _done; }
    // One frame for the switch to settle, the scan, one more frame.
    Core::Routine GridScanRoutine();

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_values", &BRMapSwitcher::_values),
                            Core::Field("_maps", &BRMapSwitcher::_maps));
    }

private:
    bool _done = false;
};

} // namespace Modes
