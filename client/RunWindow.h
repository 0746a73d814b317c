#pragma once

#include "client/GameSession.h"
#include "client/WindowOptions.h"

#include <functional>
#include <string>

namespace Client {

using GameBuilder = std::function<GameSession(const ClientContext&)>;

// Whether a window can be opened here: false (with the reason) without DISPLAY and
// WAYLAND_DISPLAY.
bool DisplayAvailable(std::string& reason);

// Opens the game window and plays the game buildGame sets up until the window is closed (or
// the screenshot is taken). buildGame runs once the window and its OpenGL context exist; an
// exception from it ends the run as Failed with its message. Without a display (no DISPLAY
// or WAYLAND_DISPLAY, or the video system does not start) the result is NoDisplay and
// buildGame is never called. An input script that cannot be read or has a bad line gives
// BadInput ("FILE:LINE: ...") before anything else.
//
//   Client::WindowOptions options;                  // --screenshot FILE --after SECONDS
//   const Client::RunResult result = Client::RunWindow(options, [&](const Client::ClientContext& context) {
//       Client::GameSession session;
//       session.World = &game.World;                 // services and scenes registered, "Menu" asked for
//       session.Input = &game.Relay;
//       session.Zone = [&] { return game.ZoneView(); };
//       return session;
//   });
//   if (result.Status == Client::RunStatus::NoDisplay) { /* one line, then play `sim` */ }
RunResult RunWindow(const WindowOptions& options, const GameBuilder& buildGame);

} // namespace Client
