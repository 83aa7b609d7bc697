// The weather emitters' recipes and the cloud maps held against copies written by hand apart from the code
// (tests/data/transcriptions/weather-emitters.tsv and cloud-maps.tsv).
#include "overworld/scenery/VelkClouds.h"
#include "overworld/scenery/particles/ParticleRecipe.h"
#include "tests/support/TranscriptionFile.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Kind = ParticleRecipe::Kind;

// Works for whole and fractional ranges alike. The stream drops trailing zeros, so a range from 1
// to 2.5 reads "1..2.5".
template <class Range> std::string Span(Range range) {
    std::ostringstream text;
    text << range.low << ".." << range.high;
    return text.str();
}

// A stream writes 0.5 as "0.5", where std::to_string would write "0.500000" and no longer match a
// number written by hand.
std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

const char* YesNo(bool value) {
    return value ? "yes" : "no";
}

// Turns a null id into a word, since building a std::string from a null pointer is undefined.
const char* IdOrNone(const char* id) {
    return id ? id : "none";
}

// One recipe in the file's format.
std::string Row(const char* name, const ParticleRecipe& r) {
    // The cells follow the file's column order: fifteen here, three for the fade and five flags
    // and limits at the end. A recipe with a single wave has no gap to state and gets "-", and one
    // that moves by displacement gets that word in place of both ranges.
    std::vector<std::string> cells{name,
                                   std::to_string(r.wave),
                                   std::to_string(r.desktopWave),
                                   std::to_string(r.waves),
                                   r.waves > 1 ? Number(r.waveGap) : "-",
                                   YesNo(r.startSequence),
                                   IdOrNone(r.startSequenceId),
                                   Span(r.firstX),
                                   Span(r.firstY),
                                   Span(r.respawnX),
                                   Span(r.respawnY),
                                   Span(r.scale),
                                   r.movesByDisplacement ? "displacement" : Span(r.dx),
                                   r.movesByDisplacement ? "displacement" : Span(r.dy),
                                   Span(r.duration)};
    // Every case adds exactly three cells, so the columns after the fade stay in line whatever the
    // kind.
    switch (r.fade) {
    case ParticleRecipe::Fade::None:
        cells.insert(cells.end(), {"none", "-", "-"});
        break;
    case ParticleRecipe::Fade::Timed:
        cells.insert(cells.end(), {"timed", Span(r.fadeStart), Span(r.fadeLength)});
        break;
    case ParticleRecipe::Fade::WithMovement:
        // Starts with the movement and lasts as long.
        cells.insert(cells.end(), {"with-movement", "0..0", "-"});
        break;
    }
    cells.insert(cells.end(),
                 {YesNo(r.linear), YesNo(r.turns), YesNo(r.flips), IdOrNone(r.particleId), std::to_string(r.cap)});
    TranscriptionRow row;
    row.cells = cells;
    return row.text();
}

} // namespace

TEST(SceneryWeatherTranscriptionTest, EveryEmitterRecipeMatchesTheHandMadeCopy) {
    const std::vector<std::pair<const char*, Kind>> kinds = {{"MapSnow", Kind::MapSnow},
                                                             {"RisingFlames", Kind::RisingFlames},
                                                             {"StormParticles", Kind::StormParticles},
                                                             {"WardenParticles", Kind::WardenParticles},
                                                             {"LeavesGenerator", Kind::LeavesGenerator},
                                                             {"LeavesGeneratorIntense", Kind::LeavesGeneratorIntense},
                                                             {"Snowy", Kind::Snowy}};
    std::map<std::string, std::string> copied;
    for (const TranscriptionRow& row : ReadTranscription("weather-emitters.tsv")) {
        copied[row.cells.front()] = row.text();
    }
    // Catches a row in the file that names no emitter listed here. The opposite case shows in the
    // loop, where operator[] gives an empty text for an emitter the file lacks.
    EXPECT_EQ(copied.size(), kinds.size());
    for (const auto& [name, kind] : kinds) {
        EXPECT_EQ(Row(name, ParticleRecipe::Of(kind)), copied[name]) << name;
    }
}

TEST(SceneryWeatherTranscriptionTest, CloudMapsAreExactlyTheCopiedOnes) {
    std::set<int> copied;
    for (const TranscriptionRow& row : ReadTranscription("cloud-maps.tsv")) {
        copied.insert(std::stoi(row.cells.front()));
    }
    // The set folds repeated rows, so this counts distinct maps.
    EXPECT_EQ(copied.size(), 135u);
    // Well beyond the highest map id.
    for (int map = -1; map <= 600; ++map) {
        // Checks both directions for each id: a listed map must have clouds and an unlisted one,
        // -1 included, must not.
        EXPECT_EQ(VelkClouds::IsCloudMap(map), copied.count(map) == 1) << "map " << map;
    }
}
