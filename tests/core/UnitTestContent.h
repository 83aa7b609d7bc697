// The world the unit tests build on: the headless engine with the content pack, the species table, the
// skill table and the skill trees loaded once per process, and remote values chosen per test.
#pragma once

#include "content/skills/SkillDatabase.h"
#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/species/VelkMonstersMetadata.h"
#include "engine/resources/Resources.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/RemoteConfigCache.h"
#include "engine/services/RemoteConfigDocument.h"
#include "engine/services/ScriptedRemoteConfig.h"
#include "tests/support/HeadlessFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class UnitTestContent : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        static const bool loaded = [] {
            VelkMonstersMetadata::Load();
            SkillDatabase::load();
            SkillTreeDatabase::load();
            return true;
        }();
        (void)loaded;
        // No network and no device cache: every remote value is its default.
        engine::RemoteConfig::Install(std::make_unique<engine::ScriptedRemoteConfig>());
    }

    void TearDown() override {
        if (ownTrees_) {
            SkillTreeDatabase::load();
        }
        if (ownRoots_) {
            engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
        }
        engine::RemoteConfig::Install(nullptr);
        HeadlessFixture::TearDown();
    }

    // Remote values as a JSON object, answered from the device cache that an earlier run left behind.
    static void UseRemoteValues(std::string_view json) {
        std::string error;
        const auto document = engine::RemoteConfigDocument::Parse(json, error);
        ASSERT_TRUE(document) << error;
        ASSERT_TRUE(engine::RemoteConfigCache::Store(*document));
        engine::RemoteConfig::Install(std::make_unique<engine::ScriptedRemoteConfig>());
    }

    // Skill trees of the test's own for the species it names; the built-in trees come back after the test.
    void UseSkillTrees(const std::vector<SkillTreeSpecies>& trees) {
        ASSERT_TRUE(SkillTreeDatabase::load(trees));
        ownTrees_ = true;
    }

    // Resources from these roots, the earlier first; the content pack comes back after the test.
    void UseResourceRoots(std::vector<std::filesystem::path> roots) {
        engine::Resources::SetRoots(std::move(roots));
        ownRoots_ = true;
    }

    // The first `count` skill ids that hurt the opponent (or that do not), in id order.
    static std::vector<int> SkillIds(bool damaging, std::size_t count) {
        std::vector<int> ids;
        for (int id = 1; id <= SkillDatabase::count() && ids.size() < count; ++id) {
            const auto skill = SkillDatabase::get(id);
            if (skill && (skill->hurtOther && skill->power > 0) == damaging) {
                ids.push_back(id);
            }
        }
        return ids;
    }

private:
    bool ownTrees_ = false;
    bool ownRoots_ = false;
};
