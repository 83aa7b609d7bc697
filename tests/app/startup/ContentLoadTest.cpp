// The start-up content load on the committed content: every table filled, in its order, once per process;
// a missing content resource ends the start-up with one message naming it.
#include "app/startup/GameContentLoad.h"
#include "app/startup/GameStartup.h"
#include "battle/tables/BattleBackgrounds.h"
#include "battle/tables/ElementsTable.h"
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
#include "legacy/tables/Emoticonator.h"
#include "legacy/tables/Switches.h"
#include "online/VelkOnlineMatch.h"
#include "online/tables/VelkOnlineBots.h"
#include "overworld/tables/Liquids.h"
#include "overworld/tables/RespawnPoints.h"
#include "overworld/tables/Totems.h"
#include "overworld/tables/VelkGrassRegions.h"
#include "platform/PremiumManager.h"
#include "services/music/AutoBGM.h"
#include "services/text/GameStrings.h"
#include "tests/support/HeadlessFixture.h"

#include <filesystem>

class ContentLoadTest : public HeadlessFixture {
protected:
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
    EXPECT_EQ(GameContentLoad::Log(), (std::vector<std::string>{"frame rate and gyroscope",
                                                                "MonsterDatabase::load",
                                                                "SkillDatabase::load",
                                                                "GameStrings::SetupRememberedLanguage",
                                                                "Inventory::load",
                                                                "ElementsTable::Load",
                                                                "MapEncountersData::Load",
                                                                "Switches::Load",
                                                                "Emoticonator::Load",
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
                                                                "VelkOnlineMatch::Setup"}));

    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_TRUE(engine::Gyroscope::enabled());
    EXPECT_NE(MonsterDatabase::get("GNOB"), nullptr);
    EXPECT_EQ(SkillDatabase::count(), 139);
    EXPECT_EQ(GameStrings::currentLanguage, "ENGLISH");
    EXPECT_EQ(Inventory::items().size(), 27u);
    EXPECT_FLOAT_EQ(ElementsTable::Get("FIRE", "PLANT"), 1.5f);
    EXPECT_TRUE(Switches::GetJsonData().IsObject());
    EXPECT_TRUE(Emoticonator::GetJsonData().IsObject());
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
    ASSERT_NE(PremiumManager::instance, nullptr);
    EXPECT_EQ(PremiumManager::instance->registeredProducts.size(), 6u);
    EXPECT_NE(RespawnPoints::Get(3), nullptr);
    EXPECT_EQ(VelkOnlineBots::Data().size(), 14u);
    EXPECT_EQ(VelkSaveData::dungeonMaps.size(), 60u);
    EXPECT_NE(VelkOnlineMatch::instance, nullptr);
}

// Death tests re-run the test binary for this one test, so the load starts from nothing there.
TEST_F(ContentLoadTest, AMissingRegionsFileEndsTheStartUpNamingIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::filesystem::path root = dataFolder() / "content";
    std::filesystem::copy(VELK_ASSETS_DIR, root, std::filesystem::copy_options::recursive);
    std::filesystem::remove(root / "Velk/PROJECT/resources/metadata/regions.txt");
    EXPECT_EXIT(
        {
            engine::Resources::SetRoots({root, VELK_GENERATED_ASSETS_DIR});
            VelkSaveData first;
        },
        testing::ExitedWithCode(1), "Start-up stopped: .*Velk/PROJECT/resources/metadata/regions");
}
