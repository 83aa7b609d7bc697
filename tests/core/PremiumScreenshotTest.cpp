// Screenshots of the diamond store for a person to look at, on the phone and the tablet screen, in English
// and German: the five categories, the avatars walking, the purchase box waiting and the completion window
// (build/<preset>/screenshots/premium/).
#include "engine/ui/Image.h"
#include "tests/core/PremiumFixture.h"

#include <string>
#include <tuple>

namespace {

using Param = ScreenAndLanguage;

// The language parameter is handled here and not in the fixture, whose own set-up ends in English.
// The screen size goes to the base constructor instead, and GetParam is already valid there.
class PremiumScreenshotTest : public PremiumFixture, public ::testing::WithParamInterface<Param> {
protected:
    PremiumScreenshotTest() : PremiumFixture(std::get<0>(GetParam())) {}
    void SetUp() override {
        // The tablet flag goes first so that the base set-up already runs with it, and OpenStore
        // later picks the "-IPAD" template by it. The language goes last because the base set-up
        // selects ENGLISH and would overwrite an earlier choice.
        VelkSaveData::ipad = tablet();
        PremiumFixture::SetUp();
        GameStrings::SetupLanguage(std::get<1>(GetParam()));
    }
    // The language is part of the file name, so the German run does not overwrite the English
    // pictures.
    void Shot(const std::string& name) {
        EXPECT_FALSE(SaveScreenshot("premium", name + "-" + std::get<1>(GetParam())).empty()) << name;
    }
    // The sprite the first avatar slot draws now.
    const engine::Sprite* AvatarFrame(VelkPremium& store) {
        engine::Transform* slot = store.premiumSlotTemplate->transform().parent()->GetChild(1);
        return slot->Find("AvatarDisplay")->gameObject().GetComponent<engine::Image>()->sprite().get();
    }
};

TEST_P(PremiumScreenshotTest, CategoriesAvatarsPurchaseBoxAndCompletion) {
    save().SetDiamonds(1234);
    StartService();
    VelkPremium& store = OpenReadyStore();
    Shot("buttons");
    ExpectShown(store.walletLabel.get(), "the wallet's diamonds");
    ExpectShown(store.exitButton.get(), "the store's EXIT");
    ExpectInside(store.exitButton.get(), "the store's EXIT");
    for (const auto& button : store.categoryButtons) {
        ExpectShown(button.get(), "a category button");
    }
    for (int category = 0; category < VelkPremium::kCategoryCount; ++category) {
        OpenCategory(store, category);
        RunSeconds(0.2f);
        Shot("category-" + std::to_string(category));
        ExpectShown(store.categoryNameLabel.get(), "the category's name");
        ExpectShown(store.premiumSlotTemplate->transform().parent()->GetChild(1), "the category's first slot");
    }
    OpenCategory(store, 2);
    // The sprite pointer is kept before the first picture. Four frames later the same slot must
    // draw a different sprite, which shows that the animation advances.
    const engine::Sprite* first = AvatarFrame(store);
    Shot("avatars-a");
    RunFrames(4);
    EXPECT_NE(AvatarFrame(store), first) << "the avatars walk";
    Shot("avatars-b");

    // The answer is scripted before the slot is pressed and takes 3.5 seconds. The first picture
    // comes after 2.1 seconds, with the box still waiting, and the second after 4.1, when the
    // completion screen must be up.
    service().ScriptPurchases({PurchaseAnswer::Succeed(3.5f)});
    OpenCategory(store, 0);
    store.SlotPressed(1);
    RunSeconds(2.1f);
    Shot("purchase-box-waiting");
    ExpectShown(store.iapBuyer.get(), "the purchase box waiting for the store");
    RunSeconds(2.0f);
    ASSERT_TRUE(Shown(store.completeScreen));
    Shot("completion");
    ExpectShown(store.completeWindow.get(), "the completion window");
    ExpectShown(store.completeWindowOk.get(), "the completion window's OK");
}

INSTANTIATE_TEST_SUITE_P(Screens, PremiumScreenshotTest,
                         ::testing::Combine(kScreenSizes, ::testing::Values("ENGLISH", "GERMAN")),
                         ScreenAndLanguageName);

} // namespace
