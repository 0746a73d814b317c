#pragma once

namespace Progression {

// How the gift button shows that the gift cannot be claimed yet.
enum class ClaimButtonBehaviour {
    // The button stays but cannot be pressed.
    disableInteraction = 0,
    // The button is hidden.
    hide = 1,
    // The button cannot be pressed and the gift's particle effect is hidden.
    special = 2,
};

} // namespace Progression
