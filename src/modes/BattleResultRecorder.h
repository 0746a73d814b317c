#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Progression {
class SavedValues;
}

namespace Modes {

class BattleRoyale;

// Keeps, for the end-of-battle screen, the player's place in the field ("#4 of 20": the
// contestants still standing when the player fell, counting the player; first for a win) and
// who killed them. Written when a match ends the battle; a won stage before the last, or
// leaving from the pause menu, writes nothing.
class BattleResultRecorder : public Core::Component {
public:
    // Designer fields.
    Core::Ref<BattleRoyale> _battleRoyale;
    Progression::SavedValues* _values = nullptr;

    void Update() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_battleRoyale", &BattleResultRecorder::_battleRoyale),
                            Core::Field("_values", &BattleResultRecorder::_values));
    }

private:
    void Record(BattleRoyale& mode);

    bool _wasPlaying = false;
};

} // namespace Modes
