// The world of the save-storage tests: the game-state fixture (phone edition, fresh data folder) with the
// saved notice registered, the new storage path, no migration mark, and the log lines kept for checking.
#pragma once

#include "core/save/GameSavedContainer.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"
#include "tests/core/SaveDataFixture.h"

#include <string>
#include <vector>

class SaveStorageFixture : public SaveDataFixture {
protected:
    void SetUp() override {
        SaveDataFixture::SetUp();
        GameSavedContainer::Register();
        VelkSaveData::USE_NEW_SAVING_UTILITY = true;
        VelkSaveData::blockNextAutosave = false;
        listener_ = engine::Log::AddListener([this](const engine::LogLine& line) { logLines_.push_back(line.text); });
    }

    void TearDown() override {
        engine::Log::RemoveListener(listener_);
        VelkSaveData::USE_NEW_SAVING_UTILITY = true;
        SaveDataFixture::TearDown();
    }

    static void MarkMigrated() {
        engine::Preferences::SetInt("android_migration_done", 1);
        engine::Preferences::Save();
    }

    // A record with a recognisable player name, as its save text.
    static std::string SaveTextNamed(const std::string& name) {
        auto save = NewGame();
        save->playerName = name;
        return save->GetStringSaveData();
    }

    bool Logged(const std::string& part) const {
        for (const std::string& line : logLines_) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::string FileText(const std::string& name) const { return ReadWhole(dataFolder() / name); }

    static std::string ReadWhole(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<std::string> logLines_;

private:
    int listener_ = 0;
};
