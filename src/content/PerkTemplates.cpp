/*
 * Turns the perk catalog's JSON into template objects in a world, in two passes. The first finds
 * the rule for an entry's "Kind" in the Rules table, checks keys and values against it and packs
 * what it read into a closure. The second runs the closures in file order, makes the templates and
 * records them in a state that lookups from AsPercSource share. A new kind needs a row in Rules,
 * plus an extra reader when its fields depend on one another.
 */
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
#include "content/FieldRules.h"
#include "content/JsonReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>
#include <optional>
#include <set>

namespace Content {

namespace {

using Abilities::PercBase;

const NumberRange NotNegative = NumberRange::AtLeast(0);
const NumberRange Positive = NumberRange::Above(0);
const NumberRange Fraction = NumberRange::Between(0, 1);

// Sets the perk's own fields and makes its changer templates, on a template root of its own.
using PerkBuilder = std::function<PercBase&(Core::World&, const std::string& id)>;

template <typename T> using PerkSetter = std::function<void(T&, Core::World&, const std::string& id)>;

// A changer field of a perk: read when present, the plain changer of its kind otherwise.
ChangerDefinition ChangerField(const JsonReader& r, std::string_view key, std::string_view kind) {
    // The one-kind list ties the object to the link's type; the null stands where pickups hand
    // over their balancer.
    if (std::optional<JsonReader> field = r.OptionalMember(key))
        return ChangerDefinition::Read(*field, {kind}, nullptr);
    return ChangerDefinition::Default(kind);
}

// The cast is not checked at run time, so C must be the class the definition was read for. Callers
// keep this by reading with KindOf<C>() or with the kind's literal name.
template <typename C>
C& BuildChanger(const ChangerDefinition& definition, Core::World& world, const std::string& name) {
    return static_cast<C&>(definition.Build(world, name));
}

// The changer type a link field names; void for any other field.
template <typename V> struct ChangerLink { using Type = void; };
// A Ref to a class that does not derive from StatsChanger fails the constraint and falls back to
// void. The trait needs C to be a complete type, so the changer headers have to be included above.
template <typename C>
requires std::is_base_of_v<Abilities::StatsChanger, C>
struct ChangerLink<Core::Ref<C>> {
    using Type = C;
};
template <typename V> constexpr bool IsChangerLink = !std::is_void_v<typename ChangerLink<V>::Type>;

// The keys of a perk kind: its plain fields, its changer links and those with a rule, in the
// order it lists them; the perk base's own come apart, after "Id" and "Kind".
template <typename T> std::vector<std::string_view> PerkKeys(std::span<const FieldRule> rules) {
    std::vector<std::string_view> keys;
    Core::ForEachDesignerField<T>([&](const auto& field) {
        using V = typename std::decay_t<decltype(field)>::Value;
        // A field that fits none of the three is not listed, so ReadPerk does not allow its key.
        // The views are not copies: the text behind field.Key has to outlive the static table that
        // keeps them.
        if (IsPlainDesignerValue<V> || IsChangerLink<V> || FindFieldRule(rules, field.Key))
            keys.push_back(field.Key);
    });
    return keys;
}

// Reads a perk kind's plain fields and the changer templates its links name (the plain changer
// of the link's kind when left out); the templates are made under "<perk id>/<key>", in the
// order the kind lists its links.
template <typename T> PerkSetter<T> ReadPerkFields(const JsonReader& r, std::span<const FieldRule> rules) {
    Setter<T> plain = ReadDesignerFields<T>(r, rules);
    std::vector<PerkSetter<T>> links;
    Core::ForEachDesignerField<T>([&](const auto& field) {
        using V = typename std::decay_t<decltype(field)>::Value;
        // Has to be resolved at compile time, since for other fields the link type is void and the
        // body would not compile.
        if constexpr (IsChangerLink<V>) {
            using C = typename ChangerLink<V>::Type;
            const FieldRule* rule = FindFieldRule(rules, field.Key);
            // Leaves this one field, not the whole walk: the return ends the lambda's call. The
            // kind's extra reader takes the field over.
            if (rule && rule->ReadByKind)
                return;
            ChangerDefinition definition = ChangerField(r, field.Key, ChangerDefinition::KindOf<C>());
            // Captures copies, because the closure runs after the rest of the file has been read,
            // when this definition and its reader are gone.
            links.push_back([member = field.Member, definition, key = std::string(field.Key)](T& p, Core::World& world,
                                                                                              const std::string& id) {
                p.*member = BuildChanger<C>(definition, world, id + "/" + key);
            });
        }
    });
    return [plain, links](T& p, Core::World& world, const std::string& id) {
        plain(p);
        for (const PerkSetter<T>& link : links)
            link(p, world, id);
    };
}

struct PerkRule {
    std::string_view Kind;
    std::vector<std::string_view> Keys;
    std::function<PerkBuilder(const JsonReader&)> Read;
};

// The perk base's fields, which every kind has.
std::span<const FieldRule> BaseRules() {
    // Static because the returned span does not own its elements; a local vector would leave it
    // dangling.
    static const std::vector<FieldRule> rules = {TextField("PercName", true), TextField("PercDescription"),
                                                 NameField("PercIcon", true)};
    return rules;
}

bool IsBaseKey(std::string_view key) {
    bool found = false;
    Core::ForEachDesignerField<PercBase>([&](const auto& field) { found = found || field.Key == key; });
    return found;
}

// A kind's own reading beyond its plain fields and changer links.
template <typename T> using ExtraRead = std::function<PerkSetter<T>(const JsonReader&)>;

// Makes a table row for perk class T. The keys are worked out now, without the base's own, which
// ReadPerk adds back. The reading waits in a closure that owns the base rules joined with the
// kind's, because the span passed to ReadPerkFields needs them alive during the call.
template <typename T> PerkRule Perk(std::string_view kind, std::vector<FieldRule> fields, ExtraRead<T> extra = {}) {
    std::vector<std::string_view> keys;
    for (std::string_view key : PerkKeys<T>(fields))
        if (!IsBaseKey(key))
            keys.push_back(key);
    return PerkRule{kind, std::move(keys),
                    [fields = Join({BaseRules(), fields}), extra](const JsonReader& r) -> PerkBuilder {
                        PerkSetter<T> set = ReadPerkFields<T>(r, fields);
                        PerkSetter<T> more = extra ? extra(r) : PerkSetter<T>();
                        return [set, more](Core::World& world, const std::string& id) -> PercBase& {
                            T& perc = world.CreateTemplate(id).AddComponent<T>();
                            set(perc, world, id);
                            // Runs last, so where both write the same field the kind's own reading
                            // wins.
                            if (more)
                                more(perc, world, id);
                            return perc;
                        };
                    }};
}

// Either shield template, or both; the hit shield wins when both are there.
PerkSetter<Abilities::ApplyShield> ReadShields(const JsonReader& r) {
    std::optional<ChangerDefinition> attack, damage;
    if (r.Has("FixedAttackShield"))
        attack = ChangerDefinition::Read(r.Member("FixedAttackShield", ""), {"FixedAttackShield"}, nullptr);
    if (r.Has("FixedDamageShield"))
        damage = ChangerDefinition::Read(r.Member("FixedDamageShield", ""), {"FixedDamageShield"}, nullptr);
    // A shield left out stays unset instead of getting ChangerField's plain changer, so this is
    // where a perk with neither is refused. The error is reported at the first key.
    if (!attack && !damage)
        r.FailAt("FixedAttackShield", "missing, expected a FixedAttackShield or a FixedDamageShield");
    return [=](Abilities::ApplyShield& p, Core::World& world, const std::string& id) {
        if (attack)
            p.FixedAttackShield =
                &BuildChanger<Abilities::FixedAttackShield>(*attack, world, id + "/FixedAttackShield");
        if (damage)
            p.FixedDamageShield =
                &BuildChanger<Abilities::FixedDamageShield>(*damage, world, id + "/FixedDamageShield");
    };
}

// The thorns area and the slowing it gives, which must name the area's tag.
PerkSetter<Abilities::CastThorns> ReadThorns(const JsonReader& r) {
    const JsonReader area = r.Object("ThornsFX");
    area.AllowKeys({"Timer", "Radius", "Tag"});
    const float timer = static_cast<float>(area.Number("Timer", Positive, 1.0f));
    const float radius = static_cast<float>(area.Number("Radius", Positive, 1.5f));
    const std::string tag = area.Name("Tag", "Thorns");
    const ChangerDefinition debuff = ChangerField(r, "ThornsDebuff", "SlowingDot");
    // An empty tag passes because the builder below writes the area's tag anyway. With an area
    // tagged "Thorns", a debuff naming "Fire" fails and one naming "Thorns" passes.
    if (!debuff.AreaTag().empty() && debuff.AreaTag() != tag)
        r.Object("ThornsDebuff").FailAt("DotAreaTag", "must be the thorns area's tag \"" + tag + "\"");
    return [=](Abilities::CastThorns& p, Core::World& world, const std::string& id) {
        p.ThornsFX = Abilities::MakeAreaTemplate(world, id + "/Thorns", tag, Media::Color(0.6f, 0.85f, 1.0f, 0.8f),
                                                 radius, timer);
        auto& slowing = BuildChanger<Abilities::SlowingDot>(debuff, world, id + "/ThornsDebuff");
        slowing.DotAreaTag = tag;
        p.ThornsDebuff = slowing;
    };
}

// Dividing back by 0 would lose the speed for good.
PerkSetter<Abilities::ChangeMoveSpeed> ReadMoveSpeedDelta(const JsonReader& r) {
    // Read here to choose the delta's range and default, not to set the field. When true, 0 and -2
    // are refused and a missing delta becomes 1; when false, -2 is accepted and a missing delta
    // becomes 0.
    const bool multiply = r.Bool("MultiplyOnDelta", false);
    const int delta =
        r.Int("MoveSpeedDelta", multiply ? NumberRange::AtLeast(1) : NumberRange::Any(), multiply ? 1 : 0);
    return [=](Abilities::ChangeMoveSpeed& p, Core::World&, const std::string&) { p.MoveSpeedDelta = delta; };
}

// Built on the first call and kept for the program's life. A row that marks a changer link with
// ReadByKind needs an extra reader, since ReadPerkFields skips such a link and would leave it
// unfilled.
const std::vector<PerkRule>& Rules() {
    using namespace Abilities;
    static const std::vector<PerkRule> rules = {
        Perk<ApplyShield>("ApplyShield",
                          {ReadByKind("FixedAttackShield"),
                           ReadByKind("FixedDamageShield"),
                           {"Second", NotNegative},
                           {"Absorbed", NotNegative}},
                          ExtraRead<ApplyShield>(ReadShields)),
        Perk<CastThorns>("CastThorns",
                         {ReadByKind("ThornsFX"),
                          ReadByKind("ThornsDebuff"),
                          {"SpeedDevider", Positive},
                          {"DamagePerTick", Fraction}},
                         ExtraRead<CastThorns>(ReadThorns)),
        Perk<ChangeAtackSpeed>("ChangeAtackSpeed", {}),
        Perk<ChangeHealth>("ChangeHealth", {}),
        Perk<ChangeMaxDamage>("ChangeMaxDamage", {}),
        Perk<ChangeMoveSpeed>("ChangeMoveSpeed", {ReadByKind("MoveSpeedDelta")},
                              ExtraRead<ChangeMoveSpeed>(ReadMoveSpeedDelta)),
        Perk<Chicken>("Chicken", {{"BoostDuration", NumberRange::AtLeast(1)}, {"BoostModificator", Positive}}),
        Perk<Flying>("Flying", {RequiredField("_layerForFlyingEntities", NumberRange::Between(0, 31))}),
        Perk<FullHeal>("FullHeal", {{"HealPercent", Fraction}}),
        Perk<HitsWithDOT>("HitsWithDOT", {{"Duration", NumberRange::AtLeast(1)}, {"DamagePerTick", Fraction}}),
        Perk<LifeStealing>("LifeStealing", {{"StealPercent", Fraction}}),
        Perk<Regen>("Regen", {{"HealEffectDuration", NotNegative}, {"HealPerTick", Fraction}}),
        Perk<Reload>("Reload", {{"Attack2CooldownReloadPercent", Fraction}}),
        Perk<SecondLife>("SecondLife", {}),
    };
    return rules;
}

// An entry that has passed its checks. It holds read values and no world objects, so dropping it
// after a later entry fails leaves nothing to undo.
struct PerkDefinition {
    std::string Id;
    PerkBuilder Build;
};

PerkDefinition ReadPerk(const JsonReader& reader) {
    reader.ExpectObject();
    const auto& rules = Rules();
    std::vector<std::string_view> kinds;
    // Same order as the table, because Choice gives back a position that indexes it: "CastThorns"
    // is the second row, so position 1 selects rules[1].
    for (const PerkRule& rule : rules)
        kinds.push_back(rule.Kind);
    const PerkRule& rule = rules[reader.Choice("Kind", kinds)];
    // A copy, since the table row is shared by later entries and must not collect these additions.
    std::vector<std::string_view> keys = rule.Keys;
    keys.insert(keys.end(), {"Id", "Kind"});
    const std::vector<std::string_view> baseKeys = PerkKeys<PercBase>(BaseRules());
    keys.insert(keys.end(), baseKeys.begin(), baseKeys.end());
    // Waits until the kind is known, because the allowed keys depend on it.
    reader.AllowKeys(keys);
    PerkDefinition definition;
    definition.Id = reader.Name("Id");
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
        // insert reports false for an id already taken. Past this check, a duplicate would appear
        // twice in Ids while its second template replaced the first in the map.
        if (!seen.insert(definition.Id).second)
            entry.FailAt("Id", "another perk already has the id \"" + definition.Id + "\"");
        definitions.push_back(std::move(definition));
    }

    PerkTemplates catalog;
    // From here on the world changes. Ids keeps file order, which the map, sorted by id, cannot.
    for (const PerkDefinition& definition : definitions) {
        PercBase& perc = definition.Build(world, definition.Id);
        catalog._state->Ids.push_back(definition.Id);
        catalog._state->Templates[definition.Id] = perc.GetGameObject();
    }
    return catalog;
}

const Core::GameObject* PerkTemplates::Find(std::string_view id) const {
    auto it = _state->Templates.find(id);
    return it == _state->Templates.end() ? nullptr : it->second.Get();
}

// Asks for the base class, which finds whatever perk kind the template carries. The component
// comes back non-const, so a write through it changes the shared template.
Abilities::PercBase* PerkTemplates::FindPerc(std::string_view id) const {
    const Core::GameObject* perk = Find(id);
    return perk ? perk->GetComponent<Abilities::PercBase>() : nullptr;
}

PerkTemplates::PercSource PerkTemplates::AsPercSource() const {
    // Captures the shared state and not this, which would dangle once the catalog is gone; the
    // lookup is therefore written out again instead of calling Find.
    return [state = _state](std::string_view id) -> const Core::GameObject* {
        auto it = state->Templates.find(id);
        return it == state->Templates.end() ? nullptr : it->second.Get();
    };
}

} // namespace Content
