// The memory test scene on the headless engine: it walks the species names at a steady pace, and its
// memory-report timer outlives scene loads.
#include "content/species/VelkMonstersMetadata.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/net/SplitText.h"
#include "engine/resources/Resources.h"
#include "legacy/devscenes/EventChecker.h"
#include "legacy/devscenes/ExportZarnlingStats.h"
#include "legacy/devscenes/MemTest.h"
#include "legacy/devscenes/MemoryReporter.h"
#include "legacy/world/WorldMapData.h"
#include "tests/support/HeadlessFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const char* file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DeveloperScenesTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        MemTest::Register();
        WorldMapData::data.clear(); // what the scene loads, it loads itself
        LoadScene(MemTest::kScene);
        RunFrames(1);
        test_ = engine::GameObject::Find("MemTest")->GetComponent<MemTest>();
    }
    void TearDown() override {
        if (MemoryReporter::instance) {
            engine::GameObject::Destroy(&MemoryReporter::instance->gameObject());
            RunFrames(1);
        }
        HeadlessFixture::TearDown();
    }
    // Runs the developer scene `scene` (registered by `registerScene`) for a frame in the data folder as the
    // working folder, and reads back the files it wrote there.
    std::vector<std::string> RunInDataFolder(void (*registerScene)(), const char* scene,
                                             std::initializer_list<const char*> files) {
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(dataFolder());
        registerScene();
        LoadScene(scene);
        RunFrames(1);
        std::vector<std::string> texts;
        for (const char* file : files) {
            texts.push_back(ReadFile(file));
        }
        std::filesystem::current_path(before);
        return texts;
    }
    MemTest* test_ = nullptr;
};

TEST_F(DeveloperScenesTest, MemoryTestVisitsEveryNameInTurn) {
    ASSERT_NE(test_, nullptr);
    EXPECT_FALSE(test_->names.empty()); // the species registry was loaded
    EXPECT_NE(WorldMapData::GetWaypoints(0), nullptr) << "the world map was loaded";
    test_->names = {"A", "B", "C"};
    test_->index = 0;
    test_->timer = 0.0f;
    std::vector<int> visits{0};
    std::vector<int> frames{0};
    while (visits.size() < 6) {
        RunFrames(1);
        if (test_->index != visits.back()) {
            visits.push_back(test_->index);
            frames.push_back(0);
        } else {
            ++frames.back();
        }
        ASSERT_LT(frame(), 200);
    }
    EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 0, 1, 2}));
    // Every name is held for the same 0.1 s: six or seven steps of 1/60 s, the same for each.
    for (std::size_t n = 1; n + 1 < frames.size(); ++n) {
        EXPECT_EQ(frames[n], frames[1]) << n;
    }
    EXPECT_GE(frames[1] + 1, 6);
    EXPECT_LE(frames[1] + 1, 7);
}

TEST_F(DeveloperScenesTest, MemoryReporterSurvivesASceneLoad) {
    ASSERT_NE(MemoryReporter::instance, nullptr);
    engine::Ref<engine::GameObject> reporter(&MemoryReporter::instance->gameObject());
    engine::Ref<engine::GameObject> test(&test_->gameObject());
    LoadScene("Empty", [] {});
    RunFrames(200);
    EXPECT_FALSE(test);
    ASSERT_TRUE(reporter);
    EXPECT_EQ(MemoryReporter::instance, reporter->GetComponent<MemoryReporter>());
    // It counts 3-second periods: its timer never reaches 3 after a step.
    EXPECT_LT(MemoryReporter::instance->timer, 3.0f);
    // A second reporter does not take over.
    auto* second = engine::GameObject::Create("Second")->AddComponent<MemoryReporter>();
    EXPECT_NE(MemoryReporter::instance, second);
}

// The species export run as its scene, in a working folder of its own: ten fields per species in catalogue
// order, no header, rareness names counted from 1, '.' decimals.
TEST_F(DeveloperScenesTest, SpeciesExportWritesOneLinePerSpeciesIntoTheWorkingFolder) {
    const std::string text =
        RunInDataFolder(ExportZarnlingStats::Register, ExportZarnlingStats::kScene, {ExportZarnlingStats::kFile})[0];

    EXPECT_EQ(text, ExportZarnlingStats::Table());
    const auto& names = VelkMonstersMetadata::GetMonsterList();
    std::vector<std::string> lines = engine::SplitText(text, "\n");
    ASSERT_EQ(lines.back(), "");
    lines.pop_back();
    ASSERT_EQ(lines.size(), names.size());
    // A decimal comma would split a growth into two fields: ten fields means '.' decimals.
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const auto fields = engine::SplitText(lines[n], ",");
        ASSERT_EQ(fields.size(), 10u) << lines[n];
        const SpeciesEntry* e = VelkMonstersMetadata::Get(names[n]);
        EXPECT_EQ(fields[0], e->name);
        const char* rareness = e->rareness == 1 ? "COMMON" : e->rareness == 7 ? "SPECIAL" : nullptr;
        if (rareness) {
            EXPECT_EQ(fields[1], rareness) << lines[n];
        } else if (e->rareness < 1 || e->rareness > 7) {
            EXPECT_EQ(fields[1], "???") << lines[n];
        }
        EXPECT_EQ(fields[4], e->evolutionName);
        EXPECT_EQ(fields[9], "100");
    }
}

// Event files on a content root of their own: which events count as shadow characters, which battle
// command is read, and how a duplicated warden character is written.
TEST_F(DeveloperScenesTest, WardenScanOnFixtureEventFiles) {
    const std::filesystem::path root = dataFolder() / "content";
    const auto events = [&](int map, const std::string& json) {
        const auto folder = root / "Velk/PROJECT/resources/maps" / std::to_string(map);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "EVENTS.json") << json;
    };
    const auto page = [](const std::string& commands) { return "{\"COMMANDS\": [" + commands + "]}"; };
    const std::string call = R"({"TYPE": "NATIVE-CALL", "TEXT": "OPEN-SHOP"})";
    const std::string battle = R"({"TYPE": " native-call ", "TEXT": "battle,KORRA-3"})";
    events(5, "{"
              "\"1\": {\"NAME\": \"mywshadowone\", \"PAGES\": [" +
                  page(call + "," + call + "," + battle) +
                  "]},"
                  "\"2\": {\"NAME\": \"Wshadow\", \"PAGES\": [" +
                  page(battle) +
                  "]},"
                  "\"3\": {\"NAME\": \"wshadow\", \"PAGES\": [" +
                  page(call) + "," + page(battle) +
                  "]},"
                  "\"4\": {\"NAME\": \"wshadow\", \"PAGES\": [" +
                  page(R"({"TYPE": "NATIVE-CALL", "TEXT": "BATTLE,NONUMBER"})") +
                  "]}"
                  "}");
    // A pair of the duplicated-warden list.
    events(29, "{\"7\": {\"NAME\": \"wshadow\", \"PAGES\": [" +
                   page(R"({"TYPE": "NATIVE-CALL", "TEXT": "BATTLE,ZED-1"})") + "]}}");
    events(30, "not json");
    struct ContentBack {
        ~ContentBack() { engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR}); }
    } contentBack;
    engine::Resources::SetRoots({root});

    const std::vector<std::string> written = RunInDataFolder(EventChecker::Register, EventChecker::kScene,
                                                             {EventChecker::kTableFile, EventChecker::kCodeFile});
    const std::string& table = written[0];
    const std::string& code = written[1];

    EXPECT_EQ(table, "NAME,MAP-ID,EVENT-ID,WARDEN-NUMBER\n"
                     "KORRA,5,1,3\n");
    EXPECT_EQ(code, "{\n"
                    "(wardenName:\"KORRA\", mapID:5, eventID:1, orderNumber:3),        // KORRA #3\n"
                    "(wardenName:\"ZED\", mapID:29, eventID:7, orderNumber:1),        // ZED #1   (duplicated NPC!)\n"
                    "}\n");
}

// The game's own events: a warden whose name holds a hyphen of its own is found with its number.
TEST_F(DeveloperScenesTest, WardenScanOfTheGamesEventsFindsAHyphenatedWarden) {
    const std::string table =
        RunInDataFolder(EventChecker::Register, EventChecker::kScene, {EventChecker::kTableFile})[0];
    EXPECT_NE(table.find("\nDARINE-CAVE,13,12,2\n"), std::string::npos) << table;
}

} // namespace
