#include "modes/BattleResultRecorder.h"

#include "characters/Character.h"
#include "modes/BattleRoyale.h"
#include "platform/store/SaveStore.h"
#include "progression/SavedValues.h"

namespace Modes {

namespace {

constexpr int LastStage = 3;

} // namespace

void BattleResultRecorder::Update() {
    BattleRoyale* mode = _battleRoyale.Get();
    if (!mode)
        return;
    if (mode->GameIsPlaying()) {
        _wasPlaying = true;
        return;
    }
    if (!_wasPlaying)
        return;
    _wasPlaying = false;
    Record(*mode);
}

void BattleResultRecorder::Record(BattleRoyale& mode) {
    const Characters::Character* player = mode.Player();
    if (!player || !_values)
        return; // left from the pause menu: no result
    const bool alive = player->Healty() > 0;
    const BRState& info = mode.Info();
    if (alive && info.Stage < LastStage)
        return; // on to the hub; the battle goes on
    // A fallen player's death is counted already, so those standing come before them.
    const int place = alive ? 1 : info.AlivesCount() + 1;
    _values->SetLastBattlePlace({place, info._startingAlivesCount});
    const Characters::Character* killer = alive ? nullptr : player->LastHitSender();
    _values->SetLastBattleKiller(killer ? killer->ToString() : std::string());
}

} // namespace Modes
