/*
 * Turns a live run into the list of inputs that a replay plays back. Two sources feed it:
 * OnPlayerAction is called as the player acts, and BeforeStep polls the keys, camera and frame
 * length once per frame. Both end in Add, which stamps the input with the current frame number.
 * BeforeStep must run once before each world step, because it also moves that number on.
 */
#include "replay/ReplayRecorder.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/media/VisibilitySystem.h"
#include "replay/ControlPath.h"

namespace App {

namespace {

// BeforeStep compares against this exactly, and the player uses the same value for frames without
// a Step input.
constexpr float FrameSeconds = 1.0f / 60.0f;

using Kind = ReplayInput::Kind;
// The tables are indexed by enumerator, so a key or button added to the enum without a name stops
// the build here.
static_assert(std::size(ReplayKeyNames) == static_cast<size_t>(Characters::KeyCode::Count));
static_assert(std::size(ReplayMouseNames) == static_cast<size_t>(Characters::MouseButton::Count));
using Action = Core::PlayerAction::Kind;

} // namespace

// The world and the key state are kept by reference and must outlive the recorder. Actions are
// recorded from this point on.
ReplayRecorder::ReplayRecorder(Core::World& world, ReplayHeader header, const Characters::IKeyState& keys)
    : _world(world), _keys(keys) {
    _file.Header = std::move(header);
    Core::PlayerActions::SetListener(this);
}

ReplayRecorder::~ReplayRecorder() {
    // Another listener may have been set since, and that one must stay.
    if (Core::PlayerActions::Listener() == this)
        Core::PlayerActions::SetListener(nullptr);
}

void ReplayRecorder::Add(ReplayInput input) {
    input.Frame = _frame;
    _file.Inputs.push_back(std::move(input));
}

ReplayFile ReplayRecorder::File() const {
    ReplayFile file = _file;
    file.Frames = _frame;
    return file;
}

// A key's press and release in one frame is both; a release and a new press, both the other way.
// A key held or let go with neither seen in this frame changed after the last step.
void ReplayRecorder::RecordKeys() {
    for (size_t k = 0; k < static_cast<size_t>(Characters::KeyCode::Count); ++k) {
        const auto key = static_cast<Characters::KeyCode>(k);
        const bool down = _keys.GetKeyDown(key), up = _keys.GetKeyUp(key), held = _keys.GetKey(key);
        const auto add = [&](bool pressed, bool quiet = false) {
            ReplayInput input;
            input.What = Kind::Key;
            input.Name = ReplayKeyNames[k];
            input.Down = pressed;
            input.Quiet = quiet;
            Add(std::move(input));
        };
        // The old value is needed below to spot a change that came without a press or release, so
        // it is read before being overwritten.
        const bool wasHeld = _held[k];
        _held[k] = held;
        if (!down && !up) {
            if (held != wasHeld)
                add(held, true);
        } else if (down && up && held) {
            // Playing these in this order leaves the key held, as it was; press and then release
            // would leave it up.
            add(false);
            add(true);
        } else if (down) {
            add(true);
            if (up)
                add(false);
        } else if (up) {
            add(false);
        }
    }
    // Releases of the mouse are not recorded; the player lets go right after each press.
    for (size_t b = 0; b < static_cast<size_t>(Characters::MouseButton::Count); ++b)
        if (_keys.GetMouseButtonDown(static_cast<Characters::MouseButton>(b))) {
            ReplayInput input;
            input.What = Kind::Mouse;
            input.Name = ReplayMouseNames[b];
            Add(std::move(input));
        }
}

void ReplayRecorder::BeforeStep(float stepSeconds) {
    RecordKeys();
    const Media::VisibilitySystem* visibility = Media::VisibilitySystem::Of(_world);
    // Written the first time a camera is active and then only when the aspect changes, since the
    // player keeps the last one.
    if (const Media::Camera* camera = visibility ? visibility->ActiveCamera() : nullptr;
        camera && (!_aspect || *_aspect != camera->Aspect())) {
        _aspect = camera->Aspect();
        ReplayInput input;
        input.What = Kind::Aspect;
        input.Value = *_aspect;
        Add(std::move(input));
    }
    if (stepSeconds != FrameSeconds) {
        ReplayInput input;
        input.What = Kind::Step;
        input.Value = stepSeconds;
        Add(std::move(input));
    }
    // True at frames 0, 300 and 600, so every 5 s at 1/60 s a frame. The check is added last, so
    // the player compares after giving the frame's other inputs.
    if (_frame % CheckEveryFrames == 0) {
        ReplayInput input;
        input.What = Kind::Check;
        input.State = WorldCheck::Of(_world);
        Add(std::move(input));
    }
    // Actions that arrive after this belong to the next frame.
    ++_frame;
}

// The general fields are copied first, and the cases below then set the kind and replace what that
// kind stores differently.
void ReplayRecorder::OnPlayerAction(const Core::PlayerAction& action) {
    ReplayInput input;
    input.Value = action.Value;
    input.Point = action.Point;
    input.Name = action.Text;
    // Actions without a control leave the path and the name empty.
    if (action.Target) {
        const Core::GameObject& object = action.Target->GetGameObject();
        input.At = PathOf(_world, object);
        input.Control = object.Name();
    }
    switch (action.What) {
    case Action::Click:
        input.What = Kind::Click;
        break;
    case Action::Slide:
        input.What = Kind::Slide;
        break;
    case Action::Type:
        input.What = Kind::Text;
        break;
    case Action::EndEdit:
        input.What = Kind::EndEdit;
        break;
    case Action::StickDown:
    case Action::StickDrag:
    case Action::StickUp:
    case Action::StickDrop:
        input.What = Kind::Stick;
        input.Name = action.What == Action::StickDown   ? "down"
                     : action.What == Action::StickDrag ? "drag"
                     : action.What == Action::StickUp   ? "up"
                                                        : "drop";
        break;
    case Action::Move:
        input.What = Kind::Move;
        break;
    case Action::Attack:
    case Action::Ability:
    case Action::Spell:
        input.What = Kind::Relay;
        input.Name = action.What == Action::Attack ? "attack" : action.What == Action::Ability ? "ability" : "spell";
        break;
    case Action::Console:
        input.What = Kind::Console;
        break;
    case Action::Choose:
        input.What = Kind::Choose;
        break;
    case Action::Back:
        input.What = Kind::Back;
        break;
    case Action::CloseAd:
        input.What = Kind::CloseAd;
        break;
    case Action::Pause:
        input.What = Kind::Pause;
        // The pause state travels as a number: 0 lets the battle go on, anything else pauses it.
        input.Down = action.Value != 0.0f;
        break;
    case Action::Leave:
        input.What = Kind::Leave;
        break;
    }
    Add(std::move(input));
}

} // namespace App
