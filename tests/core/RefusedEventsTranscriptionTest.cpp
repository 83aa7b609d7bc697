// The map events a fresh game never creates, by edition, held against a copy of that list made by hand apart
// from the code (tests/data/transcriptions). Every map and event pair in a wide range is asked, so an extra
// refusal shows as well as a missing one.
#include "tests/core/SaveDataFixture.h"
#include "tests/support/TranscriptionFile.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

class RefusedEventsTranscriptionTest : public SaveDataFixture {};

// Well beyond the highest map id and event id the game uses.
constexpr int kMaps = 600;
constexpr int kEvents = 120;

std::string Listed(const std::set<std::pair<int, int>>& pairs) {
    std::string text;
    for (const auto& [map, event] : pairs) {
        text += std::to_string(map) + "/" + std::to_string(event) + " ";
    }
    return text;
}

} // namespace

TEST_F(RefusedEventsTranscriptionTest, FreshGameRefusesExactlyTheTranscribedPairs) {
    std::set<std::pair<int, int>> mobile, desktop;
    for (const TranscriptionRow& row : ReadTranscription("refused-events.tsv")) {
        ASSERT_EQ(row.cells.size(), 3u) << "line " << row.line;
        const std::pair pair{std::stoi(row.cells[0]), std::stoi(row.cells[1])};
        const std::string& editions = row.cells[2];
        ASSERT_TRUE(editions == "all" || editions == "mobile" || editions == "desktop") << "line " << row.line;
        if (editions != "desktop") {
            mobile.insert(pair);
        }
        if (editions != "mobile") {
            desktop.insert(pair);
        }
    }
    const auto save = NewGame();
    for (const bool onDesktop : {false, true}) {
        edition.Select(onDesktop);
        std::set<std::pair<int, int>> refused;
        for (int map = -1; map <= kMaps; ++map) {
            for (int event = -1; event <= kEvents; ++event) {
                if (!save->CanCreateEvent(map, event)) {
                    refused.insert({map, event});
                }
            }
        }
        EXPECT_EQ(Listed(refused), Listed(onDesktop ? desktop : mobile)) << (onDesktop ? "desktop" : "mobile");
    }
}
