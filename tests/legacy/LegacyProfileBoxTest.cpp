// The older screens' header strip and page dots on the headless engine: every live box follows the legacy
// counters in the frame they change, the store opens once, and the dots lay out and highlight.
#include "core/save/VelkSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/widgets/TouchArea.h"
#include "legacy/LegacyTemplates.h"
#include "legacy/state/Core.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "legacy/world/PremiumShopDots.h"
#include "legacy/world/ProfileBox.h"
#include "tests/legacy/LegacyStateFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Two boxes live in one scene, so a test can change a counter once and see both react. The
// container stack is static in Core, so it is emptied before the scene loads and again at
// teardown; a screen left on it would still be there for the next test.
class LegacyProfileBoxTest : public LegacyStateFixture {
protected:
    void SetUp() override {
        LegacyStateFixture::SetUp();
        LegacyTemplates::Register();
        Core::ClearContainers();
        // first_ and second_ are set only inside this callback, and a frame runs after it before a
        // test touches them.
        LoadScene("ProfileBoxes", [this] {
            engine::GameObject* root = engine::GameObject::Create("Root");
            LegacyWidgets::Panel(*root, LegacyWidgets::kScreenDepth);
            first_ = &ProfileBox::Build(root->transform(), {0, 340, 0});
            second_ = &ProfileBox::Build(root->transform(), {0, -340, 0});
        });
        RunFrames(1);
    }
    void TearDown() override {
        Core::ClearContainers();
        LegacyStateFixture::TearDown();
    }

    engine::Ref<ProfileBox> first_, second_;
};

// No frame runs between a setter and its expectation, so the setters themselves must bring the
// labels up to date. The name is a plain assignment made before SetGold, and "Ona" has to arrive
// with the refresh that the gold change causes.
TEST_F(LegacyProfileBoxTest, EveryBoxFollowsTheCountersInTheSameFrame) {
    Core::playerName = "Ona";
    Core::SetGold(345);
    EXPECT_EQ(first_->goldLabel->text(), "345");
    EXPECT_EQ(second_->goldLabel->text(), "345");
    EXPECT_EQ(second_->nameLabel->text(), "Ona");
    Core::SetDiamonds(12);
    Core::SetGoldenEggs(3);
    Core::SetSilverEggs(4);
    EXPECT_EQ(first_->diamondsLabel->text(), "12");
    EXPECT_EQ(first_->goldenEggsLabel->text(), "3");
    EXPECT_EQ(first_->silverEggsLabel->text(), "4");

    // A box that is gone leaves the registry; the other still follows.
    engine::GameObject::Destroy(&first_->gameObject());
    // The frame lets the destruction finish before the next counter change. After it just second_
    // is registered, hence the size of 1 below.
    RunFrames(1);
    Core::SetGold(9);
    EXPECT_EQ(second_->goldLabel->text(), "9");
    EXPECT_EQ(ProfileBox::instances.size(), 1u);
}

// Refresh is called by hand after each change, since assigning a name does not tell the boxes
// anything.
TEST_F(LegacyProfileBoxTest, WithoutAnOlderNameTheBoxShowsTheGamesName) {
    Core::playerName.clear();
    VelkSaveData::current = std::make_shared<VelkSaveData>();
    VelkSaveData::current->playerName = "RINA";
    first_->Refresh();
    EXPECT_EQ(first_->nameLabel->text(), "RINA");
    Core::playerName = "Ona";
    first_->Refresh();
    EXPECT_EQ(first_->nameLabel->text(), "Ona") << "the older name comes first";
}

TEST_F(LegacyProfileBoxTest, EnergyStaysHiddenAndAZeroMaximumReadsEmpty) {
    // The fill is energy divided by maximum, so 5 of 10 gives 0.5. A maximum of 0 or below gives 0
    // instead of a division: 3 / -2 would otherwise come out as -1.5. The label still prints both
    // numbers as they are, "3 / -2".
    const struct {
        int energy, maximum;
        float fill;
    } cases[] = {{5, 10, 0.5f}, {10, 10, 1.0f}, {3, 0, 0.0f}, {3, -2, 0.0f}};
    for (const auto& c : cases) {
        Core::SetEnergy(c.energy);
        Core::SetMaxEnergy(c.maximum);
        first_->Refresh();
        EXPECT_FLOAT_EQ(first_->energyFill, c.fill) << c.energy << " / " << c.maximum;
        EXPECT_FLOAT_EQ(first_->energyBar->fillAmount(), c.fill) << "the bar shows the fill";
        EXPECT_EQ(first_->eneryLabel->text(), std::to_string(c.energy) + " / " + std::to_string(c.maximum));
        // Text and fill are kept up to date on inactive objects, which is why the checks above
        // read values and not what is visible.
        EXPECT_FALSE(first_->eneryLabel->gameObject().activeSelf());
        EXPECT_FALSE(first_->energyBar->gameObject().activeSelf());
    }
}

// A press with nothing on the stack pushes nothing. With one container below, the first press
// makes the size 2, and a press from the other box finds the store on top and leaves it at 2.
TEST_F(LegacyProfileBoxTest, StoreOpensOnceAndNeverOnAnEmptyStack) {
    first_->StorePressed();
    EXPECT_TRUE(Core::containerStack.empty());

    Core::PushContainer(engine::GameObject::Create("WorldScreenContainer"));
    first_->StorePressed();
    ASSERT_EQ(Core::containerStack.size(), 2u);
    // The template's name is searched for within the object's name, so extra text around it does
    // not matter.
    EXPECT_NE(Core::containerStack.back()->name().find(ProfileBox::kStoreTemplate), std::string::npos);
    second_->StorePressed();
    EXPECT_EQ(Core::containerStack.size(), 2u) << "the store is already on top";

    // Its exit pops it.
    Core::containerStack.back()
        ->transform()
        .Find("Exit")
        ->gameObject()
        .GetComponent<engine::WidgetButton>()
        ->onClick()
        .Invoke();
    // The size is read after a frame, so the exit need not shrink the stack within the click
    // itself.
    RunFrames(1);
    EXPECT_EQ(Core::containerStack.size(), 1u);

    // Disabling a box must reach the touch areas of its child buttons, not just its own flag, and
    // enabling must switch them on again.
    first_->Disable();
    EXPECT_FALSE(first_->isEnabled);
    EXPECT_FALSE(
        first_->transform().Find("UI Root/StoreButton")->gameObject().GetComponent<engine::TouchArea>()->enabled());
    first_->Enable();
    EXPECT_TRUE(
        first_->transform().Find("UI Root/WheelButton")->gameObject().GetComponent<engine::TouchArea>()->enabled());
}

TEST_F(LegacyProfileBoxTest, DotsLayOutFromTheRowAndHighlightOne) {
    engine::GameObject* row = engine::GameObject::Create("Dots");
    auto* dots = row->AddComponent<PremiumShopDots>();
    dots->unselectedDotSprite = LegacyWidgets::Picture("DOWN");
    dots->selectedDotSprite = LegacyWidgets::Picture("UP");
    // A count of 0 makes no dots and leaves the row where it stands.
    dots->Load(0);
    EXPECT_TRUE(dots->dots.empty());
    EXPECT_FLOAT_EQ(row->transform().localPosition().x, 0.0f);

    dots->Load(4);
    ASSERT_EQ(dots->dots.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(dots->dots[i]->transform().localPosition().x, 30.0f * i);
    }
    // The row moves left by half of 4 times 30, which is 60. The move is relative to where the row
    // is, so the second Load(4) ends at -120.
    EXPECT_FLOAT_EQ(row->transform().localPosition().x, -60.0f);
    dots->Load(4);
    // No frame has run since the reload, so Load must take the old dots off the row at once;
    // otherwise 8 children would be counted.
    EXPECT_EQ(row->transform().childCount(), 4) << "the old dots are gone";
    EXPECT_FLOAT_EQ(row->transform().localPosition().x, -120.0f) << "a reload shifts again";

    // -1 and 4 lie outside 0 to 3, so they match no dot and all four must show the unselected
    // picture. 2 comes last so that UnselectAll has a lit dot to clear.
    for (int index : {-1, 4, 2}) {
        dots->Select(index);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(dots->dots[i]->sprite(), i == index ? dots->selectedDotSprite : dots->unselectedDotSprite)
                << "select " << index << ", dot " << i;
        }
    }
    dots->UnselectAll();
    EXPECT_EQ(dots->dots[2]->sprite(), dots->unselectedDotSprite);
}

} // namespace
