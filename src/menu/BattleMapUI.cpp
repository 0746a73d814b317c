/*
 * Copies the entry with its references mapped through the clone context; the initializers must
 * follow field order.
 */
#include "menu/BattleMapUI.h"

#include "platform/core/CloneContext.h"

namespace Menu {

BattleMapUI BattleMapUI::Mapped(const Core::CloneContext& context) const {
    return {context.Map(Icon), context.Map(RequiredLevelText), context.Map(LockMarker), context.Map(NewMapMarker),
            context.Map(Button)};
}

} // namespace Menu
