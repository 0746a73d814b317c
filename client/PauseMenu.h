#pragma once

#include "client/GameSession.h"
#include "client/UiCanvas.h"

namespace Client {

class FontSet;

// The pause button in the top-right corner while pausing is available (a battle), and the
// pause menu it opens: the game's time stops, "Resume" lets it run again and "Leave battle"
// leaves through the rules' own exit. Escape opens and closes it too.
// A gamepad's hand on the open pause menu: the d-pad picks an entry (shown framed), A takes it,
// B resumes.
struct PausePad {
    int Step = 0; // -1 up, +1 down
    bool Activate = false;
    bool Back = false;
};

class PauseMenu {
public:
    // toggle: the player asked to open or close the menu (Escape). True while the menu is
    // open, so the game's own UI below takes no input.
    bool Draw(const GameSession::PauseHooks& hooks, const FontSet& fonts, const UiCanvas& canvas, bool toggle,
              const PausePad& pad = {});
    bool IsOpen() const { return _open; }

private:
    void Open(const GameSession::PauseHooks& hooks);
    void Resume(const GameSession::PauseHooks& hooks);
    void DrawButton(const GameSession::PauseHooks& hooks, const UiCanvas& canvas);
    void DrawMenu(const GameSession::PauseHooks& hooks, const FontSet& fonts, const UiCanvas& canvas,
                  const PausePad& pad);

    bool _open = false;
    // The entry the gamepad points at (0 resume, 1 leave); -1 until the pad is used.
    int _choice = -1;
};

} // namespace Client
