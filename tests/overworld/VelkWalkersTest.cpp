/*
 * Adds up the tile changes of the steps in each walking path to prove that the path ends on the
 * tile where it began, then lets a walk machine run over the end of one path to prove that it
 * starts again from the first step. A path that failed the first check would shift its walker a
 * little on every loop.
 */
#include "events/VelkWalkers.h"

#include "events/VelkWalkMachine.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// Tile change of one step; turns, waits and jumps stay put.
std::pair<int, int> StepOffset(const std::string& step) {
    static const std::map<std::string, std::pair<int, int>> moves = {
        {"UP", {0, 1}}, {"DOWN", {0, -1}}, {"LEFT", {-1, 0}}, {"RIGHT", {1, 0}}};
    const std::size_t comma = step.find(',');
    if (comma == std::string::npos) {
        return {0, 0};
    }
    const std::string verb = step.substr(0, comma);
    if (verb != "WALK" && verb != "RUN") {
        return {0, 0};
    }
    // at() throws on a direction that is not in the table, so a misspelt step fails the test.
    // "RUN,UP" is cut after the comma to UP and gives {0, 1}.
    return moves.at(step.substr(comma + 1));
}

TEST(VelkWalkersTest, EveryPathHasItsStepCountAndEndsWhereItBegan) {
    const std::map<int, int> stepCounts = {
        {1, 18},  {2, 4},   {3, 16},  {4, 40},  {5, 8},   {6, 24},  {7, 22},  {8, 12},  {9, 10},  {10, 8},  {11, 8},
        {12, 12}, {13, 8},  {14, 14}, {15, 10}, {16, 10}, {17, 16}, {18, 12}, {19, 12}, {20, 8},  {21, 12}, {22, 40},
        {23, 31}, {24, 40}, {25, 22}, {26, 32}, {27, 8},  {28, 24}, {29, 10}, {30, 38}, {31, 24}, {32, 18}, {33, 42},
        {34, 16}, {35, 30}, {36, 12}, {37, 26}, {38, 10}, {39, 14}, {40, 10}, {41, 24}, {42, 14}};
    for (const auto& [id, count] : stepCounts) {
        const std::vector<std::string> path = VelkWalkers::GetPath(id);
        EXPECT_EQ(static_cast<int>(path.size()), count) << "path " << id;
        int x = 0;
        int y = 0;
        for (const std::string& step : path) {
            const auto [dx, dy] = StepOffset(step);
            x += dx;
            y += dy;
        }
        EXPECT_EQ(x, 0) << "path " << id;
        EXPECT_EQ(y, 0) << "path " << id;
    }
    for (int id : {-1, 0, 43, 1000}) {
        EXPECT_TRUE(VelkWalkers::GetPath(id).empty()) << id;
    }
}

TEST(VelkWalkersTest, MachineLoopsPathThirteen) {
    VelkWalkMachine machine(VelkWalkers::GetPath(13));
    std::vector<std::string> walked;
    // Path 13 has 8 steps, so ten pops pass its end and the last two repeat the opening WALK,LEFT.
    for (int i = 0; i < 10; ++i) {
        // Peeking comes before popping, which moves the index on.
        EXPECT_EQ(machine.PeekNextStep(), machine.path[static_cast<std::size_t>(machine.index)]);
        walked.push_back(machine.PopNextStep());
    }
    const std::vector<std::string> expected = {"WALK,LEFT",  "WALK,LEFT",  "WALK,LEFT",  "WALK,LEFT", "WALK,RIGHT",
                                               "WALK,RIGHT", "WALK,RIGHT", "WALK,RIGHT", "WALK,LEFT", "WALK,LEFT"};
    EXPECT_EQ(walked, expected);
}

} // namespace
