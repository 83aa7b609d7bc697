// The title: the first tap after the opening, the summary of the stored game or the no-data box, continue,
// the three-press delete, the new game with its name rules, and the cloud and language entries.
#include "battle/VelkGameOver.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/save/PlaytimeCounter.h"
#include "effects/animators/QuickAnimator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "overworld/VelkMap.h"
#include "services/music/MusicPlayer.h"
#include "services/text/GameStrings.h"
#include "services/text/VelkLanguageSelector.h"
#include "tests/app/startup/FrontendFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using TitleTest = FrontendFixture;

// Reads a file byte for byte; binary mode keeps line ends untranslated, which the comparison of
// damaged saves depends on. A file that can't be opened gives an empty string.
std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Matches part of the clip name against the recorded Play calls. It tells that a clip was started
// at some point, not when or how often.
bool Played(const std::string& clip) {
    for (const engine::AudioCall& call : engine::Audio::recorder().CallsOf(engine::AudioCallKind::Play)) {
        if (call.clip.find(clip) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(TitlePlaytimeTest, PlayTimeShowsWholeHoursMinutesAndSecondsWithoutLeadingZeros) {
    // 3725 is 1 x 3600 + 2 x 60 + 5. Hours don't roll over into days, so 90061 shows 25 hours, and
    // the largest int leaves 847 seconds after 596523 hours, which is 14:7. Negative times are
    // held at zero.
    const std::pair<int, const char*> cases[] = {
        {0, "0:0:0"}, {59, "0:0:59"}, {3725, "1:2:5"}, {90061, "25:1:1"}, {2147483647, "596523:14:7"}, {-40, "0:0:0"},
    };
    for (const auto& [seconds, shown] : cases) {
        EXPECT_EQ(VelkTitle::FormatPlaytime(seconds), shown) << seconds;
    }
}

TEST_F(TitleTest, SceneStartClearsTheAutosaveBlockMakesANewMusicPlayerAndHidesTheBoxes) {
    // Set beforehand so that the check below proves the scene start cleared it.
    VelkGameOver::BLOCK_NEXT_AUTOSAVE = true;
    VelkTitle& title = BootToTitle();
    EXPECT_FALSE(VelkGameOver::BLOCK_NEXT_AUTOSAVE);
    ASSERT_TRUE(MusicPlayer::instance);
    // Counted after the first boot, so the later comparison measures just the second start of the
    // title.
    const int players = MusicPlayer::generations;
    for (const auto* box : {&title.yesDataBox, &title.deleteDataBox, &title.noDataBox, &title.newDataBox}) {
        EXPECT_FALSE(Shown(*box));
    }
    // The phone's name field is empty and shows its hint; the hint is not part of the name.
    EXPECT_EQ(title.nameInputField->text(), "");
    ASSERT_NE(title.nameInputField->placeholder(), nullptr);
    EXPECT_EQ(title.nameInputField->placeholder()->text(), "NICKNAME");
    EXPECT_TRUE(Shown(title.cloudButton));
    EXPECT_FALSE(Shown(title.shortcutLanguage));
    // Every start of the title replaces the music player.
    LoadTitle();
    EXPECT_EQ(MusicPlayer::generations, players + 1);
}

TEST_F(TitleTest, RemoteSwitchHidesTheCloudEntry) {
    // The entry is shown when no remote value mentions it; an explicit false is what hides it.
    RemoteValues(R"({"system-android-cloud": false})");
    VelkTitle& title = BootToTitle();
    EXPECT_FALSE(Shown(title.cloudButton));
}

TEST_F(TitleTest, TapPromptBlinksFromItsHiddenPhaseAndATapBeforeTheZoomEndsDoesNothing) {
    VelkTitle& title = BootToTitle();
    RunSeconds(2.5f);
    EXPECT_FALSE(Shown(title.tapButton));
    EXPECT_FALSE(Shown(title.logo));
    Tap(*title.tapOverlay->GetComponent<engine::RectTransform>());
    // The early tap must leave `tapped` unset. If it were recorded, the real tap after the zoom
    // would count as a second one and open nothing.
    EXPECT_FALSE(title.tapped);
    RunSeconds(0.7f); // 3.2 s: the zoom is over, the prompt still in its first hidden second
    EXPECT_TRUE(title.zoomFinished);
    EXPECT_TRUE(Shown(title.logo));
    EXPECT_FALSE(Shown(title.tapButton));
    RunSeconds(0.5f); // 3.7 s
    EXPECT_TRUE(Shown(title.tapButton));
    RunSeconds(1.5f); // 5.2 s
    EXPECT_FALSE(Shown(title.tapButton));
    RunSeconds(1.0f); // 6.2 s
    EXPECT_TRUE(Shown(title.tapButton));
    EXPECT_TRUE(Played("TitleLogo"));
}

TEST_F(TitleTest, FirstTapWithoutAStoredGameOpensTheNoDataBoxOnce) {
    VelkTitle& title = BootToTitle();
    // The tap overlay answers once the opening zoom has ended, which 3.2 seconds covers. Most
    // tests below wait the same time for this reason.
    RunSeconds(3.2f);
    Tap(*title.tapOverlay->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(title.tapped);
    EXPECT_TRUE(title.playingGrowl);
    EXPECT_TRUE(Shown(title.noDataBox));
    EXPECT_FALSE(Shown(title.tapOverlay));
    EXPECT_FALSE(Shown(title.logo));
    // The blink has to stop with the tap, or it would go on showing and hiding the prompt behind
    // the box.
    EXPECT_FALSE(engine::Tweens::IsPlaying(VelkTitle::kBlinkTween));
    // The window starts flat and grows to full height. Reading 0 here and 1 a second later shows
    // that the opening ran.
    EXPECT_FLOAT_EQ(title.noWindow->transform().localScale().y, 0.0f);
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(title.noWindow->transform().localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(title.noNewGameButton->transform().localScale().x, 1.0f);
    // A second tap (from code: the overlay is gone) opens nothing more.
    title.ScreenTapped();
    // Opening again would flatten the window to 0 first, so a height still at 1 shows that the
    // second call did nothing.
    EXPECT_FLOAT_EQ(title.noWindow->transform().localScale().y, 1.0f);
}

TEST_F(TitleTest, SummaryShowsTheStoredGameReadAfresh) {
    std::shared_ptr<VelkSaveData> stored = StoreGame("Ash Lee", 3725);
    stored->coins = 1234;
    stored->diamonds = 56;
    stored->petBodyName = "PETS/MONEXUS";
    // Two different species, for the "2 / total" label below.
    stored->CaptureZarnling("BLIZO");
    stored->CaptureZarnling("GNOB");
    stored->PerformDataSave();
    VelkTitle& title = BootToTitle();
    ASSERT_TRUE(VelkSaveData::current);
    EXPECT_EQ(VelkSaveData::current->playerName, "Ash Lee");
    // Changed on the device after the title started: the summary reads it again.
    stored->coins = 4321;
    // Both saves are made through the same object, but the title read its own copy at the start.
    // Showing 4321 instead of 1234 therefore takes a new read.
    stored->PerformDataSave();
    RunSeconds(3.2f);
    Tap(*title.tapOverlay->GetComponent<engine::RectTransform>());
    ASSERT_TRUE(Shown(title.yesDataBox));
    // The label is in capitals while the game keeps the name as written, "Ash Lee".
    EXPECT_EQ(title.tamerLabel->text(), "ASH LEE");
    EXPECT_EQ(title.playtimeLabel->text(), "1:2:5");
    EXPECT_EQ(title.coinsLabel->text(), "4321");
    EXPECT_EQ(title.diamondsLabel->text(), "56");
    EXPECT_EQ(title.zarnlingLabel->text(), "2 / " + std::to_string(VelkMonstersMetadata::GetMonsterList().size()));
    // One frame lets the displays settle before their animators are inspected.
    RunFrames(1);
    // Player and pet each appear in two images that must animate alike. This pet runs at 0.08, the
    // player at 0.05.
    for (const auto& [image, speed] : {std::pair{title.playerDisplay, 0.05f}, std::pair{title.playerDisplay2, 0.05f},
                                       std::pair{title.petDisplay, 0.08f}, std::pair{title.petDisplay2, 0.08f}}) {
        ASSERT_TRUE(Shown(image));
        const QuickAnimator* animator = image->GetComponent<QuickAnimator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_FLOAT_EQ(animator->speed, speed);
        EXPECT_TRUE(animator->reversible);
        EXPECT_FALSE(animator->framesAsList->empty());
    }
}

TEST_F(TitleTest, OtherPetsAnimateFasterAndNoPetHidesBothImages) {
    std::shared_ptr<VelkSaveData> stored = StoreGame("KAI");
    stored->petBodyName = "PETS/FROPIT";
    stored->PerformDataSave();
    VelkTitle& title = BootToTitle();
    RunSeconds(3.2f);
    title.ScreenTapped();
    RunFrames(1);
    // `speed` is smaller for the faster animation: 0.05 here against 0.08 for MONEXUS.
    EXPECT_FLOAT_EQ(title.petDisplay->GetComponent<QuickAnimator>()->speed, 0.05f);

    // An empty body name means no pet. The title is loaded again because the summary is filled in
    // once per visit, at the first tap.
    stored->petBodyName.clear();
    stored->PerformDataSave();
    VelkTitle& again = LoadTitle();
    RunSeconds(3.2f);
    again.ScreenTapped();
    EXPECT_FALSE(Shown(again.petDisplay));
    EXPECT_FALSE(Shown(again.petDisplay2));
}

TEST_F(TitleTest, ContinueFadesForTwoSecondsThenEntersTheStoredMap) {
    std::shared_ptr<VelkSaveData> stored = StoreGame("KAI");
    stored->mapID = 13;
    stored->PerformDataSave();
    VelkTitle& title = BootToTitle();
    RunSeconds(3.2f);
    title.ScreenTapped();
    // Changed behind the summary's back: continue takes the stored game as it is at the moment of leaving.
    stored->playerX = 7;
    stored->PerformDataSave();
    Tap(title.loadButton);
    EXPECT_TRUE(title.loadingGame);
    // The light animation stops as soon as the way out is taken, ahead of the fade's end.
    EXPECT_FALSE(engine::Tweens::IsPlaying(VelkTitle::kLightTween));
    // Presses during the fade change nothing.
    title.DeleteGamePressed();
    EXPECT_TRUE(Shown(title.yesDataBox));
    title.NewGameReadyPressed();
    // Timeline from the tap: at about 1.4 seconds the canvas is still there, at 1.6 it is gone and
    // updates are locked while the title scene is still active, and at 2.1 the map has taken over.
    RunSeconds(1.4f);
    EXPECT_TRUE(title.titleScreenCanvasContainer);
    EXPECT_FALSE(title.updateLocked);
    RunSeconds(0.2f);
    EXPECT_FALSE(title.titleScreenCanvasContainer);
    EXPECT_TRUE(title.updateLocked);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkTitle::kScene);
    RunSeconds(0.5f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkMap::kSceneName);
    ASSERT_TRUE(VelkSaveData::current);
    EXPECT_EQ(VelkSaveData::current->mapID, 13);
    EXPECT_EQ(VelkSaveData::current->playerX, 7);
}

TEST_F(TitleTest, ContinueOnATabletOpensTheTabletMapScene) {
    // The size has to be set before the boot, since it makes RunningIPad true and so decides which
    // map scene is entered.
    engine::Screen::SetSize(1024, 768, false);
    StoreGame("KAI");
    VelkTitle& title = BootToTitle();
    EXPECT_TRUE(VelkSaveData::RunningIPad());
    RunSeconds(3.2f);
    title.ScreenTapped();
    Tap(title.loadButton);
    RunSeconds(2.1f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkMap::kSceneNameIPad);
}

TEST_F(TitleTest, ContinueWhenTheStoredGameStoppedReadingReturnsToTheTitle) {
    StoreGame("KAI");
    VelkTitle& title = BootToTitle();
    RunSeconds(3.2f);
    title.ScreenTapped();
    Tap(title.loadButton);
    // Deleted after the press, while the fade runs, so the load at the end of the fade finds
    // nothing. The title must return and log the reason instead of entering a map without a game.
    VelkSaveData::DeleteSaveData();
    RunSeconds(2.1f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkTitle::kScene);
    EXPECT_TRUE(log.Contains("no longer reads"));
}

// A save damaged by one byte: the title says so and offers the save before it, or says so and offers a new
// game; either way the damaged copy is still on the device once the game has been saved again.
TEST_F(TitleTest, ADamagedNewestSaveIsToldAndKeptAfterContinuingAndAfterANewGame) {
    const std::filesystem::path newest = dataFolder() / "save-data";
    // Flips the lowest bit of the first byte and writes the file back, answering the damaged bytes
    // for comparison with the copy kept later. The file must exist and not be empty, as front()
    // needs a character. The temporary stream closes at the end of its statement, so the bytes are
    // on disk before the return.
    const auto damageNewest = [&newest] {
        std::string bytes = FileBytes(newest);
        bytes.front() ^= 0x01;
        std::ofstream(newest, std::ios::binary | std::ios::trunc) << bytes;
        return bytes;
    };
    // The start-up makes the data folder's file the store.
    BootToTitle();
    StoreGame("FIRST");
    // The second save makes "FIRST" the copy before the newest. Damaging the newest then leaves
    // exactly that one to fall back on.
    StoreGame("SECOND");
    std::string damaged = damageNewest();

    VelkTitle& title = LoadTitle();
    RunSeconds(3.2f);
    Tap(*title.tapOverlay->GetComponent<engine::RectTransform>());
    ASSERT_TRUE(Shown(title.yesDataBox));
    EXPECT_EQ(title.tamerLabel->text(), "FIRST");
    ASSERT_TRUE(Shown(title.damagedSaveLabel));
    EXPECT_EQ(title.damagedSaveLabel->text(), GameStrings::Get("ui/saving", 1));
    Tap(title.loadButton);
    RunSeconds(3.0f);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), VelkMap::kSceneName);
    // Byte equality shows that the damaged save was put aside as it was, neither repaired nor
    // overwritten by the continued game.
    EXPECT_EQ(FileBytes(dataFolder() / "save-data.damaged"), damaged);
    ASSERT_TRUE(VelkSaveData::RetrieveSavedData());
    EXPECT_EQ(VelkSaveData::RetrieveSavedData()->playerName, "FIRST");

    // With no copy before it, the no-data box says so, and the new game is stored beside the damaged one.
    VelkSaveData::DeleteSaveData();
    // Removes the copy from the first half, which could otherwise be mistaken for the one this
    // half has to produce.
    std::filesystem::remove(dataFolder() / "save-data.damaged");
    // One save after the deletion, so no earlier copy exists to fall back on.
    StoreGame("ONLY");
    damaged = damageNewest();
    VelkTitle& again = LoadTitle();
    RunSeconds(3.2f);
    Tap(*again.tapOverlay->GetComponent<engine::RectTransform>());
    ASSERT_TRUE(Shown(again.noDataBox));
    EXPECT_EQ(again.NoDataLabel->text(), GameStrings::Get("ui/saving", 2));
    FillNewGame(again, true, "NEW");
    Tap(again.newReadyButton);
    RunSeconds(2.1f);
    EXPECT_EQ(FileBytes(dataFolder() / "save-data.damaged"), damaged);
    ASSERT_TRUE(VelkSaveData::RetrieveSavedData());
    EXPECT_EQ(VelkSaveData::RetrieveSavedData()->playerName, "NEW");

    // The notices are written in every language.
    for (const std::string_view language : GameStrings::kLanguages) {
        GameStrings::SetupLanguage(std::string(language));
        for (int line = 1; line <= 3; ++line) {
            EXPECT_NE(GameStrings::Get("ui/saving", line), GameStrings::kMissingLine) << language << " " << line;
        }
    }
}

TEST_F(TitleTest, DeleteTakesThreeConfirmationsAndCancellingStartsTheCountAgain) {
    StoreGame("KAI");
    VelkTitle& title = BootToTitle();
    RunSeconds(3.2f);
    title.ScreenTapped();
    Tap(title.deleteButton);
    ASSERT_TRUE(Shown(title.deleteDataBox));
    EXPECT_FALSE(Shown(title.yesDataBox));
    // Two confirmations and then cancel: one short of deleting. If the count survived the cancel,
    // the next confirmation would be the third and delete the game too early.
    Tap(title.deleteAcceptButton);
    Tap(title.deleteAcceptButton);
    Tap(title.deleteCancelButton);
    EXPECT_TRUE(Shown(title.yesDataBox));
    EXPECT_TRUE(VelkSaveData::CheckSaveDataExists());
    Tap(title.deleteButton);
    // Reopening the question shows the count back at zero, so the two presses that follow still
    // leave the game in place and the third removes it.
    EXPECT_EQ(title.deletePressed, 0);
    Tap(title.deleteAcceptButton);
    Tap(title.deleteAcceptButton);
    EXPECT_TRUE(VelkSaveData::CheckSaveDataExists());
    EXPECT_TRUE(Shown(title.deleteDataBox));
    Tap(title.deleteAcceptButton);
    EXPECT_FALSE(VelkSaveData::CheckSaveDataExists());
    EXPECT_FALSE(Shown(title.deleteDataBox));
    EXPECT_FALSE(Shown(title.yesDataBox));
    ASSERT_TRUE(Shown(title.noDataBox));
    // After the deletion the no-data box grows in, and 0.4 seconds is enough for it to reach full
    // height.
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(title.noDataBox->transform().localScale().y, 1.0f);
    // The game read at the title's start stays live until a new game replaces it.
    ASSERT_TRUE(VelkSaveData::current);
    EXPECT_EQ(VelkSaveData::current->playerName, "KAI");
}

TEST_F(TitleTest, NewGameFemaleAshIsStoredOnTheIntroMapAndEntersIt) {
    VelkTitle& title = BootToTitle();
    // The second argument chooses the look, with false for female, and the third is the name to
    // enter.
    FillNewGame(title, false, "ASH");
    EXPECT_FALSE(title.maleSelected);
    // Typing replaces the hint rather than adding to it.
    EXPECT_EQ(title.nameInputField->text(), "ASH");
    EXPECT_FALSE(title.nameInputField->placeholder()->enabled());
    Tap(title.newReadyButton);
    ASSERT_TRUE(title.loadingGame);
    // Accepting starts the fade but writes nothing yet; the game is stored by the time the map is
    // entered.
    EXPECT_FALSE(VelkSaveData::CheckSaveDataExists());
    RunSeconds(2.1f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkMap::kSceneName);
    const std::shared_ptr<VelkSaveData> stored = VelkSaveData::RetrieveSavedData();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->playerName, "ASH");
    EXPECT_EQ(stored->playerBodyName, "AVATARS/FEMALE-DEFAULT");
    // A new game begins at (10, 4) on map 234, with an empty party.
    EXPECT_EQ(stored->mapID, 234);
    EXPECT_EQ(stored->playerX, 10);
    EXPECT_EQ(stored->playerY, 4);
    // Exactly one of two switches records the look: 6 for female and 5 for male, as the next test
    // shows from the other side.
    EXPECT_TRUE(stored->GetGlobalSwitch(6));
    EXPECT_FALSE(stored->GetGlobalSwitch(5));
    EXPECT_TRUE(stored->playerParty.units.empty());
    EXPECT_EQ(VelkSaveData::current->playerName, "ASH");
}

TEST_F(TitleTest, NewGameMaleIsPreselectedWithItsCursor) {
    VelkTitle& title = BootToTitle();
    RunSeconds(3.2f);
    title.ScreenTapped();
    RunSeconds(1.0f); // the no-data box pops out
    Tap(title.noNewGameButton);
    EXPECT_TRUE(title.maleSelected);
    // The marker is moved by re-parenting, so its parent tells which look is chosen.
    EXPECT_EQ(title.genderCursor->transform().parent(), &title.maleButton->transform());
    EXPECT_TRUE(engine::Tweens::IsPlaying(VelkTitle::kCursorTween));
    RunSeconds(1.0f); // the box opens
    Tap(title.femaleButton);
    EXPECT_EQ(title.genderCursor->transform().parent(), &title.femaleButton->transform());
    // Choosing female and going back shows that the last choice decides the stored body, not the
    // first change.
    Tap(title.maleButton);
    title.nameInputField->SetText("Bo");
    Tap(title.newReadyButton);
    RunSeconds(2.1f);
    const std::shared_ptr<VelkSaveData> stored = VelkSaveData::RetrieveSavedData();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->playerBodyName, "AVATARS/MALE-DEFAULT");
    EXPECT_TRUE(stored->GetGlobalSwitch(5));
    EXPECT_FALSE(stored->GetGlobalSwitch(6));
}

TEST_F(TitleTest, NamesOfOneToTwelveCharactersAreTakenAsTyped) {
    struct Case {
        const char* typed;
        bool desktop;
        const char* stored; // null: refused
    };
    // Length is counted in characters, not bytes: the twelve Korean syllables take 36 bytes in
    // UTF-8 and are accepted, and a thirteenth is refused. The phone edition refuses an empty or
    // overlong name. The desktop edition never refuses here; it fills in a name for the empty one
    // and cuts "thirteen char" to its first twelve characters, "thirteen cha".
    const Case cases[] = {
        {"ASH", false, "ASH"},
        {"twelve chars", false, "twelve chars"},
        {"thirteen char", false, nullptr},
        {"", false, nullptr},
        {"가나다라마바사아자차카타", false, "가나다라마바사아자차카타"},
        {"가나다라마바사아자차카타파", false, nullptr},
        {"", true, "NICKNAKE"},
        {"thirteen char", true, "thirteen cha"},
    };
    for (const Case& c : cases) {
        edition.Select(c.desktop);
        // Cleared for each case, so a live game afterwards can only come from an accepted name,
        // and a refused one can be seen to have created nothing.
        VelkSaveData::current = nullptr;
        VelkTitle& title = LoadTitle();
        title.NewGamePressed();
        title.nameInputField->SetText(c.typed);
        title.NewGameReadyPressed();
        EXPECT_EQ(title.loadingGame, c.stored != nullptr) << c.typed;
        if (c.stored) {
            ASSERT_TRUE(VelkSaveData::current);
            EXPECT_EQ(VelkSaveData::current->playerName, c.stored);
        } else {
            EXPECT_FALSE(VelkSaveData::current) << c.typed;
            // A refusal keeps the box open, so the player can correct the name.
            EXPECT_TRUE(Shown(title.newDataBox));
        }
        edition.Select(false);
    }
}

TEST_F(TitleTest, CloudEntryLeavesAtOnce) {
    VelkTitle& title = BootToTitle();
    title.CloudButtonPressed();
    EXPECT_TRUE(title.sceneLocked);
    EXPECT_FALSE(engine::Tweens::IsPlaying(VelkTitle::kLightTween));
    // A single frame is enough, unlike the two-second fade of continue and new game.
    RunFrames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "VelkCloud");

    VelkTitle& again = LoadTitle();
    Tap(*again.cloudButton->GetComponent<engine::RectTransform>());
    // No frames are run in between: the scene change is complete by the time Tap returns.
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "VelkCloud");
}

TEST_F(TitleTest, CloudEntryIsRefusedOnceAWayOutWasTaken) {
    VelkTitle& title = BootToTitle();
    // Set by hand to stand for another exit already under way.
    title.sceneLocked = true;
    title.CloudButtonPressed();
    RunFrames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkTitle::kScene);
    // Continue and new game are refused as well.
    title.sceneLocked = false;
    title.NewGamePressed();
    title.sceneLocked = true;
    title.nameInputField->SetText("ASH");
    title.NewGameReadyPressed();
    EXPECT_FALSE(title.loadingGame);
}

TEST_F(TitleTest, LanguageScreenOpensOnceAndHoldsTheTitleStill) {
    VelkTitle& title = BootToTitle();
    Tap(title.languageButton);
    ASSERT_TRUE(title.languageSelection);
    VelkLanguageSelector* selector = title.languageSelection.get();
    title.LanguageButtonPressed();
    // The same address as before shows that the second press created no second screen.
    EXPECT_EQ(title.languageSelection.get(), selector);
    // While it is open the creature does not move.
    const int frameIndex = title.index_;
    const float timer = title.timer;
    RunSeconds(1.0f);
    EXPECT_EQ(title.index_, frameIndex);
    EXPECT_FLOAT_EQ(title.timer, timer);
}

// A language chosen and the screen left at once: the title behind it shows the chosen language as soon as it
// runs again, the tap prompt too (hidden or shown by its blink), not a second later.
TEST_F(TitleTest, TheTitleShowsTheChosenLanguageAsSoonAsTheLanguageScreenCloses) {
    GameStrings::SetupLanguage("ENGLISH");
    VelkTitle& title = BootToTitle();
    // Past the zoom, when the prompt has begun its blink.
    RunSeconds(3.5f);
    // `true` includes inactive objects, which is needed because the blink may have the prompt
    // hidden at this moment. The pointer stays in use after the language screen closes, so the
    // title behind it must keep the same prompt object.
    engine::Text* prompt = title.tapButton->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->text(), GameStrings::Get("ui/title", 1));
    Tap(title.languageButton);
    ASSERT_TRUE(title.languageSelection);
    engine::Transform& screen = title.languageSelection->transform();
    // Gives the language screen time to open before a language is tapped.
    RunSeconds(1.55f);
    Tap(*title.languageSelection->languageButtons[5]->gameObject().GetComponent<engine::RectTransform>());
    // Confirms that button 5 is the Korean one; the text checks below depend on it.
    ASSERT_EQ(GameStrings::currentLanguage, "KOREAN");
    engine::Transform* exit = screen.Find("Backdrop/Exit");
    ASSERT_NE(exit, nullptr);
    Tap(*exit->gameObject().GetComponent<engine::RectTransform>());
    EXPECT_FALSE(title.languageSelection);
    // One frame after the screen closed is all the title gets to bring its texts up to date.
    RunFrames(1);
    const std::string korean = GameStrings::Get("ui/title", 1);
    // If the Korean line were equal to the English one, the comparison below would pass without
    // any change on screen.
    ASSERT_NE(korean, "TOUCH THE SCREEN TO BEGIN");
    EXPECT_EQ(prompt->text(), korean);
    // Goes through the other labels under the title's canvas as well, hidden ones included, for
    // English text left behind.
    for (const engine::Text* label : title.titleScreenCanvasContainer->GetComponentsInChildren<engine::Text>(true)) {
        EXPECT_NE(label->text(), "TOUCH THE SCREEN TO BEGIN") << label->gameObject().name();
        EXPECT_NE(label->text(), "LANGUAGE") << label->gameObject().name();
    }
    // The language is static state that outlives the title, so it is put back for whatever runs
    // next.
    GameStrings::SetupLanguage("ENGLISH");
}

} // namespace
