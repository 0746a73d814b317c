#pragma once

#include "content/JsonDocument.h"
#include "menu/MenuSceneData.h"

#include <filesystem>

namespace Content {

// Reads the menu scene's designer data (assets/menu.json):
//   { "DaySlots", "RewardClipSeconds", "CheatPlayerName", "RotationSensetivity",
//     "DefaultAbilityIcon", "DefaultPerkIcon", "LockedMapColor", "BuyColor", "AdsColor", "EggColor",
//     "Upgrades": [ { "Kind": "Unlock" | "MaxBaseUnit" | "StartUnit", "UseAd" }, ... ] }
// Each upgrade kind appears at most once and "Unlock" must be among them (it is the way to a
// first monster). Anything else throws one ContentError and gives nothing.
Menu::MenuSceneData LoadMenuScene(const std::filesystem::path& file);
Menu::MenuSceneData ReadMenuScene(const JsonDocument& document);

} // namespace Content
