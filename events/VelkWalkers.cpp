/*
 * Expands compact path text into a flat list of steps. GetPath picks the row for an id, cuts it at
 * the semicolons, trims each piece, reads an optional repeat count and appends the step that many
 * times. Nothing is cached, so each call parses its row anew and the caller owns the result.
 */
#include "events/VelkWalkers.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace {

// Path id n is row n - 1. Runs are separated by ";", "xN" after a step repeats it N times.
constexpr std::array<std::string_view, VelkWalkers::pathCount> kPaths{
    "WALK,LEFT x9; WALK,RIGHT x9",
    "ANIM-JUMP; WAIT,0.4; ANIM-JUMP; WAIT,1.7",
    "WALK,UP x4; WALK,LEFT x4; WALK,DOWN x4; WALK,RIGHT x4",
    "WALK,LEFT x8; WALK,DOWN x5; WALK,LEFT x7; WALK,RIGHT x7; WALK,UP x5; WALK,RIGHT x8",
    "WALK,LEFT x2; WALK,UP x2; WALK,RIGHT x2; WALK,DOWN x2",
    "WALK,UP x5; WALK,LEFT x7; WALK,DOWN x5; WALK,RIGHT x7",
    "WALK,DOWN x2; WALK,RIGHT x7; WALK,DOWN x2; WALK,UP x2; WALK,LEFT x7; WALK,UP x2",
    "WALK,RIGHT x4; WALK,DOWN x2; WALK,LEFT x4; WALK,UP x2",
    "WALK,DOWN x3; WALK,RIGHT x2; WALK,UP x3; WALK,LEFT x2",
    "WALK,DOWN x3; WALK,LEFT; WALK,UP x3; WALK,RIGHT",
    "WALK,RIGHT x3; WALK,DOWN; WALK,LEFT x3; WALK,UP",
    "WALK,DOWN x5; WALK,RIGHT; WALK,UP x5; WALK,LEFT",
    "WALK,LEFT x4; WALK,RIGHT x4",
    "WALK,DOWN x6; WALK,RIGHT; WALK,UP x6; WALK,LEFT",
    "WALK,DOWN x2; WALK,RIGHT x3; WALK,UP; WALK,LEFT; WALK,UP; WALK,LEFT x2",
    "WALK,RIGHT x4; WALK,DOWN; WALK,LEFT x4; WALK,UP",
    "WALK,LEFT x7; WALK,UP; WALK,RIGHT x7; WALK,DOWN",
    "WALK,RIGHT x3; WALK,DOWN x2; WALK,LEFT x4; WALK,UP x2; WALK,RIGHT",
    "RUN,RIGHT x3; RUN,DOWN x2; RUN,LEFT x4; RUN,UP x2; RUN,RIGHT",
    "TURN,RIGHT; WAIT,1.5; TURN,DOWN; WAIT,1.5; TURN,LEFT; WAIT,1.5; TURN,UP; WAIT,1.5",
    "WALK,RIGHT x3; WALK,DOWN x3; WALK,LEFT x3; WALK,UP x3",
    "WALK,LEFT x3; WALK,DOWN x2; WALK,LEFT x3; WALK,UP; WALK,LEFT x4; WALK,UP x2; WALK,LEFT x3; TURN,DOWN; "
    "WAIT,3.5; WALK,RIGHT x3; WALK,DOWN x2; WALK,RIGHT x4; WALK,DOWN; WALK,RIGHT x3; WALK,UP x2; WALK,RIGHT x3; "
    "TURN,LEFT; WAIT,3.5",
    "WALK,LEFT x8; TURN,DOWN; WAIT,3.0; WALK,DOWN x4; WAIT,3.0; WALK,UP x4; TURN,DOWN; WAIT,3.0; WALK,RIGHT x8; "
    "TURN,DOWN; WAIT,3.0",
    "WALK,LEFT x3; WALK,DOWN x5; WALK,LEFT x9; WALK,UP; TURN,DOWN; WAIT,4.0; WALK,DOWN; WALK,RIGHT x9; WALK,UP x5; "
    "WALK,RIGHT x3; TURN,DOWN; WAIT,4.0",
    "WALK,RIGHT x10; WALK,DOWN; WALK,LEFT x10; WALK,UP",
    "WALK,LEFT x10; WAIT,4.0; WALK,DOWN x3; WAIT,3.0; WALK,RIGHT x5; WALK,DOWN; WALK,RIGHT x5; WALK,UP x4; "
    "TURN,RIGHT; WAIT,4.0",
    "WALK,RIGHT x3; WALK,DOWN; WALK,LEFT x3; WALK,UP",
    "RUN,DOWN x3; RUN,LEFT x8; RUN,UP; RUN,RIGHT x2; RUN,DOWN; RUN,RIGHT x6; RUN,UP x3",
    "RUN,RIGHT x2; RUN,DOWN x3; RUN,LEFT x2; RUN,UP x3",
    "RUN,LEFT x4; RUN,DOWN x2; RUN,LEFT x11; RUN,DOWN x2; RUN,UP x2; RUN,RIGHT x11; RUN,UP x2; RUN,RIGHT x4",
    "WALK,RIGHT x10; WALK,DOWN x2; WALK,LEFT x2; WALK,UP; WALK,LEFT x8; WALK,UP",
    "WALK,LEFT x7; TURN,DOWN; WAIT,3.0; WALK,RIGHT x7; TURN,LEFT; WAIT,3.0",
    "WALK,DOWN x2; WALK,RIGHT x4; WALK,DOWN; WALK,RIGHT x8; WALK,UP x4; TURN,DOWN; WAIT,3.5; WALK,DOWN x4; "
    "WALK,LEFT x8; WALK,UP; WALK,LEFT x4; WALK,UP x2; TURN,DOWN; WAIT,3.5",
    "WALK,LEFT x4; WALK,DOWN x4; WALK,RIGHT x4; WALK,UP x4",
    "WALK,DOWN x5; WALK,RIGHT x4; WALK,UP x4; TURN,DOWN; WAIT,4.0; WALK,DOWN x4; WALK,LEFT x4; WALK,UP x5; "
    "TURN,DOWN; WAIT,4.0",
    "WALK,LEFT x3; WALK,DOWN x3; WALK,RIGHT x3; WALK,UP x3",
    "WALK,DOWN x5; WALK,RIGHT x8; WALK,LEFT x8; WALK,UP x5",
    "WALK,RIGHT x5; WALK,LEFT x5",
    "WALK,DOWN x6; WALK,RIGHT; WALK,UP x6; WALK,LEFT",
    "WALK,LEFT x3; WALK,DOWN x2; WALK,UP x2; WALK,RIGHT x3",
    "RUN,LEFT x9; WAIT,0.1; TURN,DOWN; WAIT,6.0; RUN,RIGHT x9; WAIT,0.1; TURN,DOWN; WAIT,6.0",
    "WALK,LEFT x7; WALK,RIGHT x7",
};

// Narrows the view from both ends without copying. The space character alone counts, so a tab
// would stay. Text made of spaces ends up empty, which the empty tests catch before front or back
// is read.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::vector<std::string> VelkWalkers::GetPath(int id) {
    std::vector<std::string> steps;
    // Must come before id - 1 is used as an index: id 0 would turn into -1 and, after the cast,
    // into a huge number.
    if (id < 1 || id > pathCount) {
        return steps;
    }
    std::string_view rest = kPaths[static_cast<std::size_t>(id - 1)];
    while (!rest.empty()) {
        // For the last run find gives npos: substr then takes all that is left and rest becomes
        // empty, which ends the loop. A row therefore needs no closing semicolon.
        const std::size_t end = rest.find(';');
        std::string_view run = Trim(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        int count = 1;
        // In "WALK,LEFT x9" the match is at 9, so the count is read from position 11 and the run
        // is cut to "WALK,LEFT". Without a match the count stays 1.
        if (const std::size_t times = run.find(" x"); times != std::string_view::npos) {
            // atoi needs text that ends in a null character, which a view does not promise, hence
            // the temporary string. Text without digits would give 0 and add no steps.
            count = std::atoi(std::string(run.substr(times + 2)).c_str());
            run = run.substr(0, times);
        }
        for (int i = 0; i < count; ++i) {
            // Builds a string of its own from the view. That conversion is explicit, so
            // push_back(run) would not compile.
            steps.emplace_back(run);
        }
    }
    return steps;
}
