// The menu device's cursor places and direction tables held row by row against hand-made copies.
#include "menus/ZarnPadNavigation.h"
#include "tests/support/TranscriptionFile.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Turns a null or empty text into a dash, the mark for an empty cell, so that rows built from the
// navigation tables compare as plain strings with the cells read from the copy files. The null
// check comes first, since a missing link may be a null pointer.
std::string Cell(const char* value) {
    return value && *value ? value : "-";
}

template <std::size_t N>
std::vector<std::vector<std::string>> Rows(const std::array<ZarnPadNavigation::Links, N>& table,
                                           const std::string& screen) {
    // The cells go in the order screen, location, right, left, up, down. The copy's columns must
    // keep that order, because rows are compared cell by cell.
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : table) {
        rows.push_back({screen, row.location, Cell(row.right), Cell(row.left), Cell(row.up), Cell(row.down)});
    }
    return rows;
}

TEST(ZarnPadNavigationTranscription, CursorPlacesMatchTheCopy) {
    const auto copy = ReadTranscription("zarnpad-cursor-places.tsv");
    // The sizes must agree before the loop, which indexes both lists with one counter.
    ASSERT_EQ(copy.size(), ZarnPadNavigation::kSpots.size());
    for (std::size_t i = 0; i < copy.size(); ++i) {
        const ZarnPadNavigation::Spot& spot = ZarnPadNavigation::kSpots[i];
        // The offsets are cut to whole numbers, so a difference in the fraction alone does not
        // show.
        const std::vector<std::string> game = {spot.location, std::to_string(static_cast<int>(spot.offsetX)),
                                               std::to_string(static_cast<int>(spot.offsetY)), Cell(spot.style)};
        EXPECT_EQ(game, copy[i].cells) << "line " << copy[i].line;
    }
}

TEST(ZarnPadNavigationTranscription, DirectionTablesMatchTheCopy) {
    std::vector<std::vector<std::string>> game;
    for (const auto& rows :
         {Rows(ZarnPadNavigation::kMainLinks, "main"), Rows(ZarnPadNavigation::kSidebarLinks, "sidebar"),
          Rows(ZarnPadNavigation::kSaveLinks, "save"), Rows(ZarnPadNavigation::kSettingsLinks, "settings")}) {
        // The four tables are joined as main, sidebar, save, settings, and the copy has to list
        // them in that order.
        game.insert(game.end(), rows.begin(), rows.end());
    }
    const auto copy = ReadTranscription("zarnpad-cursor-links.tsv");
    ASSERT_EQ(copy.size(), game.size());
    for (std::size_t i = 0; i < copy.size(); ++i) {
        EXPECT_EQ(game[i], copy[i].cells) << "line " << copy[i].line;
    }
}

} // namespace
