#include "bench/overworld/MapBenchScene.h"

#include "app/startup/GameStartup.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "frontend/startup/VelkSplashScreen.h"
#include "tools/maps/MapCompiler.h"

#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

MapBenchScene::MapBenchScene(int mapID, int x, int y, const std::filesystem::path& extraRoot,
                             const std::function<void(VelkSaveData&)>& prepare) {
    engine::Log::SetEcho(false);
    folder_ = std::filesystem::temp_directory_path() / ("velk-bench-maps-" + std::to_string(getpid()));
    engine::DataFolder::Set(folder_);
    std::vector<std::filesystem::path> roots{VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR};
    if (!extraRoot.empty()) {
        roots.insert(roots.begin(), extraRoot);
    }
    engine::Resources::SetRoots(roots);
    engine::Application::Start(backend_);
    GameStartup::Run();
    // The flags the splash scene sets before any art is loaded: uncompressed textures, the Android save text.
    VelkSplashScreen::ApplyPlatformFlags();
    auto save = std::make_shared<VelkSaveData>();
    save->mapID = mapID;
    save->playerX = x;
    save->playerY = y;
    if (prepare) {
        prepare(*save);
    }
    VelkSaveData::current = save;
    engine::SceneManager::LoadScene(VelkMap::SceneName());
    // The scene loads, the map is built, the zoom-in ends.
    for (int i = 0; i < 90; ++i) {
        engine::Application::Step();
    }
}

MapBenchScene::~MapBenchScene() {
    VelkSaveData::current = nullptr;
    engine::Graphics::SetRenderer(nullptr);
    engine::Application::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void MapBenchScene::UseRenderer(engine::Renderer* renderer) {
    engine::Graphics::SetRenderer(renderer);
}

namespace {

// Writes a field map's folder under `root`: `perRow` walkers on each of rows 1 to 10.
void DrawFieldMap(const std::filesystem::path& root, int id, int perRow) {
    std::string source = "size 21 12\nlegend\ng tallgrass grass=8 region=1\nground\n";
    for (int r = 0; r < 12; ++r) {
        source += std::string(21, 'g') + "\n";
    }
    std::string events = "{";
    // Walkers pacing left and right (path 38: five tiles right, five left); one a row starts at column 2 or
    // 12, turn about, more a row every second column from 0.
    for (int k = 0; k < 10 * perRow; ++k) {
        const int row = k / perRow;
        const int x = perRow == 1 ? (row % 2 ? 2 : 12) : 2 * (k % perRow);
        events += std::string(k ? ", " : "") + "\"" + std::to_string(k + 1) + "\": {\"X\": " + std::to_string(x) +
                  ", \"Y\": " + std::to_string(row + 1) +
                  ", \"NAME\": \"walker&38\", \"PAGES\": [{\"BODY\": \"FILLERS/1/1\", " +
                  "\"TRIGGER\": \"ACTION\", \"VISIBLE\": true, \"COLLISION\": true}]}";
    }
    events += "}";
    std::vector<std::string> errors;
    const auto parsed = maptool::ParseMapSource(source, "field map", id, errors);
    const maptool::ContentIndex index;
    maptool::MapCompiler(index).Write(*parsed, events, root);
}

} // namespace

MapBenchScene& MapBenchScene::Shared() {
    static const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("velk-bench-field-" + std::to_string(getpid()));
    static const bool drawn = [] {
        DrawFieldMap(root, kFieldMap, 1);
        DrawFieldMap(root, kCrowdedFieldMap, 10);
        return true;
    }();
    (void)drawn;
    // The headless sound device lives in a static of its own: made first, it is gone only after the scene.
    engine::Audio::recorder();
    static MapBenchScene scene(3, 10, 5, root, [](VelkSaveData& save) { save.petBodyName = "PETS/FROPIT"; });
    return scene;
}
