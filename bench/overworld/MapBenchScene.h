// The map scene of the overworld benchmarks: the game's start-up on the content pack, a headless screen
// with the chosen renderer, a new game and the map scene loaded on a map.
#pragma once

#include "core/save/VelkSaveData.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/render/Renderer.h"
#include "overworld/VelkMap.h"

#include <filesystem>
#include <functional>
#include <memory>

class MapBenchScene {
public:
    // The field benchmark's map: every tile of the 21 x 12 grass grid tall grass, ten walkers on their
    // paths; a pet follows the player.
    static constexpr int kFieldMap = 9301;
    // The same field crowded: a hundred walkers, ten on each of those rows.
    static constexpr int kCrowdedFieldMap = 9302;

    // The one scene of the benchmark process, on map 3, with the field maps in a temporary root.
    static MapBenchScene& Shared();

    // `extraRoot` (may be empty) lies over the content pack; `prepare` may change the new game first.
    MapBenchScene(int mapID, int x, int y, const std::filesystem::path& extraRoot = {},
                  const std::function<void(VelkSaveData&)>& prepare = {});
    ~MapBenchScene();
    MapBenchScene(const MapBenchScene&) = delete;
    MapBenchScene& operator=(const MapBenchScene&) = delete;

    VelkMap& map() { return *VelkMap::instance; }
    // Draws with `renderer` from now on (null: no drawing).
    static void UseRenderer(engine::Renderer* renderer);

private:
    engine::HeadlessBackend backend_;
    std::filesystem::path folder_;
};
