// The older screens' tables held against the copies written by hand apart from the code
// (tests/data/transcriptions/): the shop's items in shop order as its list shows them, and the rareness names
// with their tag pictures.
#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"
#include "engine/core/Templates.h"
#include "legacy/battle/RarenessTags.h"
#include "legacy/screens/ShopScreenController.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/TranscriptionFile.h"

#include <gtest/gtest.h>

namespace {

class LegacyTablesTranscriptionTest : public HeadlessFixture {};

TEST_F(LegacyTablesTranscriptionTest, ShopItems) {
    Inventory::load();
    ShopScreenController::Register();
    VelkSaveData::contentLoad = [] { Inventory::load(); };
    VelkSaveData::current = std::make_shared<VelkSaveData>();
    auto* shop = engine::Templates::Instantiate(ShopScreenController::kTemplate)->GetComponent<ShopScreenController>();
    RunFrames(1);
    const std::vector<TranscriptionRow> rows = ReadTranscription("legacy-shop-items.tsv");
    ASSERT_EQ(shop->entriesForSale.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string shown = std::to_string(i + 1) + "\t" + shop->entriesForSale[i]->id;
        EXPECT_EQ(shown, rows[i].text()) << "line " << rows[i].line;
    }
    VelkSaveData::current = nullptr;
}

TEST_F(LegacyTablesTranscriptionTest, RarenessNames) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("rareness-tags.tsv");
    ASSERT_EQ(rows.size(), 7u);
    for (const TranscriptionRow& row : rows) {
        const int id = std::stoi(row.cells.at(0));
        EXPECT_EQ(std::to_string(id) + "\t" + RarenessTags::name(id), row.text()) << "line " << row.line;
        EXPECT_NE(RarenessTags::get(id), nullptr) << "tag " << id << " has its picture";
    }
    for (int id : {7, -1, 100}) {
        EXPECT_EQ(RarenessTags::name(id), "???");
    }
    EXPECT_EQ(RarenessTags::get(7), nullptr);
}

} // namespace
