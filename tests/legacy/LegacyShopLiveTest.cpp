// The older shop reached the way the game reaches it: the harbour town's pedlar runs BEGIN-SHOP, the map
// pauses under the shop, a purchase spends the live save's coins, and the exit gives the map back with its
// music. Screenshots of the shop with its buy prompt, phone and tablet, in two languages, go to
// build/<preset>/screenshots/legacy-shop/.
#include "core/model/Inventory.h"
#include "engine/codec/Utf8.h"
#include "legacy/LegacyTemplates.h"
#include "legacy/screens/ShopScreenController.h"
#include "legacy/state/Core.h"
#include "services/music/MusicPlayer.h"
#include "services/text/GameStrings.h"
#include "tests/overworld/MapWorld.h"

#include <gtest/gtest.h>

namespace {

// The pedlar stands right of the tile in front of the shop's door.
constexpr int kTown = 3;
constexpr int kDoorX = 17;
constexpr int kDoorY = 7;

class LegacyShopLiveTest : public MapWorld, public ::testing::WithParamInterface<ScreenSize> {
protected:
    LegacyShopLiveTest() : MapWorld(GetParam().first, GetParam().second) {}

    void SetUp() override {
        MapWorld::SetUp();
        LegacyTemplates::Register();
        if (!MusicPlayer::instance) {
            MusicPlayer::Generate();
        }
    }

    // Stands at the door facing the pedlar, talks to it and waits for the shop.
    ShopScreenController* TalkToThePedlar(int coins) {
        StartOn(kTown, kDoorX, kDoorY);
        VelkSaveData::current->SetGold(coins);
        // The arrival's game-saved notice has gone by the time the player talks.
        RunFrames(300);
        player()->ChangeDirection("RIGHT");
        // As a turn on the spot does: the pedlar in front becomes the action button's target.
        map().CheckForActionableEventsInFrontOfPlayer();
        RunFrames(2);
        map().ActionButtonPressed();
        for (int frame = 0; frame < 120 && Core::containerStack.empty(); ++frame) {
            RunFrames(1);
        }
        if (Core::containerStack.empty()) {
            return nullptr;
        }
        // The shop starts, then its rows show their pictures.
        RunFrames(2);
        return Core::containerStack.back()->GetComponent<ShopScreenController>();
    }
};

TEST_P(LegacyShopLiveTest, ThePedlarOpensTheShopOverThePausedMapAndTheExitGivesItBack) {
    GameStrings::SetupLanguage("ENGLISH");
    const int price = Inventory::Get("POTION")->price();
    const int potions = Inventory::amount("POTION");
    ShopScreenController* shop = TalkToThePedlar(3 * price);
    ASSERT_NE(shop, nullptr) << "the pedlar's BEGIN-SHOP pushes the shop";
    EXPECT_EQ(engine::Utf8::ToUpper(Core::containerStack.back()->name()).find("SHOPCONTAINER"), 0u);
    EXPECT_EQ(Core::containerStack.back()->name().ends_with("-IPAD"), tablet());
    EXPECT_FALSE(map().gameObject().activeSelf()) << "the map is inactive under the shop";

    shop->SlotPressed(shop->slots[0].get());
    for (int press = 0; press < 4; ++press) {
        shop->PlusButtonPressed();
    }
    EXPECT_EQ(shop->promptAmount, 3);
    engine::WidgetLabel* owned =
        shop->slots[0]->transform().Find("OWNED")->gameObject().GetComponent<engine::WidgetLabel>();
    shop->PromptBuyButtonPressed();
    EXPECT_EQ(VelkSaveData::current->GetGold(), 0);
    EXPECT_EQ(Inventory::amount("POTION"), potions + 3);
    EXPECT_EQ(owned->text(), "[0E8DCF]" + Core::getLine("SHOP", 1) + "[-] " + std::to_string(potions + 3));

    shop->ExitShopButtonPressed();
    RunFrames(1);
    EXPECT_TRUE(Core::containerStack.empty());
    EXPECT_TRUE(map().gameObject().activeSelf());
    RunFrames(120);
    ASSERT_TRUE(MusicPlayer::instance && MusicPlayer::instance->mapAudioSource);
    EXPECT_TRUE(MusicPlayer::instance->mapAudioSource->isPlaying()) << "the map's music is back";
    EXPECT_GT(MusicPlayer::instance->mapAudioSource->volume(), 0.0f);
}

TEST_P(LegacyShopLiveTest, BuyPromptScreenshots) {
    for (const char* language : {"ENGLISH", "CHINESE"}) {
        SCOPED_TRACE(language);
        Core::loadLanguage(language);
        ShopScreenController* shop = TalkToThePedlar(2500);
        ASSERT_NE(shop, nullptr);
        shop->SlotPressed(shop->slots[1].get());
        shop->PlusButtonPressed();
        shop->PlusButtonPressed();
        RunFrames(3);
        EXPECT_FALSE(
            SaveScreenshot("legacy-shop", std::string("buy-prompt-") + engine::Utf8::ToLower(language)).empty());
        shop->ExitShopButtonPressed();
        RunFrames(2);
    }
    Core::loadLanguage("ENGLISH");
}

INSTANTIATE_TEST_SUITE_P(Screens, LegacyShopLiveTest, kScreenSizes, ScreenSizeName);

} // namespace
