// The older field on its fixture maps: walking with the joystick, blocked steps, transfers, the camera,
// start-up and the autosave, shaking grass and wild encounters, the test-body switch, and the way back
// from a lost battle through the game-over screen.
#include "core/model/Party.h"
#include "core/model/Unit.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/ScreenTransition.h"
#include "legacy/field/Birdon.h"
#include "legacy/screens/GameOverScreenController.h"
#include "legacy/screens/PLinkerController.h"
#include "legacy/world/ProfileBox.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "tests/legacy/LegacyFieldFixture.h"
#include "tests/legacy/LegacyTaps.h"
#include "tests/services/CacheFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// Each test builds one fixture map, drives the field with joystick pushes, scheduled taps or
// direct calls, runs an exact number of frames at 1/60 s, and then reads the controller's fields.
// Results that must outlive a scene change are read from the static Core fields, where a transfer,
// an encounter or a lost battle leaves them for the next screen. The frame counts are part of what
// is checked, so a change in walking speed, a fade or a timer shows up here. Tests that pass false
// as StartField's last argument watch the map's opening frames themselves.
class LegacyFieldTest : public LegacyFieldFixture {
protected:
    // Counts the recorded Play calls whose clip path contains STEPS, so the result is a running
    // total and not the sounds since the last look.
    int StepSounds() const {
        int count = 0;
        for (const auto& call : engine::Audio::recorder().CallsOf(engine::AudioCallKind::Play)) {
            count += call.clip.find("STEPS") != std::string::npos;
        }
        return count;
    }
    // Counts over the whole map, not per block, so a test that needs an exact number first stops
    // every tile.
    int Shaking(const FieldScreenController& field) const {
        int count = 0;
        for (const auto& grass : field.grassTilesList) {
            count += grass->isShaking();
        }
        return count;
    }
};

TEST_F(LegacyFieldTest, JoystickWalksOneTileInThirteenFramesWithStepSounds) {
    FieldScreenController& field = StartField("T01-WALK", 3, 5);
    const engine::Vector3 start = field.playerContainer->transform().localPosition();
    // The container's place comes from the tile: x = 64 * 3 - 640 = -448 and y = 64 * 5 - 368 =
    // -48. The camera test relies on the same two numbers.
    EXPECT_EQ(start.x, 64 * 3 - 640);
    EXPECT_EQ(start.y, 64 * 5 - 368);
    Push(0, -80);
    RunFrames(2); // the press makes the joystick, the push starts the step
    EXPECT_EQ(field.status, FieldScreenController::Status::MovingPlayer);
    EXPECT_EQ(field.playerY, 4) << "the target tile from the first frame";
    EXPECT_EQ(field.playerDirection, "DOWN");
    Release();
    // The step's first frame already ran above, so 12 more complete the 13. Letting go of the
    // joystick does not cut a started step short.
    RunFrames(12);
    EXPECT_EQ(field.status, FieldScreenController::Status::Idle) << "64 pixels at 5 a frame: 13 frames";
    // Thirteen frames of 5 pixels would be 65, so the last one has to stop at exactly 64, or the
    // player would drift off the grid by a pixel per tile.
    EXPECT_FLOAT_EQ(field.playerContainer->transform().localPosition().y, start.y - 64);
    EXPECT_EQ(StepSounds(), 0) << "13 frames are less than 0.235 s";
    // Held down for three more tiles: a step sound every 0.235 s of walking (15 frames at 1/60 s).
    Push(0, -80);
    // The extra frame is the one in which the new press makes the joystick; the three steps then
    // follow each other without a gap.
    RunFrames(1 + 3 * 13);
    Release();
    RunFrames(1);
    EXPECT_EQ(field.playerY, 1);
    // Walking time has to carry over from the first step: sounds fall on frames 15, 30 and 45 of
    // 52. Starting from zero at the second push would leave 39 frames and two sounds.
    EXPECT_EQ(StepSounds(), 3) << "four tiles, 52 frames of walking: a sound on every 15th";
}

TEST_F(LegacyFieldTest, BlockedTilesAndCollidingEventsOnlyTurnThePlayer) {
    FieldScreenController& field = StartField("T01-WALK", 3, 5, "DOWN");
    Push(80, 0);
    // Four frames are enough for the joystick to appear and for the held push to be tried more
    // than once, so a step that slipped through would show in playerX.
    RunFrames(4);
    Release();
    RunFrames(1);
    EXPECT_EQ(field.playerX, 3);
    EXPECT_EQ(field.playerDirection, "RIGHT");
    EXPECT_EQ(field.status, FieldScreenController::Status::Idle);
    Push(-80, 0);
    RunFrames(4);
    Release();
    RunFrames(1);
    EXPECT_EQ(field.playerX, 3) << "the post collides";
    EXPECT_EQ(field.playerDirection, "LEFT");
    // The edge of the grid is a wall too.
    EXPECT_TRUE(field.HasCollision(-1, 0));
    // Row 12 is already outside while row 0 and column 0 are inside, so the check has to treat the
    // height as an exclusive limit.
    EXPECT_TRUE(field.HasCollision(0, 12));
    EXPECT_FALSE(field.HasCollision(0, 0));
}

TEST_F(LegacyFieldTest, ActionButtonOnAnEventWithoutLinesOnlyTurnsIt) {
    FieldScreenController& field = StartField("T01-WALK", 3, 5, "UP");
    // The event is asked for in lower case here and in upper case elsewhere: the lookup ignores
    // case, and the music test shows that it ignores surrounding spaces too.
    MapEvent* note = field.GetMapEventByName("note");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->eventCommands.empty());
    auto* figure = note->gameObject().GetComponent<GameCharacterController>();
    EXPECT_EQ(figure->animationDirection, "LEFT");
    EXPECT_TRUE(field.actionButton->activeSelf()) << "the player faces a triggerable event";
    engine::LogCapture log;
    field.ActionButtonPressed();
    // The figure turns to meet the player: the player looks UP at it, so it has to look DOWN. This
    // happens within the call, before any frame runs.
    EXPECT_EQ(figure->animationDirection, "DOWN");
    EXPECT_FALSE(log.Contains("Event NOTE")) << "no script runs";
    field.TurnPlayerToDirection("left");
    // The button's visibility follows the player's facing during a frame, so one must pass after
    // the turn before it can be read.
    RunFrames(1);
    EXPECT_FALSE(field.actionButton->activeSelf());
}

TEST_F(LegacyFieldTest, MenuDeviceOpensOnceAndItsExitReturnsToTheField) {
    FieldScreenController& field = StartField("T01-WALK", 3, 5);
    field.PLinkerButtonPressed();
    EXPECT_EQ(field.status, FieldScreenController::Status::UsingPLinker);
    engine::GameObject* device = field.pLinkerMenu.get();
    ASSERT_NE(device, nullptr);
    field.PLinkerButtonPressed();
    // Comparing the pointer catches a second device that replaced the first, which a plain null
    // check would miss.
    EXPECT_EQ(field.pLinkerMenu.get(), device) << "one device at a time";
    Push(0, -80);
    RunFrames(4);
    Release();
    EXPECT_EQ(field.playerY, 5) << "the player does not walk while the device is open";
    // The device hands control back inside this call: the status and the field's reference are
    // checked without running a frame.
    device->GetComponent<PLinkerController>()->CancelPressed();
    EXPECT_EQ(field.status, FieldScreenController::Status::Idle);
    EXPECT_FALSE(field.pLinkerMenu);
}

// The field's header opens the egg wheel and the premium store over the field by taps; each gives it back.
TEST_F(LegacyFieldTest, TheHeaderOpensTheWheelAndTheStoreOverTheField) {
    FieldScreenController& field = StartField("T01-WALK", 3, 5);
    ASSERT_TRUE(field.profileBox) << "the field has its header";
    for (const char* opened : {ProfileBox::kWheelTemplate, ProfileBox::kStoreTemplate}) {
        // Comparing the pointers is enough, since opened was taken from these same two constants.
        const bool wheel = opened == ProfileBox::kWheelTemplate;
        engine::Transform* button =
            field.profileBox->transform().Find(wheel ? "UI Root/WheelButton" : "UI Root/StoreButton");
        ASSERT_NE(button, nullptr);
        // A tap is only scheduled for the coming frame, so frames have to run before its effect
        // can be read.
        input().Tap(frame() + 1, ScreenCentreOf(button->gameObject()));
        RunFrames(2);
        ASSERT_TRUE(engine::GameObject::Find(opened)) << opened << " opened";
        EXPECT_FALSE(field.gameObject().activeSelf()) << "over the field";
        // Exit is looked up by name in the whole scene, which works because the loop closes the
        // wheel before it opens the store.
        input().Tap(frame() + 1, ScreenCentreOf(*engine::GameObject::Find("Exit")));
        RunFrames(2);
        EXPECT_FALSE(engine::GameObject::Find(opened)) << opened << " closed";
        EXPECT_TRUE(field.gameObject().activeSelf()) << "the field is back";
    }
    // The device button moved under the header still takes its tap.
    input().Tap(frame() + 1, ScreenCentreOf(*field.pLinkerButton));
    RunFrames(2);
    EXPECT_EQ(field.status, FieldScreenController::Status::UsingPLinker);
}

TEST_F(LegacyFieldTest, QueuedWalksIgnoreWallsAndZeroTilesStillWalksOne) {
    FieldScreenController& field = StartField("T01-WALK", 3, 5);
    auto walk = std::make_shared<MovementCommand>();
    walk->player = true;
    walk->direction = "RIGHT";
    // Zero is the edge case: the command still walks one tile before it counts as finished.
    walk->tilesLeft = 0;
    walk->speed = 4;
    field.movementCommands.push_back(walk);
    EXPECT_TRUE(field.PlayerHasMovementCommand());
    // At speed 4 a tile takes 64 / 4 = 16 frames. Unlike a joystick step, which claims its target
    // tile on the first frame, a queued walk changes playerX on the last one.
    RunFrames(15);
    EXPECT_EQ(field.playerX, 3) << "the tile changes when it is walked";
    RunFrames(1);
    EXPECT_EQ(field.playerX, 4) << "into the wall, one tile for 0";
    // Other figures may have commands waiting in the same queue, so it need not be empty; the
    // player's own must no longer be at the front.
    EXPECT_TRUE(field.movementCommands.empty() || !field.movementCommands.front()->player);
}

TEST_F(LegacyFieldTest, AnEventShowsOneBubbleAtATime) {
    FieldScreenController& field = StartField("T01-WALK", 3, 5);
    MapEvent* note = field.GetMapEventByName("NOTE");
    ASSERT_NE(note, nullptr);
    note->ShowEmoticon("HEART", 5, 0, 0);
    // Kept for its address alone: the second bubble replaces this one, so the pointer must not be
    // followed after that.
    Emoticon* first = note->currentEmoticon.get();
    note->ShowEmoticon("SURPRISE", 5, 0, 0);
    RunFrames(1);
    EXPECT_TRUE(note->HasEmoticon());
    EXPECT_NE(note->currentEmoticon.get(), first);
    int bubbles = 0;
    // A bubble hangs two levels above the event's transform, not under it, so the search goes
    // through the grandparent's children. A replaced bubble left behind would raise the count to
    // 2.
    for (engine::Transform* child : note->transform().parent()->parent()->children()) {
        bubbles += child->gameObject().GetComponent<Emoticon>() != nullptr;
    }
    EXPECT_EQ(bubbles, 1);
    note->KillEmoticon();
    EXPECT_FALSE(note->HasEmoticon());
}

TEST_F(LegacyFieldTest, StartingOnATransferCellWaitsUntilThePlayerLeftIt) {
    FieldScreenController& field = StartField("T01-WALK", 3, 5);
    // The start cell is itself a transfer. Without this immunity a player who arrives on such a
    // cell would be sent away again at once.
    EXPECT_TRUE(field.transferImmune);
    Push(0, -80);
    // One frame makes the joystick and 13 walk the tile. Leaving the cell ends the immunity, so
    // the step back onto it below does transfer.
    RunFrames(14);
    Release();
    RunFrames(1);
    EXPECT_FALSE(field.transferImmune);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "FieldScreen");
    Push(0, 80);
    RunFrames(14);
    Release();
    RunFrames(1);
    EXPECT_TRUE(field.transferringMap);
    EXPECT_EQ(engine::ScreenTransition::Running(), engine::ScreenTransition::Kind::Fade);
    // The destination is in Core as soon as the transfer starts, while the old field is still on
    // show. The field built after the fade takes its map, cell and direction from there.
    EXPECT_EQ(Core::currentMapName, "T02-AUTO");
    EXPECT_EQ(Core::currentPlayerX, 4);
    EXPECT_EQ(Core::currentPlayerY, 6);
    EXPECT_EQ(Core::currentPlayerDirection, "UP");
    RunFrames(30); // 0.5 s: the fade has covered the screen, the scene not reloaded yet
    EXPECT_FLOAT_EQ(engine::ScreenTransition::Cover(), 1.0f);
    EXPECT_EQ(FieldScreenController::instance.get(), &field);
    RunFrames(5);
    ASSERT_TRUE(FieldScreenController::instance);
    FieldScreenController& next = *FieldScreenController::instance;
    // The old field is compared by address only; after the reload its members must not be read.
    EXPECT_NE(&next, &field);
    EXPECT_EQ(next.mapName, "T02-AUTO");
    EXPECT_EQ(next.playerX, 4);
    EXPECT_EQ(next.playerY, 6);
    EXPECT_EQ(next.playerDirection, "UP");
}

TEST_F(LegacyFieldTest, CameraZoomsOnceThenFollowsWithinItsBounds) {
    FieldScreenController& field = StartField("T01-WALK", 3, 5, "DOWN", false);
    RunFrames(23); // 0.4 s
    EXPECT_FLOAT_EQ(field.map->transform().localScale().x, 1.0f);
    // That makes 68 frames, about 1.1 s, by which time the zoom has run its course.
    RunFrames(45);
    EXPECT_TRUE(field.zoomed);
    EXPECT_NEAR(field.map->transform().localScale().x, 1.15f, 1e-4);
    // The player stands at (-448, -48): the map moves right by at most 110 and up by 48.
    EXPECT_EQ(field.map->transform().localPosition().x, 110);
    // The offset is the player's local position negated, without the zoom factor: 48, not 48 *
    // 1.15 = 55.2. Across, 448 would be needed and the bound cuts it to 110.
    EXPECT_EQ(field.map->transform().localPosition().y, 48);
    // Moving the container directly skips walking and collisions. The 30 lies within the bounds
    // and gives -30; the 500 does not and is held at -60, and the camera gets there in a single
    // frame.
    field.playerContainer->transform().SetLocalPosition({30, 500, 0});
    RunFrames(1);
    EXPECT_EQ(field.map->transform().localPosition().x, -30);
    EXPECT_EQ(field.map->transform().localPosition().y, -60);
    RunFrames(60);
    EXPECT_NEAR(field.map->transform().localScale().x, 1.15f, 1e-4) << "the zoom happens once";
}

TEST_F(LegacyFieldTest, MapWithoutAutoEventSavesAfterShowingTheNotice) {
    engine::LogCapture log;
    // A key left over from an earlier test would let the check after the start pass without any
    // save.
    ASSERT_FALSE(engine::Preferences::HasKey("DATA"));
    StartField("T01-WALK", 3, 5);
    RunFrames(1);
    EXPECT_NE(engine::GameObject::Find("GameSavedContainer"), nullptr);
    EXPECT_TRUE(engine::Preferences::HasKey("DATA"));
    EXPECT_TRUE(Core::loadGame());
    EXPECT_EQ(Core::currentMapName, "T01-WALK");
}

TEST_F(LegacyFieldTest, FirstAutoEventRunsAndItsFirstFiveLinesPickTheMusic) {
    // Each track gets a real one-second file, so that a wrong choice would be playable and show up
    // by its name.
    for (const char* track : {"DAWN-THEME", "FOREST-THEME", "TOO-LATE", "NEVER"}) {
        const auto file = clips_ / "Velk/PROJECT/resources/audio/bgm" / (std::string(track) + ".wav");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << cachetest::WavBytes(1.0);
    }
    engine::Resources::SetRoots(
        {VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR, std::string(VELK_TEST_DATA_DIR) + "/legacy-field", clips_});
    // The order matters: the roots must include the folder with the new clips and the template
    // must be registered before the player is generated and the map asks for music.
    MusicPlayerTemplate::Register();
    MusicPlayer::Generate();
    engine::LogCapture log;
    FieldScreenController& field = StartField("T02-AUTO", 5, 5, "DOWN", false);
    RunFrames(1);
    ASSERT_TRUE(MusicPlayer::instance);
    // The script's second line asks for DAWN-THEME, so among the first lines the scan settles on a
    // later BGM line, not on the first it meets.
    EXPECT_EQ(MusicPlayer::instance->mapBGMBeingPlayed, "FOREST-THEME")
        << "the script's own first BGM line ran before its WAIT; the scan's choice plays after it";
    EXPECT_TRUE(log.Contains("AUTOOOO AUTO-INTRO"));
    EXPECT_FALSE(log.Contains("AUTOOOO LATER-AUTO"));
    EXPECT_EQ(engine::GameObject::Find("GameSavedContainer"), nullptr);
    EXPECT_FALSE(engine::Preferences::HasKey("DATA"));
    ASSERT_EQ(field.GetMapEventByName(" auto-intro ")->eventCommands.size(), 7u) << "CRLF lines, and the last empty";
    // The exact match also shows that the carriage return was removed; left in place, it would
    // become part of the track's name.
    EXPECT_EQ(field.GetMapEventByName("AUTO-INTRO")->eventCommands[1], "BGM,DAWN-THEME");
    RunFrames(61);
    EXPECT_EQ(MusicPlayer::instance->mapBGMBeingPlayed, "TOO-LATE") << "after its WAIT the script plays on";
}

TEST_F(LegacyFieldTest, CrittersWanderFromTheirCorner) {
    FieldScreenController& field = StartField("T02-AUTO", 5, 5, "DOWN", false);
    int critters = 0;
    for (const auto& ev : field.mapEvents) {
        if (ev->critter) {
            ++critters;
            EXPECT_EQ(ev->name, "CRITTER");
            EXPECT_TRUE(ev->collision);
            // The five critters share a 4 by 4 area, x 12 to 15 and y 2 to 5. They are checked
            // before any further frame runs, since walking may take them out of it.
            EXPECT_GE(ev->mapX, 12);
            EXPECT_LE(ev->mapX, 15);
            EXPECT_GE(ev->mapY, 2);
            EXPECT_LE(ev->mapY, 5);
        }
    }
    EXPECT_EQ(critters, 5);
    EXPECT_TRUE(field.mapEvents.back()->critter) << "critters come last";
    RunFrames(1);
    EXPECT_EQ(field.movementCommands.size(), 5u) << "each critter walks at once";
}

TEST_F(LegacyFieldTest, ShakingGrassStartsAWildBattleAndComesBackElsewhere) {
    FieldScreenController& field = StartField("004-FIXTURE", 3, 6);
    EXPECT_LE(Shaking(field), 4) << "two blocks of limit 2";
    EXPECT_GE(Shaking(field), 1);
    EXPECT_EQ(field.grassTiles.size(), 6u) << "the loose tile is in no block";
    // Which tiles shake at the start is random. Stopping them all and starting the one below the
    // player makes the encounter certain and the later counts exact.
    for (const auto& grass : field.grassTilesList) {
        grass->stopShaking();
    }
    const auto below = field.GrassSpot(3, 5);
    below->startShaking();
    Push(0, -80);
    RunFrames(14);
    Release();
    RunFrames(1);
    EXPECT_FALSE(below->isShaking());
    ASSERT_TRUE(Core::battleEnemyParty);
    ASSERT_EQ(Core::battleEnemyParty->units.size(), 1u);
    // A battle comes in behind a different transition than a map change, which fades.
    EXPECT_EQ(engine::ScreenTransition::Running(), engine::ScreenTransition::Kind::Pixelate);
    ASSERT_EQ(field.shakingGrassRespawnTimers.size(), 1u);
    EXPECT_EQ(field.shakingGrassRespawnTimers[0].first, 1);
    RunFrames(60);
    EXPECT_TRUE(FieldScreenController::battleScreenContainer);
    EXPECT_EQ(FieldScreenController::battleScreenContainer->transform().localPosition().x, 0)
        << "the battle reports that it has loaded";
    EXPECT_FALSE(field.gameObject().activeSelf());
    // Respawn ticks count while the field runs: back from the battle, five ticks bring one tile back.
    Core::mapCheckpointName.clear();
    field.BattleFinished();
    EXPECT_TRUE(field.gameObject().activeSelf());
    EXPECT_FALSE(FieldScreenController::battleScreenContainer);
    // Three ticks of a second each are not enough; at five the tile is due, and the two spare
    // frames below absorb rounding. Which tile comes back is random, so only the number is
    // checked.
    RunFrames(3 * 60);
    EXPECT_EQ(Shaking(field), 0);
    RunFrames(2 * 60 + 2);
    EXPECT_EQ(Shaking(field), 1);
    EXPECT_TRUE(field.shakingGrassRespawnTimers.empty());
}

TEST_F(LegacyFieldTest, EncountersOfBlockOneByRareness) {
    std::map<std::string, std::set<int>> levels;
    for (int run = 0; run < 40; ++run) {
        // Fixed seeds, 1000 to 1039, make the draws repeatable; 40 runs are needed so that all six
        // pairs of name and level turn up.
        engine::Random::InitState(1000 + run);
        // Cleared so that a run without an encounter fails instead of reading the party of the run
        // before.
        Core::battleEnemyParty.reset();
        StepIntoShakingGrass();
        ASSERT_TRUE(Core::battleEnemyParty) << "run " << run;
        const auto& unit = *Core::battleEnemyParty->units.at(0);
        levels[unit.name].insert(unit.level);
    }
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels["VULTIC"], (std::set<int>{1, 2, 3}));
    EXPECT_EQ(levels["BULIE"], (std::set<int>{4, 5, 6}));
}

TEST_F(LegacyFieldTest, GrassWithoutShakingStartsNothingAndSpringsBackAfterThePlayerLeaves) {
    FieldScreenController& field = StartField("004-FIXTURE", 3, 4);
    for (const auto& grass : field.grassTilesList) {
        grass->stopShaking();
    }
    ASSERT_NE(field.StepSpot(3, 3), nullptr) << "the loose tile is also a step cell";
    engine::LogCapture log;
    Push(0, -80);
    RunFrames(14);
    Release();
    RunFrames(1);
    const auto loose = field.GrassSpot(3, 3);
    EXPECT_EQ(field.lastGrassTileTouched, loose);
    EXPECT_FALSE(Core::battleEnemyParty) << "a tile that does not shake never starts a battle";
    EXPECT_TRUE(field.isSoftClippingPlayer);
    EXPECT_FALSE(log.Contains("Event GATE")) << "on grass the step cell does not fire";
    // Five seconds is longer than the 3 s after which grass springs back, so a timer that started
    // on arrival would have run out by now.
    RunFrames(5 * 60);
    EXPECT_FALSE(loose->IsStepped()) << "not flattened while the player stands on it";
    Push(-80, 0);
    RunFrames(14);
    Release();
    RunFrames(1);
    EXPECT_TRUE(loose->IsStepped());
    EXPECT_FALSE(field.isSoftClippingPlayer);
    // The sum is 13 frames of walking, 1 after the release and 160 here: 174, or 2.9 s. Eight more
    // make 182 and pass the 3 s mark.
    RunFrames(160); // 174 frames since the player stepped off
    EXPECT_TRUE(loose->IsStepped());
    EXPECT_FALSE(loose->restoring);
    RunFrames(8);
    EXPECT_TRUE(loose->restoring) << "3 s after the player left";
    RunFrames(14);
    EXPECT_FALSE(loose->IsStepped());
}

TEST_F(LegacyFieldTest, TestBodiesCycleAndTheGestureActsOnEverySecondDrag) {
    FieldScreenController& field = StartField("T02-AUTO", 5, 5);
    std::vector<std::string> bodies;
    for (int i = 0; i < 6; ++i) {
        field.change();
        bodies.push_back(field.player->characterName);
    }
    // Five bodies in a ring: the sixth change is back at the first one, and the numbers have gaps,
    // so the next body cannot be found by adding one.
    EXPECT_EQ(bodies, (std::vector<std::string>{"XPP2", "XPP3", "XPP4", "XPP6", "XPP0", "XPP2"}));
    auto* gesture = engine::GameObject::Find("Birdon")->GetComponent<Birdon>();
    const auto drag = [&](float dy) {
        engine::PointerEvent event;
        // Only the vertical part varies. Moves of 0, -4 and 0.2 count and 5 does not, so a slight
        // upward slip is tolerated.
        event.delta = {3, dy};
        gesture->OnDrag(event);
        gesture->OnEndDrag(event);
    };
    drag(5); // upward all along: not counted
    drag(0);
    EXPECT_EQ(field.num, 2);
    drag(-4);
    EXPECT_EQ(field.num, 3) << "the second qualifying drag";
    drag(0);
    drag(0.2f);
    EXPECT_EQ(field.num, 4) << "the fourth";
}

TEST_F(LegacyFieldTest, LostBattleLeadsThroughGameOverBackToTheCheckpoint) {
    FieldScreenController& field = StartField("T02-AUTO", 5, 5);
    // The way back depends on this checkpoint, so the test stops here if the map start did not
    // leave one.
    ASSERT_EQ(Core::mapCheckpointName, "003-ROUTE-101-1");
    field.StartLoadingBattleContainer();
    RunFrames(1);
    field.BattleLost();
    RunFrames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), GameOverScreenController::kScene);
    RunFrames(1);
    // This tap comes while the picture is still fading in and has to be ignored; the same tap 80
    // frames later is accepted.
    input().Tap(frame() + 1, Screen(0, 0));
    RunFrames(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), GameOverScreenController::kScene) << "picture still faint";
    EXPECT_EQ(Core::currentMapName, "T02-AUTO");
    RunFrames(80);
    input().Tap(frame() + 1, Screen(0, 0));
    RunFrames(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "FieldScreen");
    EXPECT_EQ(Core::currentMapName, "003-ROUTE-101-1");
    EXPECT_EQ(Core::currentPlayerX, 7);
    EXPECT_EQ(Core::currentPlayerY, 6);
    EXPECT_EQ(Core::currentPlayerDirection, "DOWN");
}

TEST_F(LegacyFieldTest, LostBattleWithoutCheckpointResumesTheField) {
    FieldScreenController& field = StartField("T02-AUTO", 5, 5);
    field.StartLoadingBattleContainer();
    // Hides the field as a running battle does, so that BattleLost has something to undo.
    field.PseudoDeactivate();
    RunFrames(1);
    Core::mapCheckpointName.clear();
    field.BattleLost();
    RunFrames(2);
    // The same object must still be the instance: with no checkpoint the field is woken up where
    // it was, not loaded again.
    EXPECT_EQ(FieldScreenController::instance.get(), &field);
    EXPECT_TRUE(field.gameObject().activeSelf());
    EXPECT_FALSE(FieldScreenController::battleScreenContainer);
}

} // namespace
