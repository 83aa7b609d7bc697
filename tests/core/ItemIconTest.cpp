// The generated content holds an icon for every item of the catalogue.
#include "core/model/Inventory.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemIconTest, EveryCatalogueItemHasAnIcon) {
    engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
    Inventory::load();
    ASSERT_FALSE(Inventory::items().empty());
    for (const InventoryEntry& entry : Inventory::items()) {
        // A fresh entry of the same id: the catalogue's own may keep an icon another test put there.
        InventoryEntry fresh(entry.id, "", 0, 0, 0);
        const auto icon = fresh.iconSprite();
        ASSERT_NE(icon, nullptr) << entry.id;
        EXPECT_EQ(icon->GetTexture()->Width(), 64) << entry.id;
    }
}

} // namespace
