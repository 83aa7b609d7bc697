// The desktop edition's title with the keyboard alone, and with a gamepad alone: past the tap prompt, into the
// new-game box, a name typed, the second look chosen and into the home; L opens the language screen.
#include "engine/core/SceneManager.h"
#include "engine/input/Key.h"
#include "overworld/VelkMap.h"
#include "platform/VelkSteam.h"
#include "tests/app/startup/FrontendFixture.h"

namespace {

class TitleDesktopKeysTest : public FrontendFixture {
protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        // The edition has to be chosen before a test boots the title, because the boot already
        // runs under it.
        edition.Select(true);
    }
    void Key(engine::Key key) {
        input().TapKey(frame() + 1, key);
        RunFrames(2);
    }
    void Pad(engine::GamepadButton button) {
        input().PressGamepadButton(frame() + 1, button);
        // The release falls in the second of the two frames run here, so the button is up again
        // before the next call and two Pad calls in a row count as two presses.
        input().ReleaseGamepadButton(frame() + 2, button);
        RunFrames(2);
    }
    // The stored game once the map scene has come.
    std::shared_ptr<VelkSaveData> EnteredHome() {
        // Outlasts the two-second fade that precedes the map scene.
        RunSeconds(2.5f);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkMap::kSceneName);
        return VelkSaveData::RetrieveSavedData();
    }
};

TEST_F(TitleDesktopKeysTest, KeyboardAloneStartsANamedGameInTheHome) {
    VelkTitle& title = BootToTitle();
    RunSeconds(3.2f);
    Key(engine::Key::Return);
    ASSERT_TRUE(Shown(title.noDataBox));
    RunSeconds(1.0f);
    ASSERT_TRUE(VelkSteam::IsCursor("title_new_game_button"));
    Key(engine::Key::Space);
    ASSERT_TRUE(Shown(title.newDataBox));
    RunSeconds(1.0f);
    EXPECT_TRUE(VelkSteam::IsCursor("title_new_game_male"));
    // One cursor marks the look: the touch builds' bouncing marker stays hidden.
    EXPECT_FALSE(Shown(title.genderCursor));
    // The text reaches the name field although the cursor stands on a look button; no press
    // selects the field first.
    input().TypeText(frame() + 1, "Lia");
    RunFrames(1);
    EXPECT_EQ(title.nameInputField->text(), "Lia");
    Key(engine::Key::RightArrow);
    EXPECT_TRUE(VelkSteam::IsCursor("title_new_game_female"));
    Key(engine::Key::Return);
    std::shared_ptr<VelkSaveData> stored = EnteredHome();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->playerName, "Lia");
    EXPECT_EQ(stored->playerBodyName, "AVATARS/FEMALE-DEFAULT");
}

TEST_F(TitleDesktopKeysTest, GamepadAloneStartsAGameInTheHome) {
    input().ConnectGamepad(1, 0, "Walk Pad");
    VelkTitle& title = BootToTitle();
    RunSeconds(3.2f);
    Pad(engine::GamepadButton::A);
    RunSeconds(1.0f);
    Pad(engine::GamepadButton::A);
    ASSERT_TRUE(Shown(title.newDataBox));
    RunSeconds(1.0f);
    Pad(engine::GamepadButton::DPadRight);
    // Right and then left ends on the first look again, hence the male body expected below.
    Pad(engine::GamepadButton::DPadLeft);
    Pad(engine::GamepadButton::A);
    std::shared_ptr<VelkSaveData> stored = EnteredHome();
    ASSERT_TRUE(stored);
    // Nothing was typed, and the desktop edition fills in this name instead of refusing the empty
    // field.
    EXPECT_EQ(stored->playerName, "NICKNAKE");
    EXPECT_EQ(stored->playerBodyName, "AVATARS/MALE-DEFAULT");
}

TEST_F(TitleDesktopKeysTest, LOpensTheLanguageScreen) {
    VelkTitle& title = BootToTitle();
    RunSeconds(3.2f);
    Key(engine::Key::L);
    EXPECT_TRUE(title.languageSelection);
}

TEST_F(TitleDesktopKeysTest, SummaryTakesTheArrowsAndTheDeleteQuestionBacksOut) {
    StoreGame("ROOK");
    VelkTitle& title = BootToTitle();
    RunSeconds(3.2f);
    Key(engine::Key::Return);
    ASSERT_TRUE(Shown(title.yesDataBox));
    EXPECT_TRUE(VelkSteam::IsCursor("title_load_button"));
    Key(engine::Key::DownArrow);
    EXPECT_TRUE(VelkSteam::IsCursor("title_delete_button"));
    Key(engine::Key::Return);
    ASSERT_TRUE(Shown(title.deleteDataBox));
    Key(engine::Key::Escape);
    ASSERT_TRUE(Shown(title.yesDataBox));
    // Backing out puts the cursor on load rather than on delete, so the Return that follows
    // continues the game.
    EXPECT_TRUE(VelkSteam::IsCursor("title_load_button"));
    Key(engine::Key::Return);
    std::shared_ptr<VelkSaveData> stored = EnteredHome();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->playerName, "ROOK");
}

} // namespace
