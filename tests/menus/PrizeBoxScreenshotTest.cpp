// Screenshots of the prize boxes on the phone and the tablet screen, for a person to look at: the
// selection, the purchase confirmation, the opening 3.5 s after the press, the result with its placement
// choice and the swap page. Files go to build/<preset>/screenshots/prize-boxes/.
#include "engine/render/Rect.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menus/VelkWheel.h"
#include "tests/menus/ItemScreensWorld.h"

#include <gtest/gtest.h>

namespace {

class PrizeBoxScreenshotTest : public ItemScreensWorld, public ::testing::WithParamInterface<ScreenSize> {
protected:
    PrizeBoxScreenshotTest() : ItemScreensWorld(GetParam().first, GetParam().second) {}
    void Shot(const std::string& name) { EXPECT_FALSE(SaveScreenshot("prize-boxes", name).empty()); }
};

TEST_P(PrizeBoxScreenshotTest, SelectionConfirmationOpeningResultAndSwap) {
    StartOnPlainMap();
    VelkSaveData::ipad = tablet();
    save().SetDiamonds(500);
    save().SetSilverBoxes(1);
    const char* species[] = {"PLATYFOO", "GNOB", "HOBYN", "MUSTINO", "FROPIP", "IGNIA"};
    for (const char* name : species) {
        save().playerParty.units.push_back(MakeUnit(name, 12));
    }
    save().playerParty.units[1]->hp = save().playerParty.units[1]->maxHP / 2;
    save().playerParty.units[4]->hp = 2;
    map().WheelButtonPressed();
    RunSeconds(2.2f);
    VelkWheel& wheel = *map().WheelContainer->GetComponent<VelkWheel>();
    Shot("selection");
    ExpectShown(wheel.goldBox.get(), "the golden box");
    ExpectShown(wheel.silverBox.get(), "the silver box");
    ExpectShown(wheel.walletButton.get(), "the wallet");
    ExpectShown(wheel.exitButton.get(), "EXIT");
    ExpectShown(wheel.tapBG.get(), "the tap hint");
    ExpectShown(wheel.blackBox.get(), "the bottom bar under the tap hint");
    wheel.PressedGoldenButton();
    RunSeconds(0.6f);
    Shot("confirmation");
    ExpectShown(wheel.yesButton.get(), "YES");
    ExpectShown(wheel.noButton.get(), "NO");
    wheel.BuyYesPressed();
    RunSeconds(1.6f);
    wheel.PressedOpenButton();
    RunSeconds(3.5f);
    Shot("opening");
    RunSeconds(2.3f);
    Shot("result");
    ExpectShown(wheel.resultLabel.get(), "the result");
    for (const char* button : {"ToParty", "ToStorage"}) {
        engine::GameObject& face = wheel.postActionScreen->transform().Find(button)->gameObject();
        ExpectShown(&face, button);
        ExpectInside(&face, button);
    }
    wheel.ToPartyButtonPressed();
    wheel.PartySlotPressed(1);
    RunSeconds(0.2f);
    Shot("swap-page");
    ExpectShown(wheel.partySwapBox.get(), "the swap question");
}

// The prize box that bobs below the golden-trap counter belongs to the prize-box button: a tap at its
// middle, through the pointer, opens the prize boxes.
TEST_P(PrizeBoxScreenshotTest, ATapOnTheBoxUnderTheCounterOpensThePrizeBoxes) {
    StartOnPlainMap();
    RunSeconds(1.0f);
    ASSERT_TRUE(map().wheelTopBoxImage);
    engine::Canvas::ForceUpdateCanvases();
    const float height = static_cast<float>(engine::Screen::height());
    const engine::Rect box = map().wheelTopBoxImage->GetComponent<engine::RectTransform>()->PixelBounds(height);
    const engine::Rect button = map().WheelButton->GetComponent<engine::RectTransform>()->PixelBounds(height);
    // Below the button's own rectangle, so the tap lands on the box alone.
    const engine::Vector2 at{box.x + box.width / 2, box.y + box.height * 0.8f};
    ASSERT_GT(at.y, button.y + button.height);
    input().Tap(frame() + 1, {at.x, height - at.y});
    RunFrames(3);
    EXPECT_TRUE(map().WheelContainer) << "the prize boxes open";
}

INSTANTIATE_TEST_SUITE_P(Screens, PrizeBoxScreenshotTest, kScreenSizes, ScreenSizeName);

} // namespace
