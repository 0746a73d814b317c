#pragma once

#include "client/GameSession.h"
#include "client/UiCanvas.h"

namespace Client {

class FontSet;

// The pause button in the top-right corner while pausing is available (a battle), and the
// pause menu it opens: the game's time stops, "Resume" lets it run again and "Leave battle"
// leaves through the rules' own exit. Escape opens and closes it too.
class PauseMenu {
public:
    // toggle: the player asked to open or close the menu (Escape). True while the menu is
    // open, so the game's own UI below takes no input.
    bool Draw(const GameSession::PauseHooks& hooks, const FontSet& fonts, const UiCanvas& canvas, bool toggle);
    bool IsOpen() const { return _open; }

private:
    void Open(const GameSession::PauseHooks& hooks);
    void Resume(const GameSession::PauseHooks& hooks);
    void DrawButton(const GameSession::PauseHooks& hooks, const UiCanvas& canvas);
    void DrawMenu(const GameSession::PauseHooks& hooks, const FontSet& fonts, const UiCanvas& canvas);

    bool _open = false;
};

} // namespace Client
