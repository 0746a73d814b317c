#pragma once

#include "platform/media/Color.h"

#include <string>
#include <vector>

namespace Menu {

// One upgrade button of the lobby and whether a rewarded ad can stand in for missing money.
struct MenuUpgradeData {
    // "Unlock", "MaxBaseUnit" or "StartUnit".
    std::string Kind;
    bool UseAd = false;
};

// The designer data of the menu scene, as read from assets/menu.json. Plain values; the scene
// builder turns them into the lobby and its screens.
struct MenuSceneData {
    int DaySlots = 7;
    // How long the reward celebration plays, seconds.
    float RewardClipSeconds = 1.5f;
    std::string CheatPlayerName = "Vexor";
    float RotationSensetivity = 0.3f;
    std::string DefaultAbilityIcon = "no_ability";
    std::string DefaultPerkIcon = "no_perk";
    Media::Color LockedMapColor{0.3f, 0.3f, 0.3f, 1.0f};
    Media::Color BuyColor{0.25f, 0.68f, 0.35f, 1.0f};
    Media::Color AdsColor{0.88f, 0.63f, 0.19f, 1.0f};
    Media::Color EggColor{0.96f, 0.92f, 0.8f, 1.0f};
    // In the order the buttons stand.
    std::vector<MenuUpgradeData> Upgrades;
    // The battle maps' names, in map order (from the battle's data).
    std::vector<std::string> MapNames;
};

} // namespace Menu
