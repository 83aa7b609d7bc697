// The start-up content load on the committed content: every table filled, in its order, once per process;
// a missing content resource ends the start-up with one message naming it.
#include "app/startup/GameContentLoad.h"
#include "app/startup/GameStartup.h"
#include "battle/tables/BattleBackgrounds.h"
#include "combat/ElementsTable.h"
#include "content/skills/SkillDatabase.h"
#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/species/MonsterDatabase.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/model/Inventory.h"
#include "core/model/VelkEnemyParties.h"
#include "core/save/VelkSaveData.h"
#include "effects/tables/MonsterAnimationSpeeds.h"
#include "effects/tables/MonsterDisplacements.h"
#include "effects/tables/MonsterShadows.h"
#include "engine/core/Time.h"
#include "engine/input/Gyroscope.h"
#include "engine/resources/Resources.h"
#include "legacy/interiors/Interiors.h"
#include "legacy/tables/Emoticonator.h"
#include "legacy/tables/MapCheckpoints.h"
#include "legacy/tables/Switches.h"
#include "online/VelkOnlineMatch.h"
#include "online/tables/VelkOnlineBots.h"
#include "overworld/tables/Liquids.h"
#include "overworld/tables/RespawnPoints.h"
#include "overworld/tables/Totems.h"
#include "overworld/tables/VelkGrassRegions.h"
#include "platform/premium/PremiumManager.h"
#include "services/music/AutoBGM.h"
#include "services/text/GameStrings.h"
#include "tests/support/HeadlessFixture.h"

#include <algorithm>
#include <filesystem>

// Drives the content load from outside by making VelkSaveData objects: the fixture installs the
// hooks and the load, and constructing the first record then runs it. The first test compares the
// load's own log with a fixed list and samples the tables it filled. The second follows data from
// one table into another, and the last runs the load in a child process with one resource file
// moved away. The tables are reached through static members, so what a record's construction
// leaves there is what the checks read, and they have to come after it.
class ContentLoadTest : public HeadlessFixture {
protected:
    // The base set-up runs first because this override replaces it. The hooks and the load have to
    // be installed before a test makes its first record, since that construction is what sets the
    // load off.
    void SetUp() override {
        HeadlessFixture::SetUp();
        GameStartup::InstallHooks();
        GameContentLoad::Install();
        VelkSaveData::android = true;
    }
};

TEST_F(ContentLoadTest, TheFirstRecordFillsEveryTableInOrderOnce) {
    const auto first = std::make_shared<VelkSaveData>();
    const auto second = std::make_shared<VelkSaveData>();
    // The comparison covers order, names and length together. Had the second record run the load
    // again, the log would hold its steps twice and differ. A step added to the load, or moved
    // within it, needs the same change here.
    EXPECT_EQ(GameContentLoad::Log(), (std::vector<std::string>{"frame rate and gyroscope",
                                                                "MonsterDatabase::load",
                                                                "SkillDatabase::load",
                                                                "GameStrings::SetupRememberedLanguage",
                                                                "Inventory::load",
                                                                "ElementsTable::Load",
                                                                "MapEncountersData::Load",
                                                                "Switches::Load",
                                                                "Emoticonator::Load",
                                                                "MapCheckpoints::Load",
                                                                "EncounterBlocks::Load",
                                                                "Interiors::Load",
                                                                "VelkMonstersMetadata::Load",
                                                                "SkillTreeDatabase::load",
                                                                "MonsterDisplacements::Load",
                                                                "MonsterAnimationSpeeds::Load",
                                                                "MonsterShadows::Load",
                                                                "AutoBGM::Load",
                                                                "Liquids::Load",
                                                                "VelkEnemyParties::Load",
                                                                "VelkGrassRegions::Load",
                                                                "BattleBackgrounds::Load",
                                                                "Totems::Load",
                                                                "VelkCache::PreloadFrameAnimations",
                                                                "PremiumManager::Initialize",
                                                                "RespawnPoints::Load",
                                                                "VelkOnlineBots::Load",
                                                                "VelkSaveData::dungeonMaps",
                                                                "VelkOnlineMatch::Setup",
                                                                "PendingScoreSubmission::Begin",
                                                                "VelkSaveData::CheckSwitchTemplate"}));

    // From here on each table is sampled by a size or a known entry. The exact sizes follow the
    // committed content, so adding one item to the 27 fails this test until its number is raised
    // too.
    EXPECT_EQ(Interiors::data.size(), 2u);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_TRUE(engine::Gyroscope::enabled());
    EXPECT_NE(MonsterDatabase::get("GNOB"), nullptr);
    EXPECT_EQ(SkillDatabase::count(), 139);
    EXPECT_EQ(GameStrings::currentLanguage, "ENGLISH");
    EXPECT_EQ(Inventory::items().size(), 27u);
    EXPECT_FLOAT_EQ(ElementsTable::Get("FIRE", "PLANT"), 1.5f);
    EXPECT_TRUE(Switches::GetJsonData().IsObject());
    EXPECT_TRUE(Emoticonator::GetJsonData().IsObject());
    // The key comes in lower case with a space at each end, while the next two lines use the plain
    // upper-case form. Both have to find an entry, so a lookup that stopped trimming or folding
    // case would fail here.
    ASSERT_NE(MapCheckpoints::Get(" 003-route-101-1 "), nullptr);
    EXPECT_EQ(MapCheckpoints::Get("003-ROUTE-101-1")->x, 7);
    EXPECT_EQ(MapCheckpoints::Get("003-ROUTE-101-1")->y, 6);
    EXPECT_NE(VelkMonstersMetadata::Get("GNOB"), nullptr);
    EXPECT_NE(SkillTreeDatabase::get("GNOB"), nullptr);
    EXPECT_NE(MonsterDisplacements::Get("GNOB"), nullptr);
    EXPECT_NE(MonsterAnimationSpeeds::Get("GNOB"), nullptr);
    EXPECT_GT(MonsterShadows::Get("GNOB"), 0.0f);
    EXPECT_EQ(AutoBGM::data.at(3), "X-ROUTE-1");
    EXPECT_NE(VelkEnemyParties::Get("MONKAPOW-RON"), nullptr);
    EXPECT_FALSE(VelkGrassRegions::Get(3, 1)->categories.at(1).empty());
    EXPECT_FALSE(BattleBackgrounds::Get(1).empty());
    EXPECT_NE(Totems::Get(1), nullptr);
    // An assertion that ends the test, because the next line reads through the pointer.
    ASSERT_NE(PremiumManager::instance, nullptr);
    EXPECT_EQ(PremiumManager::instance->registeredProducts.size(), 6u);
    EXPECT_NE(RespawnPoints::Get(3), nullptr);
    EXPECT_EQ(VelkOnlineBots::Data().size(), 14u);
    EXPECT_EQ(VelkSaveData::dungeonMaps.size(), 60u);
    EXPECT_NE(VelkOnlineMatch::instance, nullptr);
}

// The order as the content shows it: tables built from other tables hold what those gave them. Enemy parties
// made before the species table would be empty, before the skill trees their units would know no skill; the
// encounter regions need the species too, and the item amounts are cleared by the record after the load.
TEST_F(ContentLoadTest, TablesBuiltFromOtherTablesHoldWhatThoseGaveThem) {
    // Plants an amount that the last check of this test expects to be gone. It has to happen
    // before the record below is made; without it, an amount that was 0 all along would pass as
    // cleared.
    Inventory::items().front().setAmount(9);
    const auto first = std::make_shared<VelkSaveData>();
    struct Member {
        const char* party;
        const char* species;
        int level;
    };
    for (const Member& m : {Member{"MONKAPOW-RON", "MONKAPOW", 3}, Member{"IVAN", "THRANO", 7},
                            Member{"FISHING", "BOWISH", 34}, Member{"TAMER-1000", "TORNADYR", 4}}) {
        // The checks below are shared by all four parties, so the trace tells which one a failure
        // belongs to.
        SCOPED_TRACE(m.party);
        const auto party = VelkEnemyParties::Get(m.party);
        ASSERT_NE(party, nullptr);
        ASSERT_FALSE(party->units.empty());
        const Unit& unit = *party->units.front();
        EXPECT_EQ(unit.name, m.species);
        EXPECT_EQ(unit.level, m.level);
        // A unit built now from the same species and level supplies the expected stats, so no stat
        // numbers are written here. The comparison relies on maxHP and attack coming out the same
        // each time for a given species and level.
        const auto fresh = VelkSaveData::CreateUnit(m.species, m.level);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(unit.maxHP, fresh->maxHP);
        EXPECT_EQ(unit.attack, fresh->attack);
        const std::vector<int> learned = SkillTreeDatabase::getSkillsForMonster(m.species, m.level, 99);
        // A unit has at most four skills: with six learned by its level it must hold 4, with two
        // it must hold 2.
        EXPECT_EQ(unit.countRealSkills(), std::min<int>(4, static_cast<int>(learned.size())));
        // Needed beside the line above, which an empty skill tree would satisfy with 0 on both
        // sides.
        EXPECT_GT(unit.countRealSkills(), 0);
        // An id of 0 marks an empty slot and is allowed; any other id must be among those learned
        // by this level.
        for (const int id : unit.skills) {
            EXPECT_TRUE(id == 0 || std::find(learned.begin(), learned.end(), id) != learned.end()) << id;
        }
    }
    // Warden teams are read from their resource and built at their levels from the species table.
    const auto warden = VelkEnemyParties::Get("DARINE-1");
    ASSERT_NE(warden, nullptr);
    ASSERT_FALSE(warden->units.empty());
    // A lower bound, not an exact level: 82 and 90 both pass, 81 fails.
    EXPECT_GE(warden->units.front()->level, 82);
    EXPECT_GT(warden->units.front()->countRealSkills(), 0);
    // Every species an encounter region names is one of the species table.
    const auto* region = VelkGrassRegions::Get(3, 1);
    ASSERT_NE(region, nullptr);
    // Without this, a region with no entries would pass the loop below without checking a single
    // species.
    ASSERT_FALSE(region->categories.at(1).empty());
    for (const auto& [category, entries] : region->categories) {
        for (const auto& entry : entries) {
            EXPECT_NE(VelkMonstersMetadata::Get(entry.monster), nullptr) << entry.monster;
        }
    }
    EXPECT_EQ(Inventory::items().front().amount(), 0);
}

// Death tests re-run the test binary for this one test, so the load starts from nothing there. Each content
// resource the start-up needs ends it, when missing, with one message naming it.
TEST_F(ContentLoadTest, AMissingContentResourceEndsTheStartUpNamingIt) {
    // In this style the child starts the binary afresh instead of forking, so it doesn't inherit
    // tables an earlier test has already filled. It runs this test's body again up to the death
    // statement, the copying and renaming included.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::filesystem::path root = dataFolder() / "content";
    // Works on a copy so the committed assets are never renamed. A recursive copy without an
    // overwrite option fails on files that already exist, so the target must not hold an earlier
    // copy.
    std::filesystem::copy(VELK_ASSETS_DIR, root, std::filesystem::copy_options::recursive);
    struct Case {
        const char* file;
        const char* message;
    };
    // Each message becomes part of a regular expression below, so characters special to one would
    // need escaping. Resources are named without their extension: regions.txt is reported as
    // regions.
    for (const Case c : {Case{"Velk/PROJECT/resources/metadata/regions.txt", "Velk/PROJECT/resources/metadata/regions"},
                         Case{"Velk/PROJECT/resources/metadata/wardens.json",
                              "The warden teams Velk/PROJECT/resources/metadata/wardens are missing"},
                         Case{"Velk/PROJECT/engine/control/switches.json",
                              "The switch template Velk/PROJECT/engine/control/switches is missing"}}) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = root / c.file;
        // With the suffix added, regions.txt becomes regions.txt.aside: out of reach under its own
        // name, yet easy to put back.
        const std::filesystem::path aside = file.string() + ".aside";
        std::filesystem::rename(file, aside);
        // The block runs in the child, so the changed roots don't reach this process. Constructing
        // the record must end the child with code 1; if the constructor returned, the check would
        // fail.
        EXPECT_EXIT(
            {
                engine::Resources::SetRoots({root, VELK_GENERATED_ASSETS_DIR});
                VelkSaveData first;
            },
            testing::ExitedWithCode(1), std::string("Start-up stopped: .*") + c.message);
        // Puts the file back so the next case lacks just its own resource. Otherwise the load
        // could stop at the earlier one and report the wrong name.
        std::filesystem::rename(aside, file);
    }
}
