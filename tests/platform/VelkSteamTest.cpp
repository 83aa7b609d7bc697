// The desktop layer: queries that stay silent in the phone edition, and the cursor's location rules.
#include "platform/VelkSteam.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "tests/support/DesktopCursorHolder.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/TestEdition.h"

#include <gtest/gtest.h>

namespace {

// Writes down what the per-frame queries answer.
class QueryProbe : public engine::Behaviour<QueryProbe> {
public:
    // Update adds one entry to each of the three lists, so an index counts the frames since the
    // lists were last cleared.
    std::vector<bool> right;
    std::vector<bool> action;
    std::vector<bool> movingUp;

    void Update() override {
        right.push_back(VelkSteam::JustPressedRight());
        action.push_back(VelkSteam::PressedActionButton());
        movingUp.push_back(VelkSteam::IsMovingUp());
    }
};

class VelkSteamTest : public HeadlessFixture {
protected:
    // The edition a test chose; the phone's again when the test ends.
    TestEdition edition;
    // The edition and the screen size outlast a single test, so both go back to the phone's values
    // here, before the base fixture takes down the rest.
    void TearDown() override {
        edition.Select(false);
        engine::Screen::SetSize(1334, 750, false);
        HeadlessFixture::TearDown();
    }

    // A registered cursor holder with its container, as the desktop edition makes it.
    VelkSteam& MakeHolder() { return MakeDesktopCursorHolder(); }
};

TEST_F(VelkSteamTest, QueriesAnswerOnlyInTheDesktopEditionAndOnlyInTheFrameOfThePress) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<QueryProbe>();
    // A tap set for frame() + 1 falls in the first frame that RunFrames then runs; in the desktop
    // half below the same tap shows at index 0.
    input().TapKey(frame() + 1, engine::Key::RightArrow);
    input().TapKey(frame() + 1, engine::Key::Return);
    RunFrames(3);
    EXPECT_EQ(probe->right, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(probe->action, (std::vector<bool>{false, false, false}));

    edition.Select(true);
    // The probe still holds three entries from the phone half; without clearing, the comparisons
    // below would see six.
    probe->right.clear();
    probe->action.clear();
    probe->movingUp.clear();
    input().TapKey(frame() + 1, engine::Key::RightArrow);
    input().TapKey(frame() + 2, engine::Key::Return);
    // Up is held rather than tapped: down from the first frame and released in the third, it gives
    // true, true, false. IsMovingUp follows the held key, while the other two queries answer for
    // one frame.
    input().PressKey(frame() + 1, engine::Key::UpArrow);
    input().ReleaseKey(frame() + 3, engine::Key::UpArrow);
    RunFrames(3);
    EXPECT_EQ(probe->right, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(probe->action, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(probe->movingUp, (std::vector<bool>{true, true, false}));
}

TEST_F(VelkSteamTest, WithoutAHolderTheCursorHasNoLocationAndNothingHappens) {
    edition.Select(true);
    VelkSteam::SetCursor("battle_main_0", nullptr, 0, 0, "battle");
    EXPECT_FALSE(VelkSteam::IsCursor("battle_main_0"));
    // The answer needs no holder. It depends on the animation's name, since IMPACT is refused even
    // on the desktop, and on the edition, since TELEPORT is refused on the phone.
    EXPECT_FALSE(VelkSteam::IsHDAnimation("ANIMATIONS/IMPACT"));
    EXPECT_TRUE(VelkSteam::IsHDAnimation("ANIMATIONS/TELEPORT"));
    edition.Select(false);
    EXPECT_FALSE(VelkSteam::IsHDAnimation("ANIMATIONS/TELEPORT"));
}

TEST_F(VelkSteamTest, PlacedCursorKeepsItsLocationUntilCleared) {
    edition.Select(true);
    VelkSteam& holder = MakeHolder();
    RunFrames(1);
    ASSERT_EQ(VelkSteam::instance.get(), &holder);
    VelkSteam::SetCursor("gameover_load", nullptr, 0, 0, "YELLOW");
    EXPECT_TRUE(VelkSteam::IsCursor("gameover_load"));
    EXPECT_FALSE(VelkSteam::IsCursor("gameover_checkpoint"));
    VelkSteam::ClearCursor();
    EXPECT_FALSE(VelkSteam::IsCursor("gameover_load"));
    // Clearing forgets the location's name and also hides the container.
    EXPECT_FALSE(holder.cursorContainer->gameObject().activeSelf());
}

TEST_F(VelkSteamTest, OffsetsScaleWithTheScreenWidthOnBothAxes) {
    edition.Select(true);
    // 2668 is twice the usual width of 1334, while 600 is less than the usual height of 750. So x
    // becomes 1000 - 150 * 2 = 700 and y becomes 400 - 150 * 2 = 100; scaling y by the height
    // would give 400 - 150 * 0.8 = 280.
    engine::Screen::SetSize(2668, 600, false);
    VelkSteam& holder = MakeHolder();
    auto* target = engine::GameObject::Create("Target");
    target->transform().SetPosition({1000, 400, 0});
    RunFrames(1);
    VelkSteam::SetCursor("totem", &target->transform(), -150, 0, "");
    EXPECT_FLOAT_EQ(holder.cursorContainer->transform().position().x, 700.0f);
    VelkSteam::SetCursor("totem", &target->transform(), 0, -150, "");
    EXPECT_FLOAT_EQ(holder.cursorContainer->transform().position().y, 100.0f);
}

TEST_F(VelkSteamTest, AFollowingCursorStopsFollowingATargetThatIsGone) {
    edition.Select(true);
    VelkSteam& holder = MakeHolder();
    auto* target = engine::GameObject::Create("Target");
    RunFrames(1);
    VelkSteam::SetFollowingCursor("storage_info", &target->transform(), 10, 0, "");
    // The target moves after the cursor was placed, so 300 + 10 = 310 shows that the position is
    // taken again while frames run.
    target->transform().SetPosition({300, 200, 0});
    RunFrames(1);
    EXPECT_FLOAT_EQ(holder.cursorContainer->transform().position().x, 310.0f);
    engine::GameObject::Destroy(target);
    RunFrames(2);
    // Losing the target ends only the following: the location's name and the last position stay.
    EXPECT_TRUE(VelkSteam::IsCursor("storage_info"));
    EXPECT_FLOAT_EQ(holder.cursorContainer->transform().position().x, 310.0f);
}

} // namespace
