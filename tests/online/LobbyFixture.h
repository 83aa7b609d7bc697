// The lobby's tests: a scripted sign-in (account "acc-7") and real-time service, the title scene counted,
// and a stored game of the party given.
#pragma once

#include "core/save/VelkSaveData.h"
#include "tests/battle/BattleFixture.h"
#include "tests/online/LobbyServices.h"
#include "tests/support/RemoteConfigScript.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class LobbyFixture : public BattleFixture, public LobbyServices {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        InstallLobbyServices();
    }
    void TearDown() override {
        RemoveLobbyServices();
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
};
