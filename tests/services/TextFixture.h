// A content folder of text files written by the test, indexed as the only resource root, with its own data
// folder for the stored preferences; the language state, the hooks and the device language are reset
// around each test, and the content pack is indexed again afterwards.
#pragma once

#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ProtectedStore.h"
#include "services/text/DeviceLanguage.h"
#include "services/text/GameStrings.h"
#include "services/util/ServiceHooks.h"
#include "tests/engine/storage/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace texttest {

inline const std::string kStrings = "Velk/PROJECT/resources/strings/";

class TextFixture : public testing::Test {
protected:
    void SetUp() override {
        engine::DataFolder::Set(data_.path());
        engine::Preferences::DeleteAll();
        engine::ProtectedStore::DeleteAll();
        GameStrings::currentLanguage.clear();
        DeviceLanguage::Override("en");
    }
    void TearDown() override {
        ServiceHooks::desktopEdition = [] { return false; };
        ServiceHooks::androidEdition = [] { return false; };
        DeviceLanguage::Override(std::nullopt);
        GameStrings::currentLanguage.clear();
        engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
    }

    // Writes `bytes` as the resource file `path` (relative to the strings folder) and indexes the folder.
    void Write(const std::string& path, const std::string& bytes) {
        const std::filesystem::path file = content_.path() / (kStrings + path);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        engine::Resources::SetRoots({content_.path()});
    }

    TempFolder content_;
    TempFolder data_;
};

} // namespace texttest
