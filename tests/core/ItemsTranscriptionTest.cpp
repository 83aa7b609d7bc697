// The item catalogue and what each item does to a monster, held row by row against a copy of them made by
// hand apart from the code (tests/data/transcriptions). Each item of the game is written in the file's own
// format, so a failure shows the game's row next to the file's.
#include "core/model/Inventory.h"
#include "core/model/ItemRules.h"
#include "services/text/GameStrings.h"
#include "tests/core/UnitTestContent.h"
#include "tests/support/TranscriptionFile.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kMissingLine = "<?>";
constexpr std::array<const char*, 7> kStatuses = {"BURN", "POISON", "FREEZE", "PARALYZE", "BIND", "SLEEP", "CONFUSE"};

class ItemsTranscriptionTest : public UnitTestContent {
protected:
    void SetUp() override {
        UnitTestContent::SetUp();
        Inventory::load();
        GameStrings::SetupLanguage("ENGLISH");
    }

    static Unit Probe(int hp, int maxHP, int mp, int maxMP) {
        Unit unit;
        unit.name = "PROBE";
        unit.hp = hp;
        unit.maxHP = maxHP;
        unit.mp = mp;
        unit.maxMP = maxMP;
        return unit;
    }
    static Unit Applied(Unit unit, const InventoryEntry& item) {
        ItemRules::applyItemOnUnit(unit, item);
        return unit;
    }

    // What an item does to one value (hit points or stamina), tried far below and right below its maximum:
    // adds a fixed amount (held at the maximum), or sets a fixed value (held at the maximum), or nothing.
    struct Change {
        std::string added = "-";
        std::string setTo = "-";
    };
    static Change ChangeOf(const InventoryEntry& item, std::int32_t Unit::*value, std::int32_t Unit::*maximum) {
        auto from = [&](int start, int top) {
            Unit unit = Probe(500, 100000, 500, 100000);
            unit.*value = start;
            unit.*maximum = top;
            return Applied(std::move(unit), item).*value;
        };
        const int low = from(500, 100000);
        const int high = from(5000, 100000);
        Change change;
        if (low - 500 == high - 5000) {
            if (low != 500) {
                change.added = std::to_string(low - 500) + (from(99999, 100000) == 100000 ? "" : " (not capped)");
            }
        } else if (low == high) {
            change.setTo = std::to_string(low) + (from(500, 20) == std::min(20, low) ? "" : " (not capped)");
        } else {
            change.added = "from 500: " + std::to_string(low) + ", from 5000: " + std::to_string(high);
        }
        return change;
    }

    // The statuses the item removes from a monster that suffers them, "-" for none.
    static std::string Cured(const InventoryEntry& item) {
        std::string text;
        for (const char* status : kStatuses) {
            Unit unit = Probe(500, 1000, 50, 100);
            unit.currentStatusEffect = StatusEffect{status, 3};
            if (!Applied(std::move(unit), item).currentStatusEffect) {
                text += (text.empty() ? "" : ",") + std::string(status);
            }
        }
        return text.empty() ? "-" : text;
    }
};

} // namespace

TEST_F(ItemsTranscriptionTest, CatalogueMatchesTheTranscriptionInOrder) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("item-catalogue.tsv");
    const auto& items = Inventory::items();
    EXPECT_EQ(rows.size(), 27u);
    EXPECT_EQ(items.size(), rows.size());
    for (std::size_t i = 0; i < std::max(rows.size(), items.size()); ++i) {
        if (i >= items.size() || i >= rows.size()) {
            ADD_FAILURE() << "entry " << i + 1 << ": "
                          << (i < rows.size() ? rows[i].text() + " is not in the game"
                                              : items[i].id + " is not in the file");
            continue;
        }
        const TranscriptionRow& row = rows[i];
        ASSERT_EQ(row.cells.size(), 5u) << "line " << row.line;
        const InventoryEntry& item = items[i];
        const std::vector<std::string> modes = item.modes();
        std::string modeText;
        for (std::size_t m = 0; m < modes.size(); ++m) {
            modeText += (m == 0 ? "" : ",") + modes[m];
        }
        // The name line: the one whose text the item shows, with its description on the next line.
        const int line = std::stoi(row.cells[4]);
        const bool lineMatches = item.name() == GameStrings::Get("misc/items", line) &&
                                 item.description() == GameStrings::Get("misc/items", line + 1);
        const std::string code = item.id + "\t" + (modeText.empty() ? "-" : modeText) + "\t" +
                                 std::to_string(item.price()) + "\t" + std::to_string(item.category()) + "\t" +
                                 (lineMatches ? row.cells[4] : "another line: " + item.name());
        EXPECT_EQ(code, row.text()) << "line " << row.line;
        EXPECT_NE(GameStrings::Get("misc/items", line), kMissingLine) << item.id << " has no name text";
        EXPECT_NE(GameStrings::Get("misc/items", line + 1), kMissingLine) << item.id << " has no description text";
        EXPECT_EQ(item.amount(), 0) << item.id;
    }
}

TEST_F(ItemsTranscriptionTest, EffectsOnAMonsterMatchTheTranscription) {
    std::map<std::string, std::string> expected;
    for (const TranscriptionRow& row : ReadTranscription("item-effects.tsv")) {
        ASSERT_EQ(row.cells.size(), 5u) << "line " << row.line;
        expected[row.cells[0]] = row.text();
    }
    EXPECT_EQ(expected.size(), 17u);
    // Every catalogue item is tried: an item the file does not list must do nothing.
    std::set<std::string> seen;
    for (const InventoryEntry& item : Inventory::items()) {
        seen.insert(item.id);
        const Change hp = ChangeOf(item, &Unit::hp, &Unit::maxHP);
        const Change mp = ChangeOf(item, &Unit::mp, &Unit::maxMP);
        const std::string stamina = mp.setTo == "-" ? mp.added : "set to " + mp.setTo;
        const std::string code = item.id + "\t" + hp.added + "\t" + stamina + "\t" + hp.setTo + "\t" + Cured(item);
        const auto found = expected.find(item.id);
        EXPECT_EQ(code, found == expected.end() ? item.id + "\t-\t-\t-\t-" : found->second);
    }
    for (const auto& [id, row] : expected) {
        EXPECT_TRUE(seen.contains(id)) << id << " is not in the catalogue";
    }
}
