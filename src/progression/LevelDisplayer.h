#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/LevelSystem.h"

namespace Progression {

// The player's level display: the current and next level, the experience toward the next
// one as a text and a bar, and a "Level N" caption. It polls its level system four times a
// second rather than listening, so it survives the level system being swapped each stage.
class LevelDisplayer : public Core::Component {
public:
    static constexpr float RefreshSeconds = 0.25f;

    // Designer fields.
    // The current level, shown from 1.
    Core::Ref<UI::Text> _leftBlob;
    // The next level.
    Core::Ref<UI::Text> _rightBlob;
    // "Exp/ExpToLevelUp".
    Core::Ref<UI::Text> _expText;
    // "Level N" for the current level.
    Core::Ref<UI::Text> _curLevelText;
    // Exp as a fraction of ExpToLevelUp.
    Core::Ref<UI::Slider> _levelSlider;

    LevelSystem* GetLevelSystem() const { return _levelSystem.Get(); }
    // Stores it and refreshes at once.
    void SetLevelSystem(LevelSystem* levelSystem);
    // Writes the five widgets; with no level system it does nothing.
    void Refesh();

    void Start() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_leftBlob", &LevelDisplayer::_leftBlob),
                            Core::Field("_rightBlob", &LevelDisplayer::_rightBlob),
                            Core::Field("_expText", &LevelDisplayer::_expText),
                            Core::Field("_curLevelText", &LevelDisplayer::_curLevelText),
                            Core::Field("_levelSlider", &LevelDisplayer::_levelSlider));
    }

private:
    Core::Routine RefreshLoop();

    Core::Ref<LevelSystem> _levelSystem;
};

} // namespace Progression
