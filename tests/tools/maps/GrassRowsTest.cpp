// The map tool refuses grass that the game would draw on another tile row than the one it acts on.
#include "tools/maps/GrassRows.h"

#include "tools/maps/MapCompiler.h"

#include <gtest/gtest.h>

namespace {

maptool::MapSource Parse(int id, int rows, int grassRowFromTop) {
    std::string text = "size 21 " + std::to_string(rows) + "\nlegend\n. grass\n\" tallgrass grass=8 region=1\nground\n";
    for (int row = 0; row < rows; ++row) {
        text += (row == grassRowFromTop ? std::string(3, '"') + std::string(18, '.') : std::string(21, '.')) + "\n";
    }
    std::vector<std::string> errors;
    auto source = maptool::ParseMapSource(text, "map.txt", id, errors);
    EXPECT_TRUE(source && errors.empty());
    return source ? *source : maptool::MapSource{};
}

TEST(GrassRowsTest, GrassOnATallMapIsRefusedWithItsMapAndRow) {
    // Ground row 28 of 35 is tile row 7: the grass grid's row 4, which the picture puts on tile row 30.
    std::vector<std::string> errors;
    maptool::CheckGrassRows(Parse(226, 35, 27), errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "map.txt: map 226: the grass of ground row 28 (tile row 7) would be drawn on tile row 30; "
                         "grass needs a map 12 rows high");
}

TEST(GrassRowsTest, GrassOnATwelveRowMapIsDrawnWhereItActs) {
    for (int row = 0; row < 12; ++row) {
        std::vector<std::string> errors;
        maptool::CheckGrassRows(Parse(4, 12, row), errors);
        EXPECT_TRUE(errors.empty()) << "ground row " << row + 1;
    }
    std::vector<std::string> errors;
    maptool::CheckGrassRows(Parse(226, 35, -1), errors);
    EXPECT_TRUE(errors.empty()) << "a tall map without grass";
}

TEST(GrassRowsTest, TheCompilerRunsTheCheck) {
    const maptool::ContentIndex index{{{226, {21, 35}}}, {}, {}, {{226, {{1, true}}}}, {}, {}};
    std::vector<std::string> errors;
    EXPECT_FALSE(maptool::MapCompiler(index).Check(Parse(226, 35, 30), "{}", "events.json", errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("map 226: the grass of ground row 31"), std::string::npos) << errors.back();
}

} // namespace
