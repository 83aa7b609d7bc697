// A headless game with the map scene: the content tables the map reads, the templates of the map and
// its events, a new game on a chosen map, and map folders drawn in ASCII and compiled by the map tool
// into a temporary resource root that lies over the content pack.
#pragma once

#include "core/save/VelkSaveData.h"
#include "engine/log/LogCapture.h"
#include "events/VelkEvent.h"
#include "overworld/VelkMap.h"
#include "tests/support/ScreenshotFixture.h"
#include "tests/support/TestEdition.h"

#include <filesystem>
#include <string>
#include <vector>

class MapWorld : public ScreenshotFixture {
protected:
    // The edition a test chose; the phone's again when the test ends.
    TestEdition edition;
    // The phone's screen unless a test asks for another (a 4:3 one gives the tablet layout).
    explicit MapWorld(int width = 1334, int height = 750) : ScreenshotFixture(width, height) {}

    void SetUp() override;
    void TearDown() override;

    // Compiles a map source (the tool's text: size, legend, ground) and its events into the fixture root.
    void DrawMap(int id, const std::string& source, const std::string& events = "{}");
    // Gives map `to` a copy of the fixture folder of map `from` (drawing a map is slow; copying is not).
    void CopyMap(int from, int to);
    // Writes one file of a fixture map folder as given (for files the tool would never write).
    void WriteMapFile(int id, const std::string& name, const std::string& text);
    // A 21 x 12 source: every tile '.' (grass) unless `rows` (top row first) say otherwise; the legend
    // knows '.' grass, ',' path, 'X' rock, 's' sand, '~' shallow, 'g' grass code 8 of region 1.
    static std::string Source21x12(const std::vector<std::string>& rows = {});
    // A new game standing on (x, y) of map `id`; then the map scene is loaded and started.
    void StartOn(int id, int x, int y);

    VelkMap& map() { return *VelkMap::instance; }
    VelkEvent* player() { return VelkMap::instance ? VelkMap::instance->eventForID(0) : nullptr; }
    // Writes of the save text since the game started.
    int SavesWritten() const;

    // Indexes the resource roots again after fixture files changed.
    void Reindex();

    std::filesystem::path fixtureRoot_;
    engine::LogCapture log_;
};
