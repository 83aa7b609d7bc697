// A desktop player on the map with the keys only: the arrows walk, Return talks to the person in front,
// finishes and closes the message and takes the answer the cursor stands on (Down moves it); Q opens the
// wardens menu, which hides the key hints beside the top menu, and Return closes it and shows them again; on
// the totem screen the arrows follow the links between the totems and Return travels at once.
#include "overworld/tables/Totems.h"
#include "overworld/totems/VelkTotem.h"
#include "platform/VelkSteam.h"
#include "services/text/GameStrings.h"
#include "tests/overworld/MapWorld.h"
#include "tests/support/DesktopCursorHolder.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using engine::Key;

constexpr int kMap = 9101;

class MapKeysTest : public MapWorld {
protected:
    void SetUp() override {
        MapWorld::SetUp();
        GameStrings::SetupLanguage("ENGLISH");
        edition.Select(true);
    }

    void TearDown() override {
        VelkSaveData::ALLOW_WARDENS = allowWardens_;
        MapWorld::TearDown();
    }

    void Start(const std::string& events = "{}") {
        DrawMap(kMap, Source21x12(), events);
        StartOn(kMap, 10, 5);
        MakeDesktopCursorHolder();
        RunFrames(70); // the zoom-in ends
    }

    void TapKey(Key key, int framesAfter = 10) {
        input().TapKey(frame() + 1, key);
        RunFrames(1 + framesAfter);
    }

    // Holds `key` until `done` holds (at most `limit` frames), then lets it go; false when it never did.
    bool HoldKeyUntil(Key key, const std::function<bool()>& done, int limit = 120) {
        input().PressKey(frame() + 1, key);
        bool reached = false;
        for (int i = 0; i < limit && !reached; ++i) {
            RunFrames(1);
            reached = done();
        }
        input().ReleaseKey(frame() + 1, key);
        RunFrames(20);
        return reached;
    }

    bool HintsShown() const {
        return VelkMap::instance->steamZarnpadButton->activeSelf() &&
               VelkMap::instance->steamInventoryButton->activeSelf();
    }

    bool allowWardens_ = VelkSaveData::ALLOW_WARDENS;
};

TEST_F(MapKeysTest, ArrowsWalkAndReturnTalksAndTakesTheAnswerTheCursorShows) {
    Start(R"({"3": {"X": 10, "Y": 7, "NAME": "asker", "PAGES": [{"BODY": "FILLERS/1/1",
        "TRIGGER": "ACTION", "VISIBLE": true, "COLLISION": true, "COMMANDS": [
          {"TYPE": "SHOW-MESSAGE", "NAME": "Nurse", "MESSAGE": "extras/000\n12"},
          {"TYPE": "SHOW-CHOICES", "BRANCHES": [
            {"TEXT": "extras/000>1", "ACTIONS": [{"TYPE": "CONTROL-SWITCHES", "ID": 901, "VALUE": true}]},
            {"TEXT": "extras/000>2", "ACTIONS": [{"TYPE": "CONTROL-SWITCHES", "ID": 902, "VALUE": true}]}]}]}]}})");
    EXPECT_TRUE(HintsShown());
    EXPECT_FALSE(map().PremiumButton->gameObject().activeSelf()) << "the desktop edition has no store buttons";
    ASSERT_TRUE(HoldKeyUntil(Key::RightArrow, [this] { return player()->x == 11; })) << "right walks";
    ASSERT_TRUE(HoldKeyUntil(Key::LeftArrow, [this] { return player()->x == 10; })) << "left walks back";
    ASSERT_TRUE(HoldKeyUntil(Key::UpArrow, [this] { return player()->y == 6; })) << "up walks";
    EXPECT_EQ(player()->y, 6) << "the asker blocks the way";
    ASSERT_TRUE(map().actionButton->activeSelf()) << "the asker stands in front";

    TapKey(Key::Return);
    ASSERT_TRUE(map().IsMessageBoxShown()) << "Return talks to the asker";
    for (int i = 0; i < 6 && !map().choiceBox->activeSelf(); ++i) {
        TapKey(Key::Return);
    }
    ASSERT_TRUE(map().choiceBox->activeSelf()) << "Return finishes the message and the question shows";
    RunFrames(60); // the cursor rests on the first answer a moment
    EXPECT_EQ(VelkSteam::currentCursorLocation.value_or(""), "dialogue_choice_first");
    TapKey(Key::DownArrow);
    EXPECT_EQ(VelkSteam::currentCursorLocation.value_or(""), "dialogue_choice_second");
    TapKey(Key::Return, 20);
    EXPECT_TRUE(VelkSaveData::current->GetGlobalSwitch(902));
    EXPECT_FALSE(VelkSaveData::current->GetGlobalSwitch(901));
    EXPECT_FALSE(map().choiceBox->activeSelf());
}

TEST_F(MapKeysTest, QOpensTheWardensAndReturnClosesThemWithTheHints) {
    VelkSaveData::ALLOW_WARDENS = true;
    Start();
    VelkSaveData::current->SetGlobalSwitch(289, true);
    map().TransferToMap(kMap, 10, 5, "DOWN");
    RunFrames(120);
    ASSERT_TRUE(map().WardensButton->gameObject().activeSelf());
    EXPECT_TRUE(map().steamWardensButton->activeSelf()) << "the wardens' hint shows with their button";

    TapKey(Key::Q, 30);
    ASSERT_TRUE(map().WardensMenuContainer) << "Q opens the wardens menu";
    EXPECT_FALSE(HintsShown());
    EXPECT_FALSE(map().steamWardensButton->activeSelf());
    TapKey(Key::Return, 30);
    EXPECT_FALSE(map().WardensMenuContainer) << "Return closes it";
    EXPECT_TRUE(HintsShown());
    EXPECT_TRUE(map().steamWardensButton->activeSelf());
}

TEST_F(MapKeysTest, TheTotemScreenFollowsTheArrowsAndTravelsOnReturn) {
    Totems::Load();
    DrawMap(18, Source21x12());
    Start();
    VelkSaveData::current->SetGlobalSwitch(401, true);
    VelkSaveData::current->SetGlobalSwitch(402, true);
    map().DisplayWarpTotem();
    RunFrames(120); // the screen unlocks at 1.9 s
    VelkTotem& screen = *map().warpTotemUI->GetComponent<VelkTotem>();
    EXPECT_EQ(screen.steamIndex, 0);
    EXPECT_EQ(VelkSteam::currentCursorLocation.value_or(""), "totem");
    TapKey(Key::UpArrow);
    EXPECT_EQ(screen.steamIndex, 0) << "no totem lies above";
    TapKey(Key::RightArrow);
    EXPECT_EQ(screen.steamIndex, 1);
    TapKey(Key::Return);
    EXPECT_TRUE(screen.sceneLocked) << "Return chooses the totem";
    EXPECT_FALSE(screen.confirmationScreen->activeSelf()) << "without the pop-up";
    RunFrames(270);
    EXPECT_EQ(map().mapID, 18);
}

TEST_F(MapKeysTest, ThePhonesShowNoKeyHints) {
    edition.Select(false);
    Start();
    EXPECT_FALSE(HintsShown());
    EXPECT_FALSE(map().steamWardensButton->activeSelf());
    EXPECT_TRUE(map().PremiumButton->gameObject().activeSelf()) << "the store buttons stay on the phones";
}

} // namespace
