#pragma once

#include "content/JsonDocument.h"
#include "platform/core/Ref.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Core {
class GameObject;
class World;
} // namespace Core
namespace Abilities {
class PercBase;
}

namespace Content {

// The perk catalog: one inactive perk template per id, read from designer data
// (assets/perks.json):
//   { "Perks": [ { "Id", "Kind": <perk type>, "PercName", "PercDescription" (optional), "PercIcon",
//                  "EnableOnStart": bool,
//                  <the kind's designer fields>, <its changer templates as objects> }, ... ] }
// A template is a root made with Core::World::CreateTemplate whose object carries the perk
// component (and, for CastThorns, its thorns area below it); the stat changer templates a perk
// attaches are template roots of their own. Perks a body names enable themselves when they
// appear ("EnableOnStart": true); perks handed out as rewards or switched by an ability leave
// it off, since whoever attaches them enables them.
// The whole file is checked before anything is built: a bad file throws one ContentError and
// leaves the world untouched.
class PerkTemplates {
public:
    using PercSource = std::function<const Core::GameObject*(std::string_view percId)>;

    static PerkTemplates Load(const std::filesystem::path& file, Core::World& world);
    static PerkTemplates Read(const JsonDocument& document, Core::World& world);

    // The template of the perk with this id; null for an unknown id or once its world is gone.
    const Core::GameObject* Find(std::string_view id) const;
    // The perk component of that template (on the template's root object).
    Abilities::PercBase* FindPerc(std::string_view id) const;
    bool Contains(std::string_view id) const { return Find(id) != nullptr; }
    // Every id, in file order.
    const std::vector<std::string>& Ids() const { return _state->Ids; }

    // A lookup for Characters::BodyFactory::SetPercSource; it stays valid after this catalog is
    // moved or destroyed (the templates themselves live in the world).
    PercSource AsPercSource() const;

private:
    struct State {
        std::vector<std::string> Ids;
        std::map<std::string, Core::Ref<Core::GameObject>, std::less<>> Templates;
    };

    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace Content
