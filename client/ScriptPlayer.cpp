/*
 * Turns a script of timed inputs into the SDL events and console lines of one frame. Step runs
 * once per frame: it empties the output, plays the releases that earlier taps left in _pending,
 * then plays the script's inputs that have come due. Play converts one input and queues the
 * release of a tap. The pointer position in _mouse carries over between frames, so motion deltas
 * and button events agree with the last move.
 */
#include "client/ScriptPlayer.h"

#include "client/UiDump.h"

#include <cmath>
#include <cstring>

namespace Client {

namespace {

// Any name other than "right" or "middle" counts as the left button.
Uint8 ButtonOf(const std::string& name) {
    if (name == "right")
        return SDL_BUTTON_RIGHT;
    if (name == "middle")
        return SDL_BUTTON_MIDDLE;
    return SDL_BUTTON_LEFT;
}

// Text events carry at most 31 bytes; a character is never split across two.
size_t ChunkLength(const std::string& text, size_t from) {
    constexpr size_t Room = sizeof(SDL_TextInputEvent::text) - 1;
    size_t end = std::min(text.size(), from + Room);
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut backs up to that
    // character's first byte. With 30 ASCII bytes and then a three-byte character, end drops from
    // 31 to 30 and the character opens the next chunk.
    while (end < text.size() && end > from && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return end - from;
}

} // namespace

void ScriptPlayer::Key(const std::string& name, bool down, std::vector<SDL_Event>& out) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SDL_GetScancodeFromName(name.c_str());
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    out.push_back(event);
}

void ScriptPlayer::Move(SDL_Point to, std::vector<SDL_Event>& out) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = to.x;
    event.motion.y = to.y;
    // The first move has no earlier position, so its relative motion stays zero.
    if (_mouse) {
        event.motion.xrel = to.x - _mouse->x;
        event.motion.yrel = to.y - _mouse->y;
    }
    _mouse = to;
    out.push_back(event);
}

void ScriptPlayer::Button(Uint8 button, bool down, std::vector<SDL_Event>& out) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = _mouse ? _mouse->x : 0;
    event.button.y = _mouse ? _mouse->y : 0;
    if (button == SDL_BUTTON_LEFT) {
        _leftDown = down;
        // Stays set for the rest of the Step even if a release follows, while _leftDown holds only
        // the latest state.
        _leftPressed = _leftPressed || down;
    }
    out.push_back(event);
}

void ScriptPlayer::Type(const std::string& text, std::vector<SDL_Event>& out) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = ChunkLength(text, at);
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event was zeroed and length is at most 31, so the text stays null-terminated.
        std::memcpy(event.text.text, text.data() + at, length);
        out.push_back(event);
        at += length;
    }
}

// A press without "down" is a tap: pressed now, released next frame.
void ScriptPlayer::Play(const ScriptInput& input, FrameInput& out) {
    const bool tap = !input.Down.has_value();
    const bool down = input.Down.value_or(true);
    switch (input.What) {
    case ScriptInput::Kind::Key:
        Key(input.Value, down, out.Events);
        break;
    case ScriptInput::Kind::Mouse: {
        const SDL_Point to{static_cast<int>(std::lround(input.Position.x)),
                           static_cast<int>(std::lround(input.Position.y))};
        if (!_mouse || _mouse->x != to.x || _mouse->y != to.y)
            Move(to, out.Events);
        // A mouse input without a button is only a move, so it leaves before a release could be
        // queued.
        if (!input.Button)
            return;
        Button(ButtonOf(*input.Button), down, out.Events);
        break;
    }
    case ScriptInput::Kind::Text:
        Type(input.Value, out.Events);
        return;
    case ScriptInput::Kind::Console:
        out.ConsoleLines.push_back(input.Value);
        return;
    case ScriptInput::Kind::Click:
        return; // aimed by Step
    }
    if (tap) {
        // The copy keeps the press's position, so a mouse release first moves the pointer back
        // there if it has since moved. Having Down set, it is no tap and queues nothing further.
        ScriptInput release = input;
        release.Down = false;
        _pending.push_back({input.Frame + 1, release});
    }
}

bool ScriptPlayer::Step(int frame, const UiDump& ui, FrameInput& out, std::string& error) {
    out.Events.clear();
    out.ConsoleLines.clear();
    _leftPressed = false;
    // Releases first: a tap's release and a new press of the same key in one frame keep order.
    for (size_t i = 0; i < _pending.size();) {
        if (_pending[i].Frame <= frame) {
            const ScriptInput release = _pending[i].Input;
            // Erased before playing, and the index stays put because the next entry has slid into
            // this slot.
            _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
            Play(release, out);
        } else {
            ++i;
        }
    }
    const std::vector<ScriptInput>& inputs = _script.Inputs();
    // Stops at the first input whose frame is still ahead; _next remembers the place for the next
    // Step.
    for (; _next < inputs.size() && inputs[_next].Frame <= frame; ++_next) {
        const ScriptInput& input = inputs[_next];
        if (input.What != ScriptInput::Kind::Click) {
            Play(input, out);
            continue;
        }
        const UiWidget* target = ui.FindClickTarget(input.Value);
        if (!target) {
            error = _script.Name() + ":" + std::to_string(input.Line) + ": no interactable widget \"" + input.Value +
                    "\" on screen at frame " + std::to_string(frame);
            // _next still points at this click, and events queued earlier in the frame remain in
            // out.
            return false;
        }
        ScriptInput press;
        press.What = ScriptInput::Kind::Mouse;
        press.Frame = input.Frame;
        press.Line = input.Line;
        // Aims at the widget's centre: X 100 with Width 40 gives 120. Down is left unset, so Play
        // treats the click as a tap.
        press.Position = {target->X + target->Width / 2, target->Y + target->Height / 2};
        press.Button = "left";
        Play(press, out);
    }
    return true;
}

} // namespace Client
