// The capture throw and the capture screen: the tutorial's golden trap, a failed throw, and a caught unit
// put into a party with room or swapped into a full one, also with the desktop edition's keys alone.
#include "battle/BattleDice.h"
#include "battle/VelkCapture.h"
#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include "services/text/GameStrings.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/DesktopCursorHolder.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Adds to the battle fixture a record of when each NONCE roll happened, and the shared path from a
// golden throw to a capture screen ready for input. The failed throw test reads the first recorded
// time as the start of the enemy's turn.
class BattleCaptureTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The observer is static and holds this fixture's address, so TearDown must clear it
        // before the fixture is gone.
        BattleDice::observer = [this](std::string_view what, std::string_view, float) {
            if (what == "NONCE") {
                nonces.push_back(BattleTime());
            }
        };
    }
    void TearDown() override {
        BattleDice::observer = nullptr;
        BattleFixture::TearDown();
    }

    // The touch lands on the first of the three frames run here, so two frames have passed since
    // it when this returns. The point is the middle of a 1334 by 750 screen.
    void Tap() {
        input().Tap(frame() + 1, {667, 375});
        RunFrames(3);
    }
    // Null while no such object exists, so tests can poll it to see the screen open and close.
    VelkCapture* CaptureScreen() const {
        for (engine::GameObject* root : {engine::GameObject::Find("VelkCapture")}) {
            if (root) {
                return root->GetComponent<VelkCapture>();
            }
        }
        return nullptr;
    }
    // Throws a golden trap at the wild enemy and dismisses the success notice; the capture screen then opens.
    VelkCapture* CatchWithGoldenTrap(VelkBattle& b) {
        VelkSaveData::current->SetGoldenTraps(1);
        // Fatal assertions cannot be used in a function that returns a value, so a failure here
        // goes on to the end. Callers therefore check the returned screen for null themselves.
        EXPECT_TRUE(RunUntil([&] { return Shown(b.actionsBox); }, 3));
        b.CaptureButtonPressed();
        b.ZarnTrapGoldenPressed();
        EXPECT_TRUE(RunUntil([&] { return Shown(b.zarnTrapNotification); }, 13));
        // The notice is due 12 s after the throw, which is taken to happen at 1.5 s of battle
        // time: 13.5 s, give or take two frames.
        EXPECT_NEAR(BattleTime() - throwAt(b), 12.0f, 2.0f / 60);
        Tap();
        EXPECT_TRUE(RunUntil([&] { return CaptureScreen() != nullptr; }, 4));
        VelkCapture* screen = CaptureScreen();
        // The choices are usable once both buttons have grown in, 3.8 s after the screen opened.
        EXPECT_TRUE(RunUntil([&] { return screen && screen->partyButton->gameObject().activeSelf(); }, 4));
        RunSeconds(1.4f);
        return screen;
    }
    float throwAt(const VelkBattle&) const { return throwTime; }

    std::vector<float> nonces;
    // Assumed battle time of the throw in seconds, not a measured one. CatchWithGoldenTrap
    // therefore has to be called right after the battle opens, or its timing check fails.
    float throwTime = 1.5f;
};

// The lesson's counter goes from 0 to 1 when capture is pressed and from 1 to 2 when the golden
// trap is thrown.
TEST_F(BattleCaptureTest, TutorialAllowsOnlyTheGoldenTrap) {
    VelkBattle::tutorial = 0;
    VelkSaveData::current->SetGoldenTraps(1);
    VelkSaveData::current->SetSilverTraps(3);
    SetParty({MakeUnit("GNOB", 12)});
    SetEnemies({MakeUnit("HOBYN", 8)});
    VelkBattle& b = OpenBattle();
    ASSERT_TRUE(RunUntil([&] { return Shown(b.actionsBox); }, 3));
    RunSeconds(1);
    EXPECT_TRUE(Shown(b.tutorialScreen));
    b.CaptureButtonPressed();
    EXPECT_EQ(VelkBattle::tutorial, 1);
    // Both presses must be refused: the silver count stays at 3 and the selector stays open,
    // leaving the golden trap as the only way on.
    b.ZarnTrapRegularPressed();
    b.ZarnTrapExitPressed();
    EXPECT_EQ(VelkSaveData::current->GetSilverTraps(), 3);
    EXPECT_TRUE(Shown(b.zarnTrapSelector));
    b.ZarnTrapGoldenPressed();
    EXPECT_EQ(VelkBattle::tutorial, 2);
    EXPECT_EQ(VelkSaveData::current->GetGoldenTraps(), 0);
    EXPECT_FALSE(Shown(b.zarnTrapSelector));
    EXPECT_EQ(b.zarntrapAttempts, 1);
}

TEST_F(BattleCaptureTest, RefusedPressesInTheLessonSayWhatToDo) {
    VelkSaveData::current->SetGoldenTraps(1);
    VelkSaveData::current->SetSilverTraps(3);
    SetParty({MakeUnit("GNOB", 12), MakeUnit("PLATYFOO", 9)});
    SetEnemies({MakeUnit("HOBYN", 8)});
    // The silver trap entry presses capture first, because the trap choice comes after it; the
    // others are refused straight from the action box.
    const std::vector<std::pair<const char*, std::function<void(VelkBattle&)>>> presses = {
        {"skill", [](VelkBattle& b) { b.SkillButtonPressed(0); }},
        {"items", [](VelkBattle& b) { b.ItemsButtonPressed(); }},
        {"party", [](VelkBattle& b) { b.PartyButtonPressed(false); }},
        {"run", [](VelkBattle& b) { b.RunButtonPressed(); }},
        {"silver trap",
         [](VelkBattle& b) {
             b.CaptureButtonPressed();
             b.ZarnTrapRegularPressed();
         }},
    };
    for (const auto& [name, press] : presses) {
        SCOPED_TRACE(name);
        // Set back on each pass, since a press may move the lesson on, as capture does.
        VelkBattle::tutorial = 0;
        VelkBattle& b = OpenBattle();
        ASSERT_TRUE(RunUntil([&] { return Shown(b.actionsBox); }, 3));
        ASSERT_TRUE(b.tutorialHint);
        EXPECT_FALSE(Shown(b.tutorialHint));
        press(b);
        ASSERT_TRUE(Shown(b.tutorialHint));
        const auto* label = b.tutorialHint->GetComponentInChildren<engine::Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), GameStrings::Get("ui/battle", 56));
        // Comparing with the string table alone would also pass if the entry were missing on both
        // sides, so the wording is checked too.
        EXPECT_NE(label->text().find("GOLDEN TRAP"), std::string::npos);
        EXPECT_EQ(VelkSaveData::current->GetSilverTraps(), 3);
        EXPECT_FALSE(Shown(b.partyMenu));
        EXPECT_FALSE(Shown(b.runScreen));
        // The old battle is removed and a frame run before the next pass opens its own, so each
        // press meets a fresh lesson.
        engine::GameObject::Destroy(&b.gameObject());
        RunFrames(1);
    }
    // Every language has the line, in its own words.
    const std::string english = GameStrings::Get("ui/battle", 56);
    for (const std::string_view language : GameStrings::kLanguages) {
        GameStrings::SetupLanguage(std::string(language));
        const std::string line = GameStrings::Get("ui/battle", 56);
        EXPECT_TRUE(line != "<?>" && !line.empty()) << language;
        // Holds in both directions: English must equal itself, and another language that merely
        // repeats the English line fails.
        EXPECT_EQ(line == english, language == "ENGLISH") << language << ": " << line;
    }
    // The language is shared by the whole process, so it is put back for the tests that follow.
    GameStrings::SetupLanguage("ENGLISH");
}

TEST_F(BattleCaptureTest, LessonWithoutAGoldenTrapEndsAsARunDoes) {
    VelkBattle::tutorial = 0;
    VelkSaveData::current->SetGoldenTraps(0);
    VelkSaveData::current->SetSilverTraps(3);
    SetParty({MakeUnit("GNOB", 12)});
    SetEnemies({MakeUnit("HOBYN", 8)});
    engine::LogCapture log;
    VelkBattle& b = OpenBattle();
    bool choicesShown = false;
    // The boxes are sampled each time the condition is tested, so one that appears briefly and
    // closes again is still noticed. A check after the end would miss it.
    ASSERT_TRUE(RunUntil(
        [&] {
            choicesShown = choicesShown || Shown(b.actionsBox) || Shown(b.captureBox);
            return opener.finished > 0;
        },
        10));
    EXPECT_FALSE(choicesShown) << "the player was offered choices that all refuse";
    EXPECT_TRUE(log.Contains("golden trap"));
    // Comparing the whole list checks two things at once: the battle finished exactly once, and
    // the switch was on at that moment.
    EXPECT_EQ(opener.switch300AtFinish, std::vector<bool>{true});
    EXPECT_EQ(VelkBattle::tutorial, -1) << "the next battle would be a lesson again";
    EXPECT_EQ(VelkSaveData::current->GetSilverTraps(), 3);
}

TEST_F(BattleCaptureTest, FailedThrowGivesTheEnemyTheTurnAfterTheDismissal) {
    // A common enemy at full health is caught at chance 35: the seed is the first from 77 whose roll beats it.
    VelkSaveData::current->SetSilverTraps(1);
    SetParty({MakeUnit("GNOB", 12)});
    std::shared_ptr<Unit> enemy = MakeUnit("HOBYN", 8);
    SetEnemies({enemy});
    VelkBattle& b = OpenBattle();
    ASSERT_TRUE(RunUntil([&] { return Shown(b.actionsBox); }, 3));
    // Seeded only now, right before the throw, so that rolls made while the battle opens do not
    // use up the chosen sequence.
    SeedForAMissedThrow(35);
    b.CaptureButtonPressed();
    b.ZarnTrapRegularPressed();
    EXPECT_EQ(VelkSaveData::current->GetSilverTraps(), 0);
    const float thrown = BattleTime();
    ASSERT_TRUE(RunUntil([&] { return Shown(b.zarnTrapNotification); }, 12));
    // A miss is announced 10.5 s after the throw, 1.5 s sooner than the 12 s of a catch.
    EXPECT_NEAR(BattleTime() - thrown, 10.5f, 2.0f / 60);
    EXPECT_FALSE(b.capturedEnemyMonster);
    // The enemy must not act while the notice is still up; its turn waits for the tap below.
    EXPECT_TRUE(nonces.empty());
    Tap();
    // Tap ran three frames and the touch fell on the first, so the dismissal lies two frames back.
    const float dismissed = BattleTime() - 2.0f / 60;
    ASSERT_TRUE(RunUntil([&] { return !nonces.empty(); }, 3));
    EXPECT_NEAR(nonces.front() - dismissed, 0.8f, 3.0f / 60);
    EXPECT_EQ(b.enemyParty->units.front(), enemy);
}

TEST_F(BattleCaptureTest, CaughtUnitJoinsAPartyOfFiveWithItsBattleHitPoints) {
    std::vector<std::shared_ptr<Unit>> party;
    for (int i = 0; i < 5; ++i) {
        party.push_back(MakeUnit("GNOB", 12));
    }
    SetParty(party);
    std::shared_ptr<Unit> wild = MakeUnit("HOBYN", 8);
    // Half health and poison tell the two rules apart: joining the party keeps the hit points but
    // clears the status effect.
    wild->hp = wild->maxHP / 2;
    wild->currentStatusEffect = StatusEffect{"POISON", 2};
    SetEnemies({wild});
    VelkBattle& b = OpenBattle();
    VelkCapture* screen = CatchWithGoldenTrap(b);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(battle) << "the capture screen destroys the battle";
    EXPECT_TRUE(VelkSaveData::current->HasSeenZarnling("HOBYN"));
    EXPECT_TRUE(VelkSaveData::current->HasCapturedZarnling("HOBYN"));
    Tap();
    EXPECT_FALSE(screen->zarnlingStored) << "a touch before the unit is placed does nothing";
    screen->PartyButtonPressed();
    const auto& units = VelkSaveData::current->playerParty.units;
    ASSERT_EQ(units.size(), 6u);
    EXPECT_EQ(units.back(), wild);
    EXPECT_EQ(wild->hp, wild->maxHP / 2);
    EXPECT_FALSE(wild->currentStatusEffect.has_value());
    // Placing the unit takes a moment; only once zarnlingStored is set does a tap leave the
    // screen.
    RunSeconds(0.9f);
    EXPECT_TRUE(screen->zarnlingStored);
    // Sets the value that a golden throw leaves behind in a lesson, so that the reset to -1 on
    // leaving can be seen.
    VelkBattle::tutorial = 2;
    Tap();
    // A second tap while the screen is closing must not finish it again: the count below stays at
    // 1.
    Tap();
    RunSeconds(2.2f);
    EXPECT_EQ(opener.finishedFromCapture, 1);
    EXPECT_EQ(VelkBattle::tutorial, -1);
    EXPECT_EQ(CaptureScreen(), nullptr);
}

TEST_F(BattleCaptureTest, TheUnitOnStageIsCaughtNotAFaintedOneBeforeIt) {
    SetParty({MakeUnit("GNOB", 12)});
    std::shared_ptr<Unit> fainted = MakeUnit("HOBYN", 8);
    fainted->hp = 0;
    std::shared_ptr<Unit> onStage = MakeUnit("PLATYFOO", 6);
    // Three points short of full, so a unit healed on capture would show up in the last check.
    onStage->hp = onStage->maxHP - 3;
    SetEnemies({fainted, onStage});
    VelkBattle& b = OpenBattle();
    ASSERT_EQ(b.enemyMonsterIndex, 1);
    VelkSaveData::current->SetGoldenTraps(1);
    ASSERT_TRUE(RunUntil([&] { return Shown(b.actionsBox); }, 3));
    // The throw is done by hand here because the notice's text has to be read before a tap
    // dismisses it.
    b.CaptureButtonPressed();
    b.ZarnTrapGoldenPressed();
    ASSERT_TRUE(RunUntil([&] { return Shown(b.zarnTrapNotification); }, 13));
    EXPECT_NE(b.zarnTrapNotificationLabel->text().find("PLATYFOO"), std::string::npos)
        << b.zarnTrapNotificationLabel->text();
    Tap();
    ASSERT_TRUE(RunUntil([&] { return CaptureScreen() != nullptr; }, 4));
    VelkCapture* screen = CaptureScreen();
    ASSERT_TRUE(RunUntil([&] { return screen->partyButton->gameObject().activeSelf(); }, 4));
    RunSeconds(1.4f);
    EXPECT_TRUE(VelkSaveData::current->HasCapturedZarnling("PLATYFOO"));
    EXPECT_FALSE(VelkSaveData::current->HasCapturedZarnling("HOBYN"));
    screen->PartyButtonPressed();
    const auto& units = VelkSaveData::current->playerParty.units;
    // One unit before and two after: the fainted HOBYN must not come along with the caught one.
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units.back(), onStage);
    EXPECT_EQ(onStage->hp, onStage->maxHP - 3);
}

TEST_F(BattleCaptureTest, FullPartySwapsAMemberIntoTheStorageBoxRestored) {
    std::vector<std::shared_ptr<Unit>> party;
    for (int i = 0; i < 6; ++i) {
        party.push_back(MakeUnit("GNOB", 10 + i));
    }
    // Nearly fainted, so that the healing on the way into storage is visible.
    party[2]->hp = 1;
    SetParty(party);
    // Storage starts with one unit, which shows that the swapped member is added behind it and
    // does not replace it.
    VelkSaveData::current->playerHatchery = {MakeUnit("PLATYFOO", 3)};
    std::shared_ptr<Unit> wild = MakeUnit("HOBYN", 8);
    SetEnemies({wild});
    VelkBattle& b = OpenBattle();
    VelkCapture* screen = CatchWithGoldenTrap(b);
    ASSERT_NE(screen, nullptr);
    screen->PartyButtonPressed();
    EXPECT_TRUE(screen->partyMenu->activeSelf());
    // A full party has slots 0 to 5, so 9 is out of range and must not open the swap question.
    screen->PartySlotPressed(9);
    EXPECT_FALSE(screen->partySwapBox->activeSelf());
    screen->PartySlotPressed(2);
    EXPECT_TRUE(screen->partySwapBox->activeSelf());
    screen->PartySwapYesPressed();
    const auto& units = VelkSaveData::current->playerParty.units;
    ASSERT_EQ(units.size(), 6u);
    // The caught unit takes the very slot that was given up, so the order of the other members
    // stays as it was.
    EXPECT_EQ(units[2], wild);
    ASSERT_EQ(VelkSaveData::current->playerHatchery.size(), 2u);
    EXPECT_EQ(VelkSaveData::current->playerHatchery.back(), party[2]);
    EXPECT_EQ(party[2]->hp, party[2]->maxHP);
    RunSeconds(1.1f);
    Tap();
    RunSeconds(2.2f);
    EXPECT_EQ(opener.finishedFromCapture, 1);
}

// A stored unit that did not read keeps its place in the party: five readable units and a kept one are a full
// party, so the caught unit is offered a swap instead of making a seventh.
TEST_F(BattleCaptureTest, AKeptUnreadableUnitCountsTowardsAFullParty) {
    engine::Json stored = engine::Json::MakeArray();
    // A plain string where a unit object belongs, so the loader cannot turn it into a unit.
    stored.Add(engine::Json("a unit of a later build"));
    // Levels 10 to 14 make five readable units, which with the string above fill all six places.
    for (int level = 10; level < 15; ++level) {
        stored.Add(MakeUnit("GNOB", level)->getJsonData());
    }
    engine::Json text = engine::Json::MakeObject();
    text.Set("PLAYER_NAME", "A");
    text.Set("MAP_ID", "1");
    text.Set("PARTY", stored);
    // The text is put through protectString because the loader expects a save in its stored form.
    VelkSaveData::current = VelkSaveData::CreateSaveDataFromString(VelkSaveData::protectString(text.ToText()));
    ASSERT_TRUE(VelkSaveData::current);
    SetEnemies({MakeUnit("HOBYN", 8)});
    VelkCapture* screen = CatchWithGoldenTrap(OpenBattle());
    ASSERT_NE(screen, nullptr);
    screen->PartyButtonPressed();
    EXPECT_TRUE(screen->partyMenu->activeSelf());
    // Only five units are usable in memory, yet the save written below has six entries, so the
    // unreadable one is neither dropped nor overwritten.
    EXPECT_EQ(VelkSaveData::current->playerParty.units.size(), 5u);
    const auto written = VelkSaveData::unprotectString(VelkSaveData::current->GetStringSaveData());
    ASSERT_TRUE(written);
    EXPECT_EQ(engine::Json::Parse(*written).value["PARTY"].Count(), 6);
}

// The desktop edition with the keys alone: the cursor starts on the party button, the party menu walks its
// slots three to a row, the swap question's no goes back to the slot and its yes swaps; action then leaves.
TEST_F(BattleCaptureTest, KeysChooseASlotAndAnswerTheSwapQuestion) {
    edition.Select(true);
    MakeDesktopCursorHolder();
    std::vector<std::shared_ptr<Unit>> party;
    for (int i = 0; i < 6; ++i) {
        party.push_back(MakeUnit("GNOB", 10 + i));
    }
    SetParty(party);
    std::shared_ptr<Unit> wild = MakeUnit("HOBYN", 8);
    SetEnemies({wild});
    VelkCapture* screen = CatchWithGoldenTrap(OpenBattle());
    ASSERT_NE(screen, nullptr);
    // Runs one frame beyond the one the key lands on, so the cursor has moved before it is
    // checked.
    const auto press = [&](engine::Key key) {
        input().TapKey(frame() + 1, key);
        RunFrames(2);
    };
    EXPECT_TRUE(VelkSteam::IsCursor("capture_party"));
    press(engine::Key::RightArrow);
    EXPECT_TRUE(VelkSteam::IsCursor("capture_storage"));
    press(engine::Key::LeftArrow);
    press(engine::Key::Return);
    ASSERT_TRUE(screen->partyMenu->activeSelf());
    EXPECT_TRUE(VelkSteam::IsCursor("capture_party_slot_selector"));
    // Escape closes the menu without a choice and gives the cursor back to the party button, from
    // where it can be opened again.
    press(engine::Key::Escape);
    EXPECT_FALSE(screen->partyMenu->activeSelf());
    EXPECT_TRUE(VelkSteam::IsCursor("capture_party"));
    press(engine::Key::Return);
    ASSERT_TRUE(screen->partyMenu->activeSelf());
    // With three slots to a row, the cursor goes from 0 down to 3, right to 4 and up to 1.
    for (engine::Key key : {engine::Key::DownArrow, engine::Key::RightArrow, engine::Key::UpArrow}) {
        press(key);
    }
    EXPECT_EQ(screen->steamPartySlotIndex, 1);
    press(engine::Key::Return);
    ASSERT_TRUE(screen->partySwapBox->activeSelf());
    EXPECT_TRUE(VelkSteam::IsCursor("capture_party_swap_yes"));
    press(engine::Key::RightArrow);
    EXPECT_TRUE(VelkSteam::IsCursor("capture_party_swap_no"));
    press(engine::Key::Return);
    EXPECT_FALSE(screen->partySwapBox->activeSelf());
    EXPECT_TRUE(VelkSteam::IsCursor("capture_party_slot_selector"));
    // The slot is still chosen after the refusal, so the same key asks again, and the question
    // opens with the cursor on yes.
    press(engine::Key::Return);
    ASSERT_TRUE(screen->partySwapBox->activeSelf());
    press(engine::Key::Return);
    // Slot 1 was chosen, so the second member goes to storage and the caught unit stands in its
    // place.
    EXPECT_EQ(VelkSaveData::current->playerParty.units[1], wild);
    EXPECT_EQ(VelkSaveData::current->playerHatchery.back(), party[1]);
    RunSeconds(1.1f);
    // With the unit placed there is nothing left to select, so no cursor is shown and the action
    // key leaves the screen.
    EXPECT_FALSE(VelkSteam::currentCursorLocation);
    press(engine::Key::Return);
    RunSeconds(2.2f);
    EXPECT_EQ(opener.finishedFromCapture, 1);
}

} // namespace
