#pragma once

#include "content/JsonDocument.h"
#include "platform/sdk/AdsNetwork.h"

#include <filesystem>
#include <string>

namespace Content {

// How the game's ads run (assets/services.json):
//   { "Ads": { "GameId", "UseInterstitial", "UseRewarded", "UseBanner", "EndLevelAdsProbability",
//              "InitializationDelaySeconds", "LoadDelaySeconds", "FillRate", "AdLengthSeconds" } }
// The game identifier is a setting, never a value in code; MR_ADS_GAME_ID in the environment
// replaces the file's. A bad file throws one ContentError and gives nothing.
struct ServiceSettings {
    std::string AdsGameId;
    bool UseInterstitial = false;
    bool UseRewarded = false;
    bool UseBanner = false;
    float EndLevelAdsProbability = 0.0f;
    SDK::AdsNetworkSettings Network;

    static ServiceSettings Load(const std::filesystem::path& file);
    static ServiceSettings Read(const JsonDocument& document);
};

} // namespace Content
