#pragma once

#include "ai/graph/AiAction.h"
#include "platform/core/Connection.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

#include <memory>

namespace Characters {
class Character;
}
namespace Navigation {
class Path;
}

namespace AI {

class CharacterPOI;
class PointOfInterest;

// Walks the bot to its target along a grid path: the top agro when the threat table has one,
// otherwise the controller's active point. A moving target is re-planned every repath period.
// The bot stands still while a requested path is outstanding.
//
// The chase keeps its target in step with the threat table's top for the bot's whole life
// (also while no chasing state is active), so the newest path request always wins.
class Chase : public AiAction {
public:
    // Turns a path into movement directions, waypoint by waypoint.
    class MoveAlongPath {
    public:
        MoveAlongPath(Characters::Character& character, int maxDCheckIterations, float stopDistance);

        std::shared_ptr<Navigation::Path> Path;
        bool ReachedEndOfPath = false;
        int CurrentWaypoint = 0;
        Core::Vector3 DirToWaypoint;

        // Sets the path (may be none) and starts at its first waypoint.
        void SetNewPath(std::shared_ptr<Navigation::Path> path);
        // One steering step: skips the waypoints already within the stop distance (at most
        // maxDCheckIterations + 1 checks) and steers at the current one. True, without touching
        // the movement direction, once the last waypoint is reached. Throws without a path.
        bool Move();

    private:
        Core::Ref<Characters::Character> _character;
        int _maxDCheckIterations;
        int _dCheckIterations = 0;
        float _distanceToWaypoint = 0.0f;
        float _reachWaypointDistance;
        // Always 1: the character applies its own speed.
        float _speedSmoothFactor = 1.0f;
    };

    // Bounds one steering step to this many waypoint checks plus one.
    static constexpr int _maxDCheckIterations = 4;

    // The controller's threat table must exist.
    Chase(AiInput& ai, float repathTime, float stopDistance);

    void OnStateEnter(AiInput& ai) override;
    void OnState(AiInput& ai) override;
    void OnStateExit(AiInput& ai) override;

    // Targets the top agro (or the active point) and requests a path to it.
    void Retarget();
    // The same for the given character; none targets the active point.
    void Retarget(Characters::Character* character);
    // Completion callback of every path request.
    void StartChase(std::shared_ptr<Navigation::Path> path);
    void OnChaseTargetReached();

    const std::shared_ptr<PointOfInterest>& Target() const { return _target; }
    bool PathIsDone() const { return _pathIsDone; }
    const MoveAlongPath& Follower() const { return _move; }
    Core::RoutineHandle RepathRoutineHandle() const { return _repathRoutine; }

private:
    void SetTarget(Characters::Character* character);
    void RequestPath();
    Core::Routine RepathRoutine();

    std::shared_ptr<PointOfInterest> _target;
    // The last point at a character, moved over at the next retarget when free (FollowCharacter).
    std::shared_ptr<CharacterPOI> _characterPoint;
    float _repathTimer;
    Core::RoutineHandle _repathRoutine;
    AiInput* _ai;
    bool _dynamicTarget = false;
    bool _pathIsDone = false;
    MoveAlongPath _move;
    Core::ScopedConnection _topListener;
};

} // namespace AI
