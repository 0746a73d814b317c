/*
 * Feeds a recorded run back into a game, one recorded frame per call. Step takes the inputs due at
 * the current frame from the file's list, hands them to Apply, steps the world and then passes the
 * resulting key state to the keyboard wiring. The list is walked once, front to back, so it has to
 * be in frame order. An input that cannot be given, or a world check that differs, ends in
 * OutOfStep, and from then on Step plays nothing more.
 */
#include "replay/ReplayPlayer.h"

#include "PlayGame.h"
#include "levelup/RewardWindowContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/media/VisibilitySystem.h"
#include "platform/sdk/DebugConsole.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/ScreenNavigator.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiFeedback.h"
#include "replay/ControlPath.h"

#include <fmt/format.h>

namespace App {

namespace {

// The length of a frame with no Step input. It has to equal the recorder's constant, which decides
// when a Step input is written.
constexpr float FrameSeconds = 1.0f / 60.0f;
using Kind = ReplayInput::Kind;

// A name the file was checked to hold, so it is always found.
template <typename T, size_t N> T Named(const std::string& name, const char* const (&names)[N]) {
    // The index in the table becomes the enumerator, so the table must keep the enum's order: "S"
    // is found at 2 and gives the KeyCode with value 2.
    for (size_t k = 0; k < N; ++k)
        if (name == names[k])
            return static_cast<T>(k);
    return T{};
}

Characters::KeyCode KeyCodeOf(const std::string& name) { return Named<Characters::KeyCode>(name, ReplayKeyNames); }

Characters::MouseButton MouseButtonOf(const std::string& name) {
    return Named<Characters::MouseButton>(name, ReplayMouseNames);
}

} // namespace

// Both the game and the file are kept by reference and must outlive the player.
ReplayPlayer::ReplayPlayer(PlayGame& game, const ReplayFile& file) : _game(game), _file(file) {}

double ReplayPlayer::Seconds() const { return _game.Game().World().GetTime().UnscaledTimeAsDouble(); }

// Returns false in every case, so that Apply can fail and give the reason in one return statement.
// At frame 720 the message says 12.0 s.
bool ReplayPlayer::OutOfStep(const std::string& why) {
    _message = fmt::format("replay out of step at {:.1f} s: {}", _frame / 60.0, why);
    _status = Status::OutOfStep;
    return false;
}

// The path alone could lead to another object in a changed world, so the name must match too. On
// null the fault is already noted, and the caller only has to return false.
template <typename T> T* ReplayPlayer::Control(const ReplayInput& input) {
    Core::GameObject* object = FindByPath(_game.Game().World(), input.At);
    T* control = object && object->Name() == input.Control ? object->GetComponent<T>() : nullptr;
    if (!control)
        OutOfStep(fmt::format("\"{}\", which the player worked, is not there", input.Control));
    return control;
}

void ReplayPlayer::Press(const ReplayInput& key) {
    if (key.Down)
        _keys.Press(KeyCodeOf(key.Name));
    else
        _keys.Release(KeyCodeOf(key.Name));
}

bool ReplayPlayer::Apply(const ReplayInput& input, float& stepSeconds) {
    Core::World& world = _game.Game().World();
    switch (input.What) {
    case Kind::Key:
        Press(input);
        return true;
    case Kind::Mouse:
        // Only presses of the mouse are recorded, so the button is let go at once and does not
        // stay held into later frames.
        _keys.PressMouse(MouseButtonOf(input.Name));
        _keys.ReleaseMouse(MouseButtonOf(input.Name));
        return true;
    case Kind::Click: {
        Core::GameObject* object = FindByPath(world, input.At);
        UI::Button* button = object && object->Name() == input.Control ? object->GetComponent<UI::Button>() : nullptr;
        UI::Toggle* toggle = object && object->Name() == input.Control ? object->GetComponent<UI::Toggle>() : nullptr;
        // A toggle is tried only where the object has no button. A control that is found but
        // refuses the click also counts as out of step.
        if ((button && button->Click()) || (!button && toggle && toggle->Click()))
            return true;
        return OutOfStep(fmt::format("\"{}\", which the player pressed, cannot be pressed", input.Control));
    }
    case Kind::Slide:
        if (auto* slider = Control<UI::Slider>(input)) {
            slider->SetValue(input.Value);
            return true;
        }
        return false;
    case Kind::Text:
    case Kind::EndEdit:
        if (auto* field = Control<UI::InputField>(input)) {
            if (input.What == Kind::Text)
                field->SetContent(input.Name);
            else
                field->EndEdit();
            return true;
        }
        return false;
    case Kind::Stick:
        if (auto* stick = Control<UI::Joystick>(input)) {
            // The point was recorded as an offset, so the stick's centre is added back to get the
            // position.
            if (input.Name == "down")
                stick->PointerDown(stick->_center + input.Point);
            else if (input.Name == "drag")
                stick->Drag(stick->_center + input.Point);
            else if (input.Name == "up")
                stick->PointerUp();
            else
                stick->DropInput();
            return true;
        }
        return false;
    case Kind::Move:
        _game.Game().Input().SetInput(input.Point);
        return true;
    case Kind::Relay:
        if (input.Name == "attack")
            _game.Game().Input().CallAttack();
        else if (input.Name == "ability")
            _game.Game().Input().CallAbility();
        else
            _game.Game().Input().CallSpell();
        return true;
    case Kind::Console:
        // A world without a console skips the line, and the replay goes on.
        if (SDK::DebugConsole* console = SDK::DebugConsole::Of(world))
            console->Execute(input.Name);
        return true;
    case Kind::Choose:
        if (auto* window = Control<Progression::RewardWindowContent>(input)) {
            window->Choose(static_cast<int>(input.Value));
            return true;
        }
        return false;
    case Kind::Back:
        if (auto* navigator = Control<UI::ScreenNavigator>(input)) {
            navigator->Back();
            return true;
        }
        return false;
    case Kind::CloseAd:
        _game.Game().AdsNetwork().CloseShowingAd();
        return true;
    case Kind::Pause:
        // The window's pause menu clicks as it opens and closes.
        UI::UiFeedback::NoteClick(world);
        _game.SetPause(input.Down);
        return true;
    case Kind::Leave:
        _game.Leave();
        return true;
    case Kind::Aspect:
        // Only remembered here; Step puts it on the active camera before each world step until
        // another value comes.
        _aspect = input.Value;
        return true;
    case Kind::Step:
        // Writes to a local of Step, so the length holds for this frame alone.
        stepSeconds = input.Value;
        return true;
    case Kind::Check: {
        // An empty difference means the world matches. The check runs at its place in the list,
        // after the inputs recorded ahead of it and before the world steps.
        const std::string difference = WorldCheck::Of(world).DifferenceFrom(input.State);
        return difference.empty() || OutOfStep(difference);
    }
    }
    return true;
}

ReplayPlayer::Status ReplayPlayer::Step() {
    if (_status != Status::Playing)
        return _status;
    // With Frames at 3, frames 0, 1 and 2 are played and the next call finishes.
    if (_frame >= _file.Frames)
        return _status = Status::Finished;
    Core::World& world = _game.Game().World();
    float stepSeconds = FrameSeconds;
    // Keys that changed after the last step show in this frame as held or not, never as pressed.
    for (size_t i = _next; i < _file.Inputs.size() && _file.Inputs[i].Frame <= _frame; ++i)
        if (const ReplayInput& input = _file.Inputs[i]; input.What == Kind::Key && input.Quiet)
            Press(input);
    // Quiet keys are set before this call and the others after it, which is what keeps a quiet
    // change from showing as a press or release. The loop above uses its own index, so _next still
    // points at the frame's first input for the loop below.
    _keys.NewFrame();
    for (; _next < _file.Inputs.size() && _file.Inputs[_next].Frame <= _frame; ++_next) {
        const ReplayInput& input = _file.Inputs[_next];
        if (!(input.What == Kind::Key && input.Quiet) && !Apply(input, stepSeconds))
            return _status;
    }
    // As the window sets its own on the camera before every step.
    if (_aspect)
        if (const Media::VisibilitySystem* visibility = Media::VisibilitySystem::Of(world))
            if (Media::Camera* camera = visibility->ActiveCamera())
                camera->SetAspect(*_aspect);
    _game.BeforeStep();
    world.Step(stepSeconds);
    if (_afterStep)
        _afterStep();
    _keyboard.Wire(world, &_game.Game().Input(), _keys);
    // A frame that failed above is not counted, so _frame stays at the one named in the message.
    ++_frame;
    return _status;
}

ReplayPlayer::Status ReplayPlayer::PlayUntil(int frame) {
    while (_frame < frame && Step() == Status::Playing) {
    }
    // Step still returns Playing for the last frame, so reaching the end is turned into Finished
    // here, without one more call.
    return _frame >= _file.Frames && _status == Status::Playing ? _status = Status::Finished : _status;
}

} // namespace App
