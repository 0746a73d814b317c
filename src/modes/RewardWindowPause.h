#pragma once

#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Ref.h"

namespace Progression {
class PlayerLevelUp;
}

namespace Modes {

class BattleRoyale;

// Holds the match still while the player's reward window is open: nobody hurts the player
// while they read the cards. It answers the handler's window notices at once, so a choice made
// between two frames costs the match no time; it also pauses again when something else let the
// time run (the pause menu's Resume) while a window is still open. Without a player (left the
// battle) it holds nothing.
class RewardWindowPause : public Core::Component {
public:
    // Designer field: the mode whose pause switch is used.
    Core::Ref<BattleRoyale> _battleRoyale;

    // True while this component keeps the match paused.
    bool IsHolding() const { return _holding; }

    void Start() override;
    void Update() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_battleRoyale", &RewardWindowPause::_battleRoyale));
    }

private:
    void Listen();
    void Apply();

    Core::Ref<Progression::PlayerLevelUp> _handler;
    Core::ScopedConnection _listener;
    bool _holding = false;
};

} // namespace Modes
