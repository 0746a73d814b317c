#pragma once

#include "characters/actions/StatsChanger.h"

namespace Media {
class ParticleEffect;
}
namespace Progression {
class ValuesBalancer;
}

namespace Abilities {

// An instant experience gain for a carrier with a level system; then it stays, inert, until
// something removes it.
class Experience : public StatsChanger {
public:
    // When set, its sphere experience replaces ExpDelta.
    Progression::ValuesBalancer* ValuesBalancer = nullptr;
    // Would be replaced by balancer if it defined.
    int ExpDelta = 0;
    Core::Ref<Media::ParticleEffect> _fx;

    std::string ToString() const override { return "Experience"; }

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("ValuesBalancer", &Experience::ValuesBalancer),
                            Core::Field("ExpDelta", &Experience::ExpDelta), Core::Field("_fx", &Experience::_fx));
    }

protected:
    void OnAdd() override;
    void OnEnd() override;
};

} // namespace Abilities
