/*
 * Checks the item catalogue, its amounts, worn equipment and icons, the reading of saved items,
 * and the rules that apply an item to a unit. The tests share one static catalogue, so the first
 * fixture loads it, zeroes the amounts and takes equipment off before each test. The rule tests
 * build on that fixture: they make a bare unit, ask whether it needs an item, then apply the item.
 */
#include "core/model/Inventory.h"

#include "core/model/ItemRules.h"
#include "tests/core/UnitTestContent.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class InventoryTest : public UnitTestContent {
protected:
    void SetUp() override {
        UnitTestContent::SetUp();
        Inventory::load();
        Inventory::Clear();
        // Clear zeroes amounts but leaves equipment worn, so without this loop a CHARM equipped by
        // one test could still be worn in the next.
        for (InventoryEntry& entry : Inventory::items()) {
            entry.unequip();
        }
    }
    void TearDown() override {
        Inventory::Clear();
        UnitTestContent::TearDown();
    }

    // Hands out the catalogue's own entry, not a copy, so an amount set through it shows up in
    // Inventory::amount. The id has to be in the catalogue and in the same case.
    static InventoryEntry& item(const char* id) {
        InventoryEntry* entry = Inventory::Get(id);
        EXPECT_NE(entry, nullptr) << id;
        return *entry;
    }
};

TEST_F(InventoryTest, CatalogueHoldsTwentySevenItemsInOrder) {
    const engine::Json data = Inventory::GetJSONData();
    // Stops the test on a wrong count, because the checks below read by position up to 26, the
    // last of 27.
    ASSERT_EQ(data.Count(), 27);
    EXPECT_EQ(data[0].ToText(), R"({"ID":"POTION", "AMOUNT":"0", "EQUIPPED":"0"})");
    EXPECT_EQ(data[26]["ID"].Value(), "RADAR");
    for (const engine::Json& element : data.Items()) {
        EXPECT_EQ(element["AMOUNT"].Value(), "0") << element["ID"].Value();
    }
    EXPECT_EQ(item("ELIXIR").price(), 2200);
    EXPECT_EQ(item("ZARNTRAP").category(), 2);
    EXPECT_EQ(item("INTERCOM").category(), 39);
    EXPECT_EQ(item("EXP-SHARE-WEAK").category(), 4);
    // An unknown id reads as -1, while a known item that is not owned reads as 0.
    EXPECT_EQ(Inventory::amount("NOT-AN-ITEM"), -1);
    EXPECT_EQ(Inventory::Get("potion"), nullptr);

    // A second load must not append to the list, which would then hold 54 entries.
    Inventory::load();
    EXPECT_EQ(Inventory::items().size(), 27u);
}

TEST_F(InventoryTest, AmountsHaveNoLimitButConsumingStopsAtZero) {
    InventoryEntry& potion = item("POTION");
    potion.setAmount(2);
    potion.consume(3);
    EXPECT_EQ(potion.amount(), 0);
    // Only consuming has a floor: 2 less 3 gave 0 above, but a negative amount set directly is
    // stored as it is.
    potion.setAmount(-4);
    EXPECT_EQ(Inventory::amount("POTION"), -4);
    potion.setAmount(5);
    potion.consume(2);
    EXPECT_EQ(potion.amount(), 3);

    EXPECT_EQ(item("ELIXIR").modes(), (std::vector<std::string>{"HP", "MP"}));
    // An item without modes still returns one empty string, so a loop over its modes runs once.
    EXPECT_EQ(item("REPEL").modes(), (std::vector<std::string>{""}));
}

TEST_F(InventoryTest, ClearKeepsEquipmentWorn) {
    InventoryEntry& charm = item("CHARM");
    charm.setAmount(1);
    charm.equip();
    Inventory::Clear();
    EXPECT_EQ(charm.amount(), 0);
    EXPECT_TRUE(charm.equipped());
    // The entry is written with EQUIPPED 1 although its amount is 0; 19 is the position of CHARM
    // in the catalogue.
    EXPECT_EQ(Inventory::GetJSONData()[19].ToText(), R"({"ID":"CHARM", "AMOUNT":"0", "EQUIPPED":"1"})");
}

TEST_F(InventoryTest, ReadingSavedItemsOnlySetsWhatItNames) {
    item("CHARM").equip();
    item("ETHER").setAmount(9);
    item("REVIVE").setAmount(4);
    // Each element tries one rule: EQUIPPED 0 does not take off the worn CHARM, EQUIPPED 1 puts
    // SKATES on, an unknown id is skipped, REVIVE without AMOUNT drops from 4 to 0, spaces around
    // 12 are ignored, and a plain string is passed over. ETHER is not named and keeps its 9.
    Inventory::LoadFromJSONData(engine::Json::Parse(R"([
        {"ID":"CHARM","AMOUNT":"2","EQUIPPED":"0"},
        {"ID":"SKATES","AMOUNT":"1","EQUIPPED":"1"},
        {"ID":"NOT-AN-ITEM","AMOUNT":"50","EQUIPPED":"1"},
        {"ID":"REVIVE","EQUIPPED":"0"},
        {"ID":"POTION","AMOUNT":" 12 "},
        "not an object"
    ])")
                                    .value);
    EXPECT_EQ(item("CHARM").amount(), 2);
    EXPECT_TRUE(item("CHARM").equipped());
    EXPECT_TRUE(item("SKATES").equipped());
    EXPECT_EQ(item("REVIVE").amount(), 0);
    EXPECT_EQ(item("POTION").amount(), 12);
    EXPECT_EQ(item("ETHER").amount(), 9);
    EXPECT_EQ(Inventory::amount("NOT-AN-ITEM"), -1);

    // A value that is not a list changes nothing, so POTION keeps the 12 read before.
    Inventory::LoadFromJSONData(engine::Json("not a list"));
    EXPECT_EQ(item("POTION").amount(), 12);
}

TEST_F(InventoryTest, IconIsLoadedOnceItExists) {
    const std::filesystem::path root = dataFolder() / "resources";
    std::filesystem::create_directories(root / "ITEMICONS");
    UseResourceRoots({root});
    InventoryEntry& potion = item("POTION");
    EXPECT_EQ(potion.iconSprite(), nullptr);
    EXPECT_EQ(potion.iconSprite(), nullptr);

    // A 1 x 1 red PNG.
    constexpr std::array<std::uint8_t, 70> png = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
        0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff,
        0x89, 0x99, 0x3d, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // The temporary stream closes at the end of this statement, so the picture is fully written
    // before the roots are set again.
    std::ofstream(root / "ITEMICONS" / "POTION.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), png.size());
    UseResourceRoots({root});
    const auto icon = potion.iconSprite();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetTexture()->Width(), 1);
    std::filesystem::remove(root / "ITEMICONS" / "POTION.png");
    UseResourceRoots({root});
    // The picture is gone from disk by now, so getting the same pointer shows that the entry keeps
    // a sprite once found, while the two misses at the start were not kept.
    EXPECT_EQ(potion.iconSprite(), icon);
}

class ItemRulesTest : public InventoryTest {
protected:
    // Stamina is full at 100 unless given, so most cases can look at hit points alone. A null
    // status leaves the unit without one.
    static Unit unit(int hp, int maxHP, int mp = 100, const char* status = nullptr) {
        Unit made;
        made.hp = hp;
        made.maxHP = maxHP;
        made.mp = mp;
        made.maxMP = 100;
        if (status) {
            made.currentStatusEffect = StatusEffect{status, 2};
        }
        return made;
    }
};

TEST_F(ItemRulesTest, NeedAndEffectByItem) {
    struct Case {
        const char* item;
        Unit before;
        bool needed;
        int hp, mp;
    };
    // The hp and mp columns are the values after use, even where the item is not needed. Potions
    // add and stop at the maximum: SUPER_POTION takes 10 to 130, POTION takes 30 to 100. Revives
    // set a value instead: REVIVE gives 50, or 40 when that is the maximum, and MAX_REVIVE turns
    // 20 into 200, not 220. The last row starts 7 below the largest int, so a plain addition would
    // overflow.
    for (const Case& c : std::vector<Case>{
             {"POTION", unit(30, 100), true, 100, 100},
             {"POTION", unit(100, 100), false, 100, 100},
             {"SUPER_POTION", unit(10, 300), true, 130, 100},
             {"MAX_POTION", unit(10, 300, 40), true, 260, 40},
             {"ELIXIR", unit(100, 100), false, 100, 100},
             {"ELIXIR", unit(100, 100, 20), true, 100, 100},
             {"ELIXIR", unit(50, 400, 20), true, 300, 100},
             {"ETHER", unit(0, 100, 20), false, 0, 60},
             {"SUPER_ETHER", unit(5, 100, 50), true, 5, 100},
             {"MAX_ETHER", unit(5, 100, 100), false, 5, 100},
             {"REVIVE", unit(0, 40), true, 40, 100},
             {"REVIVE", unit(-3, 400), true, 50, 100},
             {"SUPER_REVIVE", unit(0, 400), true, 100, 100},
             {"MAX_REVIVE", unit(0, 300), true, 200, 100},
             {"MAX_REVIVE", unit(20, 300), false, 200, 100},
             {"ZARNTRAP", unit(0, 300), false, 0, 100},
             {"CHARM", unit(10, 300), false, 10, 100},
             {"POTION", unit(2147483640, 2147483647), true, 2147483647, 100},
         }) {
        SCOPED_TRACE(c.item);
        Unit target(c.before);
        EXPECT_EQ(ItemRules::doesUnitNeedItem(target, item(c.item)), c.needed);
        // Applying does not ask about need first: ETHER is not needed by a unit at 0 hit points,
        // yet still raises its stamina from 20 to 60.
        ItemRules::applyItemOnUnit(target, item(c.item));
        EXPECT_EQ(target.hp, c.hp);
        EXPECT_EQ(target.mp, c.mp);
    }
}

TEST_F(ItemRulesTest, CuresRemoveOnlyTheirOwnStatus) {
    Unit poisoned = unit(50, 100, 100, "POISON");
    EXPECT_FALSE(ItemRules::doesUnitNeedItem(poisoned, item("ANTI_SLEEP")));
    ItemRules::applyItemOnUnit(poisoned, item("ANTI_SLEEP"));
    EXPECT_TRUE(poisoned.HasEffect("POISON"));
    EXPECT_TRUE(ItemRules::doesUnitNeedItem(poisoned, item("ANTI_POISON")));
    ItemRules::applyItemOnUnit(poisoned, item("ANTI_POISON"));
    EXPECT_FALSE(poisoned.currentStatusEffect);

    // The status matches despite its spaces and lower case, and 0 hit points do not rule out a
    // cure.
    Unit asleep = unit(0, 100, 100, " sleep ");
    EXPECT_TRUE(ItemRules::doesUnitNeedItem(asleep, item("ANTI_SLEEP")));
    ItemRules::applyItemOnUnit(asleep, item("ANTI_SLEEP"));
    EXPECT_FALSE(asleep.currentStatusEffect);
}

} // namespace
