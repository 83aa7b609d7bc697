// Reads the hand-made copies of content tables under tests/data/transcriptions, so that a test can hold the
// game's own table against them row by row. A file is text: '#' lines are comments, blank lines are skipped,
// every other line is one row of tab-separated cells.
#pragma once

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

struct TranscriptionRow {
    int line = 0; // line number in the file, for messages
    std::vector<std::string> cells;

    // The row as it stands in the file, cells joined by tabs.
    std::string text() const {
        std::string joined;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            joined += (i == 0 ? "" : "\t") + cells[i];
        }
        return joined;
    }
};

// `text` cut at every `separator`; empty pieces are kept.
inline std::vector<std::string> SplitCells(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        pieces.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

// The ids of a cell that lists single ids and runs "first-last", joined by commas (blanks after a comma
// are allowed), in the order written.
inline std::vector<int> TranscribedIds(std::string_view cell) {
    std::vector<int> ids;
    for (const std::string& written : SplitCells(cell, ',')) {
        const std::string part = written.substr(std::min(written.size(), written.find_first_not_of(' ')));
        const std::size_t dash = part.find('-', 1);
        const int first = std::stoi(part.substr(0, dash));
        const int last = dash == std::string::npos ? first : std::stoi(part.substr(dash + 1));
        for (int id = first; id <= last; ++id) {
            ids.push_back(id);
        }
    }
    return ids;
}

// The rows of tests/data/transcriptions/<name>; a missing or empty file fails the calling test.
inline std::vector<TranscriptionRow> ReadTranscription(const std::string& name) {
    std::ifstream in(std::string(VELK_TEST_DATA_DIR) + "/transcriptions/" + name);
    EXPECT_TRUE(in) << "cannot open " << name;
    std::vector<TranscriptionRow> rows;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        rows.push_back({number, SplitCells(line, '\t')});
    }
    EXPECT_FALSE(rows.empty()) << name << " holds no rows";
    return rows;
}
