/*
 * Runs one windowed session as a chain of early exits, each failure mapped to its own status.
 * Order matters: the script is parsed before the display is looked for, the window is open before
 * the game is built, and the loop starts only with a world to play.
 */
#include "client/RunWindow.h"

#include "characters/KeyState.h"
#include "client/GameLoop.h"
#include "client/InputScript.h"
#include "client/Window.h"

#include <cstdlib>

namespace Client {

namespace {

// An empty variable counts as unset, so DISPLAY= on its own gives false.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

bool DisplayAvailable(std::string& reason) {
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"))
        return true;
    reason = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
}

RunResult RunWindow(const WindowOptions& options, const GameBuilder& buildGame) {
    std::string reason;
    // A wrong script is the caller's mistake, display or not.
    InputScript script;
    if (!options.InputScriptPath.empty() && !script.Load(options.InputScriptPath, reason))
        return {RunStatus::BadInput, reason};
    if (!DisplayAvailable(reason))
        return {RunStatus::NoDisplay, reason};
    Window window;
    switch (window.Open(options.Title, options.Width, options.Height, options.FullScreen, reason)) {
    case WindowOpen::NoVideo:
        return {RunStatus::NoDisplay, "no display (" + reason + ")"};
    case WindowOpen::NoOpenGL:
        return {RunStatus::Failed, "cannot open an OpenGL 3.3 window: " + reason};
    case WindowOpen::Opened:
        break;
    }
    // Declared before the session and the loop, so it is destroyed after both.
    Characters::KeyState keys;
    GameSession session;
    try {
        // The builder gets the size the window reports, not the one the options asked for.
        int width = 0, height = 0;
        window.Size(width, height);
        session = buildGame(ClientContext{keys, width, height});
    } catch (const std::exception& e) {
        return {RunStatus::Failed, e.what()};
    }
    if (!session.World)
        return {RunStatus::Failed, "the game set-up gave the window no world"};
    GameLoop loop(options, window, session, keys, std::move(script));
    return loop.Run();
}

} // namespace Client
