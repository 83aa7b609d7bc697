// The five radar chances of the remote text "system-ex-radar": visited with and without the charm,
// first visit with and without the charm, and the lucky trial.
#pragma once

#include <array>
#include <string_view>

struct RadarChances {
    static constexpr const char* kDefault = "5,2,9,3,55";

    std::array<int, 5> values{5, 2, 9, 3, 55};

    // A chance that no draw from 0 to 99 reaches: what every negative chance reads as.
    static constexpr int kNever = -1;

    // Five comma-separated whole numbers, each clamped to kNever..100; any other text gives the default
    // with a log line.
    static RadarChances Parse(std::string_view text);
};
