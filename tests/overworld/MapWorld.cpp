/*
 * Builds the world the map tests play in: a temporary resource folder laid over the content pack,
 * the loaded tables and templates, and a new save for the map scene. Tests put map folders there
 * by compiling, copying or writing raw text, and each of these ends by indexing the roots again.
 * They must do so before the scene load or transfer that reads the map. Much of the state is
 * static and shared by the process, so set-up and tear-down reset it around each test.
 */
#include "tests/overworld/MapWorld.h"

#include "content/species/VelkMonstersMetadata.h"
#include "core/save/GameSavedContainer.h"
#include "engine/resources/Resources.h"
#include "engine/storage/BackgroundWrites.h"
#include "events/EventTemplates.h"
#include "overworld/OverworldTemplates.h"
#include "overworld/tables/Liquids.h"
#include "overworld/tables/RespawnPoints.h"
#include "overworld/tables/VelkGrassRegions.h"
#include "platform/display/ResolutionProfile.h"
#include "services/cache/VelkCache.h"
#include "services/music/AutoBGM.h"
#include "services/music/MusicPlayerTemplate.h"
#include "tests/support/LightContentLoad.h"
#include "tools/maps/MapCompiler.h"

#include <fstream>
#include <gtest/gtest.h>
#include <stdlib.h>

void MapWorld::SetUp() {
    ScreenshotFixture::SetUp();
    // The display profile's state is kept per process; each test starts as a run without a watcher (the
    // scene's own places, no refresh pending) and its screen gives the camera's profile.
    ResolutionProfile::cachedProfile.reset();
    ResolutionProfile::UpdateCode = 0;
    ResolutionProfile::_latestScreenWidth = -1;
    ResolutionProfile::_latestScreenHeight = -1;
    std::string pattern = (std::filesystem::temp_directory_path() / "velk-maps-XXXXXX").string();
    // mkdtemp creates the folder and writes its unique name over the six X's in place, which is
    // why it gets the string's own buffer.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fixtureRoot_ = pattern;
    engine::Resources::SetRoots({fixtureRoot_, VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
    // The map's own tables, once per process.
    static bool mapTablesLoaded = false;
    // The flag is set inside the lambda, so it is right whichever of the two callers below runs
    // it. It captures nothing, so the copy kept in the static contentLoad stays valid after this
    // fixture is gone.
    const auto loadMapTables = [] {
        AutoBGM::Load();
        Liquids::Load();
        RespawnPoints::Load();
        (void)VelkGrassRegions::Load();
        mapTablesLoaded = true;
    };
    VelkSaveData::contentLoad = [loadMapTables] {
        SkillDatabase::load();
        Inventory::load();
        VelkMonstersMetadata::Load();
        SkillTreeDatabase::load();
        VelkSaveData::dungeonMaps = VelkSaveData::DungeonMapList();
        loadMapTables();
    };
    // A test of another suite may have made the first save of the process (whose content load then ran
    // without the map's tables): they are loaded here.
    (void)std::make_shared<VelkSaveData>();
    // If the save just made ran contentLoad, the flag is already true and the tables are not
    // loaded twice.
    if (!mapTablesLoaded) {
        loadMapTables();
    }
    EventTemplates::Register();
    OverworldTemplates::Register();
    MusicPlayerTemplate::Register();
    GameSavedContainer::Register();
    // As the game's start-up does: pictures are not squeezed into compressed blocks.
    VelkCache::compressTextures = false;
}

void MapWorld::TearDown() {
    VelkSaveData::current = nullptr;
    VelkSaveData::ipad = false;
    ScreenshotFixture::TearDown();
    std::error_code ignored;
    // With an error code given, a folder that cannot be deleted raises no exception and does not
    // fail the test.
    std::filesystem::remove_all(fixtureRoot_, ignored);
    engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
}

void MapWorld::DrawMap(int id, const std::string& source, const std::string& events) {
    std::vector<std::string> errors;
    const auto parsed = maptool::ParseMapSource(source, "fixture " + std::to_string(id), id, errors);
    // A failed parse shows its first error and leaves only this method, so nothing is written and
    // the calling test goes on.
    ASSERT_TRUE(parsed) << (errors.empty() ? "" : errors.front());
    const maptool::ContentIndex index;
    maptool::MapCompiler(index).Write(*parsed, events, fixtureRoot_);
    Reindex();
}

void MapWorld::CopyMap(int from, int to) {
    const auto maps = fixtureRoot_ / "Velk/PROJECT/resources/maps";
    // The old folder goes first, since the copy would throw on a file that already exists. So
    // `from` and `to` must differ, and `from` must already be in the fixture root.
    std::filesystem::remove_all(maps / std::to_string(to));
    std::filesystem::copy(maps / std::to_string(from), maps / std::to_string(to),
                          std::filesystem::copy_options::recursive);
    Reindex();
}

void MapWorld::WriteMapFile(int id, const std::string& name, const std::string& text) {
    const auto folder = fixtureRoot_ / "Velk/PROJECT/resources/maps" / std::to_string(id);
    std::filesystem::create_directories(folder);
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // the roots are indexed. An existing file of that name is replaced; the folder's other files
    // stay.
    std::ofstream(folder / (name + ".json")) << text;
    Reindex();
}

std::string MapWorld::Source21x12(const std::vector<std::string>& rows) {
    std::string text = "size 21 12\nlegend\n. grass\n, path\nX rock\ns sand\n~ shallow\ng tallgrass grass=8 region=1\n"
                       "ground\n";
    // Always writes 12 rows and ignores further ones. With two rows given, the second empty, row 0
    // is drawn and rows 1 to 11 become 21 dots. A drawn row is not padded, so it must be 21
    // characters itself.
    for (int r = 0; r < 12; ++r) {
        const bool drawn = r < static_cast<int>(rows.size()) && !rows[static_cast<std::size_t>(r)].empty();
        text += (drawn ? rows[static_cast<std::size_t>(r)] : std::string(21, '.')) + "\n";
    }
    return text;
}

// Each call makes a fresh save, so a test can start again elsewhere without keeping earlier
// progress. The save becomes current before the scene loads, because the map's place comes from
// it.
void MapWorld::StartOn(int id, int x, int y) {
    VelkSaveData::ipad = tablet();
    auto save = std::make_shared<VelkSaveData>();
    save->mapID = id;
    save->playerX = x;
    save->playerY = y;
    VelkSaveData::current = save;
    LoadScene(VelkMap::SceneName());
    RunFrames(1);
}

int MapWorld::SavesWritten() const {
    // An autosave is written once the background writer gets to it.
    engine::BackgroundWrites::Wait();
    int count = 0;
    for (const engine::LogLine& line : log_.Lines()) {
        // Counts log lines, not files: a line adds one at most, and the wording must match the log
        // message exactly.
        count += line.text.find("Written save data") != std::string::npos ? 1 : 0;
    }
    return count;
}

void MapWorld::Reindex() {
    engine::Resources::SetRoots({fixtureRoot_, VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
}
