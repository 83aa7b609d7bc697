// The per-species picture tables (displacement rows and frame delays), held row by row against copies made by
// hand apart from the code (tests/data/transcriptions), written in the file's own format so that a failure
// shows the game's row next to the file's. Every species of the content that the copies do not list must get
// the tables' defaults.
#include "content/species/VelkMonstersMetadata.h"
#include "effects/tables/MonsterAnimationSpeeds.h"
#include "effects/tables/MonsterDisplacements.h"
#include "engine/codec/Utf8.h"
#include "engine/resources/Resources.h"
#include "tests/support/TranscriptionCells.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

class SpeciesTablesTranscriptionTest : public testing::Test {
protected:
    void SetUp() override {
        MonsterDisplacements::Load();
        MonsterAnimationSpeeds::Load();
        // The same roots as the headless fixture's, which indexes them once per process.
        engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
        VelkMonstersMetadata::Load();
    }

    // The upper-case names of every species of the content.
    static std::vector<std::string> Species() {
        std::vector<std::string> names;
        for (const auto& species : VelkMonstersMetadata::Data()) {
            names.push_back(engine::Utf8::ToUpper(species.name));
        }
        EXPECT_FALSE(names.empty());
        return names;
    }
};

// A displacement row as the file writes it: "tuned" when it lies within the tuned ranges and is not one the
// file gives in full, else its six numbers.
std::string DisplacementCell(const MonsterDisplacements::Row& row, const std::string& fileCell) {
    std::string numbers;
    for (const auto value : row) {
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(value);
    }
    if (fileCell != "tuned") {
        return numbers;
    }
    const bool tuned = row[0] >= -75 && row[0] <= 80 && row[0] % 5 == 0 && row[1] >= -120 && row[1] <= 30 &&
                       row[1] % 5 == 0 && row[2] >= -60 && row[2] <= 60 && row[2] % 5 == 0 && row[3] >= -80 &&
                       row[3] <= 35 && row[3] % 5 == 0 && row[4] >= 280 && row[4] <= 807 && row[5] >= 17 &&
                       row[5] <= 57;
    return tuned ? "tuned" : numbers;
}

TEST_F(SpeciesTablesTranscriptionTest, DisplacementRowsMatchTheTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("species-displacements.tsv");
    EXPECT_EQ(rows.size(), 310u);
    std::set<std::string> listed;
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 2u) << "line " << row.line;
        const std::string& key = row.cells[0];
        listed.insert(key);
        const MonsterDisplacements::Row stored = *MonsterDisplacements::Get(key);
        // Looked up as a unit's name may come: any case, blanks around it.
        std::string lower = key;
        for (char& c : lower) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        const MonsterDisplacements::Row asked = *MonsterDisplacements::Get(" " + lower + " ");
        const std::string code = key + "\t" + DisplacementCell(stored, row.cells[1]) +
                                 (asked == stored ? "" : " (another row in lower case)");
        EXPECT_EQ(code, row.text()) << "line " << row.line;
    }
    for (const std::string& name : Species()) {
        if (!listed.contains(name)) {
            EXPECT_EQ(*MonsterDisplacements::Get(name), (MonsterDisplacements::Row{}))
                << name << " has a row the file does not list";
        }
    }
}

TEST_F(SpeciesTablesTranscriptionTest, FrameDelaysMatchTheTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("species-speeds.tsv");
    EXPECT_EQ(rows.size(), 29u);
    std::set<std::string> listed;
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 4u) << "line " << row.line;
        listed.insert(row.cells[0]);
        std::string code = row.cells[0];
        for (const float delay : *MonsterAnimationSpeeds::Get(row.cells[0])) {
            code += "\t" + CellNumber(delay);
        }
        EXPECT_EQ(code, NormalizedRow(row)) << "line " << row.line;
    }
    const MonsterAnimationSpeeds::Row standard = {0.045f, 0.045f, 0.55f};
    for (const std::string& name : Species()) {
        if (!listed.contains(name)) {
            EXPECT_EQ(*MonsterAnimationSpeeds::Get(name), standard) << name << " has delays the file does not list";
        }
    }
}

} // namespace
