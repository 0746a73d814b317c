/*
 * Repaints one bestiary entry for its locked state and finds its images by their position under
 * the background. The order of the children matters: the icon comes first, the lock second.
 */
#include "menu/BestiaryMonsterUI.h"

#include "platform/core/GameObject.h"
#include "platform/media/Color.h"

namespace Menu {
namespace {

UI::Image* ImageOnChild(const UI::Image& parent, int index) {
    const Core::GameObject& object = parent.GetGameObject();
    // An index past the last child gives null, so with a single child index 1 leaves LockImage
    // empty.
    return index < object.ChildCount() ? object.GetChild(index).GetComponent<UI::Image>() : nullptr;
}

} // namespace

void BestiaryMonsterUI::SetAsUnlocked(bool isUnlocked) const {
    if (MonsterIcon)
        MonsterIcon->SetColor(isUnlocked ? Media::Color::White() : Media::Color::Black());
    if (LockImage)
        LockImage->GetGameObject().SetActive(!isUnlocked);
}

void BestiaryMonsterUI::LinkFromBackground() {
    if (const UI::Image* background = Bg.Get()) {
        MonsterIcon = ImageOnChild(*background, 0);
        LockImage = ImageOnChild(*background, 1);
    }
}

} // namespace Menu
