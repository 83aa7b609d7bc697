// The world of the legacy state tests: the headless engine with a fresh data folder, the content tables the
// legacy units need (older registry, species, skills, skill trees, items) and a named seed.
#pragma once

#include "content/skills/SkillDatabase.h"
#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/species/MonsterDatabase.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/model/Inventory.h"
#include "engine/random/Random.h"
#include "legacy/LegacyTemplates.h"
#include "legacy/net/Server.h"
#include "legacy/screens/HatcheryScreenController.h"
#include "legacy/state/Core.h"
#include "legacy/state/Hatchery.h"
#include "legacy/tables/Emoticonator.h"
#include "legacy/tables/Switches.h"
#include "tests/support/HeadlessFixture.h"

class LegacyStateFixture : public HeadlessFixture {
protected:
    static constexpr std::int32_t kSeed = 20240815;

    void SetUp() override {
        HeadlessFixture::SetUp();
        PrepareState();
    }

public:
    // The tables, the seed and a new legacy game, for fixtures on other bases.
    static void PrepareState() {
        static const bool loaded = [] {
            SkillDatabase::load();
            SkillTreeDatabase::load();
            MonsterDatabase::load();
            VelkMonstersMetadata::Load();
            Inventory::load();
            return true;
        }();
        (void)loaded;
        engine::Random::InitState(kSeed);
        Switches::Load();
        Emoticonator::Load();
        HatcheryScreenController::hatcheryChanged = false;
        Core::newGame();
    }
    // The screen stack empty and the server client with nothing pending, aimed at 127.0.0.1:`port`,
    // for the screens that call the game's server.
    static void StartServerScreens(int port) {
        LegacyTemplates::Register();
        Core::ClearContainers();
        Server::ClearRequests();
        Server::securityPasswords.clear();
        Server::gameServerIP = "127.0.0.1:" + std::to_string(port);
    }
    // Before the engine goes: no reply may reach a screen that is gone.
    static void StopServerScreens() {
        Server::ClearRequests();
        Core::ClearContainers();
    }
};
