// The battle's offer to buy golden traps opens the diamond store as the transcribed opener table says.
#include "platform/premium/PremiumHost.h"
#include "platform/premium/VelkPremium.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/TranscriptionFile.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class CountingHost : public PremiumHost {
public:
    int closes = 0;
    void ClosePremium() override { ++closes; }
};

class BattlePremiumOfferTest : public BattleFixture {};

TEST_F(BattlePremiumOfferTest, TheGoldenTrapOfferOpensTheStoreOnTheTrapsAndItFadesOutByItself) {
    TranscriptionRow battle;
    // The last row whose first cell starts with "battle" wins; if there is none, the cell count
    // below stops the test before any cell is read.
    for (const TranscriptionRow& row : ReadTranscription("premium-openers.tsv")) {
        if (row.cells.at(0).starts_with("battle")) {
            battle = row;
        }
    }
    ASSERT_EQ(battle.cells.size(), 4u);
    CountingHost host;
    PremiumHost::Install(&host);
    VelkBattle& b = OpenWildAtThePlayersTurn();
    b.ZarnTrapBuyYesPressed();
    engine::GameObject* object = engine::GameObject::Find("VelkPremium");
    ASSERT_NE(object, nullptr);
    VelkPremium& store = *object->GetComponent<VelkPremium>();
    // The reference turns false when the store is destroyed, so the end of the test can ask about
    // it without touching the dead object through `store`.
    const engine::Ref<VelkPremium> open(&store);
    EXPECT_EQ(store.modalScene, battle.cells[1] == "yes");
    // The category is still unset after 45 frames and must be chosen within the next 6, which pins
    // the delay between 0.75 and 0.85 s.
    RunSeconds(0.75f);
    EXPECT_EQ(store.categorySelected, -1);
    RunSeconds(0.1f);
    EXPECT_EQ(store.categorySelected, std::stoi(battle.cells[2]));
    RunSeconds(0.5f);
    // The second press comes while the store is already closing and must not disturb the fade.
    store.ExitButtonPressed();
    store.ExitButtonPressed();
    RunSeconds(0.6f);
    EXPECT_EQ(battle.cells[3], "fade");
    EXPECT_FALSE(open);
    EXPECT_EQ(host.closes, 0) << "the map is not asked";
    // The host is a local object, so it is withdrawn before it goes out of scope.
    PremiumHost::Uninstall(&host);
}

} // namespace
