// The older battle's developer tuning panel, built into developer builds, on a real battle run headless:
// species stepping, displacement steps read back every frame, the shadow rounding, the copied table line,
// the ground and guide buttons, the panel's own button, and its two sliders pressed and dragged with the
// pointer.
#ifdef VELK_DEVELOPER_BUILD

#include "content/species/MonsterDatabase.h"
#include "effects/tables/MonsterDisplacements.h"
#include "effects/tables/MonsterShadows.h"
#include "engine/codec/Utf8.h"
#include "engine/input/Clipboard.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/widgets/WidgetSlider.h"
#include "legacy/battle/Neptune.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "tests/legacy/LegacyBattleFixture.h"
#include "tests/legacy/LegacyTaps.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// Opens a real battle, switches on its tuning panel and checks that every press or drag reaches
// the battle, the shared tables and the panel's own labels. Panel must come first in a test,
// because it creates the battle and runs the panel past its warm-up; the helpers and checks then
// use battle_. The plain tests mostly call the panel's handlers directly, while the slider fixture
// adds drawing and sends pointer events at points worked out from the slider's track. The
// displacement table and the list of background sprites are static, so they are reset around each
// test.
class TuningPanelWorld : public LegacyBattleFixture {
protected:
    using LegacyBattleFixture::LegacyBattleFixture;

    // The sprite list is emptied so that the panel's start has to fill it, which the ground test
    // counts on. Loading the table again removes displacements written by an earlier test.
    void SetUp() override {
        LegacyBattleFixture::SetUp();
        Core::backgroundSpritesToRetainInMemory.clear();
        MonsterDisplacements::Load();
    }

    // Undoes the rows written through the panel, so tests that run later see the loaded values.
    void TearDown() override {
        MonsterDisplacements::Load();
        Core::backgroundSpritesToRetainInMemory.clear();
        LegacyBattleFixture::TearDown();
    }

    // A battle at the player's first turn with its panel started and past its warm-up.
    Neptune& Panel() {
        battle_ = &OpenBattle({Monster("SPROUTI", 20, 200)}, {Monster("TREEMI", 8)});
        EXPECT_GE(RunUntilTurn(battle_), 0);
        EXPECT_FALSE(battle_->neptune->activeSelf()) << "a battle starts with its own menus";
        // Activating the object starts the panel. Its warm-up is given in seconds, hence the 60
        // frames for each, and two more frames carry it past the end.
        battle_->neptune->SetActive(true);
        RunFrames(static_cast<int>(Neptune::kWarmUp * 60) + 2);
        return *battle_->neptune->GetComponent<Neptune>();
    }

    // Empty until Panel has run.
    engine::Ref<BattleScreenController> battle_;
};

using LegacyTuningPanelTest = TuningPanelWorld;

// Drawn, so that the sliders' pictures can be found in the frame's draw list.
class LegacyTuningSliderTest : public TuningPanelWorld {
protected:
    // The frame size is fixed here because DrawnCentre relies on its height of 750.
    LegacyTuningSliderTest() : TuningPanelWorld(engine::HeadlessBackend::Options{1334, 750, true}) {}

    // The screen point (origin bottom-left) `along` the slider's track, 0 its left end and 1 its right, through
    // the battle's camera.
    engine::Vector2 OnTrack(const engine::WidgetSlider& slider, float along) const {
        // `along` is not limited to 0 and 1: 3 lies two track widths beyond the right end, which
        // lets a test drag off the slider.
        const engine::Rect track = slider.GetComponent<engine::Widget>()->localRect();
        const engine::Vector3 world =
            slider.transform().TransformPoint({track.x + track.width * along, track.y + track.height / 2, 0});
        // The slider is drawn by the battle's own camera, so the point must be projected by that
        // camera to meet it under the pointer.
        const auto* camera = battle_->transform().Find("BattleCamera")->gameObject().GetComponent<engine::Camera>();
        const engine::Vector3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    // Presses the pointer `from` along the slider's track, then moves it to each point of `to` a frame apart,
    // calling `seen` after each move, and lifts it at the last.
    void Drag(const engine::WidgetSlider& slider, float from, const std::vector<float>& to,
              const std::function<void()>& seen = nullptr) {
        // Each pointer event is queued for the coming frame and that frame is run at once, so
        // `seen` looks at the state right after the move it follows.
        input().PointerDown(frame() + 1, OnTrack(slider, from));
        RunFrames(1);
        for (const float along : to) {
            input().PointerMove(frame() + 1, OnTrack(slider, along));
            RunFrames(1);
            if (seen) {
                seen();
            }
        }
        // Lifted where the last move ended, so the release itself does not change the value. With
        // no moves it is lifted where it was pressed.
        input().PointerUp(frame() + 1, OnTrack(slider, to.empty() ? from : to.back()));
        RunFrames(1);
    }

    // The centre of what the last frame drew for `label`, as a screen point with the origin bottom-left.
    static engine::Vector2 DrawnCentre(const std::string& label) {
        // Exactly one picture may carry the label; with none, the failure is recorded and a zero
        // point is returned instead of reading an empty list.
        const auto records = engine::Graphics::LastFrame().WithLabel(label);
        EXPECT_EQ(records.size(), 1u) << label;
        if (records.empty()) {
            return {};
        }
        const engine::Rect at = records.front()->screen;
        // Drawn rectangles count y from the top and pointer positions from the bottom, so y is
        // flipped. A picture 40 high at y = 100 has its centre 120 from the top, which gives 630.
        return {at.x + at.width / 2, 750 - (at.y + at.height / 2)};
    }
};

// A unit that enters sets the scale slider to its master scale plus a half, where a drag starts from.
TEST_F(LegacyTuningPanelTest, TheScaleSliderFollowsTheEnteringUnit) {
    Neptune& panel = Panel();
    for (int step = 0; step < 3; ++step) {
        // Plants a value without telling the battle, so the slider has to be set anew by the unit
        // that enters while the battle's scale stays as it was.
        panel.scaleSlider->SetValueWithoutNotify(0.95f);
        input().Tap(frame() + 1, ScreenCentreOf(*panel.nexxxxxt));
        RunFrames(2);
        // The slider's range of 0 to 1 stands for scales from -0.5 to 0.5, and a scale outside
        // that is held to the nearer end.
        EXPECT_FLOAT_EQ(panel.scaleSlider->value(), std::clamp(battle_->extraMasterScale + 0.5f, 0.0f, 1.0f))
            << battle_->currentPlayerUnit->name;
    }
}

// The panel opens at index 0, so one press back wraps to the last species and one press forward
// wraps to index 0 again. Both sides of the battle change species together.
TEST_F(LegacyTuningPanelTest, BackOnTheFirstSpeciesGoesToTheLastAndNextOnTheLastToTheFirst) {
    Neptune& panel = Panel();
    EXPECT_FALSE(battle_->battleMenu->activeSelf()) << "the panel's start hides the battle menu";
    EXPECT_FALSE(battle_->captureButton->activeSelf());
    const std::vector<std::string> names = MonsterDatabase::monsterList();
    panel.BackButtonPressed();
    EXPECT_EQ(panel.monsterIndex, static_cast<int>(names.size()) - 1);
    ASSERT_TRUE(battle_->currentPlayerUnit && battle_->currentEnemyUnit);
    EXPECT_EQ(engine::Utf8::ToUpper(battle_->currentPlayerUnit->name), names.back());
    EXPECT_EQ(engine::Utf8::ToUpper(battle_->currentEnemyUnit->name), names.back());
    EXPECT_EQ(battle_->currentPlayerUnit->level, Neptune::kSummonLevel);
    panel.NexxtPressed();
    EXPECT_EQ(panel.monsterIndex, 0);
    EXPECT_EQ(engine::Utf8::ToUpper(battle_->currentPlayerUnit->name), names.front());
}

// Starts from a known -10 and steps twice: -10, -5, 0. The frame after each press lets the panel
// read the stored value back, so the second step builds on the first.
TEST_F(LegacyTuningPanelTest, EachStepWritesTheValueReadBackFromTheBattle) {
    Neptune& panel = Panel();
    const std::string name = engine::Utf8::ToUpper(battle_->currentPlayerUnit->name);
    MonsterDisplacements::Write(name, 1, -10);
    battle_->MonsterDisplacementUpdated();
    RunFrames(1);
    panel.BackUP();
    RunFrames(1);
    panel.BackUP();
    RunFrames(1);
    EXPECT_EQ((*MonsterDisplacements::Get(name))[1], 0);
    EXPECT_EQ(panel.backY, 0);
}

// 0.125 gives 12.5, which goes down to 12, and 0.375 gives 37.5, which goes up to 38; rounding
// halves upward would make the first 13. Both fractions are exact in binary, so these are true
// halves.
TEST_F(LegacyTuningPanelTest, TheShadowScaleRoundsHalvesToEven) {
    Neptune& panel = Panel();
    for (const auto& [value, scale] : std::vector<std::pair<float, int>>{{0.125f, 12}, {0.375f, 38}, {0.5f, 50}}) {
        panel.shadowScaleSlider->SetValue(value);
        EXPECT_EQ(panel.lastShadowScale, scale) << value;
    }
}

TEST_F(LegacyTuningPanelTest, TheCopiedLineCarriesTheSpeciesRow) {
    Neptune& panel = Panel();
    const std::string name = MonsterDatabase::monsterList().front();
    for (const auto& [index, value] : std::vector<std::pair<int, int>>{{0, 10}, {1, -20}, {2, 0}, {3, 35}, {4, 120}}) {
        MonsterDisplacements::Write(name, index, value);
    }
    // Going forward and back returns to the first species through a new summon, after its row was
    // written.
    panel.NexxtPressed();
    panel.BackButtonPressed(); // summons the first species again, sized to its row's width
    // Whatever the slider stood at, the second call is then a real change, from 0.4 to 0.5.
    panel.shadowScaleSlider->SetValue(0.4f);
    panel.shadowScaleSlider->SetValue(0.5f);
    RunFrames(1);
    panel.copyy();
    const std::string line = engine::Clipboard::GetText();
    // The five written displacements come first, in index order, and the shadow scale as a whole
    // percentage comes last: 0.5 gives 50.
    EXPECT_EQ(line, "data[\"" + name + "\"] = new int[]{10,-20,0,35,120,50};");
}

// Four presses show guideSprites 0 to 3 with the status box hidden. The fifth leaves the cycle:
// the index returns to -1 and the first picture comes back.
TEST_F(LegacyTuningPanelTest, FiveGuidePressesEndOnTheStartingPictureWithTheMenusBack) {
    Neptune& panel = Panel();
    const auto start = panel.guide->sprite();
    for (int press = 0; press < 4; ++press) {
        panel.GuidePressed();
        EXPECT_EQ(panel.guide->sprite(), panel.guideSprites[static_cast<std::size_t>(press)]);
        EXPECT_FALSE(battle_->playerStatusBox->activeSelf());
    }
    panel.GuidePressed();
    EXPECT_EQ(panel.guide->sprite(), start);
    EXPECT_EQ(panel.guideIndex, -1);
    // The parts are listed by address, so the loop looks at the battle's own references without
    // copying them.
    for (const auto* part : {&battle_->battleMenu, &battle_->captureButton, &battle_->playerStatusBox,
                             &battle_->enemyStatusBox, &battle_->staminaBar}) {
        EXPECT_TRUE((*part)->activeSelf());
    }
}

// The first press shows ground 2, and after 7 the cycle returns to 1, so entry 0 is never shown by
// the button.
TEST_F(LegacyTuningPanelTest, TheGroundButtonCyclesTheBackgroundGroundsAndAShortListLeavesTheGround) {
    Neptune& panel = Panel();
    ASSERT_EQ(Core::backgroundSpritesToRetainInMemory.size(), 8u) << "filled when the panel starts";
    auto* ground = battle_->backgroundGroundRenderer->GetComponent<engine::SpriteRenderer>();
    std::vector<int> shown;
    for (int press = 0; press < 8; ++press) {
        panel.GroundPressed();
        shown.push_back(panel.groundIndex);
        EXPECT_EQ(ground->sprite(),
                  Core::backgroundSpritesToRetainInMemory[static_cast<std::size_t>(panel.groundIndex)]);
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 4, 5, 6, 7, 1, 2}));
    const auto before = ground->sprite();
    // The last press left the index at 2, so the next ground lies past a list of two entries; the
    // picture on screen must then stay.
    Core::backgroundSpritesToRetainInMemory.resize(2);
    panel.GroundPressed();
    EXPECT_EQ(ground->sprite(), before);
}

// The same button closes and opens the panel. While it is open the battle menu is both inactive
// and parked at x = 2000, so closing has to restore its position as well as show it.
TEST_F(LegacyTuningPanelTest, ClosingThePanelGivesTheMenusBackAndOpeningHidesThemAgain) {
    Neptune& panel = Panel();
    const engine::Vector3 menuAt = panel.originalBattleMenuPosition;
    panel.HidePressed();
    EXPECT_FALSE(panel.box->activeSelf());
    EXPECT_TRUE(battle_->battleMenu->activeSelf());
    EXPECT_EQ(battle_->battleMenu->transform().localPosition().x, menuAt.x);
    panel.HidePressed();
    EXPECT_TRUE(panel.box->activeSelf());
    EXPECT_FALSE(battle_->battleMenu->activeSelf());
    EXPECT_EQ(battle_->battleMenu->transform().localPosition().x, 2000);
}

TEST_F(LegacyTuningSliderTest, DraggingTheScaleSliderResizesBothSpeciesAndATapJumpsThere) {
    Neptune& panel = Panel();
    engine::WidgetSlider& slider = *panel.scaleSlider;
    const float opened = slider.value();
    EXPECT_FLOAT_EQ(opened, std::clamp(battle_->extraMasterScale + 0.5f, 0.0f, 1.0f))
        << "the panel opens on the unit's own scale";
    // The press lands on the slider's current value, so it changes nothing by itself. Ending at
    // 0.8 gives a scale of 0.8 - 0.5 = 0.3, added to the front picture's original scale.
    Drag(slider, opened, {0.7f, 0.8f});
    EXPECT_FLOAT_EQ(slider.value(), 0.8f);
    EXPECT_FLOAT_EQ(battle_->extraMasterScale, 0.3f);
    EXPECT_FLOAT_EQ(battle_->enemyMonster->transform().localScale().x,
                    BattleScreenController::originalFrontScale.x + 0.3f);

    // A press away from the handle moves it there at once: 0.25 - 0.5 = -0.25, which makes the
    // picture smaller than its original size.
    input().Tap(frame() + 1, OnTrack(slider, 0.25f));
    RunFrames(2);
    EXPECT_FLOAT_EQ(battle_->extraMasterScale, -0.25f);
    EXPECT_FLOAT_EQ(battle_->enemyMonster->transform().localScale().x,
                    BattleScreenController::originalFrontScale.x - 0.25f);
}

TEST_F(LegacyTuningSliderTest, TheShadowSliderDraggedToAnEighthAndThreeEighthsShows12And38) {
    Neptune& panel = Panel();
    const std::string species = battle_->currentPlayerUnit->name;
    std::vector<std::pair<int, std::string>> shown;
    // The number and its label are recorded after each move, so the value in the middle of the
    // drag is checked too, not only the last one.
    Drag(*panel.shadowScaleSlider, 0.5f, {0.125f, 0.375f},
         [&] { shown.emplace_back(panel.lastShadowScale, LegacyWidgets::LabelOf(panel.shadowLabel.get())->text()); });
    EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{{12, "12"}, {38, "38"}}));
    // Only the shown number is rounded to 38; the table and the shadow's size keep the exact
    // 0.375.
    EXPECT_FLOAT_EQ(MonsterShadows::Get(engine::Utf8::ToUpper(species)), 0.375f);
    EXPECT_FLOAT_EQ(battle_->enemyShadow->transform().localScale().x, 0.375f);
}

TEST_F(LegacyTuningSliderTest, ADragPastEitherEndHoldsTheSliderToItsEnd) {
    Neptune& panel = Panel();
    std::vector<float> values;
    // The slider keeps following a pointer that has left the track, held to the ends: 3 gives 1,
    // -3 gives 0 and 1.2 gives 1. The scale then ends at 1 - 0.5 = 0.5.
    Drag(*panel.scaleSlider, 0.5f, {3.0f, -3.0f, 1.2f}, [&] { values.push_back(panel.scaleSlider->value()); });
    EXPECT_EQ(values, (std::vector<float>{1.0f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(battle_->extraMasterScale, 0.5f);
    Drag(*panel.shadowScaleSlider, 0.5f, {-3.0f});
    EXPECT_EQ(panel.lastShadowScale, 0);
}

TEST_F(LegacyTuningSliderTest, TheDrawnHandleFollowsTheValueAlongTheTrack) {
    Neptune& panel = Panel();
    const engine::WidgetSlider& slider = *panel.shadowScaleSlider;
    // The middle of the track is where 0.5 lies, and the handle starts there too, so track and
    // handle share a centre before the drag.
    EXPECT_EQ(DrawnCentre("ShadowScaleSlider"), OnTrack(slider, 0.5f)) << "the track is drawn";
    EXPECT_EQ(DrawnCentre("ShadowScaleSliderHandle"), OnTrack(slider, 0.5f));
    Drag(slider, 0.5f, {0.125f});
    EXPECT_EQ(DrawnCentre("ShadowScaleSliderHandle"), OnTrack(slider, 0.125f));
    EXPECT_EQ(DrawnCentre("ScaleSliderHandle"), OnTrack(*panel.scaleSlider, panel.scaleSlider->value()))
        << "the other slider stays";
    // Setting the value without a notification still moves the drawn handle, by the next frame.
    panel.shadowScaleSlider->SetValueWithoutNotify(1.0f);
    RunFrames(1);
    EXPECT_EQ(DrawnCentre("ShadowScaleSliderHandle"), OnTrack(slider, 1.0f)) << "set values move it too";
}

TEST_F(LegacyTuningSliderTest, AClosedPanelsSlidersTakeNoPresses) {
    Neptune& panel = Panel();
    // Worked out while the panel is open and used for both taps. The second tap, after reopening,
    // shows that the point does lie on the slider, so the first one was ignored because the panel
    // was closed.
    const engine::Vector2 track = OnTrack(*panel.scaleSlider, 0.1f);
    const float before = panel.scaleSlider->value();
    panel.HidePressed();
    input().Tap(frame() + 1, track);
    RunFrames(2);
    EXPECT_EQ(panel.scaleSlider->value(), before);
    EXPECT_TRUE(engine::Graphics::LastFrame().WithLabel("ScaleSliderHandle").empty());
    panel.HidePressed();
    input().Tap(frame() + 1, track);
    RunFrames(2);
    EXPECT_FLOAT_EQ(panel.scaleSlider->value(), 0.1f);
}

} // namespace

#endif
