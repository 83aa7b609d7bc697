/*
 * Checks CollisionsHandler::CheckPassability against a table of collision codes, asking for each
 * code which headings may enter the tile. Codes that no heading may enter stand in the same table,
 * so a rule that lets too much through fails as well as one that blocks too much. The code is
 * printed with a failure to name its row.
 */
#include "overworld/field/CollisionsHandler.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Code -> the headings that may enter it, in the order DOWN, RIGHT, UP, LEFT.
struct Row {
    int code;
    bool down, right, up, left;
};

TEST(CollisionsHandlerTest, OneWayCodesByHeading) {
    const std::vector<Row> rows = {
        {201, true, false, false, false}, {205, true, false, true, false},  {208, false, true, false, false},
        {210, false, false, false, true}, {212, false, true, false, true},  {214, false, true, false, true},
        {217, false, false, true, false}, {221, true, false, true, false},  {233, true, true, false, false},
        {237, true, true, true, false},   {240, false, true, true, false},  {242, true, false, false, true},
        {244, false, true, true, true},   {246, true, true, false, true},   {249, false, false, true, true},
        {253, true, false, true, true},   {0, false, false, false, false},  {200, false, false, false, false},
        {1, false, false, false, false},  {999, false, false, false, false}};
    for (const Row& row : rows) {
        EXPECT_EQ(CollisionsHandler::CheckPassability("DOWN", row.code), row.down) << row.code;
        EXPECT_EQ(CollisionsHandler::CheckPassability("RIGHT", row.code), row.right) << row.code;
        EXPECT_EQ(CollisionsHandler::CheckPassability("UP", row.code), row.up) << row.code;
        EXPECT_EQ(CollisionsHandler::CheckPassability("LEFT", row.code), row.left) << row.code;
        // Headings are matched by exact case: "down" is refused even for code 201, which "DOWN"
        // may enter, and so is an empty heading.
        EXPECT_FALSE(CollisionsHandler::CheckPassability("down", row.code)) << row.code;
        EXPECT_FALSE(CollisionsHandler::CheckPassability("", row.code)) << row.code;
    }
}

} // namespace
