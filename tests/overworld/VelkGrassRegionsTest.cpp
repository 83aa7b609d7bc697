/*
 * Checks how the encounter lines of a comma-separated text resource become lists looked up by map,
 * region and rareness. Species metadata is loaded once for the suite from the committed assets,
 * while a test that needs its own table writes text into a private folder and points the resource
 * roots there before calling Load. Get then reads the table that Load left behind, which is shared
 * by the whole process, so a test has to load before it looks anything up.
 */
#include "overworld/tables/VelkGrassRegions.h"

#include "content/species/VelkMonstersMetadata.h"
#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Encounter = VelkGrassRegions::Region::Encounter;

class VelkGrassRegionsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Resources::SetRoots({VELK_ASSETS_DIR});
        VelkMonstersMetadata::Load();
    }

    void SetUp() override {
        root_ = std::filesystem::path(testing::TempDir()) /
                ("grass-regions-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root_);
        // An output stream does not create folders, so without this UseRegions would write nothing
        // and report nothing.
        std::filesystem::create_directories(root_ / "Velk/PROJECT/resources/metadata");
    }

    void TearDown() override {
        std::filesystem::remove_all(root_);
        // The roots outlive the test. Put back here, they let a test that supplies no text of its
        // own read the committed resource.
        engine::Resources::SetRoots({VELK_ASSETS_DIR});
    }

    // Serves `text` as the regions resource from this test's own folder.
    void UseRegions(const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the roots change. Opening truncates the file, which lets a loop call this again
        // with new text, and binary mode keeps each line end a single byte.
        std::ofstream(root_ / "Velk/PROJECT/resources/metadata/regions.txt", std::ios::binary) << text;
        engine::Resources::SetRoots({root_});
    }

    // Serves a resource folder that has no regions resource.
    void UseNoRegions() {
        std::filesystem::remove(root_ / "Velk/PROJECT/resources/metadata/regions.txt");
        engine::Resources::SetRoots({root_});
    }

    static std::vector<std::string> names(const std::vector<Encounter>& encounters) {
        std::vector<std::string> result;
        for (const Encounter& encounter : encounters) {
            result.push_back(encounter.monster);
        }
        return result;
    }

    // A missing region is recorded as a failure and answered with an empty list, so the calling
    // test can go on without a null pointer. The list is returned by reference, hence the static
    // fallback; an id without a category makes at() throw.
    static const std::vector<Encounter>& category(int map, int region, int id) {
        const VelkGrassRegions::Region* found = VelkGrassRegions::Get(map, region);
        EXPECT_NE(found, nullptr) << "map " << map << " region " << region;
        static const std::vector<Encounter> none;
        return found ? found->categories.at(id) : none;
    }

private:
    std::filesystem::path root_;
};

// A fixture table: ARNUT is common (1), TERBITE rare (2), CHAROON super rare (3), MONKAPOW mega rare (4),
// LUXA legendary (5).
TEST_F(VelkGrassRegionsTest, EncountersAreFiledByRarenessRegionAndRebirthMap) {
    // The second line has spaces around its numbers but none around the name, and two fields too
    // many; the blank line must be passed over. Maps 300, 350 and 399 lie on both sides of the
    // limits for spreading and rebirths.
    UseRegions("12,1,arnut,2,5\n"
               " 12 , 1 ,TERBITE, 3 , 6 ,ignored,fields\n"
               "12,3,CHAROON,4,4\n"
               "12,3,MONKAPOW,7,9\n"
               "\n"
               "300,1,ARNUT,10,12\n"
               "350,1,LUXA,40,45\n"
               "350,2,ARNUT,30,32\n"
               "399,1,TERBITE,50,52\n");
    ASSERT_EQ(VelkGrassRegions::Load(), std::nullopt);

    EXPECT_EQ(names(category(12, 1, 1)), std::vector<std::string>{"ARNUT"});
    EXPECT_EQ(names(category(12, 1, 2)), std::vector<std::string>{"TERBITE"});
    EXPECT_EQ(names(category(12, 3, 3)), std::vector<std::string>{"CHAROON"});
    EXPECT_EQ(names(category(12, 3, 4)), std::vector<std::string>{"MONKAPOW"});
    const Encounter& terbite = category(12, 1, 2).front();
    EXPECT_EQ(terbite.minLevel, 3);
    EXPECT_EQ(terbite.maxLevel, 6);
    EXPECT_EQ(terbite.rebirths, 0);
    // A listed map holds all eight regions, empty where the resource names none.
    for (int region = 1; region <= 8; ++region) {
        const VelkGrassRegions::Region* found = VelkGrassRegions::Get(12, region);
        ASSERT_NE(found, nullptr) << region;
        EXPECT_EQ(found->categories.size(), 5u);
    }
    // Kinds of absence differ: a region with no entries on a listed map has empty lists, while a
    // region outside 1 to 8 or an unlisted map gives a null pointer.
    EXPECT_TRUE(category(12, 2, 1).empty());
    EXPECT_EQ(VelkGrassRegions::Get(12, 0), nullptr);
    EXPECT_EQ(VelkGrassRegions::Get(12, 9), nullptr);
    EXPECT_EQ(VelkGrassRegions::Get(13, 1), nullptr);

    // Map 300 fills only its own region; above 300 every entry also goes to regions 2, 3 and 4, so an entry
    // of region 2 is listed there twice.
    EXPECT_EQ(category(300, 1, 1).size(), 1u);
    EXPECT_TRUE(category(300, 2, 1).empty());
    EXPECT_EQ(names(category(350, 1, 5)), std::vector<std::string>{"LUXA"});
    for (int region = 2; region <= 4; ++region) {
        EXPECT_EQ(names(category(350, region, 5)), std::vector<std::string>{"LUXA"}) << region;
    }
    EXPECT_EQ(names(category(350, 2, 1)), (std::vector<std::string>{"ARNUT", "ARNUT"}));
    EXPECT_EQ(names(category(350, 3, 1)), std::vector<std::string>{"ARNUT"});
    EXPECT_TRUE(category(350, 5, 5).empty());

    // Wild monsters of maps 301 to 398 have one rebirth.
    EXPECT_EQ(category(300, 1, 1).front().rebirths, 0);
    EXPECT_EQ(category(350, 2, 1).front().rebirths, 1);
    EXPECT_EQ(category(399, 1, 2).front().rebirths, 0);
    // Spreading does not stop at 398 as the rebirth does: the region 1 entry of map 399 is in
    // region 4 too.
    EXPECT_EQ(category(399, 4, 2).size(), 1u);
}

TEST_F(VelkGrassRegionsTest, UnknownSpeciesIsLoggedAndSkipped) {
    UseRegions("20,1,NOTAMONSTER,2,4\n20,1, ARNUT,2,4\n20,1,ARNUT,2,4\n");
    engine::LogCapture log;
    ASSERT_EQ(VelkGrassRegions::Load(), std::nullopt);
    EXPECT_TRUE(log.Contains("Couln't find NOTAMONSTER"));
    // The name is upper-cased but not trimmed.
    EXPECT_TRUE(log.Contains("Couln't find  ARNUT"));
    EXPECT_EQ(names(category(20, 1, 1)), std::vector<std::string>{"ARNUT"});
}

TEST_F(VelkGrassRegionsTest, MalformedLinesAreSkippedNamingTheResourceAndLine) {
    struct Case {
        const char* line;
        const char* problem;
    };
    // The cases are a missing field, a word for a level, a word for the map, the region ids just
    // outside 1 to 8, and a species whose rareness 6 is beyond the five categories.
    for (const Case c : {Case{"31,1,ARNUT,2", "expected 5"}, Case{"31,1,ARNUT,two,4", "integers"},
                         Case{"map,1,ARNUT,2,4", "integers"}, Case{"31,9,ARNUT,2,4", "region id 9"},
                         Case{"31,0,ARNUT,2,4", "region id 0"}, Case{"31,1,VULAZY,2,4", "VULAZY has rareness 6"}}) {
        SCOPED_TRACE(c.line);
        // The bad text follows a good line and a blank one, so the reported number 3 shows that
        // blank lines are counted.
        UseRegions("31,1,ARNUT,2,4\n\n" + std::string(c.line) + "\n31,2,ARNUT,3,5\n");
        engine::LogCapture log;
        // A bad line is no failure of the load. Each load also starts a new table, or ARNUT would
        // be listed twice from the second case on.
        ASSERT_EQ(VelkGrassRegions::Load(), std::nullopt);
        EXPECT_TRUE(log.Contains("Velk/PROJECT/resources/metadata/regions line 3: "));
        EXPECT_TRUE(log.Contains(c.problem));
        // The lines around the bad one load.
        EXPECT_EQ(names(category(31, 1, 1)), std::vector<std::string>{"ARNUT"});
        EXPECT_EQ(names(category(31, 2, 1)), std::vector<std::string>{"ARNUT"});
    }
}

TEST_F(VelkGrassRegionsTest, MissingResourceFailsNamingItAndKeepsTheTable) {
    UseRegions("30,1,ARNUT,2,4\n");
    ASSERT_EQ(VelkGrassRegions::Load(), std::nullopt);
    UseNoRegions();
    const std::optional<std::string> failure = VelkGrassRegions::Load();
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("Velk/PROJECT/resources/metadata/regions is missing"), std::string::npos) << *failure;
    // Map 30 came from the first load, so finding it shows that the failed one did not clear the
    // table.
    EXPECT_NE(VelkGrassRegions::Get(30, 1), nullptr);
}

// Dungeon maps draw their step encounters from region 1.
constexpr int dungeonMaps[] = {13,  14,  15,  16,  17,  52,  53,  54,  62,  63,  64,  65,  79,  80,  81,
                               82,  83,  93,  94,  95,  96,  97,  98,  120, 121, 122, 123, 124, 125, 151,
                               152, 153, 154, 155, 156, 157, 158, 200, 201, 202, 210, 211, 212, 214, 216,
                               218, 219, 221, 222, 223, 224, 225, 312, 313, 314, 316, 368, 369, 370, 371};

TEST_F(VelkGrassRegionsTest, CommittedRegionsNameKnownSpeciesWithValidLevels) {
    engine::LogCapture log;
    ASSERT_EQ(VelkGrassRegions::Load(), std::nullopt);
    EXPECT_FALSE(log.Contains("Couln't find"));

    int encounters = 0;
    for (int map = 1; map <= 414; ++map) {
        for (int region = 1; region <= 8; ++region) {
            const VelkGrassRegions::Region* found = VelkGrassRegions::Get(map, region);
            if (!found) {
                continue;
            }
            for (const auto& [id, list] : found->categories) {
                for (const Encounter& encounter : list) {
                    SCOPED_TRACE("map " + std::to_string(map) + " " + encounter.monster);
                    // Counted so that an empty table, for which the loops check nothing, still
                    // fails below.
                    ++encounters;
                    EXPECT_GE(encounter.minLevel, 1);
                    EXPECT_LE(encounter.maxLevel, 99);
                    EXPECT_LE(encounter.minLevel, encounter.maxLevel);
                    EXPECT_EQ(encounter.rebirths, map >= 301 && map <= 398 ? 1 : 0);
                }
            }
        }
    }
    EXPECT_GT(encounters, 0);
    for (const int map : dungeonMaps) {
        // Category 5, the legendary one, is left out, so a dungeon without legendary monsters
        // passes.
        for (int id = 1; id <= 4; ++id) {
            EXPECT_FALSE(category(map, 1, id).empty()) << "map " << map << " category " << id;
        }
    }
    // The first route has wild monsters of low level; interiors have none.
    for (const Encounter& encounter : category(3, 1, 1)) {
        EXPECT_LE(encounter.maxLevel, 10) << encounter.monster;
    }
    EXPECT_EQ(VelkGrassRegions::Get(1, 1), nullptr);
}

} // namespace
