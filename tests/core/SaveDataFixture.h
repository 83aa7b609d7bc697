// The world of the game-state tests: the headless engine with a fresh data folder, the content tables a
// record needs (species, skills, skill trees, items), a fixed device identifier and the phone edition.
#pragma once

#include "content/skills/SkillDatabase.h"
#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/model/Inventory.h"
#include "core/model/UnitFactory.h"
#include "core/save/VelkSaveData.h"
#include "engine/random/Random.h"
#include "engine/storage/ProtectedStore.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LightContentLoad.h"
#include "tests/support/TestEdition.h"

#include <fstream>
#include <sstream>
#include <string>

class SaveDataFixture : public HeadlessFixture {
protected:
    // The edition a test chose; the phone's again when the test ends.
    TestEdition edition;
    SaveDataFixture() = default;
    explicit SaveDataFixture(engine::HeadlessBackend::Options options) : HeadlessFixture(options) {}

    // The device identifier of every test, kept where the engine keeps it.
    static constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";

    void SetUp() override {
        HeadlessFixture::SetUp();
        // The tables of the full start-up load that a record touches; the rest is not needed here.
        UseLightContentLoad();
        if (!VelkSaveData::initialized) {
            NewGame();
        }
        VelkSaveData::android = true;
        VelkSaveData::ALLOW_WARDENS = true;
        edition.Select(false);
        VelkSaveData::current = nullptr;
        engine::ProtectedStore::SetString("device-unique-identifier", kDevice);
        engine::Random::InitState(20240601);
        // Item amounts and equipped flags belong to the process: every test starts with none.
        for (InventoryEntry& item : Inventory::items()) {
            item.setAmount(0);
            item.unequip();
        }
    }

    void TearDown() override {
        VelkSaveData::current = nullptr;
        VelkSaveData::android = false;
        edition.Select(false);
        HeadlessFixture::TearDown();
    }

    // The start-up content load that the game runs.
    static void startupContentLoad() { VelkSaveData::StartupContentLoad(); }

    static std::shared_ptr<VelkSaveData> NewGame() { return std::make_shared<VelkSaveData>(); }

    static std::shared_ptr<Unit> MakeUnit(const std::string& species, int level, int rebirths = 0) {
        auto unit = UnitFactory::CreateUnit(species, level, rebirths);
        EXPECT_NE(unit, nullptr) << species;
        return unit;
    }

    static std::string ReadTestFile(const std::string& name) {
        std::ifstream in(std::string(VELK_TEST_DATA_DIR) + "/saves/" + name, std::ios::binary);
        EXPECT_TRUE(in.good()) << name;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};
