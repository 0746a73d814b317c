#pragma once

#include "characters/actions/StatsChanger.h"

namespace Media {
class ParticleEffect;
}

namespace Abilities {

// A delayed blast on its carrier: it goes off at the first tick after _blowUpDelay seconds and
// leaves once its effect has had time to play.
class Bomb : public StatsChanger {
public:
    int _blowUpDelay = 2;
    int _blowDamage = 5;
    Core::Ref<Media::ParticleEffect> _fx;
    // Whom the blast is credited to; nobody sets it, so a blast is nobody's kill.
    Core::Ref<Characters::Character> Sender;

    std::string ToString() const override { return "Bomb"; }
    bool IsProcess() const override { return true; }
    bool IsStatus() const override { return _seconds < _timer; }
    bool IsBlownUp() const { return _isBlownUp; }

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_blowUpDelay", &Bomb::_blowUpDelay),
                            Core::Field("_blowDamage", &Bomb::_blowDamage), Core::Field("_fx", &Bomb::_fx),
                            Core::Field("Sender", &Bomb::Sender));
    }

protected:
    void OnAdd() override;
    void OnEnd() override {}
    void OnTimeAction() override;

private:
    int _timer = 0;
    int _seconds = 0;
    bool _isBlownUp = false;
};

} // namespace Abilities
