// The first region as a newcomer plays it, in the real executable from an empty data folder, driven only by
// the taps and keys of the leg scripts beside this file. The route is cut into legs: each leg continues from
// the title with the data folder the leg before it left (build/<preset>/playthrough/<leg>/), checks the
// stored game at its end and writes a screenshot of each step (build/<preset>/screenshots/playthrough/).
// The game runs at half the phone's size (667 x 375, the same layout) since drawing costs most of a frame,
// and from a fixed seed so the same monsters, rolls and coins come on every run.
#include "engine/codec/Json.h"
#include "tests/support/ChildProcess.h"
#include "tests/app/TempFolder.h"
#include "tests/playthrough/PlaythroughFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A limit only against a hung run: the sanitizer build on a busy machine needs several times the game time.
constexpr std::chrono::minutes kRunLimit{12};
constexpr const char* kSeed = "7";

bool Switch(const engine::Json& game, int id) {
    const auto& switches = game["SWITCHES"]["ROOT"].Items();
    return static_cast<int>(switches.size()) >= id && switches[id - 1]["VALUE"].Value() == "True";
}

int Owned(const engine::Json& game, const std::string& item) {
    for (const engine::Json& entry : game["INVENTORY"].Items()) {
        if (entry["ID"].Value() == item) {
            return Number(entry["AMOUNT"]);
        }
    }
    return 0;
}

// Whether the maps last visited, as the stored game keeps them, end with `maps` in that order.
bool VisitedLast(const engine::Json& game, const std::vector<std::string>& maps) {
    std::vector<std::string> visited;
    for (const engine::Json& map : game["VISITED_MAPS"].Items()) {
        visited.push_back(map.Value());
    }
    return visited.size() >= maps.size() && std::equal(maps.rbegin(), maps.rend(), visited.rbegin());
}

// Where the stored game puts the player; `step` names the step that should have brought them there.
void ExpectAt(const engine::Json& game, int map, int x, int y, const char* step) {
    EXPECT_EQ(Number(game["MAP_ID"]), map) << "the step that failed: " << step;
    EXPECT_EQ(Number(game["PLAYER_X"]), x) << "the step that failed: " << step;
    EXPECT_EQ(Number(game["PLAYER_Y"]), y) << "the step that failed: " << step;
}

struct Leg {
    const char* name;     // its script is <name>.txt, its data folder is left in <name>/
    const char* previous; // the leg whose data folder it continues, or none for a new game
    int seconds;          // game time the script needs
};

// Plays one leg and returns the stored game at its end (null when there is none); the data folder is kept
// for the next leg only when every check of the leg passed, see Keep.
class PlaythroughTest : public testing::Test {
protected:
    engine::Json Play(const Leg& leg) {
        if (folder_.path().empty()) {
            ADD_FAILURE() << "cannot make a temporary folder";
            return {};
        }
        leg_ = leg;
        const std::filesystem::path data = folder_.path() / "data";
        std::filesystem::create_directories(data);
        if (leg.previous) {
            const std::filesystem::path start = std::filesystem::path(VELK_PLAYTHROUGH_LEGS) / leg.previous;
            if (!std::filesystem::exists(start / "save-data")) {
                ADD_FAILURE() << "the leg " << leg.previous << " left no stored game in " << start;
                return {};
            }
            std::filesystem::copy(start, data, std::filesystem::copy_options::recursive);
        }
        const std::filesystem::path shots = VELK_SCREENSHOTS_DIR;
        std::filesystem::create_directories(shots);
        // The script names its screenshots "SHOTS/<step>.png".
        std::string script =
            ReadText(std::filesystem::path(VELK_PLAYTHROUGH_SCRIPTS) / (std::string(leg.name) + ".txt"));
        if (script.empty()) {
            ADD_FAILURE() << "no script for the leg " << leg.name;
            return {};
        }
        std::vector<std::string> steps;
        for (std::size_t at = script.find("SHOTS/"); at != std::string::npos; at = script.find("SHOTS/", at)) {
            const std::size_t end = script.find('\n', at);
            steps.push_back(script.substr(at + 6, end - at - 6));
            script.replace(at, 6, shots.string() + "/");
        }
        for (const std::string& step : steps) {
            std::filesystem::remove(shots / step);
        }
        const std::filesystem::path scriptFile = folder_.path() / "script.txt";
        std::ofstream(scriptFile) << script;

        ChildProcess velk({VELK_APP_BINARY, "--headless", "--size", "667x375", "--seed", kSeed, "--data-dir",
                           data.string(), "--frames", std::to_string(60 * leg.seconds), "--input",
                           scriptFile.string()});
        if (!velk.Started()) {
            ADD_FAILURE() << "cannot start " << VELK_APP_BINARY;
            return {};
        }
        EXPECT_EQ(velk.Wait(kRunLimit), 0);
        for (const std::string& step : steps) {
            EXPECT_TRUE(std::filesystem::exists(shots / step)) << "no screenshot of the step " << step;
        }
        const auto stored = engine::Json::Parse(ReadText(data / "save-data"));
        if (!stored.ok) {
            ADD_FAILURE() << "no stored game: " << stored.error;
            return {};
        }
        return stored.value;
    }

    // The data folder becomes the next leg's start only when this leg reached where it should.
    void TearDown() override {
        if (!leg_.name || HasFailure()) {
            return;
        }
        const std::filesystem::path end = std::filesystem::path(VELK_PLAYTHROUGH_LEGS) / leg_.name;
        std::filesystem::remove_all(end);
        std::filesystem::create_directories(end.parent_path());
        std::filesystem::copy(folder_.path() / "data", end, std::filesystem::copy_options::recursive);
    }

private:
    TempFolder folder_;
    Leg leg_{nullptr, nullptr, 0};
};

// The title, a new game (a girl named ASH), the narration skipped, the starter, the home and, on the way
// out, the mother's golden trap, then the town.
TEST_F(PlaythroughTest, FirstStepsReachTheTownWithTheStarterAndTheGoldenTrap) {
    const engine::Json game = Play({"first-steps", nullptr, 72});
    EXPECT_EQ(game["PLAYER_NAME"].Value(), "ASH");
    EXPECT_EQ(Number(game["MAP_ID"]), 3) << "the step that failed: the way from the home to the town";
    ASSERT_EQ(game["PARTY"].Items().size(), 1u) << "the starter";
    EXPECT_EQ(game["PARTY"].Items()[0]["NAME"].Value(), "VULAZY");
    EXPECT_EQ(Number(game["GOLDEN_TRAPS"]), 1) << "the mother's golden trap";
    EXPECT_TRUE(Switch(game, 1)) << "the new game's story switch";
    EXPECT_TRUE(Switch(game, 741)) << "the golden trap was given";
}

// The harbour tamer beaten with the starter's two skills (the coins of the win), a stamina drop bought in the
// shop, the nurse's healing, and the north road to the meadow.
TEST_F(PlaythroughTest, TheTownsTamerShopAndNurseThenTheMeadow) {
    const engine::Json game = Play({"town", "first-steps", 130});
    EXPECT_TRUE(Switch(game, 720)) << "the step that failed: the harbour tamer";
    EXPECT_EQ(Owned(game, "ETHER"), 1) << "the step that failed: the shop";
    EXPECT_GT(Number(game["COINS"]), 0) << "the win's coins, less the price";
    ASSERT_EQ(game["PARTY"].Items().size(), 1u);
    const engine::Json& starter = game["PARTY"].Items()[0];
    EXPECT_GT(Number(starter["EXP"]), 0) << "the win's experience";
    EXPECT_EQ(Number(starter["HP"]), Number(starter["MAX_HP"])) << "the step that failed: the nurse";
    ExpectAt(game, 4, 9, 1, "the north road");
}

// The capture lesson with a real capture (the golden trap), the lesson's end, the guide's silver traps, a wild
// battle won with the starter's skills, and the road north into the forest.
TEST_F(PlaythroughTest, TheMeadowsLessonCatchesItsMonsterThenAWildOneIsBeaten) {
    const engine::Json game = Play({"meadow", "town", 120});
    EXPECT_EQ(Number(game["GOLDEN_TRAPS"]), 0) << "the step that failed: the capture lesson's throw";
    ASSERT_EQ(game["PARTY"].Items().size(), 2u) << "the step that failed: the caught monster sent to the party";
    EXPECT_EQ(game["PARTY"].Items()[1]["NAME"].Value(), "BERAWN");
    EXPECT_TRUE(Switch(game, 10)) << "the lesson's battle";
    EXPECT_TRUE(Switch(game, 9)) << "the step that failed: the guide ends the lesson";
    EXPECT_TRUE(Switch(game, 742)) << "the step that failed: the guide's gift";
    EXPECT_EQ(Owned(game, "ZARNTRAP"), 5) << "the guide's silver traps";
    EXPECT_EQ(Number(game["PARTY"].Items()[0]["LEVEL"]), 7) << "the step that failed: the wild battle";
    ExpectAt(game, 5, 10, 1, "the forest road");

    // The throw as it is seen: the golden trap beside the creature, then the beam that takes the creature
    // away while the trap stays, then the trap shaking on its own.
    const std::filesystem::path art = VELK_GENERATED_ASSETS_DIR;
    const Rgb trap = MainColour(ReadPicture(art / "Velk/PROJECT/resources/gfx/ZARNTRAP_GOLD/1.png"));
    const Rgb creature = MainColour(ReadPicture(art / "Monsters/BERAWN/idle/1.png"));
    const std::filesystem::path shots = VELK_SCREENSHOTS_DIR;
    const Picture flight = ReadPicture(shots / "meadow-03a-trap-flight.png");
    const Picture beam = ReadPicture(shots / "meadow-03b-trap-beam.png");
    const Picture shake = ReadPicture(shots / "meadow-03c-trap-shake.png");
    ASSERT_GT(flight.width, 0);
    ASSERT_GT(beam.width, 0);
    ASSERT_GT(shake.width, 0);
    // At half size the trap is about 40 pixels across, the creature about 50.
    EXPECT_GT(PixelsNear(flight, trap, 10), 300) << "no trap in the flight";
    EXPECT_GT(PixelsNear(flight, creature, 6) - PixelsNear(beam, creature, 6), 250) << "the creature did not show, then go";
    EXPECT_GT(PixelsNear(beam, trap, 10), 300) << "no trap in the beam";
    EXPECT_GT(PixelsNear(shake, trap, 10), 300) << "no trap shaking";
}

// The forest's silver trap picked up, the forest totem woken at its first use with the totem screen open,
// and the road back south to the meadow (the forest tamer beside the path is left alone).
TEST_F(PlaythroughTest, TheForestsTrapAndTotemThenBackToTheMeadow) {
    const engine::Json game = Play({"forest", "meadow", 41});
    EXPECT_EQ(Owned(game, "ZARNTRAP"), 6) << "the step that failed: the forest's silver trap";
    EXPECT_TRUE(Switch(game, 401)) << "the step that failed: the forest totem";
    EXPECT_FALSE(Switch(game, 721)) << "the forest tamer was not fought";
    ExpectAt(game, 4, 11, 10, "the road back to the meadow");
}

// North again into the forest, round to the tamer's side, its monster beaten with the starter's skills, and on
// east into the cave.
TEST_F(PlaythroughTest, TheForestTamerIsBeatenWithTheStartersParty) {
    const engine::Json game = Play({"forest-tamer", "forest", 84});
    EXPECT_TRUE(Switch(game, 721)) << "the step that failed: the forest tamer";
    ASSERT_EQ(game["PARTY"].Items().size(), 2u);
    EXPECT_GT(Number(game["PARTY"].Items()[0]["EXP"]), 2) << "the win's experience";
    ExpectAt(game, 13, 10, 1, "the way into the cave");
}

// The cave's potion, the shadow beaten with the starter's two skills, the wardens button's switch and the
// shadow counted for its warden, and the walk out into the forest.
TEST_F(PlaythroughTest, TheCavesShadowIsBeatenAndTheWardensMenuCountsIt) {
    const engine::Json game = Play({"cave", "forest-tamer", 96});
    EXPECT_EQ(Owned(game, "POTION"), 1) << "the step that failed: the cave's potion";
    ASSERT_EQ(game["PARTY"].Items().size(), 2u);
    EXPECT_EQ(Number(game["PARTY"].Items()[0]["LEVEL"]), 8) << "the step that failed: the shadow's battle";
    EXPECT_TRUE(Switch(game, 289)) << "the step that failed: the shadow's battle (the wardens button)";
    EXPECT_TRUE(Switch(game, 502)) << "the step that failed: the shadow counted for its warden";
    EXPECT_GT(Number(game["COINS"]), 474) << "the win's coins";
    ExpectAt(game, 5, 17, 8, "the way out of the cave");
}

// West along the forest to the lakeside, whose totem wakes at its first use, a journey by totem to the forest
// and one back, and the mountain path north to the bridge town.
TEST_F(PlaythroughTest, TheLakesideTotemWakesAndTheTotemsCarryThePlayerThereAndBack) {
    const engine::Json game = Play({"totems", "cave", 68});
    EXPECT_TRUE(Switch(game, 402)) << "the step that failed: the lakeside totem";
    EXPECT_TRUE(Switch(game, 401)) << "the forest totem stays awake";
    // The lakeside walked to, the forest and the lakeside reached by totem, the bridge town.
    EXPECT_TRUE(VisitedLast(game, {"18", "5", "18", "22"})) << "the step that failed: the journeys by totem";
    ExpectAt(game, 22, 13, 1, "the mountain path to the bridge town");
}

// Up the deck into the bridge town, down its stairs onto the canyon road and west to the tower, whose keeper
// lets the player climb; the dream's maps, the ending and the credits, which store the game in the home.
TEST_F(PlaythroughTest, TheTowerTheDreamAndTheCreditsEndTheStory) {
    const engine::Json game = Play({"ending", "totems", 263});
    EXPECT_TRUE(VisitedLast(game, {"226", "227", "229", "230", "231", "232", "233", "228"}))
        << "the step that failed: the tower's keeper, the dream or the ending";
    EXPECT_TRUE(Switch(game, 208)) << "the step that failed: the credits (the story's end)";
    ExpectAt(game, 1, 14, 4, "the credits");
}

// The title after the credits continues the stored game in the home, its party and coins as they were.
TEST_F(PlaythroughTest, TheTitleContinuesTheFinishedStoryAtHome) {
    const engine::Json game = Play({"continue", "ending", 12});
    EXPECT_TRUE(VisitedLast(game, {"228", "1"})) << "the step that failed: continuing from the title";
    ExpectAt(game, 1, 14, 4, "continuing from the title");
    EXPECT_TRUE(Switch(game, 208));
    ASSERT_EQ(game["PARTY"].Items().size(), 2u);
    EXPECT_EQ(Number(game["PARTY"].Items()[0]["LEVEL"]), 8);
    EXPECT_EQ(Number(game["COINS"]), 706);
}

} // namespace
