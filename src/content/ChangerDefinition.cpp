/*
 * Reads one changer from designer data and keeps a function that can make its template later.
 * Rules holds one row per kind, and each row knows its type, its allowed keys and how to read its
 * fields into a setter. Read picks the row by the Kind key, checks the keys, and wraps the setter
 * and the optional effect into a builder; Default runs the same row on an empty object. The world
 * is touched only when Build calls the builder, so values are checked first and applied
 * afterwards.
 */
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
#include "content/FieldRules.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <optional>
#include <typeindex>
#include <vector>

namespace Content {

namespace {

// The initial values are what Default hands to a kind that needs an effect: one second, not
// looping.
struct EffectSettings {
    float Duration = 1.0f;
    bool Looping = false;
};

const NumberRange NotNegative = NumberRange::AtLeast(0);
const NumberRange Positive = NumberRange::Above(0);
const NumberRange Fraction = NumberRange::Between(0, 1);

// Gives nothing when Fx is left out and the kind can do without it. An empty Fx object counts as
// given and yields a duration of 1 second without looping; a duration of 0 is accepted.
std::optional<EffectSettings> ReadFx(const JsonReader& reader, bool required) {
    std::optional<JsonReader> fx = reader.OptionalObject("Fx");
    if (!fx) {
        if (required)
            reader.FailAt("Fx", fmt::format("missing, expected an effect {{ \"Duration\" }}: a {} needs one",
                                            reader.Name("Kind")));
        return std::nullopt;
    }
    fx->AllowKeys({"Duration", "Looping"});
    return EffectSettings{static_cast<float>(fx->Number("Duration", NotNegative, 1.0f)), fx->Bool("Looping", false)};
}

template <typename T> ChangerDefinition::Builder MakeBuilder(Setter<T> set, std::optional<EffectSettings> fx) {
    // The setter and the effect settings are captured by value, so the builder does not depend on
    // the reader. Each run makes a new template from the same values.
    return [set = std::move(set), fx](Core::World& world, const std::string& name) -> Abilities::StatsChanger& {
        T& changer = Abilities::MakeChangerTemplate<T>(world, name);
        set(changer);
        // The check is made at compile time for each T, because only some changer types have a _fx
        // member; naming it without the check would not compile for the others.
        if constexpr (requires { changer._fx; }) {
            if (fx)
                changer._fx = Abilities::AddHolderEffect(changer.GetGameObject(), fx->Duration, fx->Looping);
        }
        return changer;
    };
}

// What one kind reads: its designer fields with the rules of those that have any, whether it
// needs its effect, and the keys it reads itself.
struct KindRule {
    // The views here and in Keys do not own their text. They point at string literals or other
    // text that must live as long as the rules, which is until the program ends.
    std::string_view Kind;
    // Lets KindOf go from a C++ type back to the name used in the data.
    std::type_index Type;
    bool NeedsFx;
    std::vector<std::string_view> Keys;
    // Reads and checks the values at once, but returns a builder that applies them later.
    std::function<ChangerDefinition::Builder(const JsonReader&, std::optional<EffectSettings>,
                                             Progression::ValuesBalancer*)>
        Read;
};

constexpr bool NeedsFx = true;
constexpr bool NoFx = false;

// A kind's own reading beyond its plain fields.
template <typename T> using ExtraRead = std::function<Setter<T>(const JsonReader&, Progression::ValuesBalancer*)>;

template <typename T>
KindRule Kind(std::string_view kind, bool needsFx, std::vector<FieldRule> fields, ExtraRead<T> extra = {},
              std::vector<std::string_view> extraKeys = {}) {
    // The keys must be collected before fields is moved into the lambda below. The extra keys are
    // those that the kind's own reading takes and that are not among its designer fields.
    std::vector<std::string_view> keys = DesignerKeys<T>(fields);
    keys.insert(keys.end(), extraKeys.begin(), extraKeys.end());
    return KindRule{kind, typeid(T), needsFx, std::move(keys),
                    [fields = std::move(fields), extra](const JsonReader& r, std::optional<EffectSettings> fx,
                                                        Progression::ValuesBalancer* balancer) {
                        // The plain fields are set first and the kind's own values after them, so
                        // where both touch a field the kind's own value stays. extra runs here, at
                        // reading time, so its errors appear before anything is built.
                        Setter<T> set = ReadDesignerFields<T>(r, fields);
                        if (extra)
                            set = [set, more = extra(r, balancer)](T& c) {
                                set(c);
                                more(c);
                            };
                        return MakeBuilder<T>(std::move(set), fx);
                    }};
}

// A speed change whose Modificator divides or multiplies (when the flag is set) must not be
// 0: dividing back by 0 would lose the speed for good.
template <typename T, bool T::*Flag> ExtraRead<T> ScalingModificator(std::string_view flagKey) {
    return [flagKey](const JsonReader& r, Progression::ValuesBalancer*) -> Setter<T> {
        // The flag is read first because it decides both the range and the default. With the flag
        // set, a missing Modificator becomes 1, which leaves the speed as it is, and 0 or less
        // fails. Without it any whole number passes, such as -3, and a missing one becomes 0.
        const bool scales = r.Bool(flagKey, false);
        const int modificator =
            r.Int("Modificator", scales ? NumberRange::AtLeast(1) : NumberRange::Any(), scales ? 1 : 0);
        return [=](T& c) { c.Modificator = modificator; };
    };
}

// Asking for the balancer where none was passed is an error, while leaving the flag out gives a
// null link even if there is one. The setter holds a plain pointer, so the balancer must still
// exist when the template is built.
Setter<Abilities::Experience> ReadBalancerLink(const JsonReader& r, Progression::ValuesBalancer* balancer) {
    const bool useBalancer = r.Bool("UseBalancer", false);
    if (useBalancer && !balancer)
        r.FailAt("UseBalancer", "no balancer is available to this file");
    Progression::ValuesBalancer* linked = useBalancer ? balancer : nullptr;
    return [=](Abilities::Experience& c) { c.ValuesBalancer = linked; };
}

// The table is made on the first call and never changes, so pointers and references to its rows
// stay valid. A new kind needs one row here, and the row order is the order in which Read offers
// the kinds when the caller names none.
const std::vector<KindRule>& Rules() {
    using namespace Abilities;
    static const FieldRule seconds("Second", NotNegative);
    static const std::vector<KindRule> rules = {
        Kind<Bomb>("Bomb", NeedsFx, {{"_blowUpDelay", NotNegative}, {"_blowDamage", NotNegative}}),
        Kind<ChangeCooldown>("ChangeCooldown", NeedsFx, {seconds}),
        Kind<ChangeMaxHealth>("ChangeMaxHealth", NoFx, {}),
        Kind<DamageBoost>("DamageBoost", NoFx, {seconds}),
        Kind<DOT>("DOT", NoFx, {{"LifeTime", NotNegative}, {"DamagePerTick", NotNegative}}),
        Kind<Experience>("Experience", NoFx, {{"ExpDelta", NotNegative}}, ExtraRead<Experience>(ReadBalancerLink),
                         {"UseBalancer"}),
        Kind<FixedAttackShield>("FixedAttackShield", NoFx, {seconds, {"AbsorbedAttack", NotNegative}}),
        Kind<FixedDamageShield>("FixedDamageShield", NeedsFx, {seconds, {"AbsorbedDamage", NotNegative}}),
        Kind<Healing>("Healing", NeedsFx, {{"LifeTime", NotNegative}, {"HealPerTick", NotNegative}}),
        Kind<PercentHealing>("PercentHealing", NeedsFx, {{"LifeTime", NotNegative}, {"HealPerTickPercent", Fraction}}),
        Kind<Revive>("Revive", NeedsFx, {}),
        Kind<SlowingDot>("SlowingDot", NoFx,
                         {{"SpeedDevider", Positive}, {"DamagePerTick", NotNegative}, NameField("DotAreaTag")}),
        Kind<SpeedBoost>("SpeedBoost", NoFx, {seconds, ReadByKind("Modificator")},
                         ScalingModificator<SpeedBoost, &SpeedBoost::Multiply>("Multiply")),
        Kind<SpeedDebuff>("SpeedDebuff", NoFx, {seconds, ReadByKind("Modificator")},
                          ScalingModificator<SpeedDebuff, &SpeedDebuff::Devide>("Devide")),
        Kind<Weak>("Weak", NoFx, {seconds}),
        Kind<Web>("Web", NoFx, {{"SpeedDevider", Positive}}),
    };
    return rules;
}

// Gives null for an unknown kind. Read and Default use the result without a test, so the kinds
// passed to them must be names from the table.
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
    // Choice gives an index into kinds, which leads back to the name and from there to the row.
    const KindRule& rule = *FindRule(kinds[reader.Choice("Kind", kinds)]);
    std::vector<std::string_view> keys = rule.Keys;
    // Kind and Fx are allowed for every row, so the rows do not list them.
    keys.insert(keys.end(), {"Kind", "Fx"});
    reader.AllowKeys(keys);

    ChangerDefinition definition;
    definition._kind = std::string(rule.Kind);
    // The tag is kept on the definition as well, so callers can ask for it without building the
    // template.
    if (rule.Kind == "SlowingDot")
        definition._areaTag = reader.Name("DotAreaTag", "");
    definition._build = rule.Read(reader, ReadFx(reader, rule.NeedsFx), balancer);
    return definition;
}

// Compares exact types: a class derived from a listed changer is not found under its base's kind.
std::string_view ChangerDefinition::KindOf(std::type_index type) {
    for (const KindRule& rule : Rules())
        if (rule.Type == type)
            return rule.Kind;
    return {};
}

ChangerDefinition ChangerDefinition::Default(std::string_view kind) {
    const KindRule& rule = *FindRule(kind);
    // Reading an empty object sends the defaults through the same code as a file's values, so the
    // two cannot drift apart.
    const JsonDocument empty = JsonDocument::Parse("{}", "(defaults)");
    const JsonReader reader(empty);
    ChangerDefinition definition;
    definition._kind = std::string(rule.Kind);
    // The effect is passed in directly because the empty object has no Fx, and ReadFx would fail
    // for a kind that needs one. The null balancer is fine here, as UseBalancer reads as false
    // when missing.
    definition._build =
        rule.Read(reader, rule.NeedsFx ? std::optional<EffectSettings>(EffectSettings{}) : std::nullopt, nullptr);
    return definition;
}

} // namespace Content
