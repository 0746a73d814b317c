#include "Autopilot.h"

#include "characters/AimBot.h"
#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "characters/actions/ActiveAbility.h"
#include "characters/actions/AtackAction.h"
#include "levelup/RewardWindowContent.h"
#include "progression/Monster.h"

#include <limits>

namespace App {
namespace {

// A person stands a little inside the bite range before pressing attack.
constexpr float kBiteReachShare = 0.9f;
// And keeps a margin inside the zone ring rather than hugging it.
constexpr float kZoneMargin = 0.8f;
// How far outside the ring a healthy player still goes after an enemy.
constexpr float kChaseOutsideZone = 12.0f;
// Walking at an enemy for this long without getting this much nearer, a person sees something
// in the way and steps aside for a while, the other way each time.
constexpr int kStallFrames = 60;
constexpr float kApproachGain = 0.1f;
constexpr int kSidestepFrames = 30;

} // namespace

Autopilot::Autopilot(Core::World& world, Characters::InputReader& relay, uint64_t seed)
    : _world(world), _relay(relay), _random(seed ^ 0x5eed5eedULL) {}

bool Autopilot::AnswerRewardWindow() {
    for (Progression::RewardWindowContent* window : _world.FindObjectsOfType<Progression::RewardWindowContent>()) {
        if (!window->IsActiveAndEnabled())
            continue;
        // A person reads the slots and picks one; two slots at most are shown.
        window->Choose(_random.Range(0, 2));
        ++_windowsAnswered;
        return true;
    }
    return false;
}

Characters::Character* Autopilot::NearestEnemy(const Characters::Character& player) const {
    Characters::Character* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    const Core::Vector3 here = player.GetTransform().Position();
    _world.ForEachObjectOfType<Characters::Character>([&](Characters::Character* c) {
        if (c == &player || !c->IsAlive() || !c->IsEnemy(player.CommandID()))
            return;
        const float d = (c->GetTransform().Position() - here).SqrMagnitude();
        if (d < best) {
            best = d;
            nearest = c;
        }
    });
    return nearest;
}

Characters::Character* Autopilot::Marked(const Characters::Character& player) {
    // The aim assistance turns the body to the enemy it marks, and a bite lands in front of the
    // body: a person goes for the marked one.
    if (const Characters::AimBot* aim = player._aimBot.Get(); aim && aim->AimEnabled())
        if (Characters::Character* marked = aim->CurrentTarget();
            marked && marked->IsAlive() && marked->IsEnemy(player.CommandID()))
            return marked;
    return nullptr;
}

void Autopilot::Steer(const Core::Vector3& from, const Core::Vector3& to) { SteerAlong(to - from); }

void Autopilot::SteerAlong(Core::Vector3 way) {
    way.y = 0;
    const Core::Vector3 dir = way.Normalized();
    _relay.SetInput({dir.x, dir.z});
}

void Autopilot::Approach(const Characters::Character& enemy, const Core::Vector3& from, const Core::Vector3& gap) {
    const float distance = gap.Magnitude();
    if (enemy.CharacterID() != _approached) {
        _approached = enemy.CharacterID();
        _closest = distance;
        _framesWithoutGain = 0;
        _sidestepFrames = 0;
    }
    if (_sidestepFrames > 0) {
        --_sidestepFrames;
        const Core::Vector3 aside{-gap.z * _sidestepSide, 0.0f, gap.x * _sidestepSide};
        Steer(from, from + aside);
        return;
    }
    if (distance < _closest - kApproachGain) {
        _closest = distance;
        _framesWithoutGain = 0;
    } else if (++_framesWithoutGain > kStallFrames) {
        _closest = distance;
        _framesWithoutGain = 0;
        _sidestepFrames = kSidestepFrames;
        _sidestepSide = -_sidestepSide;
    }
    SteerAlong(gap);
}

bool Autopilot::AbilityReady(const Characters::Character& player) {
    // What the ability button shows: there for an evolved monster, its mask empty when ready.
    const Abilities::ActiveAbility* ability = player.Attact2Ability();
    const Progression::Monster* card = player.Control ? player.Control->ActiveMonsterCard() : nullptr;
    return ability && card && card->MonsterBranchStage > 0 && ability->CurrentCooldown() <= 0.0f &&
           player.MainCooldown() <= 0.0f;
}

float Autopilot::Reach(const Characters::Character& player) {
    return player.AttactAbility ? player.AttactAbility->_radious * 2.0f * kBiteReachShare : 1.5f;
}

void Autopilot::BiteOnTheWay(const Characters::Character* nearest, const Core::Vector3& here, float reach) {
    // In a crowd an enemy may stand in the way, within reach, of wherever it walks.
    if (nearest && (nearest->GetTransform().Position() - here).SqrMagnitude() <= reach * reach)
        _relay.CallAttack();
}

void Autopilot::Step() {
    _relay.SetInput(Core::Vector2::Zero());
    if (AnswerRewardWindow())
        return;
    Characters::Character* player = Characters::Character::PlayerCharacter(_world).Get();
    if (!player || !player->IsAlive())
        return;
    const Core::Vector3 here = player->GetTransform().Position();

    // Out of the zone, or about to be: back towards its centre, unless an enemy is near and
    // there is health to spare (the zone only nibbles; a last enemy outside it must be fought).
    Characters::Character* nearest = NearestEnemy(*player);
    Characters::Character* enemy = Marked(*player);
    if (!enemy)
        enemy = nearest;
    const float reach = Reach(*player);
    const bool healthy = player->Healty() * 2 > player->Stats().Health;
    const bool enemyNear =
        enemy && (enemy->GetTransform().Position() - here).SqrMagnitude() < kChaseOutsideZone * kChaseOutsideZone;
    if (std::optional<ZoneView> zone = _zone ? _zone() : std::nullopt; zone && zone->Radius > 0) {
        Core::Vector3 fromCenter = here - zone->Center;
        fromCenter.y = 0;
        if (fromCenter.Magnitude() > zone->Radius * kZoneMargin && !(healthy && enemyNear)) {
            Steer(here, zone->Center);
            BiteOnTheWay(nearest, here, reach);
            return;
        }
    }
    if (enemy) {
        const Core::Vector3 there = enemy->GetTransform().Position();
        Core::Vector3 gap = there - here;
        gap.y = 0;
        if (gap.Magnitude() > reach) {
            Approach(*enemy, here, gap);
            BiteOnTheWay(nearest, here, reach);
            return;
        }
        // Close enough, but the attack is held (a web, say): step out rather than press a
        // button that does nothing.
        if (player->AttackLocked()) {
            Steer(there, here);
            return;
        }
        // Close enough: face it with a light touch and press a button. Either button holds
        // the other for a moment, so the ability goes alone, whenever its button is ready.
        Core::Vector3 dir = gap.Normalized() * 0.05f;
        _relay.SetInput({dir.x, dir.z});
        if (AbilityReady(*player))
            _relay.CallAbility();
        else
            _relay.CallAttack();
        return;
    }
    if (std::optional<Core::Vector3> goal = _destination ? _destination() : std::nullopt)
        Steer(here, *goal);
}

} // namespace App
