/*
 * Checks the save record: what a new one contains, what constructing one does to process-wide
 * state, and how its party, warden and platform helpers answer. Records come from NewGame, whose
 * construction runs the content load if it has not run yet, then draws the codes from the shared
 * random generator. The platform flags, item table, generator and frame rate are shared by the
 * whole process, so a test sets what it depends on before it constructs a record. The fixture
 * resets only part of that state, and tests that change other flags put them back themselves.
 */
#include "content/species/VelkMonstersMetadata.h"
#include "core/model/VelkEnemyParties.h"
#include "engine/core/Time.h"
#include "engine/log/LogCapture.h"
#include "tests/core/SaveDataFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

class SaveDataTest : public SaveDataFixture {};

TEST_F(SaveDataTest, ANewGameStartsFromItsFixedDefaults) {
    const auto save = NewGame();
    EXPECT_EQ(save->playerName, "NAME");
    EXPECT_EQ(save->playerBodyName, "AVATARS/MALE-DEFAULT");
    EXPECT_EQ(save->petBodyName, "");
    EXPECT_EQ(save->playerBodies, (std::vector<std::string>{"AVATARS/MALE-DEFAULT", "AVATARS/FEMALE-DEFAULT"}));
    EXPECT_EQ(save->petBodies, (std::vector<std::string>{"PETS/MONEXUS", "PETS/LUHAVA"}));
    EXPECT_EQ(save->playerX, 10);
    EXPECT_EQ(save->playerY, 4);
    EXPECT_EQ(save->mapID, 234);
    EXPECT_EQ(save->lastRespawnX, 15);
    EXPECT_EQ(save->lastRespawnY, 5);
    EXPECT_EQ(save->lastRespawnMapID, 1);
    EXPECT_EQ(save->expansionDifficulty, -7);
    EXPECT_EQ(save->temporaryWardenSwitch, 0);
    EXPECT_EQ(save->version, 0);
    EXPECT_EQ(save->timestamp, 0);
    EXPECT_EQ(save->source, "NONE");
    // The fixture stored this identifier under the engine's key before the record was built, so
    // the record must have read it from there.
    EXPECT_EQ(save->originDeviceID, kDevice);
    EXPECT_FLOAT_EQ(save->settingsMusicVolume, 0.5f);
    EXPECT_TRUE(save->settingsGyroscope);
    EXPECT_FALSE(save->settingsSpeedStat);
    EXPECT_TRUE(save->playerParty.units.empty());
    EXPECT_TRUE(save->permanentlyKilledEvents.IsObject());
    EXPECT_EQ(save->seenZarnling.Count(), 0);
}

TEST_F(SaveDataTest, TheContentLoadRunsOnceButEveryConstructionReseedsAndClearsItems) {
    NewGame();
    int loads = 0;
    // Clearing the flag makes the next construction call the content load again. The counter that
    // replaces it fills no tables, but POTION and REPEL are still found because an earlier load
    // created them.
    VelkSaveData::initialized = false;
    VelkSaveData::contentLoad = [&loads] { ++loads; };
    for (int round = 0; round < 2; ++round) {
        Inventory::Get("POTION")->setAmount(4);
        Inventory::Get("REPEL")->equip();
        engine::Random::InitState(99);
        const auto save = NewGame();
        EXPECT_EQ(Inventory::amount("POTION"), 0);
        // Construction zeroes the item amounts, here from 4 to 0, but leaves the equipped flags as
        // they were.
        EXPECT_TRUE(Inventory::Get("REPEL")->equipped());
        // The draws after the reseed depend only on the generator's state before the construction.
        engine::Random::InitState(99);
        const auto again = NewGame();
        EXPECT_EQ(again->supportCode, save->supportCode);
        EXPECT_EQ(again->zarnboxSeed, save->zarnboxSeed);
    }
    EXPECT_TRUE(VelkSaveData::initialized);
    // Two rounds of two constructions make four records, and only the first of them found the flag
    // cleared.
    EXPECT_EQ(loads, 1);
}

TEST_F(SaveDataTest, TheStartupContentLoadFillsTheTablesARecordNeeds) {
    // Runs the full start-up load directly, in place of the light one that the fixture installs.
    startupContentLoad();
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_EQ(Inventory::items().size(), 27u);
    EXPECT_NE(VelkMonstersMetadata::Get("GNOB"), nullptr);
    EXPECT_NE(VelkEnemyParties::Get("MONKAPOW-RON"), nullptr);
    const auto& maps = VelkSaveData::dungeonMaps;
    // This must stop the test on a wrong size, because the iterator arithmetic below needs at
    // least three entries at each end.
    ASSERT_EQ(maps.size(), 60u);
    EXPECT_EQ(std::vector<int>(maps.begin(), maps.begin() + 3), (std::vector<int>{13, 14, 15}));
    EXPECT_EQ(std::vector<int>(maps.end() - 3, maps.end()), (std::vector<int>{369, 370, 371}));
    EXPECT_TRUE(std::is_sorted(maps.begin(), maps.end()));
}

TEST_F(SaveDataTest, DrawnCodesHaveSevenDigitsAndSeedsTakeEitherSign) {
    bool negativeSeed = false;
    for (int seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        const auto save = NewGame();
        EXPECT_GE(save->supportCode, 1000000);
        // The upper bound is exclusive, so accepted codes run from 1000000 to 9999998.
        EXPECT_LT(save->supportCode, 9999999);
        // One seed may give either sign, so the flag gathers over all 40 and a single negative
        // value is enough.
        negativeSeed = negativeSeed || save->zarnboxSeed < 0;
    }
    EXPECT_TRUE(negativeSeed);
}

TEST_F(SaveDataTest, LowFrameRateIsTheAndroidDefaultAndConstructionsLeaveTheFrameRate) {
    // A content load still pending would run here, before the rate is set, so the last check sees
    // only what plain constructions do to it.
    NewGame();
    engine::Time::SetTargetFrameRate(60);
    EXPECT_TRUE(NewGame()->settingsLowFPS);
    // The default is taken from the platform flag when the record is constructed, so switching the
    // flag affects only records made afterwards.
    VelkSaveData::android = false;
    EXPECT_FALSE(NewGame()->settingsLowFPS);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

TEST_F(SaveDataTest, PlatformQueries) {
    VelkSaveData::ipad = true;
    EXPECT_TRUE(VelkSaveData::RunningIPad());
    // The forced phone mode wins over the tablet flag, which is still set at this point.
    VelkSaveData::ForceIPHONE = true;
    EXPECT_FALSE(VelkSaveData::RunningIPad());
    // These flags are static and the fixture's tear-down does not touch them, so they are cleared
    // here. The checks between are EXPECTs, which carry on after a failure, so the clearing is
    // still reached.
    VelkSaveData::ipad = false;
    VelkSaveData::ForceIPHONE = false;
    VelkSaveData::iPhoneX = true;
    EXPECT_FALSE(VelkSaveData::RunningIPhoneX());
    VelkSaveData::iPhoneX = false;
    EXPECT_TRUE(VelkSaveData::RunningAndroid());
    EXPECT_TRUE(VelkSaveData::LowMemoryMode());

    using std::chrono::seconds;
    using std::chrono::system_clock;
    // The timestamp is in whole seconds and must fit a signed 32-bit integer. A further 999
    // milliseconds are cut off, not rounded up, and 4000000000 is held at the maximum, 2147483647.
    EXPECT_EQ(VelkSaveData::ComputeCurrentTimestamp(system_clock::time_point(seconds(1000000000))), 1000000000);
    EXPECT_EQ(VelkSaveData::ComputeCurrentTimestamp(system_clock::time_point(seconds(1000000000)) +
                                                    std::chrono::milliseconds(999)),
              1000000000);
    EXPECT_EQ(VelkSaveData::ComputeCurrentTimestamp(system_clock::time_point(seconds(4000000000LL))), 2147483647);
    EXPECT_GT(VelkSaveData::ComputeCurrentTimestamp(), 1700000000);
}

TEST_F(SaveDataTest, WardenTablesNameTheirSwitchesAndCharacters) {
    NewGame();
    EXPECT_EQ(VelkSaveData::WardenClaimSwitches.at("ZIEGLER"), 607);
    EXPECT_EQ(VelkSaveData::WardenShadowSwitches.at("ZIEGLER"), (std::vector<int>{561, 562, 563, 564, 565}));
    // The order matters, because a warden's position k gives its switch numbers: shadow n uses 500
    // + 10k + n and the claim uses 601 + k. ZIEGLER, at k = 6, has shadows 561 to 565 and claim
    // 607.
    const std::vector<std::string> wardens = {"DARINE", "HEXIA", "TITAN", "OGOON", "KROWR", "TIKALA", "ZIEGLER"};
    for (std::size_t k = 0; k < wardens.size(); ++k) {
        const auto& shadows = VelkSaveData::WardenShadowSwitches.at(wardens[k]);
        EXPECT_EQ(shadows.size(), wardens[k] == "ZIEGLER" ? 5u : 10u);
        for (std::size_t n = 1; n <= shadows.size(); ++n) {
            EXPECT_EQ(shadows[n - 1], 500 + 10 * static_cast<int>(k) + static_cast<int>(n));
        }
        EXPECT_EQ(VelkSaveData::WardenClaimSwitches.at(wardens[k]), 601 + static_cast<int>(k));
        // A claim creates a monster of the warden's own species.
        EXPECT_NE(VelkMonstersMetadata::Get(wardens[k]), nullptr) << wardens[k];
    }

    const auto& npcs = VelkSaveData::_allWardenNPCs;
    ASSERT_EQ(npcs.size(), 70u);
    // Rows are ordered by map first and by event within a map.
    EXPECT_TRUE(std::is_sorted(npcs.begin(), npcs.end(), [](const auto& a, const auto& b) {
        return std::pair(a.mapID, a.eventID) < std::pair(b.mapID, b.eventID);
    }));
    std::set<std::pair<std::string, int>> shadows;
    for (const auto& npc : npcs) {
        shadows.emplace(npc.wardenName, npc.orderNumber);
    }
    // Six wardens with ten shadows and one with five make 65 distinct shadows. The table has 70
    // rows, so five of them repeat a shadow that another row already places.
    EXPECT_EQ(shadows.size(), 65u);
    // Gives the end iterator when no row matches, so the result has to be checked before it is
    // read.
    const auto at = [&npcs](int map, int ev) {
        return std::find_if(npcs.begin(), npcs.end(), [&](const auto& n) { return n.mapID == map && n.eventID == ev; });
    };
    for (const auto& [map, ev] : VelkSaveData::_duplicateWardenNPCs) {
        EXPECT_NE(at(map, ev), npcs.end()) << map << "/" << ev;
    }
    // Shadow 7 of KROWR stands on two maps, beside ZIEGLER's second on map 29.
    for (const auto& [map, ev] : {std::pair(29, 7), std::pair(410, 16)}) {
        ASSERT_NE(at(map, ev), npcs.end());
        EXPECT_EQ(at(map, ev)->wardenName, "KROWR");
        // Order numbers start at 1 and the vector at 0. KROWR's switches begin at 541, so shadow 7
        // is element 6, which is 547.
        EXPECT_EQ(VelkSaveData::WardenShadowSwitches.at("KROWR")[at(map, ev)->orderNumber - 1], 547);
    }
    EXPECT_EQ(at(29, 8)->wardenName, "ZIEGLER");
    EXPECT_EQ(at(29, 8)->orderNumber, 2);
}

} // namespace

// The member with the fewest rebirths decides. With counts 1 and 2 the party passes for 1 and
// fails for 2, and a newcomer without rebirths makes it fail for 1 as well.
TEST_F(SaveDataTest, EntirePartyRebornOnlyWhenEveryMemberReachedTheCount) {
    const auto save = NewGame();
    EXPECT_TRUE(save->IsEntirePartyReborn(1)); // an empty party
    save->playerParty.units.push_back(VelkSaveData::CreateUnit("GNOB", 5, 1));
    save->playerParty.units.push_back(VelkSaveData::CreateUnit("GNOB", 5, 2));
    EXPECT_TRUE(save->IsEntirePartyReborn(1));
    EXPECT_FALSE(save->IsEntirePartyReborn(2));
    save->playerParty.units.push_back(VelkSaveData::CreateUnit("GNOB", 5));
    EXPECT_FALSE(save->IsEntirePartyReborn(1));
}

TEST_F(SaveDataTest, ReceivedUnitJoinsThePartyOrGoesRestoredToTheStorageBoxWhenFull) {
    const auto save = NewGame();
    // Six units fill the party, and the storage box must stay empty until then.
    for (int i = 0; i < 6; ++i) {
        save->ReceiveUnit(VelkSaveData::CreateUnit("GNOB", 5));
    }
    ASSERT_EQ(save->playerParty.units.size(), 6u);
    EXPECT_TRUE(save->playerHatchery.empty());

    const auto extra = VelkSaveData::CreateUnit("HOBYN", 7);
    // The health is lowered so that the restoring on the way into the storage box can be seen.
    extra->hp = 1;
    save->ReceiveUnit(extra);
    EXPECT_EQ(save->playerParty.units.size(), 6u);
    ASSERT_EQ(save->playerHatchery.size(), 1u);
    EXPECT_EQ(save->playerHatchery[0], extra); // the same unit, not a copy
    EXPECT_EQ(extra->hp, extra->maxHP);
    // The species counts as seen and captured even though the unit never joined the party.
    EXPECT_TRUE(save->HasSeenZarnling("HOBYN"));
    EXPECT_TRUE(save->HasCapturedZarnling("HOBYN"));

    // The factory gives none for a species the table lacks: nothing is received, nothing breaks.
    engine::LogCapture log;
    save->ReceiveUnit(VelkSaveData::CreateUnit("NOT-A-SPECIES", 7));
    EXPECT_EQ(save->playerParty.units.size(), 6u);
    EXPECT_EQ(save->playerHatchery.size(), 1u);
    EXPECT_TRUE(log.Contains("ReceiveUnit: no unit to receive"));
}
