/*
 * Reads the battle description from maps.json and checks both the values it yields and the errors
 * it raises. Pickups are loaded first because the maps and the roads refer to them by id. The
 * error test parses the shipped file once, damages one place in a copy for each case, and expects
 * a ContentError that names the file, the location and the problem.
 */
#include "content/BattleSceneLoader.h"

#include "content/ContentError.h"
#include "content/PickupTemplates.h"
#include "support/Arena.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace {

const std::filesystem::path Maps = std::filesystem::path(MR_ASSETS_DIR) / "maps.json";

class BattleSceneLoader : public ::testing::Test {
protected:
    TestSupport::Arena A;
    // Declared after A because members are built in declaration order, and loading the pickups
    // needs A's world and balancer.
    Content::PickupTemplates P =
        Content::PickupTemplates::Load(std::filesystem::path(MR_ASSETS_DIR) / "pickups.json", A.T.World, &A.Balancer);
};

} // namespace

TEST_F(BattleSceneLoader, ReadsTheShippedBattle) {
    const Modes::BattleSceneData data = Content::LoadBattleScene(Maps, &P);
    EXPECT_EQ(data.Mode.MaxBotsOnScene, 5);
    EXPECT_EQ(data.Mode.StartingZoneRadius, 60.0f);
    EXPECT_EQ(data.Mode.MinimalZoneRadius, 3.0f);
    EXPECT_EQ(data.Mode.ZoneSpeed, 1.0f);
    EXPECT_EQ(data.Mode.OutZoneDamage, 1);
    ASSERT_EQ(data.Maps.size(), 3u);
    for (const Modes::BattleMapData& map : data.Maps) {
        SCOPED_TRACE(map.Name);
        EXPECT_GT(map.GroundSize, data.Mode.StartingZoneRadius);
        EXPECT_GE(map.Heaps.size(), 2u) << "roads need two heaps";
        EXPECT_FALSE(map.Obstacles.empty());
    }
    EXPECT_NE(data.Maps[0].Name, data.Maps[1].Name);
    EXPECT_NE(data.Maps[1].Name, data.Maps[2].Name);
}

TEST_F(BattleSceneLoader, ABrokenFileGivesOneErrorNamingThePlace) {
    struct Case {
        const char* pointer;
        nlohmann::json value;
        const char* location;
        const char* problem;
    };
    // Pointer is the place that gets damaged and location the place the error must name. They
    // differ for the removed map, where the array as a whole is at fault. An empty problem matches
    // any message, so those cases check just the location.
    const Case cases[] = {
        {"/Maps/2", nullptr, "/Maps", ""},
        {"/Maps/0/Heaps/0/Bag/0/Pickup", "lava", "/Maps/0/Heaps/0/Bag/0/Pickup", "no pickup has this id"},
        {"/Maps/0/Heaps/0/Bag/0/Pickup", "generic", "/Maps/0/Heaps/0/Bag/0/Pickup", "gives no changer"},
        {"/Pickups/RoadChanger", "generic", "/Pickups/RoadChanger", "gives no changer"},
        {"/Maps/1/GroundSize", 50, "/Maps/1/GroundSize", ""},
        {"/Maps/0/Obstacles/0/Position/0", 99, "/Maps/0/Obstacles/0/Position/0", ""},
        {"/Maps/2/Obstacles/0/Kind", "Lava", "/Maps/2/Obstacles/0/Kind", "Water"},
        {"/Maps/1/Name", "Meadow", "/Maps/1/Name", "another map"},
        {"/Pickups/RoadsDencity", 0, "/Pickups/RoadsDencity", ""},
        {"/Mode/Speed", 1, "/Mode/Speed", ""},
    };
    std::ifstream in(Maps);
    const nlohmann::json shipped = nlohmann::json::parse(in);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        // A fresh copy per case keeps the damage of one case out of the next.
        nlohmann::json broken = shipped;
        const nlohmann::json::json_pointer at(c.pointer);
        // A null value means removal: "/Maps/2" splits into the parent "/Maps" and the index 2,
        // which is erased. Other values are assigned, which also creates a key that was not there.
        if (c.value.is_null())
            broken[at.parent_pointer()].erase(std::stoul(at.back()));
        else
            broken[at] = c.value;
        const Content::JsonDocument document{"maps.json", broken};
        try {
            Content::ReadBattleScene(document, &P);
            ADD_FAILURE() << "no error";
        } catch (const Content::ContentError& e) {
            EXPECT_EQ(e.File(), "maps.json");
            EXPECT_EQ(e.Location(), c.location);
            EXPECT_THAT(e.Problem(), ::testing::HasSubstr(c.problem));
        }
    }
}
