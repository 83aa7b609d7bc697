// Every screen of the map that opens the diamond store, held against the transcribed opener table: whether
// the store is modal, what it opens on, and how its exit leaves (the battle's offer is checked with the
// battle).
#include "platform/premium/VelkPremium.h"
#include "tests/menus/ItemScreensWorld.h"
#include "tests/support/TranscriptionFile.h"

#include <functional>
#include <map>
#include <string>

namespace {

// Each row of the table becomes one pass: Open reaches the store by the route the row names, and
// Store then finds it in the scene by its object name. Store returns null while no such object
// exists, so it is read after some time has run.
class PremiumOpenersTest : public ItemScreensWorld {
protected:
    // Opens the store the opener's way; the screen under it when there is one.
    engine::Ref<engine::GameObject> Open(const std::string& opener) {
        if (opener == "store button") {
            map().PremiumButtonPressed();
        } else if (opener == "store tutorial") {
            map().ShowPremiumTutorial();
        } else if (opener == "backpack wallet") {
            VelkInventory& backpack = OpenBackpack();
            backpack.WalletButtonPressed();
            return engine::Ref<engine::GameObject>(&backpack.gameObject());
        } else if (opener == "shop wallet") {
            VelkShop& shop = OpenShop();
            shop.WalletButtonPressed();
            return engine::Ref<engine::GameObject>(&shop.gameObject());
        } else if (opener == "prize-box wallet") {
            VelkWheel& wheel = OpenWheel();
            // Presses on the wheel do nothing during its first 1.5 s, so 1.6 s pass before the
            // wallet is pressed.
            RunSeconds(1.6f);
            wheel.WalletPressed();
            return engine::Ref<engine::GameObject>(&wheel.gameObject());
        } else if (opener == "prize-box purchase prompt") {
            // With no diamonds the golden box cannot be paid for, so the yes below leads to the
            // store instead of a purchase.
            save().SetDiamonds(0);
            VelkWheel& wheel = OpenWheel();
            RunSeconds(1.6f);
            wheel.PressedGoldenButton();
            wheel.BuyYesPressed();
            return engine::Ref<engine::GameObject>(&wheel.gameObject());
        } else {
            // A table row with no branch here fails by name instead of passing unnoticed.
            ADD_FAILURE() << "no way to open from " << opener;
        }
        // The two map openers also end here. An empty Ref suits only a row whose exit is "map",
        // because the other exits require the screen under the store to be alive.
        return {};
    }
    static VelkPremium* Store() {
        engine::GameObject* store = engine::GameObject::Find("VelkPremium");
        return store ? store->GetComponent<VelkPremium>() : nullptr;
    }
};

TEST_F(PremiumOpenersTest, EachOpenerOpensTheStoreAsTheTableSays) {
    for (const TranscriptionRow& row : ReadTranscription("premium-openers.tsv")) {
        const std::string& opener = row.cells.at(0);
        if (opener.starts_with("battle")) {
            continue;
        }
        SCOPED_TRACE(opener);
        StartOnPlainMap();
        const engine::Ref<engine::GameObject> under = Open(opener);
        RunSeconds(2.5f);
        VelkPremium* store = Store();
        ASSERT_NE(store, nullptr);
        // Taken before the exit presses: the Ref turns false when the store is destroyed, which
        // the raw pointer could not show.
        const engine::Ref<VelkPremium> open(store);
        EXPECT_EQ(store->modalScene, row.cells.at(1) == "yes");
        // The table's "buttons" stands for -1, no category chosen; any other cell is parsed as the
        // category number.
        EXPECT_EQ(store->categorySelected, row.cells.at(2) == "buttons" ? -1 : std::stoi(row.cells.at(2)));
        EXPECT_TRUE(store->sceneReady && store->cacheCleared);
        if (store->categorySelected >= 0) {
            store->ExitButtonPressed(); // back to the category buttons
        }
        const bool wheel = row.cells.at(3) == "fade+wheel";
        // Read after the possible step back to the buttons, so it also shows that this step does
        // not yet tell the wheel. The press that really leaves must clear the reference at once.
        EXPECT_EQ(static_cast<bool>(store->wheelToNotify), wheel);
        store->ExitButtonPressed();
        EXPECT_FALSE(store->wheelToNotify) << "told at the press";
        RunSeconds(1.0f);
        EXPECT_FALSE(open) << "the store is gone";
        if (row.cells.at(3) == "map") {
            EXPECT_FALSE(map().PremiumContainer);
            EXPECT_TRUE(MapShown());
        } else {
            EXPECT_TRUE(under) << "the screen under the store stays";
        }
    }
}

} // namespace
