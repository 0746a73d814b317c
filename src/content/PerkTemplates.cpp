#include "content/PerkTemplates.h"

#include "abilities/areas/AreaTemplate.h"
#include "abilities/areas/Disabler.h"
#include "abilities/changers/ChangeCooldown.h"
#include "abilities/changers/ChangeMaxHealth.h"
#include "abilities/changers/DOT.h"
#include "abilities/changers/DamageBoost.h"
#include "abilities/changers/FixedAttackShield.h"
#include "abilities/changers/FixedDamageShield.h"
#include "abilities/changers/Healing.h"
#include "abilities/changers/PercentHealing.h"
#include "abilities/changers/Revive.h"
#include "abilities/changers/SlowingDot.h"
#include "abilities/changers/SpeedBoost.h"
#include "abilities/perks/ApplyShield.h"
#include "abilities/perks/CastThorns.h"
#include "abilities/perks/ChangeAtackSpeed.h"
#include "abilities/perks/ChangeHealth.h"
#include "abilities/perks/ChangeMaxDamage.h"
#include "abilities/perks/ChangeMoveSpeed.h"
#include "abilities/perks/Chicken.h"
#include "abilities/perks/Flying.h"
#include "abilities/perks/FullHeal.h"
#include "abilities/perks/HitsWithDOT.h"
#include "abilities/perks/LifeStealing.h"
#include "abilities/perks/Regen.h"
#include "abilities/perks/Reload.h"
#include "abilities/perks/SecondLife.h"
#include "characters/Character.h"
#include "content/ChangerDefinition.h"
#include "content/ContentError.h"
#include "content/JsonReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>
#include <optional>
#include <set>

namespace Content {

namespace {

using Abilities::PercBase;

const NumberRange Fraction = NumberRange::Between(0, 1);

float Real(const JsonReader& r, std::string_view key, float fallback, const NumberRange& range = NumberRange::Any()) {
    return static_cast<float>(r.Number(key, range, fallback));
}

// Sets the perk's own fields and makes its changer templates, on a template root of its own.
using PerkBuilder = std::function<PercBase&(Core::World&, const std::string& id)>;

template <typename T> using Setter = std::function<void(T&, Core::World&, const std::string& id)>;

// A changer field of a perk: read when present, the plain changer of its kind otherwise.
ChangerDefinition ChangerField(const JsonReader& r, std::string_view key, std::string_view kind) {
    if (std::optional<JsonReader> field = r.OptionalMember(key)) {
        ChangerDefinition definition = ChangerDefinition::Read(*field, {kind}, nullptr);
        return definition;
    }
    return ChangerDefinition::Default(kind);
}

template <typename C>
C& BuildChanger(const ChangerDefinition& definition, Core::World& world, const std::string& name) {
    return static_cast<C&>(definition.Build(world, name));
}

struct PerkRule {
    std::string_view Kind;
    std::vector<std::string_view> Keys;
    std::function<PerkBuilder(const JsonReader&)> Read;
};

template <typename T, typename F> PerkRule Rule(std::string_view kind, std::vector<std::string_view> keys, F read) {
    return PerkRule{kind, std::move(keys), [read](const JsonReader& r) -> PerkBuilder {
                        Setter<T> set = read(r);
                        return [set](Core::World& world, const std::string& id) -> PercBase& {
                            T& perc = world.CreateTemplate(id).AddComponent<T>();
                            set(perc, world, id);
                            return perc;
                        };
                    }};
}

PerkRule ApplyShieldRule() {
    return Rule<Abilities::ApplyShield>(
        "ApplyShield", {"FixedAttackShield", "FixedDamageShield", "Endless", "Second", "Indestructible", "Absorbed"},
        [](const JsonReader& r) -> Setter<Abilities::ApplyShield> {
            std::optional<ChangerDefinition> attack, damage;
            if (r.Has("FixedAttackShield"))
                attack = ChangerDefinition::Read(r.Member("FixedAttackShield", ""), {"FixedAttackShield"}, nullptr);
            if (r.Has("FixedDamageShield"))
                damage = ChangerDefinition::Read(r.Member("FixedDamageShield", ""), {"FixedDamageShield"}, nullptr);
            if (!attack && !damage)
                r.FailAt("FixedAttackShield", "missing, expected a FixedAttackShield or a FixedDamageShield");
            const bool endless = r.Bool("Endless", false);
            const int second = r.Int("Second", NumberRange::AtLeast(0), 0);
            const bool indestructible = r.Bool("Indestructible", false);
            const int absorbed = r.Int("Absorbed", NumberRange::AtLeast(0), 0);
            return [=](Abilities::ApplyShield& p, Core::World& world, const std::string& id) {
                if (attack)
                    p.FixedAttackShield =
                        &BuildChanger<Abilities::FixedAttackShield>(*attack, world, id + "/FixedAttackShield");
                if (damage)
                    p.FixedDamageShield =
                        &BuildChanger<Abilities::FixedDamageShield>(*damage, world, id + "/FixedDamageShield");
                p.Endless = endless;
                p.Second = second;
                p.Indestructible = indestructible;
                p.Absorbed = absorbed;
            };
        });
}

PerkRule CastThornsRule() {
    return Rule<Abilities::CastThorns>(
        "CastThorns", {"ThornsFX", "ThornsDebuff", "SpeedDevider", "DamagePerTick"},
        [](const JsonReader& r) -> Setter<Abilities::CastThorns> {
            const JsonReader area = r.Object("ThornsFX");
            area.AllowKeys({"Timer", "Radius", "Tag"});
            const float timer = Real(area, "Timer", 1.0f, NumberRange::Above(0));
            const float radius = Real(area, "Radius", 1.5f, NumberRange::Above(0));
            const std::string tag = area.Name("Tag", "Thorns");
            const ChangerDefinition debuff = ChangerField(r, "ThornsDebuff", "SlowingDot");
            if (!debuff.AreaTag().empty() && debuff.AreaTag() != tag)
                r.Object("ThornsDebuff").FailAt("DotAreaTag", "must be the thorns area's tag \"" + tag + "\"");
            const float devider = Real(r, "SpeedDevider", 1.0f, NumberRange::Above(0));
            const float damage = Real(r, "DamagePerTick", 0.01f, Fraction);
            return [=](Abilities::CastThorns& p, Core::World& world, const std::string& id) {
                p.ThornsFX = Abilities::MakeAreaTemplate(world, id + "/Thorns", tag,
                                                         Media::Color(0.6f, 0.85f, 1.0f, 0.8f), radius, timer);
                auto& slowing = BuildChanger<Abilities::SlowingDot>(debuff, world, id + "/ThornsDebuff");
                slowing.DotAreaTag = tag;
                p.ThornsDebuff = slowing;
                p.SpeedDevider = devider;
                p.DamagePerTick = damage;
            };
        });
}

const std::vector<PerkRule>& Rules() {
    static const std::vector<PerkRule> rules = {
        ApplyShieldRule(),
        CastThornsRule(),
        Rule<Abilities::ChangeAtackSpeed>(
            "ChangeAtackSpeed", {"_buff", "Attack1CooldownDelta", "Attack2CooldownDelta"},
            [](const JsonReader& r) -> Setter<Abilities::ChangeAtackSpeed> {
                const ChangerDefinition buff = ChangerField(r, "_buff", "ChangeCooldown");
                const float d1 = Real(r, "Attack1CooldownDelta", 0.0f);
                const float d2 = Real(r, "Attack2CooldownDelta", 0.0f);
                return [=](Abilities::ChangeAtackSpeed& p, Core::World& world, const std::string& id) {
                    p._buff = BuildChanger<Abilities::ChangeCooldown>(buff, world, id + "/_buff");
                    p.Attack1CooldownDelta = d1;
                    p.Attack2CooldownDelta = d2;
                };
            }),
        Rule<Abilities::ChangeHealth>("ChangeHealth", {"Buff", "HealthDelta"},
                                      [](const JsonReader& r) -> Setter<Abilities::ChangeHealth> {
                                          const ChangerDefinition buff = ChangerField(r, "Buff", "ChangeMaxHealth");
                                          const int delta = r.Int("HealthDelta", NumberRange::Any(), 0);
                                          return [=](Abilities::ChangeHealth& p, Core::World& world,
                                                     const std::string& id) {
                                              p.Buff =
                                                  BuildChanger<Abilities::ChangeMaxHealth>(buff, world, id + "/Buff");
                                              p.HealthDelta = delta;
                                          };
                                      }),
        Rule<Abilities::ChangeMaxDamage>("ChangeMaxDamage", {"Buff", "DamageDelta"},
                                         [](const JsonReader& r) -> Setter<Abilities::ChangeMaxDamage> {
                                             const ChangerDefinition buff = ChangerField(r, "Buff", "DamageBoost");
                                             const int delta = r.Int("DamageDelta", NumberRange::Any(), 0);
                                             return [=](Abilities::ChangeMaxDamage& p, Core::World& world,
                                                        const std::string& id) {
                                                 p.Buff =
                                                     BuildChanger<Abilities::DamageBoost>(buff, world, id + "/Buff");
                                                 p.DamageDelta = delta;
                                             };
                                         }),
        Rule<Abilities::ChangeMoveSpeed>(
            "ChangeMoveSpeed", {"Buff", "MultiplyOnDelta", "MoveSpeedDelta"},
            [](const JsonReader& r) -> Setter<Abilities::ChangeMoveSpeed> {
                const ChangerDefinition buff = ChangerField(r, "Buff", "SpeedBoost");
                const bool multiply = r.Bool("MultiplyOnDelta", false);
                // Dividing back by 0 would lose the speed for good.
                const int delta =
                    r.Int("MoveSpeedDelta", multiply ? NumberRange::AtLeast(1) : NumberRange::Any(), multiply ? 1 : 0);
                return [=](Abilities::ChangeMoveSpeed& p, Core::World& world, const std::string& id) {
                    p.Buff = BuildChanger<Abilities::SpeedBoost>(buff, world, id + "/Buff");
                    p.MultiplyOnDelta = multiply;
                    p.MoveSpeedDelta = delta;
                };
            }),
        Rule<Abilities::Chicken>("Chicken", {"SpeedBoost", "BoostDuration", "BoostModificator"},
                                 [](const JsonReader& r) -> Setter<Abilities::Chicken> {
                                     const ChangerDefinition boost = ChangerField(r, "SpeedBoost", "SpeedBoost");
                                     const int duration = r.Int("BoostDuration", NumberRange::AtLeast(1), 3);
                                     const float modificator = Real(r, "BoostModificator", 2.0f, NumberRange::Above(0));
                                     return [=](Abilities::Chicken& p, Core::World& world, const std::string& id) {
                                         p.SpeedBoost =
                                             BuildChanger<Abilities::SpeedBoost>(boost, world, id + "/SpeedBoost");
                                         p.BoostDuration = duration;
                                         p.BoostModificator = modificator;
                                     };
                                 }),
        Rule<Abilities::Flying>("Flying", {"_layerForFlyingEntities", "_flyingGroundMaskName"},
                                [](const JsonReader& r) -> Setter<Abilities::Flying> {
                                    const int layer = r.Int("_layerForFlyingEntities", NumberRange::Between(0, 31));
                                    const std::string graph = r.String("_flyingGroundMaskName", "Flying entities");
                                    return [=](Abilities::Flying& p, Core::World&, const std::string&) {
                                        p._layerForFlyingEntities = layer;
                                        p._flyingGroundMaskName = graph;
                                    };
                                }),
        Rule<Abilities::FullHeal>("FullHeal", {"_healing", "HealPercent"},
                                  [](const JsonReader& r) -> Setter<Abilities::FullHeal> {
                                      const ChangerDefinition healing = ChangerField(r, "_healing", "Healing");
                                      const float percent = Real(r, "HealPercent", 0.5f, Fraction);
                                      return [=](Abilities::FullHeal& p, Core::World& world, const std::string& id) {
                                          p._healing =
                                              BuildChanger<Abilities::Healing>(healing, world, id + "/_healing");
                                          p.HealPercent = percent;
                                      };
                                  }),
        Rule<Abilities::HitsWithDOT>("HitsWithDOT", {"_dot", "Duration", "DamagePerTick", "ApplyDotToDefaultAttack"},
                                     [](const JsonReader& r) -> Setter<Abilities::HitsWithDOT> {
                                         const ChangerDefinition dot = ChangerField(r, "_dot", "DOT");
                                         const int duration = r.Int("Duration", NumberRange::AtLeast(1), 3);
                                         const float damage = Real(r, "DamagePerTick", 0.01f, Fraction);
                                         const bool toDefault = r.Bool("ApplyDotToDefaultAttack", false);
                                         return
                                             [=](Abilities::HitsWithDOT& p, Core::World& world, const std::string& id) {
                                                 p._dot = BuildChanger<Abilities::DOT>(dot, world, id + "/_dot");
                                                 p.Duration = duration;
                                                 p.DamagePerTick = damage;
                                                 p.ApplyDotToDefaultAttack = toDefault;
                                             };
                                     }),
        Rule<Abilities::LifeStealing>("LifeStealing", {"StealPercent"},
                                      [](const JsonReader& r) -> Setter<Abilities::LifeStealing> {
                                          const float percent = Real(r, "StealPercent", 0.1f, Fraction);
                                          return [=](Abilities::LifeStealing& p, Core::World&, const std::string&) {
                                              p.StealPercent = percent;
                                          };
                                      }),
        Rule<Abilities::Regen>("Regen", {"_healing", "Endless", "HealEffectDuration", "HealPerTick"},
                               [](const JsonReader& r) -> Setter<Abilities::Regen> {
                                   const ChangerDefinition healing = ChangerField(r, "_healing", "PercentHealing");
                                   const bool endless = r.Bool("Endless", false);
                                   const int duration = r.Int("HealEffectDuration", NumberRange::AtLeast(0), 3);
                                   const float perTick = Real(r, "HealPerTick", 0.01f, Fraction);
                                   return [=](Abilities::Regen& p, Core::World& world, const std::string& id) {
                                       p._healing =
                                           BuildChanger<Abilities::PercentHealing>(healing, world, id + "/_healing");
                                       p.Endless = endless;
                                       p.HealEffectDuration = duration;
                                       p.HealPerTick = perTick;
                                   };
                               }),
        Rule<Abilities::Reload>("Reload", {"Attack2CooldownReloadPercent"},
                                [](const JsonReader& r) -> Setter<Abilities::Reload> {
                                    const float percent = Real(r, "Attack2CooldownReloadPercent", 0.0f, Fraction);
                                    return [=](Abilities::Reload& p, Core::World&, const std::string&) {
                                        p.Attack2CooldownReloadPercent = percent;
                                    };
                                }),
        Rule<Abilities::SecondLife>("SecondLife", {"_revive"},
                                    [](const JsonReader& r) -> Setter<Abilities::SecondLife> {
                                        const ChangerDefinition revive = ChangerField(r, "_revive", "Revive");
                                        return [=](Abilities::SecondLife& p, Core::World& world,
                                                   const std::string& id) {
                                            p._revive = BuildChanger<Abilities::Revive>(revive, world, id + "/_revive");
                                        };
                                    }),
    };
    return rules;
}

struct PerkDefinition {
    std::string Id;
    std::string PercName;
    std::string PercDescription;
    std::string PercIcon;
    bool EnableOnStart = false;
    PerkBuilder Build;
};

PerkDefinition ReadPerk(const JsonReader& reader) {
    reader.ExpectObject();
    const auto& rules = Rules();
    std::vector<std::string_view> kinds;
    for (const PerkRule& rule : rules)
        kinds.push_back(rule.Kind);
    const PerkRule& rule = rules[reader.Choice("Kind", kinds)];
    std::vector<std::string_view> keys = rule.Keys;
    keys.insert(keys.end(), {"Id", "Kind", "PercName", "PercDescription", "PercIcon", "EnableOnStart"});
    reader.AllowKeys(keys);
    PerkDefinition definition;
    definition.Id = reader.Name("Id");
    definition.PercName = reader.Text("PercName");
    if (reader.Has("PercDescription"))
        definition.PercDescription = reader.Text("PercDescription");
    definition.PercIcon = reader.Name("PercIcon");
    definition.EnableOnStart = reader.Bool("EnableOnStart", false);
    definition.Build = rule.Read(reader);
    return definition;
}

} // namespace

PerkTemplates PerkTemplates::Load(const std::filesystem::path& file, Core::World& world) {
    return Read(JsonDocument::Read(file), world);
}

PerkTemplates PerkTemplates::Read(const JsonDocument& document, Core::World& world) {
    const JsonReader root(document);
    root.ExpectObject();
    root.AllowKeys({"Perks"});
    std::vector<PerkDefinition> definitions;
    std::set<std::string, std::less<>> seen;
    for (const JsonReader& entry : root.Array("Perks", 1)) {
        PerkDefinition definition = ReadPerk(entry);
        if (!seen.insert(definition.Id).second)
            entry.FailAt("Id", "another perk already has the id \"" + definition.Id + "\"");
        definitions.push_back(std::move(definition));
    }

    PerkTemplates catalog;
    for (const PerkDefinition& definition : definitions) {
        PercBase& perc = definition.Build(world, definition.Id);
        perc.PercName = definition.PercName;
        perc.PercDescription = definition.PercDescription;
        perc.PercIcon = definition.PercIcon;
        perc._enableOnStart = definition.EnableOnStart;
        catalog._state->Ids.push_back(definition.Id);
        catalog._state->Templates[definition.Id] = perc.GetGameObject();
    }
    return catalog;
}

const Core::GameObject* PerkTemplates::Find(std::string_view id) const {
    auto it = _state->Templates.find(id);
    return it == _state->Templates.end() ? nullptr : it->second.Get();
}

Abilities::PercBase* PerkTemplates::FindPerc(std::string_view id) const {
    const Core::GameObject* perk = Find(id);
    return perk ? perk->GetComponent<Abilities::PercBase>() : nullptr;
}

PerkTemplates::PercSource PerkTemplates::AsPercSource() const {
    return [state = _state](std::string_view id) -> const Core::GameObject* {
        auto it = state->Templates.find(id);
        return it == state->Templates.end() ? nullptr : it->second.Get();
    };
}

} // namespace Content
