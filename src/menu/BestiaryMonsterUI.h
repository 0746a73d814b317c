#pragma once

#include "platform/core/DesignerFields.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace Menu {

// One entry of the lobby's bestiary: the monster's icon on its background, blacked out with a
// lock while the monster stage is locked.
struct BestiaryMonsterUI {
    Core::Ref<UI::Image> Bg;
    Core::Ref<UI::Image> MonsterIcon;
    Core::Ref<UI::Image> LockImage;

    // The icon white and the lock hidden when unlocked; the icon black and the lock shown when not.
    void SetAsUnlocked(bool isUnlocked) const;
    // Takes the icon and the lock from the images on the first and second child of Bg.
    void LinkFromBackground();
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("Bg", &BestiaryMonsterUI::Bg),
                            Core::Field("MonsterIcon", &BestiaryMonsterUI::MonsterIcon),
                            Core::Field("LockImage", &BestiaryMonsterUI::LockImage));
    }
};

} // namespace Menu
