// Screenshots of the older screens' pieces for a person to look at, phone and tablet: the shop's browsing
// list and its not-enough-coins notice, the prompt box and the new-party box, and the fixture characters
// with a bubble above them beside the rareness tags. Files go to build/<preset>/screenshots/legacy/.
#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "legacy/LegacyTemplates.h"
#include "legacy/battle/RarenessTags.h"
#include "legacy/characters/GameCharacterController.h"
#include "legacy/screens/ShopScreenController.h"
#include "legacy/widgets/GeneralPromptBox.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "legacy/widgets/NewPartyConfirmationBox.h"
#include "services/text/GameStrings.h"
#include "tests/support/ScreenshotFixture.h"

#include <gtest/gtest.h>

namespace {

// The suite runs once for each screen size. A save and the item list are ready before a test
// builds its screen, and a test adds the gold or the camera that its own pieces need.
class LegacyScreensScreenshotTest : public ScreenshotFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    LegacyScreensScreenshotTest() : ScreenshotFixture(GetParam()) {}

    void SetUp() override {
        ScreenshotFixture::SetUp();
        // The static hook is pointed at the inventory alone, so a call to it during these tests
        // loads no other content.
        VelkSaveData::contentLoad = [] { Inventory::load(); };
        VelkSaveData::current = std::make_shared<VelkSaveData>();
        Inventory::load();
        GameStrings::SetupLanguage("ENGLISH");
        LegacyTemplates::Register();
    }
    void TearDown() override {
        // The current save is static; letting go of it here keeps one test's gold out of the next.
        VelkSaveData::current = nullptr;
        ScreenshotFixture::TearDown();
    }

    // The camera the older screens' pieces draw with when no screen brings one.
    static void Stage() {
        auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(375.0f);
        // The mask has one bit for each layer, so shifting 1 by kLayer leaves this camera drawing
        // that layer alone. Pieces on another layer would be missing from the picture.
        camera->SetCullingMask(1u << LegacyWidgets::kLayer);
        camera->SetBackgroundColor(engine::Color::FromBytes(40, 60, 80));
    }
};

TEST_P(LegacyScreensScreenshotTest, ShopBrowsingAndNotEnoughCoins) {
    // The gold is set before the shop is created, and the notice depends on it: the item in the
    // third slot must cost more than 150. A change to the prices or to the order of items may need
    // another amount here.
    VelkSaveData::current->SetGold(150);
    // Tablets use a template of their own, named like the phone's with "-IPAD" added.
    engine::GameObject* shop =
        engine::Templates::Instantiate(std::string(ShopScreenController::kTemplate) + (tablet() ? "-IPAD" : ""));
    RunFrames(2);
    EXPECT_FALSE(SaveScreenshot("legacy", "shop-browsing").empty());
    auto* controller = shop->GetComponent<ShopScreenController>();
    ExpectShown(controller->slots[0].get(), "the first item's slot");
    ExpectShown(controller->coinsLabel.get(), "the coins");
    controller->SlotPressed(controller->slots[2].get());
    // A frame runs after the press so that the notice is drawn before the picture is taken.
    RunFrames(1);
    EXPECT_FALSE(SaveScreenshot("legacy", "shop-not-enough-coins").empty());
    ExpectShown(controller->notEnoughGoldPromptRoot.get(), "the not-enough-coins notice");
    ExpectShown(controller->notEnoughGoldPromptLabel.get(), "its words");
}

TEST_P(LegacyScreensScreenshotTest, PromptAndNewPartyBoxes) {
    // Neither box brings a camera, so without Stage nothing would draw them.
    Stage();
    auto* prompt = engine::Templates::Instantiate(GeneralPromptBox::kTemplate)->GetComponent<GeneralPromptBox>();
    prompt->Load("THE GAME HAS BEEN SAVED.");
    RunFrames(1);
    EXPECT_FALSE(SaveScreenshot("legacy", "prompt-box").empty());
    ExpectShown(prompt->blackBox.get(), "the prompt box");
    ExpectShown(prompt->label.get(), "the prompt's words");
    // The prompt goes before the second box is created, and the two frames run further down clear
    // it from the next picture.
    engine::GameObject::Destroy(&prompt->gameObject());
    auto* box =
        engine::Templates::Instantiate(NewPartyConfirmationBox::kTemplate)->GetComponent<NewPartyConfirmationBox>();
    // The prompt takes its words through Load, but this box has them in a member, which is set
    // before the first frame the box lives through.
    box->text = "START OVER WITH A NEW PARTY?";
    RunFrames(2);
    EXPECT_FALSE(SaveScreenshot("legacy", "new-party-box").empty());
    ExpectShown(box->messageLabel.get(), "the new-party question");
    ExpectShown(box->yesLabel.get(), "its YES");
    ExpectShown(box->noLabel.get(), "its NO");
}

TEST_P(LegacyScreensScreenshotTest, CharactersBubbleAndRarenessTags) {
    Stage();
    engine::GameObject* field = engine::GameObject::Create("Field");
    LegacyWidgets::Panel(*field, LegacyWidgets::kScreenDepth);
    const char* characters[] = {"LEGACY-FULL", "LEGACY-SIDE", "LEGACY-LEFTRIGHT"};
    const char* facings[] = {"DOWN", "RIGHT", "LEFT"};
    // The holder carries the position and the figure the scale, so doubling the size does not
    // affect the spacing. The holders stand at x -300, 0 and 300.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* holder = engine::GameObject::Create("Holder", &field->transform());
        holder->transform().SetLocalPosition({-300.0f + 300.0f * static_cast<float>(i), 0, 0});
        engine::GameObject* figure = engine::GameObject::Create("Figure", &holder->transform());
        figure->transform().SetLocalScale({2, 2, 1});
        figure->AddComponent<engine::WidgetSprite>();
        auto* animator = figure->AddComponent<GameCharacterController>();
        animator->Load(characters[i], 0, 0);
        animator->TurnToDirection(facings[i]);
        // Only the first character gets a bubble, which leaves the other two to show the plain
        // look beside it.
        if (i == 0) {
            animator->ShowEmoticon("HEART", 10.0f, 0, 0);
        }
    }
    // The ids run from 0 to 6 inclusive, so seven tags stand 150 apart from x -450 to 450, in a
    // row below the characters.
    for (int id = 0; id <= 6; ++id) {
        LegacyWidgets::Sprite("Tag", field->transform(), {-450.0f + 150.0f * static_cast<float>(id), -250, 0}, {}, 1,
                              RarenessTags::get(id));
    }
    RunFrames(10);
    EXPECT_FALSE(SaveScreenshot("legacy", "characters-and-tags").empty());
    // The tags are children of the field too, so the name picks out the three holders.
    for (int i = 0; i < field->transform().childCount(); ++i) {
        engine::GameObject& child = field->transform().GetChild(i)->gameObject();
        if (child.name() == "Holder") {
            ExpectShown(&child, "a character");
        }
    }
}

// kScreenSizes supplies the parameter for each run, and ScreenSizeName turns it into the ending of
// the test's name.
INSTANTIATE_TEST_SUITE_P(Screens, LegacyScreensScreenshotTest, kScreenSizes, ScreenSizeName);

} // namespace
