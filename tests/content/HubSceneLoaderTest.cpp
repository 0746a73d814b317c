/*
 * Checks that hub scene JSON turns into zone data, and that bad layouts are refused with a telling
 * error. The in-memory tests build text with Hub and pass it through Read, which parses it and
 * hands the document to the loader. The first test goes through LoadHubScene instead, so it
 * depends on the shipped asset.
 */
#include "content/HubSceneLoader.h"

#include "content/ContentError.h"

#include <gtest/gtest.h>
#include <string>

namespace {

Modes::HubSceneData Read(const std::string& text) {
    return Content::ReadHubScene(Content::JsonDocument::Parse(text, "hub.json"));
}

// Both zone arguments are pasted in as raw JSON, so a test can replace one whole zone while the
// ground, the price and the battle zone stay valid.
std::string Hub(const std::string& healer,
                const std::string& menu = R"({"Position": [9, 4], "Size": [4, 4], "Color": "#cccccc"})") {
    return R"({"GroundSize": 30, "GroundColor": "#88aa66", "HealPrice": 50, "Zones": {"Healer": )" + healer +
           R"(, "Menu": )" + menu + R"(, "Battle": {"Position": [0, 12], "Size": [6, 4], "Color": "#ee5544"}}})";
}

const std::string GoodHealer = R"({"Position": [-9, 4], "Size": [4, 4], "Color": "#55dd88", "Label": "Healer"})";

} // namespace

TEST(HubSceneLoader, ShippedHubLoadsWithZonesClearOfTheOrigin) {
    const Modes::HubSceneData data = Content::LoadHubScene(std::string(MR_ASSETS_DIR) + "/hub.json");
    EXPECT_GT(data.GroundSize, 0.0f);
    EXPECT_GT(data.HealPrice, 0);
    EXPECT_NE(data.Battle.Position, data.Menu.Position);
    for (const Modes::HubZoneData* zone : {&data.Healer, &data.Menu, &data.Battle})
        EXPECT_FALSE(zone->Label.empty()) << "every shipped zone says where it leads";
}

TEST(HubSceneLoader, ReadsZones) {
    const Modes::HubSceneData data = Read(Hub(GoodHealer));
    // The two position numbers are x and z, and y is filled with 0: [-9, 4] becomes (-9, 0, 4).
    EXPECT_EQ(data.Healer.Position, Core::Vector3(-9, 0, 4));
    EXPECT_FLOAT_EQ(data.Battle.Width, 6.0f);
    EXPECT_FLOAT_EQ(data.Battle.Depth, 4.0f);
    EXPECT_EQ(data.HealPrice, 50);
    EXPECT_EQ(data.Healer.Label, "Healer");
    EXPECT_EQ(data.Menu.Label, "") << "a zone without a label has none";
}

TEST(HubSceneLoader, BadZonesGiveOneClearError) {
    struct Case {
        const char* Name;
        std::string Text;
        const char* Expected;
    };
    // Positions are zone centres: the origin case spans x -1 to 3 and z -2 to 2, and the
    // overlapping menu starts at x -10, inside a healer that ends at -7.
    const Case cases[] = {
        {"origin", Hub(R"({"Position": [1, 0], "Size": [4, 4], "Color": "#55dd88"})"), "covers the origin"},
        {"overlap", Hub(GoodHealer, R"({"Position": [-8, 5], "Size": [4, 4], "Color": "#cccccc"})"), "overlap"},
        {"off the ground", Hub(R"({"Position": [-40, 4], "Size": [4, 4], "Color": "#55dd88"})"), "Position"},
        {"missing zone", R"({"GroundSize": 30, "GroundColor": "#88aa66", "HealPrice": 5, "Zones": {}})", "Healer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            Read(c.Text);
            ADD_FAILURE() << "accepted";
        } catch (const Content::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Expected), std::string::npos) << e.what();
        }
    }
}
