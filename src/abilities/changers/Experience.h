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

    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;

protected:
    void OnAdd() override;
    void OnEnd() override;
};

} // namespace Abilities
