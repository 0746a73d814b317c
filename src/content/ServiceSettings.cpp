/*
 * Reads the ad settings from one JSON object, checking each number against its range. One value,
 * the game id, can be replaced from the environment after the file's own has been read.
 */
#include "content/ServiceSettings.h"

#include "content/JsonReader.h"
#include "content/NumberRange.h"

#include <cstdlib>

namespace Content {

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) { return Read(JsonDocument::Read(file)); }

ServiceSettings ServiceSettings::Read(const JsonDocument& document) {
    const JsonReader root(document);
    root.ExpectObject();
    root.AllowKeys({"Ads"});
    const JsonReader ads = root.Object("Ads");
    ads.AllowKeys({"GameId", "UseInterstitial", "UseRewarded", "UseBanner", "EndLevelAdsProbability",
                   "InitializationDelaySeconds", "LoadDelaySeconds", "FillRate", "AdLengthSeconds"});
    ServiceSettings settings;
    // Read even when the environment replaces it, so the file's entry is still checked.
    settings.AdsGameId = ads.Name("GameId");
    // A variable that is unset (null) or set to an empty string leaves the file's id in place.
    if (const char* fromEnvironment = std::getenv("MR_ADS_GAME_ID"); fromEnvironment && *fromEnvironment)
        settings.AdsGameId = fromEnvironment;
    settings.UseInterstitial = ads.Bool("UseInterstitial");
    settings.UseRewarded = ads.Bool("UseRewarded");
    settings.UseBanner = ads.Bool("UseBanner");
    settings.EndLevelAdsProbability =
        static_cast<float>(ads.Number("EndLevelAdsProbability", NumberRange::Between(0, 1)));
    // A reference, so the writes below land in the returned settings.
    SDK::AdsNetworkSettings& network = settings.Network;
    network.InitializationDelaySeconds = ads.Number("InitializationDelaySeconds", NumberRange::Between(0, 60));
    network.LoadDelaySeconds = ads.Number("LoadDelaySeconds", NumberRange::Between(0, 60));
    network.FillRate = static_cast<float>(ads.Number("FillRate", NumberRange::Between(0, 1)));
    // Zero is refused here, while both delays above may be 0.
    network.AdLengthSeconds = ads.Number("AdLengthSeconds", NumberRange::AboveUpTo(0, 120));
    return settings;
}

} // namespace Content
