#pragma once

#include "PlayCommand.h"

#include <string>

namespace App {

// The window is a module of its own beside the program, loaded only to play in a window, so
// headless runs never load the window, audio or graphics libraries. It holds everything under
// client/ and the window side of `play` (PlayCommand.cpp), and a copy of the game's code of its
// own: the program exports nothing for it. Only plain options cross between the two.
inline constexpr const char* kWindowModuleFile = "monster-royale-window.so";

// The module's one entry point, looked up by this name when it is loaded.
inline constexpr const char* kPlayInWindowSymbol = "MonsterRoyalePlayInWindow";
using PlayInWindowFunction = int (*)(const PlayOptions& options, const std::string& dataDir);

} // namespace App
