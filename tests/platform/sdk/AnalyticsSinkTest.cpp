/*
 * Exercises an analytics sink that holds events and revenue records in memory and appends them to
 * a file as one JSON object per line. The fixture gives each test its own temp folder, log capture
 * and world, and the tests read the file back through FileLines. Failures are provoked by deleting
 * the folder or capping the file size. A failed send must keep the buffer, so the next good send
 * writes both old and new records. Destroying the sink also sends what is left, so it has to
 * happen while the folder still exists.
 */
#include "platform/sdk/AnalyticsSink.h"

#include "platform/core/Log.h"
#include "support/FileSizeLimit.h"
#include "support/TestWorld.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

using SDK::AnalyticsSink;

namespace {

namespace fs = std::filesystem;

class AnalyticsSinkTest : public ::testing::Test {
protected:
    static fs::path MakeFolder() {
        std::string pattern = (fs::temp_directory_path() / "mr-analytics-XXXXXX").string();
        // mkdtemp fills in the X's inside pattern itself, so pattern names the new folder
        // afterwards. ADD_FAILURE is used because the ASSERT macros cannot stand in a function
        // that returns a value.
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "cannot create a temp folder";
        return pattern;
    }
    ~AnalyticsSinkTest() override {
        // The sink goes first because its end may still write to the folder. The error_code
        // overload below keeps a failed cleanup from throwing out of a destructor.
        sink.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    std::vector<std::string> FileLines() const {
        std::vector<std::string> lines;
        std::ifstream in(folder / AnalyticsSink::FileName);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Declaration order matters: the sink is built from the world and the folder, so both stand
    // above it, and the log stands first so that it is still there when the others are torn down.
    Core::LogCapture log;
    fs::path folder = MakeFolder();
    TestSupport::TestWorld T;
    // Optional, so that a test can end the sink early with reset() and then look at the file.
    std::optional<AnalyticsSink> sink{std::in_place, T.World, folder};
};

TEST_F(AnalyticsSinkTest, SendAppendsOneJsonLinePerRecordKeepingParameterOrderAndTypes) {
    sink->ReportEvent("level_start", {{"zeta", 1}, {"alpha", std::string("normal")}, {"flag", true}});
    sink->ReportRevenue(0.25, "USD");
    EXPECT_EQ(sink->Buffered().size(), 2u);
    EXPECT_TRUE(fs::exists(folder) && !fs::exists(folder / AnalyticsSink::FileName)) << "nothing written before a send";

    ASSERT_TRUE(sink->SendNow());
    EXPECT_TRUE(sink->Buffered().empty());
    sink->ReportEvent("level_finish", {});
    ASSERT_TRUE(sink->SendNow());

    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 3u);
    // The ordered parser keeps keys as the file has them. The plain one sorts by name and would
    // give alpha, flag, zeta whatever was written.
    const auto first = nlohmann::ordered_json::parse(lines[0]);
    EXPECT_EQ(first["event"], "level_start");
    EXPECT_EQ(first["at"], "2026-01-01T12:00:00.000000");
    std::vector<std::string> keys;
    for (const auto& [key, value] : first["parameters"].items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "flag"}));
    EXPECT_TRUE(first["parameters"]["zeta"].is_number_integer());
    EXPECT_TRUE(first["parameters"]["alpha"].is_string());
    EXPECT_TRUE(first["parameters"]["flag"].is_boolean());
    const auto revenue = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(revenue["revenue"], 0.25);
    EXPECT_EQ(revenue["currency"], "USD");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["event"], "level_finish");
}

TEST_F(AnalyticsSinkTest, AFailedSendKeepsTheBufferForTheNextOne) {
    // With its folder gone the file cannot be opened, and the sink does not make the folder again
    // by itself.
    fs::remove_all(folder);
    sink->ReportEvent("level_start", {{"level_number", 0}});
    EXPECT_FALSE(sink->SendNow());
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "Analytics: cannot write"));
    EXPECT_EQ(sink->Buffered().size(), 1u);

    fs::create_directories(folder);
    sink->ReportEvent("level_finish", {});
    ASSERT_TRUE(sink->SendNow());
    EXPECT_EQ(FileLines().size(), 2u);
}

TEST_F(AnalyticsSinkTest, AFailingFileIsReportedOncePerCause) {
    fs::remove_all(folder);
    for (int i = 0; i < 5; ++i) {
        sink->ReportEvent("level_start", {{"level_number", i}});
        EXPECT_FALSE(sink->SendNow());
    }
    // Five failed sends with one cause leave one error, while the buffer grows to five records
    // that the next good send writes together.
    EXPECT_EQ(log.Messages(Core::LogLevel::Error).size(), 1u);
    fs::create_directories(folder);
    ASSERT_TRUE(sink->SendNow());
    EXPECT_EQ(FileLines().size(), 5u);
    fs::remove_all(folder);
    sink->ReportEvent("level_finish", {});
    EXPECT_FALSE(sink->SendNow());
    EXPECT_EQ(log.Messages(Core::LogLevel::Error).size(), 2u) << "a failure after a working send is news";
}

TEST_F(AnalyticsSinkTest, AWriteCutShortByAFullDiskIsTakenBack) {
    sink->ReportEvent("level_start", {{"level_number", 0}});
    ASSERT_TRUE(sink->SendNow());
    const std::string before = [&] {
        std::ifstream in(folder / AnalyticsSink::FileName);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    sink->ReportEvent("level_finish", {{"progress", std::string(400, 'x')}});
    {
        // Only 50 more bytes fit, but the record carries 400 characters of progress, so the write
        // starts and cannot finish. The limit ends with this block, which lets the later send
        // succeed.
        TestSupport::FileSizeLimit full(before.size() + 50);
        EXPECT_FALSE(sink->SendNow());
    }
    EXPECT_EQ(fs::file_size(folder / AnalyticsSink::FileName), before.size()) << "no half line left";
    ASSERT_TRUE(sink->SendNow());
    ASSERT_EQ(FileLines().size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(FileLines()[1])["event"], "level_finish");
}

TEST_F(AnalyticsSinkTest, AnUnnamedEventIsRefusedAndWhatIsLeftIsSentWhenTheSinkGoes) {
    sink->ReportEvent("", {{"level_number", 0}});
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "an event without a name"));
    EXPECT_TRUE(sink->Buffered().empty());

    sink->ReportEvent("video_ads_watch", {});
    // Ending the sink sends the one buffered event. The refused one never entered the buffer,
    // hence a single line.
    sink.reset();
    EXPECT_EQ(FileLines().size(), 1u);
}

} // namespace
