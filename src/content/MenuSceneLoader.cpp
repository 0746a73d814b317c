/*
 * Turns the menu's JSON document into a MenuSceneData, checking each value as it is read.
 * LoadMenuScene opens the file and hands the document to ReadMenuScene, which refuses unknown
 * keys, fills the plain fields and leaves the button list to ReadUpgrades. A failed check leaves
 * through the reader's error, so a half-filled result is not returned.
 */
#include "content/MenuSceneLoader.h"

#include "content/JsonReader.h"
#include "content/NumberRange.h"
#include "content/SceneJson.h"

#include <algorithm>
#include <string_view>

namespace Content {

namespace {

// Choice returns a position in this array, and ReadUpgrades uses it to get the name back, so the
// order of the entries carries no meaning here.
constexpr std::string_view UpgradeKinds[] = {"Unlock", "MaxBaseUnit", "StartUnit"};

std::vector<Menu::MenuUpgradeData> ReadUpgrades(const JsonReader& root) {
    std::vector<Menu::MenuUpgradeData> upgrades;
    // Three kinds without repeats make at most three entries, so the upper limit has to grow
    // together with UpgradeKinds.
    for (const JsonReader& entry : root.Array("Upgrades", 1, 3)) {
        entry.ExpectObject();
        entry.AllowKeys({"Kind", "UseAd"});
        Menu::MenuUpgradeData upgrade;
        upgrade.Kind = std::string(UpgradeKinds[entry.Choice("Kind", UpgradeKinds)]);
        upgrade.UseAd = entry.Bool("UseAd");
        const bool repeated = std::any_of(upgrades.begin(), upgrades.end(),
                                          [&](const Menu::MenuUpgradeData& u) { return u.Kind == upgrade.Kind; });
        if (repeated)
            entry.FailAt("Kind", "this upgrade already has a button");
        upgrades.push_back(upgrade);
    }
    // Unlock may stand anywhere in the list, so this waits for the whole loop: a list with just
    // StartUnit passes the checks above and fails here.
    const bool unlock = std::any_of(upgrades.begin(), upgrades.end(),
                                    [](const Menu::MenuUpgradeData& u) { return u.Kind == "Unlock"; });
    if (!unlock)
        root.FailAt("Upgrades", "the \"Unlock\" upgrade is missing, so no monster could ever be unlocked");
    return upgrades;
}

} // namespace

Menu::MenuSceneData LoadMenuScene(const std::filesystem::path& file) { return ReadMenuScene(JsonDocument::Read(file)); }

Menu::MenuSceneData ReadMenuScene(const JsonDocument& document) {
    const JsonReader root(document);
    root.ExpectObject();
    root.AllowKeys({"DaySlots", "RewardClipSeconds", "CheatPlayerName", "RotationSensetivity", "DefaultAbilityIcon",
                    "DefaultPerkIcon", "LockedMapColor", "BuyColor", "AdsColor", "EggColor", "Upgrades"});
    Menu::MenuSceneData data;
    data.DaySlots = root.Int("DaySlots", NumberRange::Between(1, 14));
    data.RewardClipSeconds = static_cast<float>(root.Number("RewardClipSeconds", NumberRange::Between(0, 10)));
    data.CheatPlayerName = root.Name("CheatPlayerName");
    data.RotationSensetivity = static_cast<float>(root.Number("RotationSensetivity", NumberRange::Above(0)));
    data.DefaultAbilityIcon = root.Name("DefaultAbilityIcon");
    data.DefaultPerkIcon = root.Name("DefaultPerkIcon");
    data.LockedMapColor = SceneJson::Color(root, "LockedMapColor");
    data.BuyColor = SceneJson::Color(root, "BuyColor");
    data.AdsColor = SceneJson::Color(root, "AdsColor");
    data.EggColor = SceneJson::Color(root, "EggColor");
    data.Upgrades = ReadUpgrades(root);
    return data;
}

} // namespace Content
