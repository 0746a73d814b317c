/*
 * Puts the saved battle map in place of map 0, then refreshes navigation to match it.
 * StartPreparation swaps the map objects at once and starts GridScanRoutine, which scans on a
 * later frame and then sets the flag that reports this system as done.
 */
#include "modes/BRMapSwitcher.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/ScenePathfinder.h"
#include "progression/SavedValues.h"

namespace Modes {

namespace {

void SetMapActive(const std::vector<Core::Ref<Core::GameObject>>& maps, int id, bool active) {
    if (Core::GameObject* map = maps[static_cast<size_t>(id)].Get())
        map->SetActive(active);
}

} // namespace

void BRMapSwitcher::StartPreparation() {
    int chosen = _values ? _values->CurrentBattleMap() : 0;
    // Checked before any switching because SetMapActive indexes the list without a bounds check.
    // With 3 maps, ids 0 to 2 pass, while 3 or -1 becomes 0.
    if (chosen < 0 || chosen >= static_cast<int>(_maps.size())) {
        Core::Log::Error("Saved battle map {} does not exist ({} maps); playing map 0", chosen, _maps.size());
        chosen = 0;
    }
    if (!_maps.empty()) {
        // Off first, so map 0 ends up on when it is the chosen one.
        SetMapActive(_maps, 0, false);
        SetMapActive(_maps, chosen, true);
    }
    StartRoutine(GridScanRoutine());
}

Core::Routine BRMapSwitcher::GridScanRoutine() {
    co_await Core::NextFrame{};
    if (Navigation::ScenePathfinder* pathfinder = Navigation::ScenePathfinder::Active(GetWorld()))
        pathfinder->Scan();
    else
        Core::Log::Error("No active pathfinder to scan after the map switch");
    co_await Core::NextFrame{};
    // Reached without a pathfinder too, so a missing one is logged but does not hold up the
    // preparation.
    _done = true;
}

} // namespace Modes
