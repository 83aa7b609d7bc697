// The lobby's tests: a scripted sign-in (account "acc-7") and real-time service, the title scene counted,
// and a stored game of the party given.
#pragma once

#include "core/save/VelkSaveData.h"
#include "engine/services/AccountService.h"
#include "engine/services/PlayerSignIn.h"
#include "engine/services/ScriptedAccountService.h"
#include "engine/services/ScriptedRealTimeMatchService.h"
#include "engine/services/ServiceSettings.h"
#include "online/VelkOnlineMatch.h"
#include "online/tables/VelkOnlineBots.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/RemoteConfigScript.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class LobbyFixture : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ASSERT_FALSE(VelkOnlineBots::Load().has_value());
        auto accounts = std::make_unique<engine::ScriptedAccountService>();
        accounts->ScriptAccountInfo({}, engine::ScriptedAccountAnswer::Success("acc-7", "me@example.com"));
        engine::AccountService::Install(std::move(accounts));
        engine::PlayerSignIn::Current().Reset();
        auto service = std::make_unique<engine::ScriptedRealTimeMatchService>();
        realtime = service.get();
        engine::RealTimeMatchService::Install(std::move(service));
        engine::SceneManager::RegisterScene("VelkTitle", [this] { ++titleLoads; });
        VelkOnlineMatch::instance = nullptr;
        // The score, token and result requests go nowhere: no server of another run answers them.
        savedAddress = engine::ServiceSettings::Current().serverAddress;
        engine::ServiceSettings::Current().serverAddress = "http://127.0.0.1:1";
    }
    void TearDown() override {
        engine::ServiceSettings::Current().serverAddress = savedAddress;
        engine::RealTimeMatchService::Install(nullptr);
        engine::AccountService::Install(nullptr);
        engine::RemoteConfig::Install(nullptr);
        engine::PlayerSignIn::Current().Reset();
        VelkOnlineMatch::instance = nullptr;
        VelkSaveData::android = false;
        BattleFixture::TearDown();
    }
    void Remote(const std::string& document) {
        ASSERT_TRUE(UseRemoteDocument(document, [this] { RunFrames(1); }));
    }
    // A stored game with this party.
    void StoreParty(const std::vector<int>& levels, int supportCode = 4242) {
        auto save = std::make_shared<VelkSaveData>();
        save->playerName = "MIRA";
        save->playerBodyName = "AVATARS/FEMALE-1";
        save->supportCode = supportCode;
        for (const int level : levels) {
            save->playerParty.units.push_back(MakeUnit("GNOB", level));
        }
        VelkSaveData::current = save;
        ASSERT_TRUE(save->PerformDataSave().stored);
    }

    engine::ScriptedRealTimeMatchService* realtime = nullptr;
    int titleLoads = 0;
    std::string savedAddress;
};
