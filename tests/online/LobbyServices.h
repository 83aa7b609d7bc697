// The platform stand-ins the lobby talks to in tests: a scripted sign-in (account "acc-7") and real-time
// service, the title scene counted, and a server address that answers nothing.
#pragma once

#include "engine/core/SceneManager.h"
#include "engine/services/AccountService.h"
#include "engine/services/PlayerSignIn.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/ScriptedAccountService.h"
#include "engine/services/ScriptedRealTimeMatchService.h"
#include "engine/services/ServiceSettings.h"
#include "online/VelkOnlineMatch.h"
#include "online/tables/VelkOnlineBots.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

class LobbyServices {
protected:
    void InstallLobbyServices() {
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
    void RemoveLobbyServices() {
        engine::ServiceSettings::Current().serverAddress = savedAddress;
        engine::RealTimeMatchService::Install(nullptr);
        engine::AccountService::Install(nullptr);
        engine::RemoteConfig::Install(nullptr);
        engine::PlayerSignIn::Current().Reset();
        VelkOnlineMatch::instance = nullptr;
        VelkSaveData::android = false;
    }

    engine::ScriptedRealTimeMatchService* realtime = nullptr;
    int titleLoads = 0;
    std::string savedAddress;
};
