#pragma once

#include "platform/core/Component.h"
#include "progression/CharacterStats.h"

namespace Characters {

// The stats a monster body was made with, kept on the body for reference.
class MonsterStats : public Core::Component {
public:
    CharacterStats Stats;

    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;
};

} // namespace Characters
