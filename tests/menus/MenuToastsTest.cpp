// The two toasts over the map (the Zarnmite counter and the save notice) on their timelines, and the two
// endless button animations frame by frame.
#include "core/model/Inventory.h"
#include "core/save/GameSavedContainer.h"
#include "engine/core/World.h"
#include "menus/ZarnmitePopup.h"
#include "overworld/menus/VelkMessageBoxActionButton.h"
#include "overworld/menus/VelkPLinkerButtonAnimation.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"
#include "tests/menus/ZarnPadWorld.h"

#include <gtest/gtest.h>

namespace {

// Finds toasts by object name in the world, since showing one hands nothing back to the test.
class MenuToastsTest : public ZarnPadWorld {
protected:
    static std::vector<engine::GameObject*> Live(const char* name) {
        std::vector<engine::GameObject*> live;
        for (engine::GameObject* object : engine::World::Get().ObjectsNamed(name)) {
            // An object already marked for destruction can still be listed under its name;
            // counting it would make a finished toast look alive.
            if (!object->IsBeingDestroyed()) {
                live.push_back(object);
            }
        }
        return live;
    }
};

TEST_F(MenuToastsTest, TheZarnmiteCounterSlidesInHoldsAndLeaves) {
    // The second pass starts only after the first popup has gone, so exactly one is expected each
    // time. The labels read "0 / 41" and "3 / 41".
    for (const int owned : {0, 3}) {
        SCOPED_TRACE(owned);
        StartOnPlainMap();
        Inventory::Get("ZARNMITE")->setAmount(owned);
        map().ShowZarnmiteCounter();
        RunFrames(1);
        auto live = Live("ZarnmitePopup");
        ASSERT_EQ(live.size(), 1u);
        ZarnmitePopup& popup = *live[0]->GetComponent<ZarnmitePopup>();
        EXPECT_EQ(popup.label->text(), std::to_string(owned) + " / 41");
        const float start = popup.box->localPosition().x;
        RunSeconds(0.6f);
        const float home = popup.box->localPosition().x;
        // The start is read after one frame, when the slide may already have begun, so the check
        // leaves 100 of the 600 units as slack.
        EXPECT_GT(start, home + 500) << "it starts 600 units to the right";
        // Elapsed frames are 1 + 36 + 201 = 238, about 3.97 s. The later waits reach 280 (4.67 s),
        // 355 (5.92 s) and 361 (6.02 s), on either side of the popup's end.
        RunSeconds(3.35f);
        EXPECT_FLOAT_EQ(popup.box->localPosition().x, home) << "still in place just before 4 s";
        RunSeconds(0.7f);
        EXPECT_FLOAT_EQ(popup.box->localPosition().x, home + 600);
        RunSeconds(1.25f);
        EXPECT_FALSE(Live("ZarnmitePopup").empty());
        RunSeconds(0.1f);
        EXPECT_TRUE(Live("ZarnmitePopup").empty()) << "gone at 6 s";
    }
    Inventory::Get("ZARNMITE")->setAmount(0);
}

TEST_F(MenuToastsTest, TwoSavesOneSecondApartShowTwoNoticesEachForTwoSeconds) {
    StartOnPlainMap();
    // Starting the map shows a notice too; it has to be gone first or it would be counted with the
    // two below.
    RunSeconds(2.1f);
    ASSERT_TRUE(Live(GameSavedContainer::kTemplate).empty()) << "the notice of the map's own save is gone";
    VelkSaveData::SpawnGameSaved();
    RunSeconds(1);
    VelkSaveData::SpawnGameSaved();
    RunFrames(1);
    const auto both = Live(GameSavedContainer::kTemplate);
    ASSERT_EQ(both.size(), 2u);
    auto* label = both[0]->transform().Find("Box/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject().GetComponent<engine::Text>()->text(), GameStrings::Get("ui/zarnpad", 55));
    // The first notice is now at frame 61 and reaches 115 (1.92 s), then 124 (2.07 s). The second
    // started 60 frames later, so it is at 118 (1.97 s) and 127 (2.12 s) at the last two checks.
    // Each notice therefore keeps its own time, and a new one neither replaces nor prolongs the
    // old.
    RunSeconds(0.9f);
    EXPECT_EQ(Live(GameSavedContainer::kTemplate).size(), 2u);
    RunSeconds(0.15f);
    EXPECT_EQ(Live(GameSavedContainer::kTemplate).size(), 1u) << "the first is gone 2 s after its start";
    RunSeconds(0.9f);
    EXPECT_EQ(Live(GameSavedContainer::kTemplate).size(), 1u);
    RunSeconds(0.15f);
    EXPECT_TRUE(Live(GameSavedContainer::kTemplate).empty());
}

TEST_F(MenuToastsTest, TheHarbourTownsZarnmiteIsFoundAndCountedOnce) {
    Inventory::Get("ZARNMITE")->setAmount(0);
    // The zarnmite lies on the beach at (19, 1); the player stands beside it.
    StartOn(3, 18, 1);
    VelkEvent* pickup = map().eventForID(13);
    ASSERT_NE(pickup, nullptr);
    // The player at (18, 1) has to face right before the check, which looks at the tile in front,
    // and the button press comes last.
    player()->ChangeDirection("RIGHT");
    map().CheckForActionableEventsInFrontOfPlayer();
    map().ActionButtonPressed();
    ASSERT_EQ(map().currentExecutingEvent.get(), pickup);
    RunFrames(2);
    EXPECT_EQ(Inventory::amount("ZARNMITE"), 1);
    EXPECT_TRUE(Live("ZarnmitePopup").empty()) << "the counter follows the find";
    // The item is counted within two frames, but its popup appears only during this wait, so the
    // two are checked separately.
    RunSeconds(3.1f);
    auto live = Live("ZarnmitePopup");
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->GetComponent<ZarnmitePopup>()->label->text(), "1 / 41");
    RunSeconds(1);
    // Looked up again by id, because the earlier pointer may no longer refer to a live event.
    EXPECT_EQ(map().eventForID(13), nullptr) << "taken for good";
    Inventory::Get("ZARNMITE")->setAmount(0);
}

// The index after each of `steps` frames of `dt` seconds.
std::vector<int> Indexes(VelkPLinkerButtonAnimation& animation, int steps, float dt) {
    std::vector<int> seen;
    for (int i = 0; i < steps; ++i) {
        // Steps the caller's own animation, so successive calls continue one timeline with its
        // index, direction and hold intact.
        animation.Step(dt);
        seen.push_back(animation.index_);
    }
    return seen;
}

TEST_F(MenuToastsTest, TheDeviceButtonPlaysForwardsHoldsPlaysBackAndHolds) {
    // Stepped by hand outside any scene, so the time per step is exact. Only the number of frames
    // matters here, which is why all three use the same picture.
    VelkPLinkerButtonAnimation animation;
    for (int i = 0; i < 3; ++i) {
        animation.frames.push_back(VelkCache::GetPictureSprite("ZarnPad/Arrow"));
    }
    // Frames of 0.25 s: one step each; the hold of 2 s takes 8 frames, that of 1 s 4.
    EXPECT_EQ(Indexes(animation, 3, 0.25f), (std::vector<int>{1, 2, 2}));
    // The third step finds the index already at the last frame and starts the hold at its full 2
    // s; none of that step's 0.25 s is taken off. Seven more steps leave 0.25 s, and the eighth
    // turns the direction without moving the index.
    EXPECT_FLOAT_EQ(animation.lockTimer, 2);
    EXPECT_EQ(Indexes(animation, 7, 0.25f), std::vector<int>(7, 2));
    EXPECT_FALSE(animation.reverse);
    Indexes(animation, 1, 0.25f);
    EXPECT_TRUE(animation.reverse) << "the hold ends after 2 s";
    EXPECT_EQ(Indexes(animation, 3, 0.25f), (std::vector<int>{1, 0, 0}));
    EXPECT_FLOAT_EQ(animation.lockTimer, 1);
    Indexes(animation, 3, 0.25f);
    EXPECT_TRUE(animation.reverse);
    Indexes(animation, 1, 0.25f);
    EXPECT_FALSE(animation.reverse) << "the hold ends after 1 s";
    EXPECT_EQ(Indexes(animation, 1, 5.0f), (std::vector<int>{1})) << "a long frame still advances by one";
    // The index stays at 1 after the first 0.02 s, so nothing of the 5 s step's surplus was
    // carried over.
    EXPECT_EQ(Indexes(animation, 2, 0.02f), (std::vector<int>{1, 2})) << "0.04 s gathered over two frames";
}

TEST_F(MenuToastsTest, DeviceButtonWithOneFrameStaysOnItAndWithNoneShowsNothing) {
    VelkPLinkerButtonAnimation one;
    one.frames.push_back(VelkCache::GetPictureSprite("ZarnPad/Arrow"));
    // 200 steps of 0.05 s make 10 s, longer than both holds together, so the turns at either end
    // are covered as well.
    for (int i = 0; i < 200; ++i) {
        one.Step(0.05f);
        ASSERT_EQ(one.index_, 0);
    }
    VelkPLinkerButtonAnimation none;
    // With an empty list there is no valid index, so stepping must neither move the index nor read
    // a frame.
    for (int i = 0; i < 10; ++i) {
        none.Step(0.05f);
    }
    EXPECT_EQ(none.index_, 0);
}

TEST_F(MenuToastsTest, TheTopMenuAnimatesTheDeviceButtonAndTheMessageBoxItsActionSign) {
    StartOnPlainMap();
    auto* animation = map().ZarnPadButton->GetComponent<VelkPLinkerButtonAnimation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->frames.size(), 6u);
    // Five frames gather about 0.083 s, more than the 0.04 s that is enough for one advance, and
    // too few to reach the end and come back to 0.
    RunFrames(5);
    EXPECT_EQ(animation->display->sprite(), animation->frames[static_cast<std::size_t>(animation->index_)]);
    EXPECT_GT(animation->index_, 0);

    auto* sign = map().messageBox->transform().Find("ActionButton");
    ASSERT_NE(sign, nullptr);
    auto* blink = sign->gameObject().GetComponent<VelkMessageBoxActionButton>();
    ASSERT_NE(blink, nullptr);
    // The box is shown first so that its child sign is active and gets updated.
    map().messageBox->SetActive(true);
    RunFrames(1);
    // The starting state is read, not assumed; the check after 0.75 s only needs the sign to have
    // flipped an odd number of times.
    const bool before = blink->pressed;
    RunSeconds(0.75f);
    EXPECT_NE(blink->pressed, before);
    EXPECT_EQ(blink->display->sprite(), blink->pressed ? blink->pressedSprite : blink->normalSprite);
    // Without this, a missing pressed sprite could match an empty display and the comparison above
    // would still pass.
    EXPECT_NE(blink->pressedSprite, nullptr);
}

} // namespace
