#include "content/ChangerDefinition.h"

#include "abilities/changers/Bomb.h"
#include "abilities/changers/ChangeCooldown.h"
#include "abilities/changers/ChangeMaxHealth.h"
#include "abilities/changers/ChangerTemplate.h"
#include "abilities/changers/DOT.h"
#include "abilities/changers/DamageBoost.h"
#include "abilities/changers/Experience.h"
#include "abilities/changers/FixedAttackShield.h"
#include "abilities/changers/FixedDamageShield.h"
#include "abilities/changers/Healing.h"
#include "abilities/changers/PercentHealing.h"
#include "abilities/changers/Revive.h"
#include "abilities/changers/SlowingDot.h"
#include "abilities/changers/SpeedBoost.h"
#include "abilities/changers/SpeedDebuff.h"
#include "abilities/changers/Weak.h"
#include "abilities/changers/Web.h"
#include "characters/Character.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <optional>
#include <vector>

namespace Content {

namespace {

struct EffectSettings {
    float Duration = 1.0f;
    bool Looping = false;
};

// Sets the fields read from the file on the built component.
template <typename T> using Setter = std::function<void(T&)>;

const NumberRange NotNegative = NumberRange::AtLeast(0);
const NumberRange Positive = NumberRange::Above(0);
const NumberRange Fraction = NumberRange::Between(0, 1);

bool Endless(const JsonReader& r) { return r.Bool("Endless", false); }
int Whole(const JsonReader& r, std::string_view key, int fallback, const NumberRange& range = NumberRange::Any()) {
    return r.Int(key, range, fallback);
}
float Real(const JsonReader& r, std::string_view key, float fallback, const NumberRange& range = NumberRange::Any()) {
    return static_cast<float>(r.Number(key, range, fallback));
}

std::optional<EffectSettings> ReadFx(const JsonReader& reader, bool required) {
    std::optional<JsonReader> fx = reader.OptionalObject("Fx");
    if (!fx) {
        if (required)
            reader.FailAt("Fx", fmt::format("missing, expected an effect {{ \"Duration\" }}: a {} needs one",
                                            reader.Name("Kind")));
        return std::nullopt;
    }
    fx->AllowKeys({"Duration", "Looping"});
    return EffectSettings{Real(*fx, "Duration", 1.0f, NotNegative), fx->Bool("Looping", false)};
}

template <typename T> ChangerDefinition::Builder MakeBuilder(Setter<T> set, std::optional<EffectSettings> fx) {
    return [set = std::move(set), fx](Core::World& world, const std::string& name) -> Abilities::StatsChanger& {
        T& changer = Abilities::MakeChangerTemplate<T>(world, name);
        set(changer);
        if constexpr (requires { changer._fx; }) {
            if (fx)
                changer._fx = Abilities::AddHolderEffect(changer.GetGameObject(), fx->Duration, fx->Looping);
        }
        return changer;
    };
}

// What one kind reads: its keys (besides "Kind" and "Fx"), whether it needs its effect, and a
// reader that turns the fields into the builder of its template.
struct KindRule {
    std::string_view Kind;
    bool NeedsFx;
    std::vector<std::string_view> Keys;
    std::function<ChangerDefinition::Builder(const JsonReader&, std::optional<EffectSettings>,
                                             Progression::ValuesBalancer*)>
        Read;
};

template <typename T, typename F>
auto Rule(std::string_view kind, bool needsFx, std::vector<std::string_view> keys, F read) {
    return KindRule{kind, needsFx, std::move(keys),
                    [read](const JsonReader& r, std::optional<EffectSettings> fx,
                           Progression::ValuesBalancer* balancer) { return MakeBuilder<T>(read(r, balancer), fx); }};
}

const std::vector<KindRule>& Rules() {
    using Progression::ValuesBalancer;
    static const std::vector<KindRule> rules = {
        Rule<Abilities::Bomb>("Bomb", true, {"_blowUpDelay", "_blowDamage"},
                              [](const JsonReader& r, ValuesBalancer*) -> Setter<Abilities::Bomb> {
                                  const int delay = Whole(r, "_blowUpDelay", 2, NotNegative);
                                  const int damage = Whole(r, "_blowDamage", 5, NotNegative);
                                  return [=](Abilities::Bomb& c) {
                                      c._blowUpDelay = delay;
                                      c._blowDamage = damage;
                                  };
                              }),
        Rule<Abilities::ChangeCooldown>("ChangeCooldown", true,
                                        {"Endless", "Second", "Attack1CooldownDelta", "Attack2CooldownDelta"},
                                        [](const JsonReader& r, ValuesBalancer*) -> Setter<Abilities::ChangeCooldown> {
                                            const bool endless = Endless(r);
                                            const int second = Whole(r, "Second", 0, NotNegative);
                                            const float d1 = Real(r, "Attack1CooldownDelta", 0.0f);
                                            const float d2 = Real(r, "Attack2CooldownDelta", 0.0f);
                                            return [=](Abilities::ChangeCooldown& c) {
                                                c.Endless = endless;
                                                c.Second = second;
                                                c.Attack1CooldownDelta = d1;
                                                c.Attack2CooldownDelta = d2;
                                            };
                                        }),
        Rule<Abilities::ChangeMaxHealth>(
            "ChangeMaxHealth", false, {"HealthDelta"},
            [](const JsonReader& r, ValuesBalancer*) -> Setter<Abilities::ChangeMaxHealth> {
                const int delta = Whole(r, "HealthDelta", 0);
                return [=](Abilities::ChangeMaxHealth& c) { c.HealthDelta = delta; };
            }),
        Rule<Abilities::DamageBoost>("DamageBoost", false, {"Endless", "Second", "Modificator"},
                                     [](const JsonReader& r, ValuesBalancer*) -> Setter<Abilities::DamageBoost> {
                                         const bool endless = Endless(r);
                                         const int second = Whole(r, "Second", 0, NotNegative);
                                         const int modificator = Whole(r, "Modificator", 0);
                                         return [=](Abilities::DamageBoost& c) {
                                             c.Endless = endless;
                                             c.Second = second;
                                             c.Modificator = modificator;
                                         };
                                     }),
        Rule<Abilities::DOT>("DOT", false, {"Endless", "LifeTime", "DamagePerTick"},
                             [](const JsonReader& r, ValuesBalancer*) -> Setter<Abilities::DOT> {
                                 const bool endless = Endless(r);
                                 const int lifeTime = Whole(r, "LifeTime", 0, NotNegative);
                                 const int damage = Whole(r, "DamagePerTick", 0, NotNegative);
                                 return [=](Abilities::DOT& c) {
                                     c.Endless = endless;
                                     c.LifeTime = lifeTime;
                                     c.DamagePerTick = damage;
                                 };
                             }),
        Rule<Abilities::Experience>("Experience", false, {"ExpDelta", "UseBalancer"},
                                    [](const JsonReader& r, ValuesBalancer* balancer) -> Setter<Abilities::Experience> {
                                        const int delta = Whole(r, "ExpDelta", 0, NotNegative);
                                        const bool useBalancer = r.Bool("UseBalancer", false);
                                        if (useBalancer && !balancer)
                                            r.FailAt("UseBalancer", "no balancer is available to this file");
                                        ValuesBalancer* linked = useBalancer ? balancer : nullptr;
                                        return [=](Abilities::Experience& c) {
                                            c.ExpDelta = delta;
                                            c.ValuesBalancer = linked;
                                        };
                                    }),
        Rule<Abilities::FixedAttackShield>(
            "FixedAttackShield", false, {"Endless", "Second", "Indestructible", "AbsorbedAttack"},
            [](const JsonReader& r, ValuesBalancer*) -> Setter<Abilities::FixedAttackShield> {
                const bool endless = Endless(r);
                const int second = Whole(r, "Second", 0, NotNegative);
                const bool indestructible = r.Bool("Indestructible", false);
                const int absorbed = Whole(r, "AbsorbedAttack", 0, NotNegative);
                return [=](Abilities::FixedAttackShield& c) {
                    c.Endless = endless;
                    c.Second = second;
                    c.Indestructible = indestructible;
                    c.AbsorbedAttack = absorbed;
                };
            }),
        Rule<Abilities::FixedDamageShield>(
            "FixedDamageShield", true, {"Endless", "Second", "Indestructible", "AbsorbedDamage"},
            [](const JsonReader& r, ValuesBalancer*) -> Setter<Abilities::FixedDamageShield> {
                const bool endless = Endless(r);
                const int second = Whole(r, "Second", 0, NotNegative);
                const bool indestructible = r.Bool("Indestructible", false);
                const int absorbed = Whole(r, "AbsorbedDamage", 0, NotNegative);
                return [=](Abilities::FixedDamageShield& c) {
                    c.Endless = endless;
                    c.Second = second;
                    c.Indestructible = indestructible;
                    c.AbsorbedDamage = absorbed;
                };
            }),
        Rule<Abilities::Healing>("Healing", true, {"Endless", "LifeTime", "HealPerTick"},
                                 [](const JsonReader& r, ValuesBalancer*) -> Setter<Abilities::Healing> {
                                     const bool endless = Endless(r);
                                     const int lifeTime = Whole(r, "LifeTime", 0, NotNegative);
                                     const int heal = Whole(r, "HealPerTick", 0, NotNegative);
                                     return [=](Abilities::Healing& c) {
                                         c.Endless = endless;
                                         c.LifeTime = lifeTime;
                                         c.HealPerTick = heal;
                                     };
                                 }),
        Rule<Abilities::PercentHealing>("PercentHealing", true, {"Endless", "LifeTime", "HealPerTickPercent"},
                                        [](const JsonReader& r, ValuesBalancer*) -> Setter<Abilities::PercentHealing> {
                                            const bool endless = Endless(r);
                                            const int lifeTime = Whole(r, "LifeTime", 0, NotNegative);
                                            const float percent = Real(r, "HealPerTickPercent", 0.0f, Fraction);
                                            return [=](Abilities::PercentHealing& c) {
                                                c.Endless = endless;
                                                c.LifeTime = lifeTime;
                                                c.HealPerTickPercent = percent;
                                            };
                                        }),
        Rule<Abilities::Revive>(
            "Revive", true, {},
            [](const JsonReader&, ValuesBalancer*) -> Setter<Abilities::Revive> { return [](Abilities::Revive&) {}; }),
        Rule<Abilities::SlowingDot>("SlowingDot", false, {"SpeedDevider", "DamagePerTick", "DotAreaTag"},
                                    [](const JsonReader& r, ValuesBalancer*) -> Setter<Abilities::SlowingDot> {
                                        const float devider = Real(r, "SpeedDevider", 1.0f, Positive);
                                        const int damage = Whole(r, "DamagePerTick", 0, NotNegative);
                                        const std::string tag = r.Name("DotAreaTag", "");
                                        return [=](Abilities::SlowingDot& c) {
                                            c.SpeedDevider = devider;
                                            c.DamagePerTick = damage;
                                            c.DotAreaTag = tag;
                                        };
                                    }),
        Rule<Abilities::SpeedBoost>("SpeedBoost", false, {"Endless", "Second", "Multiply", "Modificator"},
                                    [](const JsonReader& r, ValuesBalancer*) -> Setter<Abilities::SpeedBoost> {
                                        const bool endless = Endless(r);
                                        const int second = Whole(r, "Second", 0, NotNegative);
                                        const bool multiply = r.Bool("Multiply", false);
                                        // Dividing back by 0 would lose the speed for good.
                                        const int modificator =
                                            Whole(r, "Modificator", multiply ? 1 : 0,
                                                  multiply ? NumberRange::AtLeast(1) : NumberRange::Any());
                                        return [=](Abilities::SpeedBoost& c) {
                                            c.Endless = endless;
                                            c.Second = second;
                                            c.Multiply = multiply;
                                            c.Modificator = modificator;
                                        };
                                    }),
        Rule<Abilities::SpeedDebuff>("SpeedDebuff", false, {"Endless", "Second", "Devide", "Modificator"},
                                     [](const JsonReader& r, ValuesBalancer*) -> Setter<Abilities::SpeedDebuff> {
                                         const bool endless = Endless(r);
                                         const int second = Whole(r, "Second", 0, NotNegative);
                                         const bool devide = r.Bool("Devide", false);
                                         const int modificator =
                                             Whole(r, "Modificator", devide ? 1 : 0,
                                                   devide ? NumberRange::AtLeast(1) : NumberRange::Any());
                                         return [=](Abilities::SpeedDebuff& c) {
                                             c.Endless = endless;
                                             c.Second = second;
                                             c.Devide = devide;
                                             c.Modificator = modificator;
                                         };
                                     }),
        Rule<Abilities::Weak>("Weak", false, {"Endless", "Second"},
                              [](const JsonReader& r, ValuesBalancer*) -> Setter<Abilities::Weak> {
                                  const bool endless = Endless(r);
                                  const int second = Whole(r, "Second", 0, NotNegative);
                                  return [=](Abilities::Weak& c) {
                                      c.Endless = endless;
                                      c.Second = second;
                                  };
                              }),
        Rule<Abilities::Web>("Web", false, {"SpeedDevider"},
                             [](const JsonReader& r, ValuesBalancer*) -> Setter<Abilities::Web> {
                                 const float devider = Real(r, "SpeedDevider", 1.0f, Positive);
                                 return [=](Abilities::Web& c) { c.SpeedDevider = devider; };
                             }),
    };
    return rules;
}

const KindRule* FindRule(std::string_view kind) {
    const auto& rules = Rules();
    auto it = std::find_if(rules.begin(), rules.end(), [&](const KindRule& rule) { return rule.Kind == kind; });
    return it == rules.end() ? nullptr : &*it;
}

} // namespace

ChangerDefinition ChangerDefinition::Read(const JsonReader& reader,
                                          std::initializer_list<std::string_view> allowedKinds,
                                          Progression::ValuesBalancer* balancer) {
    reader.ExpectObject();
    std::vector<std::string_view> kinds(allowedKinds);
    if (kinds.empty())
        for (const KindRule& rule : Rules())
            kinds.push_back(rule.Kind);
    const KindRule& rule = *FindRule(kinds[reader.Choice("Kind", kinds)]);
    std::vector<std::string_view> keys = rule.Keys;
    keys.insert(keys.end(), {"Kind", "Fx"});
    reader.AllowKeys(keys);

    ChangerDefinition definition;
    definition._kind = std::string(rule.Kind);
    if (rule.Kind == "SlowingDot")
        definition._areaTag = reader.Name("DotAreaTag", "");
    definition._build = rule.Read(reader, ReadFx(reader, rule.NeedsFx), balancer);
    return definition;
}

ChangerDefinition ChangerDefinition::Default(std::string_view kind) {
    const KindRule& rule = *FindRule(kind);
    const JsonDocument empty = JsonDocument::Parse("{}", "(defaults)");
    const JsonReader reader(empty);
    ChangerDefinition definition;
    definition._kind = std::string(rule.Kind);
    definition._build =
        rule.Read(reader, rule.NeedsFx ? std::optional<EffectSettings>(EffectSettings{}) : std::nullopt, nullptr);
    return definition;
}

} // namespace Content
