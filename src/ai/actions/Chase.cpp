/*
 * Steers a bot along a requested path and keeps asking for fresh ones while its target can move.
 * Retarget picks the target and sends a request, StartChase receives the path, and OnState then
 * walks it through MoveAlongPath, raising TargetReached at the end. For a moving target StartChase
 * also starts RepathRoutine, whose request leads back to StartChase. _pathIsDone joins the two
 * halves: it is cleared on entry and before a timed repath, and set when a usable path arrives.
 */
#include "ai/actions/Chase.h"

#include "ai/AiInput.h"
#include "ai/senses/CharacterPOI.h"
#include "characters/Character.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/navigation/Path.h"
#include "platform/navigation/PathRequester.h"

#include <stdexcept>

namespace AI {

Chase::MoveAlongPath::MoveAlongPath(Characters::Character& character, int maxDCheckIterations, float stopDistance)
    : _character(character), _maxDCheckIterations(maxDCheckIterations), _reachWaypointDistance(stopDistance) {}

void Chase::MoveAlongPath::SetNewPath(std::shared_ptr<Navigation::Path> path) {
    Path = std::move(path);
    // Move indexes the waypoints without a bounds check, so an index kept from a longer path could
    // run past the end of the new one.
    CurrentWaypoint = 0;
}

bool Chase::MoveAlongPath::Move() {
    if (!Path)
        throw std::runtime_error("Can't move, path is not set!");
    Characters::Character& character = *_character.Get();
    const Core::Vector3 position = character.GetTransform().Position();
    const auto& waypoints = Path->Waypoints;
    const int count = static_cast<int>(waypoints.size());
    ReachedEndOfPath = false;
    _dCheckIterations = 0;
    float speedFactor = 1.0f;
    // A path without waypoints counts as already walked.
    if (count == 0) {
        ReachedEndOfPath = true;
        return true;
    }
    // With a limit of 4 the loop makes at most five checks: starting at waypoint 0 with the first
    // five in range, it leaves at waypoint 5 and steers there without measuring it.
    while (_dCheckIterations <= _maxDCheckIterations) {
        ++_dCheckIterations;
        _distanceToWaypoint = Core::Vector3::Distance(position, waypoints[static_cast<size_t>(CurrentWaypoint)]);
        if (!(_distanceToWaypoint < _reachWaypointDistance))
            break;
        if (CurrentWaypoint + 1 >= count) {
            ReachedEndOfPath = true;
            return true;
        }
        ++CurrentWaypoint;
    }
    _speedSmoothFactor = speedFactor;
    DirToWaypoint = (waypoints[static_cast<size_t>(CurrentWaypoint)] - position).Normalized();
    character.SetMovementDirection(DirToWaypoint * _speedSmoothFactor);
    return false;
}

Chase::Chase(AiInput& ai, float repathTime, float stopDistance)
    : _repathTimer(repathTime), _ai(&ai), _move(ai.Character(), _maxDCheckIterations, stopDistance) {
    _topListener = ai.AgroTable().OnNewTopAgro.AddListener(ai, [this](Characters::Character* top) { Retarget(top); });
}

void Chase::OnStateEnter(AiInput& ai) {
    _pathIsDone = false;
    ai.TargetReached = false;
    Retarget();
}

void Chase::OnState(AiInput& ai) {
    if (!_pathIsDone) {
        ai.Character().SetMovementDirection(Core::Vector3::Zero());
        return;
    }
    if (_move.Move())
        OnChaseTargetReached();
}

void Chase::OnStateExit(AiInput& ai) {
    if (_repathRoutine)
        ai.StopRoutine(_repathRoutine);
    _repathRoutine = {};
    if (_move.Path)
        _move.Path->Release(&ai);
    _move.SetNewPath(nullptr);
    ai.TargetReached = false;
}

void Chase::Retarget() {
    Characters::Character* top = nullptr;
    _ai->AgroTable().TopAgroExist(top);
    Retarget(top);
}

void Chase::Retarget(Characters::Character* character) {
    SetTarget(character);
    if (!_target)
        return;
    // Must be set before the request, since StartChase reads it to decide on a repath.
    _dynamicTarget = _target->IsDynamic;
    RequestPath();
}

void Chase::SetTarget(Characters::Character* character) {
    if (character)
        FollowCharacter(_target, _characterPoint, *character, true);
    else
        _target = _ai->ActivePOI();
}

void Chase::RequestPath() {
    _ai->PathRequester().StartPath(_ai->Position(), _target->Position(),
                                   [this](std::shared_ptr<Navigation::Path> path) { StartChase(std::move(path)); });
}

void Chase::StartChase(std::shared_ptr<Navigation::Path> path) {
    if (!path)
        return;
    // Claimed before the error check, so that the release on failure and the one on state exit
    // both have a claim to match, under the same owner.
    path->Claim(_ai);
    if (path->Error) {
        Core::Log::Error("Error during path calculation. Error: {0}", path->ErrorLog);
        path->Release(_ai);
        return;
    }
    _move.SetNewPath(std::move(path));
    _pathIsDone = true;
    // One repath cycle per chase: a cycle left running beside the new one would fire its own
    // requests for ever, and every retarget would add another.
    if (_repathRoutine)
        _ai->StopRoutine(_repathRoutine);
    if (_dynamicTarget)
        _repathRoutine = _ai->StartRoutine(RepathRoutine());
}

// One wait and one request per run; the next run starts only when the path arrives, so with a
// timer of 0.5 the gap is 0.5 seconds plus the path calculation.
Core::Routine Chase::RepathRoutine() {
    co_await Core::WaitForSeconds(_repathTimer);
    if (_ai->Mode != AiInput::AiMode::Active || !_target)
        co_return;
    _pathIsDone = false;
    RequestPath();
}

void Chase::OnChaseTargetReached() { _ai->TargetReached = true; }

} // namespace AI
