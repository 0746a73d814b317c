#include "content/MonsterAbilityKinds.h"

#include <string>
#include <utility>

namespace Content {

namespace {

using Type = AbilityParameterType;

// A trail's pool is made up front, one object per entry.
constexpr int MaxPoolSize = 100;

// Every ability has a cooldown; none of them may fire every frame.
AbilityParameterRule Cooldown() { return {"Cooldown", Type::Number, NumberRange::Above(0), std::nullopt}; }

AbilityParameterRule Required(std::string_view name, Type type, NumberRange range = NumberRange::Any()) {
    return {name, type, range, std::nullopt};
}

AbilityParameterRule Optional(std::string_view name, Type type, NumberRange range,
                              Progression::MonsterAbilityParameter fallback) {
    return {name, type, range, std::move(fallback)};
}

std::vector<AbilityKindRule> MakeKinds() {
    const auto positive = NumberRange::Above(0);
    const auto fraction = NumberRange::Between(0, 1);
    return {
        // Switches the connected perk on for a while.
        {"CallPerc",
         {Cooldown(), Required("ConnectedPerc", Type::Name),
          Optional("AnimatorTrigger", Type::Text, NumberRange::Any(), std::string()),
          Optional("UseCustomDisableTimer", Type::Flag, NumberRange::Any(), false),
          Optional("CustomTimer", Type::Number, NumberRange::AtLeast(0), 0.0)}},
        // Rushes forward and damages what it touches; the speed is divided back at the end.
        {"Dash",
         {Cooldown(), Optional("DashTime", Type::Number, positive, 1.0),
          Optional("OnDashSpeedMultiplier", Type::Number, positive, 4.0),
          Optional("DamageMultiplier", Type::Number, NumberRange::AtLeast(0), 1.0),
          Optional("InvulnerableOnDash", Type::Flag, NumberRange::Any(), false)}},
        // Invulnerable, and unable to attack, for a few seconds.
        {"ImmortalGhost", {Cooldown(), Required("_abilityDuration", Type::Whole, NumberRange::AtLeast(1))}},
        // Leaves mushrooms that slow and damage enemies.
        {"MushTrail",
         {Cooldown(), Required("AbilityDuration", Type::Number, positive),
          Optional("PoolSize", Type::Whole, NumberRange::Between(1, MaxPoolSize), 5),
          Optional("MushSpawnPeriod", Type::Number, positive, 3.0), Required("SpeedDevider", Type::Number, positive),
          Optional("DamagePerTick", Type::Number, fraction, 0.01)}},
        // Leaves webs that slow enemies and stop their attacks.
        {"WebTrail",
         {Cooldown(), Required("AbilityDuration", Type::Number, positive),
          Optional("PoolSize", Type::Whole, NumberRange::Between(1, MaxPoolSize), 5),
          Optional("WebSpawnPeriod", Type::Number, positive, 3.0), Required("SpeedDevider", Type::Number, positive)}},
        // A heavy swing with the connected perk on for its hits.
        {"PercChargedAttack", {Cooldown(), Required("ConnectedPerc", Type::Name)}},
    };
}

} // namespace

const std::vector<AbilityKindRule>& MonsterAbilityKinds() {
    static const std::vector<AbilityKindRule> kinds = MakeKinds();
    return kinds;
}

} // namespace Content
