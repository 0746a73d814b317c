/*
 * Checks that a landmark table saved to disk reads back equal, and that a file which is damaged,
 * from another build or from another grid loads as null. Each test points the cache at a folder
 * inside its own temporary folder. That setting is static, so it outlives a test unless it is
 * cleared. Save and Load are both keyed by a grid's cells, which is how a test finds the file it
 * wants to damage.
 */
#include "platform/navigation/LandmarkCache.h"

#include "platform/navigation/GridGraph.h"
#include "platform/navigation/LandmarkTable.h"
#include "platform/store/StoreTestSupport.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

namespace Navigation {
namespace {

// A room with walls, large enough for landmarks (regions of at least MinRegionNodes nodes).
GridGraph WalledGraph(unsigned seed) {
    GridGraph graph("Ground", {0, 0, 0}, 40, 30, 1.0f);
    // A fixed seed gives the same walls on each run, and different seeds give the tests different
    // grids and so different files.
    std::mt19937 random(seed);
    std::bernoulli_distribution wall(0.2);
    for (int z = 0; z < graph.Depth(); ++z)
        for (int x = 0; x < graph.Width(); ++x)
            graph.SetWalkable({x, z}, !wall(random));
    return graph;
}

// The sizes are asserted first because the loop indexes both tables by a's node count. A failed
// ASSERT leaves only this helper, so the calling test goes on.
void ExpectSameTable(const LandmarkTable& a, const LandmarkTable& b) {
    ASSERT_EQ(a.NodeCount(), b.NodeCount());
    ASSERT_EQ(a.HasDistances(), b.HasDistances());
    EXPECT_EQ(a.Landmarks(), b.Landmarks());
    for (int i = 0; i < a.NodeCount(); ++i) {
        ASSERT_EQ(a.RegionOf(i), b.RegionOf(i)) << i;
        if (a.HasDistances()) {
            ASSERT_TRUE(std::equal(a.DistancesOf(i), a.DistancesOf(i) + LandmarkTable::Count, b.DistancesOf(i))) << i;
        }
    }
}

// A file that cannot be opened reads as an empty vector, not as an error.
std::vector<char> Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Overwrite(const std::filesystem::path& path, const std::vector<char>& bytes) {
    // The stream is a temporary, so it is flushed and closed by the end of this statement, and a
    // Load that follows sees all the bytes.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class LandmarkCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here leaves SetUp before the folder is set, and the test body does not run.
        if (LandmarkCache::BuildId().empty())
            GTEST_SKIP() << "this test program was linked without a build id, so nothing is kept";
        LandmarkCache::SetFolder(_folder.Path() / "cache");
    }
    void TearDown() override { LandmarkCache::SetFolder({}); }
    std::filesystem::path FileOf(const GridGraph& graph) const {
        return _folder.Path() / "cache" / LandmarkCache::FileName(graph.Cells());
    }

    StoreTest::TempFolder _folder;
};

TEST_F(LandmarkCacheTest, AKeptTableReadsBackAsBuilt) {
    const GridGraph graph = WalledGraph(1);
    const LandmarkTable built(graph);
    ASSERT_TRUE(built.HasDistances());
    // Building the table directly has not written a file, so the later hit can only come from
    // Save.
    EXPECT_EQ(LandmarkCache::Load(graph.Cells()), nullptr);
    LandmarkCache::Save(graph.Cells(), built);
    const std::shared_ptr<const LandmarkTable> kept = LandmarkCache::Load(graph.Cells());
    ASSERT_NE(kept, nullptr);
    ExpectSameTable(built, *kept);
    // A graph builds its table through the cache: the file is there after the first build.
    const GridGraph other = WalledGraph(2);
    // Called only for its side effect of building the table and saving it.
    other.Landmarks();
    EXPECT_TRUE(std::filesystem::exists(FileOf(other)));
    ExpectSameTable(LandmarkTable(other), *LandmarkCache::Load(other.Cells()));
}

// A file is only taken for exactly the grid and program it was written for, whole.
TEST_F(LandmarkCacheTest, AStaleOrDamagedFileIsNotTakenAndIsWrittenOver) {
    const GridGraph graph = WalledGraph(3);
    const LandmarkTable built(graph);
    // This comes to 24, the offset of the first build id byte. Flipping one bit there makes the
    // file look like another program's.
    const std::size_t buildIdAt = 8 + 16; // magic, four sizes
    const struct {
        const char* Name;
        std::function<void(std::vector<char>&)> Damage;
    } cases[] = {
        {"empty", [](std::vector<char>& b) { b.clear(); }},
        {"cut short", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
        {"a byte more", [](std::vector<char>& b) { b.push_back(0); }},
        {"another build", [&](std::vector<char>& b) { b[buildIdAt] = static_cast<char>(b[buildIdAt] ^ 1); }},
        {"a distance flipped",
         [](std::vector<char>& b) { b[b.size() - 100] = static_cast<char>(b[b.size() - 100] ^ 4); }},
        {"the checksum flipped", [](std::vector<char>& b) { b.back() = static_cast<char>(b.back() ^ 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from a whole file, so only its own damage can make Load refuse it.
        LandmarkCache::Save(graph.Cells(), built);
        std::vector<char> bytes = Bytes(FileOf(graph));
        c.Damage(bytes);
        Overwrite(FileOf(graph), bytes);
        EXPECT_EQ(LandmarkCache::Load(graph.Cells()), nullptr);
        // Save must replace the bad file and not leave it because one of that name exists.
        LandmarkCache::Save(graph.Cells(), built);
        ASSERT_NE(LandmarkCache::Load(graph.Cells()), nullptr);
    }
    // One cell changed is another grid: its table is not this one.
    GridGraph changed = graph;
    changed.SetWalkable({0, 0}, !changed.IsWalkable({0, 0}));
    // The file now has the name Load looks for but holds the other grid's data, so the refusal
    // must come from the contents.
    Overwrite(FileOf(changed), Bytes(FileOf(graph)));
    EXPECT_EQ(LandmarkCache::Load(changed.Cells()), nullptr);
}

TEST_F(LandmarkCacheTest, AFolderThatCannotBeWrittenKeepsNothing) {
    const GridGraph graph = WalledGraph(4);
    Overwrite(_folder.Path() / "cache", {'x'}); // a file where the folder would go
    LandmarkCache::Save(graph.Cells(), LandmarkTable(graph));
    EXPECT_EQ(LandmarkCache::Load(graph.Cells()), nullptr);
    // The blocking file is still the only entry, so the failed Save left nothing beside it.
    EXPECT_EQ(_folder.Names(), std::vector<std::string>{"cache"});
    LandmarkCache::SetFolder({});
    EXPECT_EQ(LandmarkCache::Load(graph.Cells()), nullptr);
}

} // namespace
} // namespace Navigation
