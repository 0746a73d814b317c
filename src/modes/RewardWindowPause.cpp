/*
 * Keeps the battle paused while a reward window is open and a player exists. The window's change
 * event and the per-frame update both lead to Apply, which compares that state with _holding.
 */
#include "modes/RewardWindowPause.h"

#include "characters/Character.h"
#include "levelup/PlayerLevelUp.h"
#include "modes/BattleRoyale.h"
#include "platform/core/World.h"

namespace Modes {

void RewardWindowPause::Start() { Listen(); }

void RewardWindowPause::Update() {
    Listen();
    Apply();
}

// The handler outlives the scene and may be made after this component, so it is looked up
// until found.
void RewardWindowPause::Listen() {
    Progression::PlayerLevelUp* handler = Progression::PlayerLevelUp::Instance(GetWorld());
    // Subscribes only when the handler is a new one, so polling every frame does not add
    // listeners.
    if (!handler || handler == _handler.Get())
        return;
    _handler = handler;
    _listener = handler->OnWindowChanged.AddListener(*this, [this] { Apply(); });
}

void RewardWindowPause::Apply() {
    BattleRoyale* mode = _battleRoyale.Get();
    const Progression::PlayerLevelUp* handler = _handler.Get();
    const bool open = handler && handler->OpenWindow() != Progression::PlayerLevelUp::RewardWindow::None &&
                      Characters::Character::PlayerCharacter(GetWorld());
    if (!mode)
        return;
    if (open) {
        // Pauses again if something else set time running while the window is still open.
        if (!_holding || GetWorld().GetTime().TimeScale() != 0.0f)
            mode->SetPause(true);
        _holding = true;
    } else if (_holding) {
        // Only a pause held from here is lifted, so a pause made elsewhere with no reward window
        // open is left alone.
        _holding = false;
        mode->SetPause(false);
    }
}

} // namespace Modes
