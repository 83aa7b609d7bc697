// The legacy sprite button through the real pointer (touch areas on sprite renderers), the prompt box's
// frame count, the cropped bars and the battle hop.
#include "engine/core/Templates.h"
#include "engine/widgets/TouchArea.h"
#include "legacy/battle/BattleScreenReports.h"
#include "legacy/widgets/ConfirmationBox.h"
#include "legacy/widgets/CroppedBar.h"
#include "legacy/widgets/DatabaseSelector.h"
#include "legacy/widgets/GeneralPromptBox.h"
#include "legacy/widgets/HandCursor.h"
#include "legacy/widgets/JumpTo.h"
#include "legacy/widgets/NewPartyConfirmationBox.h"
#include "legacy/widgets/SpriteButton.h"
#include "tests/legacy/LegacyTestWorld.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Stands in for the owner of a button or a prompt box and counts what it is told; cancels rises
// when a prompt box's frames run out.
struct Counter : SpriteButtonHandler, GeneralPromptBoxHandler {
    int presses = 0;
    int cancels = 0;
    void spriteButtonPressed(SpriteButton&) override { ++presses; }
    void generalPromptBoxCancelled(GeneralPromptBox&) override { ++cancels; }
};

// Records the hop's end.
struct HopWatcher : BattleScreenReports {
    int finished = 0;
    bool returning = false;
    // The flag is the hop's own returning member handed back, which lets the owner tell a hop
    // forward from a hop home.
    void JumpFinished(bool back, JumpTo&) override {
        ++finished;
        returning = back;
    }
    void partyButtonPressed() override {}
    void itemsButtonPressed() override {}
    void runButtonPressed() override {}
    void playerSelectedSkillAtIndex(int) override {}
    void forceSkill(int) override {}
};

class LegacyWidgetsTest : public LegacyTestWorld {};

// A pointer gesture over a 100-unit button at the origin: x positions, one a frame, pressed from the first to
// the last.
struct Gesture {
    const char* name;
    std::vector<float> path;
    // Without a handler the same gesture must still dim and restore the button, and report
    // nothing.
    bool withHandler;
    bool linked;
    int presses;
};

TEST_F(LegacyWidgetsTest, SpriteButtonReportsOnlyAReleaseOverItAndDimsWhileHeld) {
    // The button reaches 50 units to each side of the origin, so 10 and 20 lie on it and 300 does
    // not. What counts is where the pointer is at release: leaving and coming back still gives a
    // press.
    const Gesture gestures[] = {
        {"press and release inside", {0, 10}, true, false, 1},
        {"drag off and release outside", {0, 300}, true, false, 0},
        {"off and back on", {0, 300, 20}, true, false, 1},
        {"no handler", {0, 10}, false, false, 0},
        {"linked sprite", {0, 10}, true, true, 1},
    };
    PixelCamera();
    for (const Gesture& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        Counter counter;
        engine::SpriteRenderer& renderer = SpriteObject("Button", {0, 0, 0}, 100);
        renderer.gameObject().AddComponent<engine::TouchArea>();
        auto* button = renderer.gameObject().AddComponent<SpriteButton>();
        engine::WidgetSprite* linked = nullptr;
        if (gesture.linked) {
            linked = engine::GameObject::Create("Picture")->AddComponent<engine::WidgetSprite>();
            button->linkedWidgetSprite = linked;
        }
        button->handler = gesture.withHandler ? &counter : nullptr;
        RunFrames(1);
        // Input is queued for frames still to come, starting with the next one.
        const int first = frame() + 1;
        input().PointerDown(first, At(gesture.path.front(), 0));
        for (std::size_t i = 1; i < gesture.path.size(); ++i) {
            input().PointerMove(first + static_cast<int>(i), At(gesture.path[i], 0));
        }
        // The release falls on the frame of the last move. For {0, 300, 20} the press is on first,
        // the moves on first + 1 and first + 2, and the release on first + 2 as well.
        const int last = first + static_cast<int>(gesture.path.size()) - 1;
        input().PointerUp(last, At(gesture.path.back(), 0));
        // Runs only the press frame, so the button is still held when its colour is read.
        RunFrames(1);
        // Held: the picture that is seen is dimmed.
        if (linked) {
            EXPECT_FLOAT_EQ(linked->color().a, 0.15f);
            EXPECT_FLOAT_EQ(renderer.color().a, 0.0f) << "the renderer gives way to the linked sprite";
        } else {
            EXPECT_FLOAT_EQ(renderer.color().a, 0.5f);
        }
        // One frame more than the gesture still needs: three positions make four frames in all,
        // with the release on the third.
        RunFrames(static_cast<int>(gesture.path.size()));
        EXPECT_EQ(counter.presses, gesture.presses);
        EXPECT_FALSE(button->down);
        EXPECT_FLOAT_EQ(linked ? linked->color().a : renderer.color().a, 1.0f);
        // A button left at the origin would lie under the next gesture too. The frame at the end
        // runs while counter still exists, as the button's handler points to it.
        engine::GameObject::Destroy(&renderer.gameObject());
        if (linked) {
            engine::GameObject::Destroy(&linked->gameObject());
        }
        RunFrames(1);
    }
}

TEST_F(LegacyWidgetsTest, ASecondPressWhileHeldChangesNothing) {
    Counter counter;
    engine::SpriteRenderer& renderer = SpriteObject("Button", {0, 0, 0}, 100);
    auto* button = renderer.gameObject().AddComponent<SpriteButton>();
    button->handler = &counter;
    // The pointer calls are made directly, without a touch area, to get an order of events in
    // which a second press arrives while the first is held and has left the button.
    button->OnPointerDown({});
    button->OnPointerExit({});
    button->OnPointerDown({});
    EXPECT_FALSE(button->inside) << "the second press does not count as being over the button";
    EXPECT_FLOAT_EQ(renderer.color().a, 0.5f);
    // The release comes while the pointer counts as outside, so it gives no press but restores the
    // colour. The second release finds nothing held.
    button->OnPointerUp({});
    button->OnPointerUp({});
    EXPECT_EQ(counter.presses, 0);
    EXPECT_FLOAT_EQ(renderer.color().a, 1.0f);
}

TEST_F(LegacyWidgetsTest, ConfirmationBoxTellsWhichAnswerAndIgnoresOtherButtons) {
    struct Answers : ConfirmationBoxHandler {
        std::vector<bool> given;
        void confirmationBoxClosed(ConfirmationBox&, bool yes) override { given.push_back(yes); }
    } answers;
    engine::GameObject* root = engine::GameObject::Create("Box");
    auto* box = root->AddComponent<ConfirmationBox>();
    // Built by hand, without a template, so the parts the box uses are assigned here before its
    // first frame.
    box->yesButton = SpriteObject("Yes", {}, 10).gameObject().AddComponent<SpriteButton>();
    box->noButton = SpriteObject("No", {}, 10).gameObject().AddComponent<SpriteButton>();
    box->yesLabel = engine::GameObject::Create("YesLabel")->AddComponent<engine::WidgetLabel>();
    box->handler = &answers;
    RunFrames(1);
    EXPECT_EQ(box->yesLabel->text(), "SI");
    // The box makes itself the handler of its buttons, which is why the answers below can be given
    // through its own spriteButtonPressed.
    EXPECT_EQ(box->yesButton->handler, box);
    auto* other = SpriteObject("Other", {}, 10).gameObject().AddComponent<SpriteButton>();
    box->spriteButtonPressed(*box->noButton);
    // A button that is neither yes nor no must add no answer; the list below holds two entries for
    // three calls.
    box->spriteButtonPressed(*other);
    box->spriteButtonPressed(*box->yesButton);
    EXPECT_EQ(answers.given, (std::vector<bool>{false, true}));
}

TEST_F(LegacyWidgetsTest, NewPartyBoxLabelsItsAnswersAndReportsEachPress) {
    // The template has to be registered before Instantiate can find it by name.
    NewPartyConfirmationBox::Register();
    struct Answers : NewPartyConfirmationBoxHandler {
        std::vector<bool> given;
        void confirmationBoxClosed(NewPartyConfirmationBox&, bool yes) override { given.push_back(yes); }
    } answers;
    auto* box =
        engine::Templates::Instantiate(NewPartyConfirmationBox::kTemplate)->GetComponent<NewPartyConfirmationBox>();
    // A press before a handler is set must do nothing; the answers at the end do not include it.
    box->NoPressed();
    // The text is set before the first frame, and the label is read after it.
    box->text = "START A NEW PARTY?";
    box->handler = &answers;
    RunFrames(1);
    EXPECT_EQ(box->yesLabel->text(), "YES");
    EXPECT_EQ(box->noLabel->text(), "NO");
    EXPECT_EQ(box->messageLabel->text(), "START A NEW PARTY?");
    box->YesPressed();
    box->NoPressed();
    EXPECT_EQ(answers.given, (std::vector<bool>{true, false}));
}

TEST_F(LegacyWidgetsTest, PromptBoxReportsOnceWhenItsFramesRunOut) {
    GeneralPromptBox::Register();
    const struct {
        bool backdrop;
        int frames;
    } loads[] = {{false, 110}, {true, 1}};
    for (const auto& load : loads) {
        SCOPED_TRACE(load.frames);
        Counter counter;
        engine::GameObject* object = engine::Templates::Instantiate(GeneralPromptBox::kTemplate);
        auto* box = object->GetComponent<GeneralPromptBox>();
        box->handler = &counter;
        box->Load("SAVED", load.backdrop, load.frames);
        EXPECT_EQ(box->blackBox->activeSelf(), load.backdrop);
        EXPECT_EQ(box->label->GetComponent<engine::WidgetLabel>()->text(), "SAVED");
        RunFrames(load.frames - 1);
        EXPECT_EQ(counter.cancels, 0);
        RunFrames(1);
        EXPECT_EQ(counter.cancels, 1) << "on frame " << load.frames;
        // The box goes on running after its report and must not send another.
        RunFrames(30);
        EXPECT_EQ(counter.cancels, 1);
        engine::GameObject::Destroy(object);
    }
    // Never loaded: silent.
    Counter counter;
    auto* silent = engine::Templates::Instantiate(GeneralPromptBox::kTemplate)->GetComponent<GeneralPromptBox>();
    silent->handler = &counter;
    // Longer than the 110 frames used above, so a box that counted without being loaded would show
    // up.
    RunFrames(200);
    EXPECT_EQ(counter.cancels, 0);
}

TEST_F(LegacyWidgetsTest, BarsCropTheirPictureToTheHeldProgress) {
    engine::SpriteRenderer& wide = SpriteObject("Stamina", {}, 10);
    // Known picture sizes make the crops easy to follow: 200 wide for the horizontal bar, 80 high
    // for the vertical one.
    wide.SetSprite(Plain(200, 20));
    auto* horizontal = wide.gameObject().AddComponent<HorizontalBar>();
    engine::SpriteRenderer& tall = SpriteObject("Health", {}, 10);
    tall.SetSprite(Plain(30, 80));
    auto* vertical = tall.gameObject().AddComponent<VerticalBar>();
    const struct {
        int written;
        int held;
        float width;
        float height;
    } cases[] = {{150, 100, 200, 80}, {50, 50, 100, 40}, {-5, 0, 0, 0}, {0, 0, 0, 0}, {37, 37, 74, 29.6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const auto before = wide.sprite();
        horizontal->progress = c.written;
        vertical->progress = c.written;
        RunFrames(1);
        // The bar writes the limited value back into progress, so a reader sees 100 after writing
        // 150.
        EXPECT_EQ(horizontal->progress, c.held);
        EXPECT_EQ(horizontal->displayedProgress, c.held);
        if (c.written == 0) {
            EXPECT_EQ(wide.sprite(), before) << "the same value makes no new sprite";
            continue;
        }
        ASSERT_TRUE(wide.sprite() && tall.sprite());
        EXPECT_FLOAT_EQ(wide.sprite()->Size().x, c.width);
        EXPECT_FLOAT_EQ(wide.sprite()->Size().y, 20);
        // The pivot sits on the left edge, so the bar shrinks towards the left; the vertical one
        // has it at the bottom and shrinks downwards.
        EXPECT_EQ(wide.sprite()->Pivot(), (engine::Vector2{0.0f, 0.5f}));
        EXPECT_FLOAT_EQ(tall.sprite()->Size().x, 30);
        EXPECT_NEAR(tall.sprite()->Size().y, c.height, 1e-4f);
        EXPECT_EQ(tall.sprite()->Pivot(), (engine::Vector2{0.5f, 0.0f}));
    }
}

TEST_F(LegacyWidgetsTest, HopRisesAndFallsThenSnapsOntoItsTargetAndReports) {
    const struct {
        float targetX;
        int speed;
        float firstRise;
        float secondRise;
        int movingFrames;
    } hops[] = {{400, 20, 30, -14, 20}, {-400, 20, 13, -30, 20}, {150, 10, 2, -2, 15},
                {-150, 10, 2, -2, 15},  {0, 20, 0, 0, 0},        {45, 10, 2, -2, 5}};
    for (const auto& hop : hops) {
        SCOPED_TRACE(hop.targetX);
        HopWatcher watcher;
        engine::GameObject* monster = engine::GameObject::Create("Monster");
        auto* jump = monster->AddComponent<JumpTo>();
        jump->battleScreenController = &watcher;
        // Set only to see it come back through JumpFinished.
        jump->returning = true;
        jump->Execute(hop.targetX, 50, 0, hop.speed);
        float lastY = 0;
        for (int f = 1; f <= hop.movingFrames; ++f) {
            RunFrames(1);
            const float y = monster->transform().localPosition().y;
            EXPECT_EQ(watcher.finished, 0) << "frame " << f;
            // The steps are whole numbers, so exact float comparison works. Either rise is
            // accepted here; the order of the two is checked in the test of the long hop.
            EXPECT_TRUE(y - lastY == hop.firstRise || y - lastY == hop.secondRise) << "frame " << f;
            lastY = y;
        }
        // The frame after the last step puts the monster exactly on the target, whatever height
        // the arc ended at, and then reports.
        RunFrames(1);
        EXPECT_EQ(watcher.finished, 1);
        EXPECT_TRUE(watcher.returning);
        EXPECT_EQ(monster->transform().localPosition(), (engine::Vector3{hop.targetX, 50, 0}));
        RunFrames(3);
        EXPECT_EQ(watcher.finished, 1);
        engine::GameObject::Destroy(monster);
    }
}

TEST_F(LegacyWidgetsTest, LongHopRisesForItsFirstHalfAndFallsForItsSecond) {
    HopWatcher watcher;
    engine::GameObject* monster = engine::GameObject::Create("Monster");
    auto* jump = monster->AddComponent<JumpTo>();
    jump->battleScreenController = &watcher;
    jump->Execute(400, 0, 0, 20);
    std::vector<float> rises;
    float lastY = 0;
    for (int f = 0; f < 20; ++f) {
        RunFrames(1);
        rises.push_back(monster->transform().localPosition().y - lastY);
        lastY = monster->transform().localPosition().y;
    }
    // Ten rises of 30 and ten falls of 14 leave it 300 - 140 = 160 above the start, so the arc
    // does not come back down by itself and the final snap is needed.
    std::vector<float> expected(10, 30.0f);
    expected.insert(expected.end(), 10, -14.0f);
    EXPECT_EQ(rises, expected);
    EXPECT_FLOAT_EQ(monster->transform().localPosition().x, 400);
    EXPECT_EQ(watcher.finished, 0);
    RunFrames(1);
    EXPECT_EQ(watcher.finished, 1) << "the snap and the report come on the 21st frame";
}

TEST_F(LegacyWidgetsTest, HandSwaysSevenUnitsEachWayAndResetsToGoLeft) {
    auto* hand = engine::GameObject::Create("Hand")->AddComponent<HandCursor>();
    std::vector<float> xs;
    for (int f = 0; f < 42; ++f) {
        RunFrames(1);
        xs.push_back(hand->transform().localPosition().x);
    }
    // Index 13 is the 14th frame: half a unit a frame for 14 frames makes 7. The next 14 bring it
    // back to 0, and 14 more to -7 again.
    EXPECT_FLOAT_EQ(xs[13], -7.0f);
    EXPECT_FLOAT_EQ(xs[27], 0.0f);
    EXPECT_FLOAT_EQ(xs[41], -7.0f);
    // After 42 frames the hand is due to turn right, towards -6.5. Reset makes it go left once
    // more and leaves it where it is, hence -7.5.
    hand->Reset();
    RunFrames(1);
    EXPECT_FLOAT_EQ(hand->transform().localPosition().x, -7.5f);
}

TEST_F(LegacyWidgetsTest, SelectionFramePulsesFourteenFramesEachWay) {
    auto* frame = engine::GameObject::Create("Frame")->AddComponent<DatabaseSelector>();
    RunFrames(14);
    // The scale grows by 0.0014 a frame, and 14 * 0.0014 = 0.0196. The sum of many small steps is
    // not exact in floats, so a tolerance is used; the depth scale stays at 1.
    EXPECT_NEAR(frame->transform().localScale().x, 1.0196f, 1e-5f);
    EXPECT_NEAR(frame->transform().localScale().y, 1.0196f, 1e-5f);
    EXPECT_FLOAT_EQ(frame->transform().localScale().z, 1.0f);
    RunFrames(14);
    EXPECT_NEAR(frame->transform().localScale().x, 1.0f, 1e-5f);
}

} // namespace
