#pragma once

#include "client/GameSession.h"
#include "client/UiCanvas.h"

namespace Client {

class FontSet;

// The full-screen test ad the ads stand-in shows: a dark page with the ad's title and
// placement, the seconds it still plays, and a close button.
class AdOverlay {
public:
    // True while an ad is shown: nothing below takes input.
    static bool Draw(const GameSession::AdHooks& hooks, const FontSet& fonts, const UiCanvas& canvas);
};

} // namespace Client
