// The movement and view tables held row by row against copies made by hand apart from the code
// (tests/data/transcriptions): the one-way collision codes, the tiles a condition opens or closes and the
// camera's follow limits by map and layout. Each row of the game is written in the file's own format, so a
// failure shows both rows.
#include "events/VelkEvent.h"
#include "overworld/field/CollisionsHandler.h"
#include "tests/overworld/MapWorld.h"
#include "tests/support/TranscriptionCells.h"
#include "tests/support/TranscriptionRows.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kHeadings[] = {"DOWN", "RIGHT", "UP", "LEFT"};

std::string Joined(const std::vector<int>& values) {
    std::string text;
    for (const int value : values) {
        text += (text.empty() ? "" : ", ") + std::to_string(value);
    }
    return text;
}

TEST(FieldTablesTranscriptionTest, OneWayCodesMatchTheHandMadeCopy) {
    const std::map<std::string, std::pair<std::string, const std::vector<int>*>> lists{
        {"upSources", {"DOWN", &CollisionsHandler::upSources}},
        {"leftSources", {"RIGHT", &CollisionsHandler::leftSources}},
        {"downSources", {"UP", &CollisionsHandler::downSources}},
        {"rightSources", {"LEFT", &CollisionsHandler::rightSources}},
    };
    std::set<int> listedCodes;
    int listRows = 0;
    for (const TranscriptionRow& row : ReadTranscription("one-way-codes.tsv")) {
        if (row.cells.front() == "list") {
            ASSERT_EQ(row.cells.size(), 4u) << "line " << row.line;
            ASSERT_TRUE(lists.contains(row.cells[1])) << "line " << row.line;
            const auto& [heading, codes] = lists.at(row.cells[1]);
            EXPECT_EQ(JoinedRow({"list", row.cells[1], heading, Joined(*codes)}), row.text()) << "line " << row.line;
            ++listRows;
            continue;
        }
        ASSERT_EQ(row.cells.size(), 3u) << "line " << row.line;
        listedCodes.insert(std::stoi(row.cells[1]));
    }
    EXPECT_EQ(listRows, 4);
    // Every code, listed or not: a listed one with the headings that may enter it, any other positive one
    // and 0 with none.
    std::vector<std::string> file;
    std::vector<std::string> game;
    for (const TranscriptionRow& row : ReadTranscription("one-way-codes.tsv")) {
        if (row.cells.front() == "code") {
            file.push_back(row.text());
        }
    }
    for (int code = 0; code <= 1000; ++code) {
        std::string enterable;
        for (const char* heading : kHeadings) {
            if (CollisionsHandler::CheckPassability(heading, code)) {
                enterable += (enterable.empty() ? "" : ", ") + std::string(heading);
            }
        }
        EXPECT_FALSE(CollisionsHandler::CheckPassability("NORTH", code)) << code;
        if (!enterable.empty()) {
            game.push_back(JoinedRow({"code", std::to_string(code), enterable}));
        }
    }
    EXPECT_EQ(game, file);
}

class FieldMapTranscriptionTest : public MapWorld {};

// The passability of (x, y) by elevation 1 and 2, the tile's own code open (-1) or blocked (0) and story
// switch 129 off and on, in that order of nesting: eight answers.
std::string Answers(VelkMap& map, int x, int y) {
    std::string answers;
    for (const int elevation : {1, 2}) {
        for (const int code : {-1, 0}) {
            for (const bool on : {false, true}) {
                map.elevationLevel = elevation;
                map.collisions[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = code;
                VelkSaveData::current->SetGlobalSwitch(129, on);
                answers += map.CanPlayerMoveTo(x, y, "UP") ? '1' : '0';
            }
        }
    }
    map.elevationLevel = 1;
    return answers;
}

// The file's words for the answer patterns; the pattern itself for any other.
std::string ConditionWord(const std::string& answers) {
    static const std::map<std::string, std::string> words{
        {"00001111", "elevation>1"}, {"11110000", "elevation<2"},   {"11000000", "grid unless elevation 2"},
        {"11001100", "grid"},        {"01010101", "switch 129 on"},
    };
    const auto found = words.find(answers);
    return found == words.end() ? answers : found->second;
}

TEST_F(FieldMapTranscriptionTest, ConditionalTilesMatchTheHandMadeCopy) {
    std::map<int, std::map<std::pair<int, int>, std::string>> listed;
    std::vector<TranscriptionRow> rows = ReadTranscription("conditional-tiles.tsv");
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 4u) << "line " << row.line;
        listed[std::stoi(row.cells[0])][{std::stoi(row.cells[1]), std::stoi(row.cells[2])}] = row.cells[3];
    }
    listed[9001]; // a plain map: every tile is the grid's
    DrawMap(9000, Source21x12());
    for (auto& [id, tiles] : listed) {
        CopyMap(9000, id);
        StartOn(id, 0, 0);
        for (int x = 0; x < 21; ++x) {
            for (int y = 0; y < 12; ++y) {
                const std::string word = ConditionWord(Answers(map(), x, y));
                const auto stated = tiles.find({x, y});
                if (stated == tiles.end()) {
                    EXPECT_EQ(word, "grid") << "map " << id << " tile (" << x << ", " << y << ")";
                    continue;
                }
                EXPECT_EQ(JoinedRow({std::to_string(id), std::to_string(x), std::to_string(y), word}),
                          JoinedRow({std::to_string(id), std::to_string(x), std::to_string(y), stated->second}));
            }
        }
    }
}

// The camera's limits on a screen of width x height: the player is put far beyond each side of the map and
// the follow target read.
template <int Width, int Height> class CameraClampTranscription : public MapWorld {
protected:
    CameraClampTranscription() : MapWorld(Width, Height) {}

    // Loads each map of the file's rows for `layout` ("other": a map without a case of its own) and
    // compares its limits. The profile column is the file's: the platform's display
    // profiles carry no camera adjustment in this build, so whether the last case applies one cannot show.
    void CompareClamps(const std::string& layout) {
        int compared = 0;
        for (const TranscriptionRow& row : ReadTranscription("camera-clamps.tsv")) {
            ASSERT_EQ(row.cells.size(), 5u) << "line " << row.line;
            if (row.cells[1] != layout && row.cells[1] != "any") {
                continue;
            }
            const int id = row.cells[0] == "other" ? 9001 : std::stoi(row.cells[0]);
            // The limits follow the map's id alone: every map is a copy of one plain 21 x 12 fixture.
            if (compared == 0) {
                DrawMap(9000, Source21x12());
            }
            CopyMap(9000, id);
            StartOn(id, 3, 3);
            VelkEvent* player = map().eventForID(0);
            ASSERT_NE(player, nullptr);
            player->transform().SetLocalPosition({5000, 5000, 0});
            const engine::Vector2 far = map().CameraTarget();
            player->transform().SetLocalPosition({-5000, -5000, 0});
            const engine::Vector2 near = map().CameraTarget();
            const auto limit = [](float high, float low) {
                return high == -low ? CellNumber(-high) : CellNumber(-high) + "/" + CellNumber(low);
            };
            EXPECT_EQ(JoinedRow({row.cells[0], row.cells[1], limit(far.x, near.x), limit(far.y, near.y), row.cells[4]}),
                      row.text())
                << "line " << row.line;
            ++compared;
        }
        EXPECT_GT(compared, 0);
    }
};

using PhoneCameraTranscriptionTest = CameraClampTranscription<1334, 750>;
using TabletCameraTranscriptionTest = CameraClampTranscription<1024, 768>;

TEST_F(PhoneCameraTranscriptionTest, LimitsMatchTheHandMadeCopy) {
    ASSERT_FALSE(tablet());
    CompareClamps("phone");
    EXPECT_FALSE(map().IsRunningIPAD);
}

TEST_F(TabletCameraTranscriptionTest, LimitsMatchTheHandMadeCopy) {
    ASSERT_TRUE(tablet());
    CompareClamps("tablet");
    EXPECT_TRUE(map().IsRunningIPAD);
}

} // namespace
