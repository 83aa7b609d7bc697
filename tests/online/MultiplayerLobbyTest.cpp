// The lobby headless with a scripted real-time service and sign-in: the gates, the level rule and caps,
// the score labels, the exit's layers, the bot's timeline up to its battle, a human found through the
// service, and opponents whose start-up or messages break the rules.
#include "battle/VelkBattle.h"
#include "core/model/UnitFactory.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Utf8.h"
#include "engine/core/SceneManager.h"
#include "engine/services/AccountService.h"
#include "engine/services/PlayerSignIn.h"
#include "engine/services/ScriptedAccountService.h"
#include "engine/services/ScriptedRealTimeMatchService.h"
#include "engine/tween/Tweens.h"
#include "online/ShownName.h"
#include "online/VelkMultiplayerLobby.h"
#include "online/VelkMultiplayerLobbyScene.h"
#include "online/VelkOnlineMatch.h"
#include "online/api/VelkOnlineMatchCommunicator.h"
#include "online/ranked/VelkOnlineLeaderboards.h"
#include "online/ranked/VelkOnlineRanker.h"
#include "online/tables/VelkOnlineBots.h"
#include "services/text/GameStrings.h"
#include "tests/online/LobbyFixture.h"
#include "tests/support/RemoteConfigScript.h"
#include "tests/support/TranscriptionFile.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using PlayerState = engine::RealTimeMatchService::PlayerState;

// Drives one lobby through its public button handlers and reads the result from its parts, from
// the scripted `realtime` service and from the shared match object. Tests that need a lobby store
// a party first, since the lobby works on that saved game, then build a bare lobby with
// `OpenLobby` or load the whole scene. A match then runs in a fixed order: `Searching`, an arrival
// or a wait for the bot, the local start-up, and the opponent's STARTUP queued on the communicator
// and applied by `UpdateOnlineMatch`. Time passes only through the frames a test runs, so the
// expected times are frame counts divided by 60.
class MultiplayerLobbyTest : public LobbyFixture {
protected:
    // Builds just enough of the lobby for its handlers to work on. The page buttons, the loading
    // notice and the row template of the leaderboard are not made here, so the leaderboard test
    // loads the real scene instead.
    VelkMultiplayerLobby& OpenLobby() {
        engine::GameObject* root = engine::GameObject::Create("MultiplayerLobby");
        lobby = root->AddComponent<VelkMultiplayerLobby>();
        // Every object gets the same name, so a part is reached through its field and not by a
        // name search.
        const auto part = [root](engine::Ref<engine::GameObject>& field, bool shown) {
            engine::GameObject* object = engine::GameObject::Create("Part", &root->transform());
            object->SetActive(shown);
            field = engine::Ref<engine::GameObject>(object);
        };
        const auto label = [root](engine::Ref<engine::Text>& field) {
            field = engine::Ref<engine::Text>(
                engine::GameObject::Create("Label", &root->transform())->AddComponent<engine::Text>());
        };
        // The flags give the opening state: containers and main buttons on, each screen off. A
        // screen that began shown would let a later check that it opened pass without the lobby
        // doing anything.
        part(lobby->lobbyCanvasObject, true);
        part(lobby->lobbyContainer, true);
        part(lobby->preMatchContainer, false);
        part(lobby->authenticationScreen, false);
        part(lobby->closedScreen, false);
        part(lobby->mainButtons, true);
        part(lobby->blackBox, true);
        part(lobby->bgBox, true);
        part(lobby->levelCapScreen, false);
        part(lobby->casualMatchScreen, false);
        part(lobby->rankedMatchScreen, false);
        part(lobby->leaderboardScreen, false);
        part(lobby->casualSearchButton, true);
        part(lobby->rankedSearchButton, true);
        // These six are the pieces that the prematch animation moves.
        for (auto* versus : {&lobby->x1, &lobby->x2, &lobby->v1, &lobby->v2, &lobby->s1, &lobby->s2}) {
            part(*versus, true);
        }
        for (engine::Ref<engine::Text>* field :
             {&lobby->closedLabel, &lobby->aliasLabel, &lobby->authenticationLabel, &lobby->rankedScoreLabel,
              &lobby->casualSearchStatusLabel, &lobby->rankedSearchStatusLabel, &lobby->leftScoreLabel,
              &lobby->leftRankLabel, &lobby->rightAliasLabel, &lobby->leftAliasLabel, &lobby->rightScoreLabel,
              &lobby->rightRankLabel}) {
            label(*field);
        }
        // The frames run after the references are filled, so whatever the lobby does in its first
        // frames already has its parts and labels.
        RunFrames(2);
        return *lobby;
    }
    // An unset reference counts as not shown. The test reads the part's own flag, so a container
    // and the screens inside it are checked separately.
    static bool Shown(const engine::Ref<engine::GameObject>& part) { return part && part->activeSelf(); }
    // Dereferences the shared instance without a check, so it is used only once a lobby is open.
    VelkOnlineMatch& Match() { return *VelkOnlineMatch::instance; }
    // Runs until `done` or `seconds` of frames; the time it took.
    template <class Done> float RunUntil(Done done, float seconds) {
        // The condition is tested before the first frame, so the result is 0 when it already
        // holds. A timeout returns at least `seconds`, which lets a caller tell it from success
        // with a less-than check.
        float waited = 0;
        while (!done() && waited < seconds) {
            RunFrames(1);
            waited += 1.0f / 60;
        }
        return waited;
    }
    // Presses the buttons in the player's order: the mode opens the cap choice, the cap lowers the
    // party, and the search button starts the search with both.
    void Searching(VelkMultiplayerLobby& l, bool ranked, int cap) {
        ranked ? l.RankedMatchButtonPressed() : l.CasualMatchButtonPressed();
        l.ChosenLevelCap(cap);
        ranked ? l.RankedSearchButtonPressed() : l.CasualSearchButtonPressed();
    }
    // Queued messages carry their JSON in Base64, so a test's text has to be encoded before it
    // goes into the communicator's queue.
    static std::string Relayed(const std::string& json) { return engine::Base64::Encode(json); }

    // Set by `OpenLobby` and not owned here. The tests that load the scene leave it null and find
    // the lobby by name.
    VelkMultiplayerLobby* lobby = nullptr;
};

TEST_F(MultiplayerLobbyTest, EachGateClosesOnlinePlayAsTheTranscriptionSays) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("lobby-gates.tsv");
    // A shortened or missing file would otherwise let the loop pass with fewer gates tested.
    ASSERT_EQ(rows.size(), 10u);
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 4u) << row.text();
        // The last cell is the text line shown on the closed screen; 0 stands for no text and an
        // open lobby.
        const int line = std::stoi(row.cells[3]);
        // The value cell goes into the JSON unquoted, so the row itself decides whether the
        // setting is a number, a boolean or a string.
        Remote("{\"" + row.cells[0] + "\": " + row.cells[1] + "}");
        StoreParty({20}, 123);
        // The sign-in is shared by the whole process, so without the reset a row would start with
        // what the row before it left.
        engine::PlayerSignIn::Current().Reset();
        VelkMultiplayerLobby& l = OpenLobby();
        EXPECT_EQ(Shown(l.closedScreen), row.cells[2] == "yes") << row.text();
        EXPECT_EQ(l.closedLabel->text(), line ? GameStrings::Get("ui/multiplayer", line) : std::string()) << row.text();
        // The match buttons test the same gates: a closed lobby never opens the cap choice.
        l.CasualMatchButtonPressed();
        EXPECT_EQ(Shown(l.levelCapScreen), line == 0) << row.text();
        engine::GameObject::Destroy(&l.gameObject());
        // Lets the removal finish before the next row creates another object of the same name.
        RunFrames(1);
    }
}

TEST_F(MultiplayerLobbyTest, LevelsAreCappedFromTheStoredGameAndTheLobbyNeverSaves) {
    // One level lies above the later cap of 50, one lies below it, and one also exceeds the entry
    // limit of 99.
    StoreParty({70, 45, 100});
    VelkMultiplayerLobby& l = OpenLobby();
    // On entry a level of 100 becomes 99 (no administrator code is built in).
    EXPECT_EQ(VelkSaveData::current->playerParty.units[2]->level, 99);
    l.CasualMatchButtonPressed();
    // The mode button alone sets a cap of 30, before the player has chosen one.
    EXPECT_EQ(l.chosenLevelCap, 30);
    l.ChosenLevelCap(50);
    std::vector<int> levels;
    for (const auto& unit : VelkSaveData::current->playerParty.units) {
        levels.push_back(unit->level);
    }
    // Each level is the smaller of its own and the cap: 70 and 99 become 50, while 45 stays. The
    // 45 also shows that the initial cap of 30 did not remain applied to the party.
    EXPECT_EQ(levels, (std::vector<int>{50, 45, 50}));
    EXPECT_TRUE(Shown(l.casualMatchScreen));
    EXPECT_FALSE(Shown(l.mainButtons));
    // Reads the saved game apart from `current`. The 100 still there proves that neither the entry
    // limit nor the cap was written back.
    const std::shared_ptr<VelkSaveData> stored = VelkSaveData::RetrieveSavedData();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->playerParty.units[0]->level, 70);
    EXPECT_EQ(stored->playerParty.units[2]->level, 100);
}

TEST_F(MultiplayerLobbyTest, ScoreAndRankLabels) {
    // Zero and negative ranks both mean that the player has no place yet.
    EXPECT_EQ(VelkMultiplayerLobby::RankText(0), "Unranked");
    EXPECT_EQ(VelkMultiplayerLobby::RankText(-1), "Unranked");
    EXPECT_EQ(VelkMultiplayerLobby::RankText(7), "Rank #7");
    StoreParty({20});
    VelkMultiplayerLobby& l = OpenLobby();
    // Stands in for a ranker's reply. The values are set before the frame because the labels are
    // refreshed from them while it runs.
    l.localPlayerRanker->knownValuesAvailable = true;
    l.localPlayerRanker->knownScore = 120;
    l.localPlayerRanker->knownRank = 7;
    RunFrames(1);
    EXPECT_EQ(l.rankedScoreLabel->text(), "120pts - Rank #7");
    EXPECT_EQ(l.leftScoreLabel->text(), "120pts");
    EXPECT_EQ(l.leftRankLabel->text(), "Rank #7");
    EXPECT_EQ(l.aliasLabel->text(), "MIRA");
    EXPECT_EQ(l.playerId, "acc-7");
}

TEST_F(MultiplayerLobbyTest, ExitBacksOutOneLayerAtATimeThenLoadsTheTitle) {
    StoreParty({20});
    VelkMultiplayerLobby& l = OpenLobby();
    l.CasualMatchButtonPressed();
    l.ExitButtonPressed();
    // The first layer: leaving the cap choice needs no search to be cancelled.
    EXPECT_FALSE(Shown(l.levelCapScreen));
    Searching(l, false, 30);
    ASSERT_TRUE(realtime->Searching());
    // The second layer has to stop the search on both sides, in the service and in the lobby's own
    // flag; otherwise an opponent could still arrive after the player has left the screen.
    l.ExitButtonPressed();
    EXPECT_FALSE(Shown(l.casualMatchScreen));
    EXPECT_TRUE(Shown(l.mainButtons));
    EXPECT_FALSE(realtime->Searching());
    EXPECT_FALSE(l.searchingForCasualMatch);
    // Shown directly rather than through its button, so no leaderboard request takes part in this
    // test.
    l.leaderboardScreen->SetActive(true);
    l.ExitButtonPressed();
    EXPECT_FALSE(Shown(l.leaderboardScreen));
    // Three exits so far and no title load, so each press closed one layer and did nothing more.
    EXPECT_EQ(titleLoads, 0);
    l.ExitButtonPressed();
    RunFrames(1);
    EXPECT_EQ(titleLoads, 1);
}

TEST_F(MultiplayerLobbyTest, NoOpponentBringsTheBotAtFourteenSecondsAndItsBattleAtNineteenAndAHalf) {
    StoreParty({40, 35});
    VelkMultiplayerLobby& l = OpenLobby();
    Searching(l, false, 30);
    ASSERT_EQ(realtime->searches.size(), 1u);
    // Cap 30 in casual mode searches in group 31, and a ranked search at cap 50 uses 52 in a later
    // test. The group must differ by cap and by mode, or players under different rules would meet.
    EXPECT_EQ(realtime->searches[0].group, 31);
    EXPECT_FALSE(realtime->searches[0].ranked);
    // The search carries the local seed because the other side needs it to form the same sum.
    EXPECT_EQ(realtime->searches[0].seed, Match().localSeed);
    const float found = RunUntil([&] { return l.foundMatch; }, 20);
    // Two frames of tolerance cover the frame in which the change is noticed and the rounding of
    // the summed frame times.
    EXPECT_NEAR(found, 14.0f, 2.0f / 60);
    // One retry at 7 s, then the search ends for the bot.
    EXPECT_EQ(realtime->searches.size(), 2u);
    ASSERT_TRUE(Match().enemyBot);
    EXPECT_TRUE(Shown(l.preMatchContainer));
    EXPECT_FALSE(Shown(l.lobbyContainer));
    EXPECT_EQ(l.rightAliasLabel->text(), Match().enemyBot->nickname);
    // The bot fills six slots although the local party has two units, so the count is not taken
    // from the player.
    EXPECT_EQ(l.rightFilledSlots, 6);
    // Adding the two seeds gives the same number whichever side adds first, so both players can
    // reach it on their own.
    EXPECT_EQ(Match().sharedSeed, Match().localSeed + Match().enemyBot->seed);
    // The versus parts: x1 starts at 0.3 s and s2 lands at 1.45 s after the find.
    const engine::Vector3 x1Start = l.x1->transform().localPosition();
    EXPECT_FLOAT_EQ(x1Start.x, -1828);
    // The exact comparison works because the part rests on precisely the assigned value until its
    // tween begins.
    const float x1Moves = RunUntil([&] { return l.x1->transform().localPosition().x != -1828; }, 2);
    EXPECT_NEAR(x1Moves, 0.3f, 2.0f / 60);
    RunUntil([&] { return l.s2->transform().localPosition().x == -285; }, 2);
    EXPECT_FLOAT_EQ(l.s2->transform().localPosition().x, -285);
    const float startup = RunUntil([&] { return Match().playerStartupComplete; }, 5);
    // 14 s for the find, 0.3 s until x1 moves and 1.15 s until s2 lands make 15.45 s, so about
    // 2.55 s remain before the start-up at 18 s. The tolerance is wider here because several
    // measured spans are added.
    EXPECT_NEAR(found + x1Moves + 1.15f + startup, 18.0f, 0.2f);
    const float battleAt = RunUntil([&] { return bool(l.battle); }, 3);
    // 18 s plus 1.5 s gives the 19.5 s at which the battle opens.
    EXPECT_NEAR(battleAt, 1.5f, 2.0f / 60);
    ASSERT_TRUE(Match().enemyParty);
    ASSERT_TRUE(Match().battleInstance);
    for (const auto& unit : Match().enemyParty->units) {
        EXPECT_EQ(unit->level, 30);
        // A plain unit of the same species, level and rebirths is the base of the comparison. A
        // base attack of 100 would become about 120 before `Truncate`, which the test applies so
        // that both values are rounded alike.
        const std::shared_ptr<Unit> plain = UnitFactory::CreateUnit(unit->name, 30, unit->rebirths);
        EXPECT_EQ(unit->attack, UnitFactory::Truncate(static_cast<float>(plain->attack) * 1.2f)) << unit->name;
    }
}

TEST_F(MultiplayerLobbyTest, AHumanFoundThroughTheServiceGivesTheSharedSeedAndOnlyThatPlayerCounts) {
    StoreParty({40});
    VelkMultiplayerLobby& l = OpenLobby();
    Searching(l, true, 50);
    EXPECT_EQ(realtime->searches.back().group, 52);
    // A player leaving during the search is not a found match.
    l.OnPlayerStateChanged("ghost", PlayerState::Disconnected);
    EXPECT_FALSE(l.foundMatch);
    // The arrival gives the id, the filled slots, the avatar and the seed. It takes effect within
    // the call, so no frame is needed before the checks.
    realtime->Arrive("acc-9", 3, "AVATARS/MALE-WIND", 1000);
    EXPECT_TRUE(l.foundMatch);
    EXPECT_EQ(Match().opponentId, "acc-9");
    EXPECT_EQ(Match().sharedSeed, Match().localSeed + 1000);
    EXPECT_EQ(l.rightFilledSlots, 3);
    EXPECT_EQ(l.enemyAvatar, "AVATARS/MALE-WIND");
    // A PREMATCH of anyone else changes nothing.
    l.OnRealTimeMessageReceived("acc-3", engine::RealTimeMatchService::PrematchText(6, "X", 5));
    EXPECT_EQ(Match().sharedSeed, Match().localSeed + 1000);

    // Relay traffic: own messages, a third owner and old ids are not applied; the opponent's STARTUP is.
    RunUntil([&] { return Match().playerStartupComplete; }, 5);
    const std::string startup =
        R"({"TYPE": "STARTUP", "PARTY": [)" + VelkSaveData::CreateUnit("HOBYN", 40)->getJsonData().ToText() + "]}";
    // "ACC-7" is the local player's own id in capitals, so owners have to be compared without
    // regard to case.
    l.communicator->queuedMessages = {{3, "acc-3", Relayed(startup)}, {4, "ACC-7", Relayed(startup)}};
    Match().UpdateOnlineMatch();
    EXPECT_FALSE(Match().enemyStartupComplete);
    // Messages that are not applied still move the last id on, from 3 to 4 here, so they are not
    // considered again.
    EXPECT_EQ(Match().lastMessageID, 4);
    // With the last id at 4, the message with id 2 is old even though it comes from the opponent,
    // while 5 is new.
    l.communicator->queuedMessages = {{2, "acc-9", Relayed(startup)}, {5, "ACC-9", Relayed(startup)}};
    Match().UpdateOnlineMatch();
    EXPECT_TRUE(Match().enemyStartupComplete);
    // No frame has run since the message, so the battle opens inside `UpdateOnlineMatch` itself.
    EXPECT_TRUE(l.battle);
    EXPECT_TRUE(Match().rankedMatch);
}

TEST_F(MultiplayerLobbyTest, AnOpponentPartyThatBreaksTheRulesEndsTheMatchBeforeItsBattle) {
    // Each party below starts from units that the game makes itself and breaks one rule, so a
    // refusal can be put down to that rule.
    const auto unit = [](const std::string& species, int level) {
        return VelkSaveData::CreateUnit(species, level)->getJsonData();
    };
    engine::Json level500 = unit("HOBYN", 20);
    // Levels and rebirths travel as text in the unit's JSON, hence the quoted number; the skill
    // ids further down are integers.
    level500.Set("LEVEL", "500");
    engine::Json unknown = unit("HOBYN", 20);
    unknown.Set("NAME", "NOSUCHTHING");
    // The low level matters: the skill added below must be one that this unit has not learned by
    // level 5.
    engine::Json neverLearned = unit("HOBYN", 5);
    engine::Json skills = engine::Json::MakeArray();
    skills.Add(engine::Json::FromInt(139));
    neverLearned.Set("SKILLS", skills);
    engine::Json reborn = unit("HOBYN", 20);
    reborn.Set("REBIRTHS", "11");
    // Seven ordinary units, so only their number breaks the rules.
    engine::Json seven = engine::Json::MakeArray();
    for (int i = 0; i < 7; ++i) {
        seven.Add(unit("HOBYN", 20));
    }
    const auto one = [](const engine::Json& u) {
        engine::Json party = engine::Json::MakeArray();
        party.Add(u);
        return party;
    };
    const std::pair<const char*, engine::Json> parties[] = {
        {"level 500", one(level500)},
        {"unknown species", one(unknown)},
        {"a skill never learned", one(neverLearned)},
        {"11 rebirths", one(reborn)},
        {"seven units", seven},
        {"no units", engine::Json::MakeArray()},
    };
    StoreParty({30});
    VelkMultiplayerLobby& l = OpenLobby();
    // The same lobby serves all rounds, so each refusal must leave it able to search again.
    for (const auto& [what, party] : parties) {
        Searching(l, false, 30);
        realtime->Arrive("acc-9", 1, "AVATARS/MALE-2", 77);
        RunUntil([&] { return Match().playerStartupComplete; }, 5);
        engine::Json startup = engine::Json::MakeObject();
        startup.Set("TYPE", "STARTUP");
        startup.Set("PARTY", party);
        // Each round reuses id 1. The last message of this test is applied with that id too, so
        // the ids seen in an earlier match must not carry over into the next.
        l.communicator->queuedMessages = {{1, "acc-9", Relayed(startup.ToText())}};
        Match().UpdateOnlineMatch();
        EXPECT_FALSE(l.battle) << what;
        // A refused party must not stay behind in the match, not even in part.
        EXPECT_FALSE(Match().enemyParty) << what;
        EXPECT_TRUE(Shown(l.lobbyContainer)) << what;
        EXPECT_FALSE(Shown(l.preMatchContainer)) << what;
        EXPECT_FALSE(l.foundMatch) << what;
    }
    // A rule-abiding party of the same shape opens the battle, its stats from the unit factory.
    Searching(l, false, 30);
    realtime->Arrive("acc-9", 1, "AVATARS/MALE-2", 77);
    RunUntil([&] { return Match().playerStartupComplete; }, 5);
    engine::Json fair = unit("HOBYN", 20);
    // A marker for the sent stat: if the attack were read from the message, it would be 99999 and
    // not the factory's value for a HOBYN of level 20.
    fair.Set("ATTACK", "99999");
    engine::Json startup = engine::Json::MakeObject();
    startup.Set("TYPE", "STARTUP");
    startup.Set("PARTY", one(fair));
    l.communicator->queuedMessages = {{1, "acc-9", Relayed(startup.ToText())}};
    Match().UpdateOnlineMatch();
    ASSERT_TRUE(Match().enemyParty);
    EXPECT_EQ(Match().enemyParty->units[0]->attack, VelkSaveData::CreateUnit("HOBYN", 20)->attack);
    EXPECT_TRUE(l.battle);
}

TEST_F(MultiplayerLobbyTest, ThePrematchAnimationMatchesTheTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("prematch-animation.tsv");
    ASSERT_EQ(rows.size(), 6u);
    StoreParty({20});
    VelkMultiplayerLobby& l = OpenLobby();
    // Maps the names in the file to the lobby's own fields; `at` throws on a name that is not one
    // of the six.
    const std::map<std::string, engine::Ref<engine::GameObject>*> parts = {{"x1", &l.x1}, {"x2", &l.x2}, {"v1", &l.v1},
                                                                           {"v2", &l.v2}, {"s1", &l.s1}, {"s2", &l.s2}};
    // Called without a match, so the animation's time starts here and frame counts can be read as
    // its delays.
    l.ExecutePrematchAnimation();
    // Frame by frame: when each part first leaves its place and where it comes to rest.
    std::map<std::string, float> left;
    // 120 frames are two seconds, longer than the 1.45 s the last part needs to land, so the
    // positions read afterwards are final.
    for (int frame = 1; frame <= 120; ++frame) {
        RunFrames(1);
        for (const TranscriptionRow& row : rows) {
            const engine::Vector3 at = (*parts.at(row.cells[0]))->transform().localPosition();
            // Only the first departure is kept. The starting x and y come from cells 1 and 2, and
            // a difference in either counts as movement; frame 18, for example, is recorded as 0.3
            // s.
            if (!left.count(row.cells[0]) && (at.x != std::stof(row.cells[1]) || at.y != std::stof(row.cells[2]))) {
                left[row.cells[0]] = static_cast<float>(frame) / 60;
            }
        }
    }
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 7u) << row.text();
        const engine::Vector3 at = (*parts.at(row.cells[0]))->transform().localPosition();
        // The file gives the movement as an offset, so the resting place is the start plus that
        // offset, for x and for y.
        EXPECT_FLOAT_EQ(at.x, std::stof(row.cells[1]) + std::stof(row.cells[4])) << row.text();
        EXPECT_FLOAT_EQ(at.y, std::stof(row.cells[2]) + std::stof(row.cells[5])) << row.text();
        EXPECT_FLOAT_EQ(at.z, 10) << row.text();
        ASSERT_TRUE(left.count(row.cells[0])) << row.text();
        // One and a half frames let a part be seen moving one frame late, but not two.
        EXPECT_NEAR(left[row.cells[0]], std::stof(row.cells[3]), 1.5f / 60) << row.text();
    }
}

TEST_F(MultiplayerLobbyTest, TheSceneRunsABotDuelAndLeavesTheStoredGameAsItWas) {
    // Both levels lie above the cap of 30, so a lobby that saved its capped party would change
    // both of them in the stored game.
    StoreParty({45, 33});
    VelkMultiplayerLobbyScene::Register();
    LoadScene(VelkMultiplayerLobby::kScene);
    RunFrames(2);
    VelkMultiplayerLobby& l = *engine::GameObject::Find("MultiplayerLobby")->GetComponent<VelkMultiplayerLobby>();
    Searching(l, false, 30);
    // The battle is due at about 19.5 s, so reaching 21 s means that it never opened.
    ASSERT_LT(RunUntil([&] { return bool(l.battle); }, 21), 21);
    VelkBattle* duel = l.battle->GetComponent<VelkBattle>();
    ASSERT_TRUE(duel);
    // Two seconds of running duel come first, so that a save made during play would also show in
    // the stored game.
    RunFrames(120);
    // The battle played the capped party; the opponent leaves and the finish leads back to the lobby.
    EXPECT_EQ(VelkSaveData::current->playerParty.units[0]->level, 30);
    duel->OnlineOpponentInactive();
    RunFrames(60);
    duel->OnlineFinishOKPressed();
    RunFrames(2);
    EXPECT_FALSE(l.battle);
    EXPECT_TRUE(Shown(l.lobbyContainer));
    EXPECT_TRUE(Shown(l.mainButtons));
    l.ExitButtonPressed();
    RunFrames(2);
    EXPECT_EQ(titleLoads, 1);
    // The stored game is the one saved before the lobby: its party at its own levels, full health.
    const std::shared_ptr<VelkSaveData> after = VelkSaveData::RetrieveSavedData();
    ASSERT_TRUE(after);
    ASSERT_EQ(after->playerParty.units.size(), 2u);
    EXPECT_EQ(after->playerParty.units[0]->level, 45);
    EXPECT_EQ(after->playerParty.units[1]->level, 33);
    EXPECT_EQ(after->playerName, "MIRA");
}

TEST_F(MultiplayerLobbyTest, LeaderboardPagesShowTheirRowsAndOnlyTheUsefulPageButtons) {
    StoreParty({20});
    VelkMultiplayerLobbyScene::Register();
    LoadScene(VelkMultiplayerLobby::kScene);
    RunFrames(2);
    VelkMultiplayerLobby& l = *engine::GameObject::Find("MultiplayerLobby")->GetComponent<VelkMultiplayerLobby>();
    l.LeaderboardsButtonPressed();
    EXPECT_TRUE(Shown(l.leaderboardScreen));
    EXPECT_FALSE(Shown(l.mainButtons));
    const auto rows = [&] {
        std::vector<std::string> texts;
        engine::Transform* parent = l.leaderboardSlotTemplate->transform().parent();
        // Counting begins at 1 because the first child is the template that rows are made from,
        // not a row.
        for (int i = 1; i < parent->childCount(); ++i) {
            texts.push_back(parent->GetChild(i)->Find("LABEL")->gameObject().GetComponent<engine::Text>()->text());
        }
        return texts;
    };
    // An empty board: the notice stays, both buttons stay off.
    l.leaderboards->startIndex = 0;
    // The second line of a reply is the total number of players, here none.
    l.leaderboards->ReadReply({"0", "0"});
    RunFrames(3);
    EXPECT_TRUE(Shown(l.leaderboardsLoadingLabel));
    EXPECT_FALSE(l.prev100->interactable());
    EXPECT_FALSE(l.next100->interactable());
    EXPECT_TRUE(rows().empty());
    // The page from 100 with three rows, of 200 and then of 201 players.
    for (const int total : {200, 201}) {
        // As the request of the page from 100 leaves the client before its reply.
        l.leaderboards->startIndex = 100;
        l.leaderboards->loadedEntries.clear();
        // Rows are drawn during a frame once this flag is set, so the reply is read first and the
        // frames run after it.
        l.needToUpdateLeaderboards = true;
        l.leaderboards->ReadReply(
            {"0", std::to_string(total), "ANA<{|}>50<{|}>3<{|}>1", "BO<{|}>40<{|}>2<{|}>2", "CY<{|}>30<{|}>1<{|}>0"});
        RunFrames(2);
        EXPECT_FALSE(Shown(l.leaderboardsLoadingLabel));
        const std::vector<std::string> shown = rows();
        // Still three in the second pass, so the rows of the first pass were removed and not added
        // to.
        ASSERT_EQ(shown.size(), 3u) << total;
        // The place is the start index plus the row's position: 100 plus 1 gives #101, and the
        // third row is #103.
        EXPECT_EQ(shown[0], "#101 - ANA - 50pts - 3 WINS / 1 DEFEATS");
        EXPECT_EQ(shown[2].substr(0, 5), "#103 ");
        EXPECT_TRUE(l.prev100->interactable());
        // The page from 100 covers places 101 to 200. A total of 200 leaves nothing for a next
        // page; 201 leaves one player.
        EXPECT_EQ(l.next100->interactable(), total > 200) << total;
    }
    l.ExitButtonPressed();
    RunFrames(1);
    EXPECT_FALSE(Shown(l.leaderboardScreen));
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(Shown(l.mainButtons));
}

TEST_F(MultiplayerLobbyTest, AnOpponentsNameIsShownWithoutControlsOrBrokenBytesAndAtMostTwelveCharacters) {
    const std::string unnamed = GameStrings::Get("ui/multiplayer", ShownName::kUnnamedLine);
    // Fixes the word itself, so the cases below cannot pass with an empty or different text from
    // the table.
    ASSERT_EQ(unnamed, "Opponent");
    // Twelve characters stay whole and a thirteenth brings the dots. In the name with two spaces,
    // the cut after twelve leaves eleven letters and a space, and that space goes before the dots
    // are added. The Korean name has 13 characters of three bytes each and keeps twelve, or 36
    // bytes. The letter B is written as \x42 where it follows a hex escape, because B is itself a
    // hex digit and would be read as part of that escape.
    const std::pair<std::string, std::string> cases[] = {
        {"BRAVO", "BRAVO"},
        {"  BRAVO \t", "BRAVO"},
        {"", unnamed},
        {"\x01\x02\x7f \r\n", unnamed},
        {"\xc2\x85\xc2\x9b", unnamed}, // C1 controls
        {"A\xff\x42\xc3", "AB"},       // broken UTF-8 around a B
        {"A\xe2\x80\xa8\x42", "AB"},   // a line separator before a B
        {"\xc3\x89LODIE", "\xc3\x89LODIE"},
        {"ABCDEFGHIJKL", "ABCDEFGHIJKL"},
        {"ABCDEFGHIJKLM", "ABCDEFGHIJKL..."},
        {"ABCDEFGHIJK  LMN", "ABCDEFGHIJK..."},
        // Cut by characters, never inside one.
        {"\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4\xeb\x9d\xbc\xeb\xa7\x88\xeb\xb0\x94"
         "\xec\x82\xac\xec\x95\x84\xec\x9e\x90\xec\xb0\xa8\xec\xb9\xb4\xed\x83\x80\xed\x8c\x8c",
         "\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4\xeb\x9d\xbc\xeb\xa7\x88\xeb\xb0\x94"
         "\xec\x82\xac\xec\x95\x84\xec\x9e\x90\xec\xb0\xa8\xec\xb9\xb4\xed\x83\x80..."},
        {std::string(10000, 'W'), "WWWWWWWWWWWW..."},
    };
    for (const auto& [name, shown] : cases) {
        // Escaping keeps control bytes out of the test output, and the limit of 40 bytes keeps the
        // longest name from filling it.
        EXPECT_EQ(ShownName::Of(name), shown) << engine::Utf8::Escaped(name.substr(0, 40));
    }
}

TEST_F(MultiplayerLobbyTest, AnOpponentFoundWithoutAProfileNameIsNeverShownByItsId) {
    StoreParty({40});
    VelkMultiplayerLobby& l = OpenLobby();
    Searching(l, false, 30);
    realtime->Arrive("f9237dcc0a8794ba", 1, "AVATARS/MALE-WIND", 77);
    ASSERT_TRUE(l.foundMatch);
    EXPECT_EQ(l.rightAliasLabel->text(), "Opponent");
    // The real id has to stay in its own field, since messages are matched to the opponent by it;
    // only the displayed name is replaced.
    EXPECT_EQ(l.opponent.PlayerId, "f9237dcc0a8794ba");
    EXPECT_EQ(l.opponent.Alias, "Opponent");
}

TEST_F(MultiplayerLobbyTest, AProfileNamesOnlyItsOwnOpponentAndReachesTheDuelWhenItComesLate) {
    VelkSaveData::android = true;
    StoreParty({40});
    VelkMultiplayerLobby& l = OpenLobby();
    // The opponent is now announced through messages, so the lobby first knows an id and has to
    // wait for the name.
    realtime->SetAnnounceAsMessages(true);
    Searching(l, false, 30);
    realtime->Arrive("acc-9", 1, "AVATARS/MALE-WIND", 77);
    ASSERT_TRUE(l.foundMatch);
    // The placeholder stands until the profile comes; one of another player names no one.
    EXPECT_EQ(l.rightAliasLabel->text(), VelkMultiplayerLobby::kLoadingName);
    // A late answer for another player must not rename this opponent, so the id is compared before
    // the name is taken.
    l.GotEnemyProfile("acc-3", "SOMEONE");
    EXPECT_EQ(l.rightAliasLabel->text(), VelkMultiplayerLobby::kLoadingName);
    // This fixture's server address refuses the connection: no profile, the word for an unnamed opponent.
    RunUntil([&] { return l.rightAliasLabel->text() != VelkMultiplayerLobby::kLoadingName; }, 5);
    EXPECT_EQ(l.rightAliasLabel->text(), "Opponent");
    RunUntil([&] { return Match().playerStartupComplete; }, 5);
    EXPECT_EQ(Match().enemy.Alias, "Opponent");
    const std::string startup =
        R"({"TYPE": "STARTUP", "PARTY": [)" + VelkSaveData::CreateUnit("HOBYN", 30)->getJsonData().ToText() + "]}";
    l.communicator->queuedMessages = {{1, "acc-9", Relayed(startup)}};
    Match().UpdateOnlineMatch();
    ASSERT_TRUE(l.battle);
    RunFrames(3);
    VelkBattle& battle = *l.battle->GetComponent<VelkBattle>();
    EXPECT_EQ(battle.enemyOnlineUsernameLabel->text(), "Opponent");
    // A profile that comes during the battle: the duel's label, the match and the prematch box take the name.
    l.GotEnemyProfile("acc-9", "BRAVO\n");
    EXPECT_EQ(battle.enemyOnlineUsernameLabel->text(), "BRAVO");
    EXPECT_EQ(Match().enemy.Alias, "BRAVO");
    EXPECT_EQ(l.rightAliasLabel->text(), "BRAVO");
    // After the match, a profile of that player changes nothing any more.
    Match().Reset();
    l.GotEnemyProfile("acc-9", "LATER");
    EXPECT_EQ(l.rightAliasLabel->text(), "BRAVO");
}

TEST_F(MultiplayerLobbyTest, OnAndroidTheSearchWaitsWithoutABotUntilTheServiceAnnouncesAnOpponent) {
    VelkSaveData::android = true;
    StoreParty({40});
    VelkMultiplayerLobby& l = OpenLobby();
    Searching(l, false, 30);
    EXPECT_EQ(l.casualSearchStatusLabel->text(), GameStrings::Get("android/multiplayer", 2));
    ASSERT_EQ(realtime->searches.size(), 1u);
    EXPECT_EQ(realtime->searches[0].group, 31);
    // The condition never holds, so the full 30 s pass, more than twice the 14 s after which the
    // bot would otherwise appear.
    RunUntil([] { return false; }, 30);
    EXPECT_FALSE(l.foundMatch);
    EXPECT_FALSE(Match().enemyBot);
    // The count is still one, so the retry at 7 s does not happen here either.
    EXPECT_EQ(realtime->searches.size(), 1u);
    // The service announces the opponent as ANDROID_ID, then its PREMATCH.
    realtime->SetAnnounceAsMessages(true);
    realtime->Arrive("acc-9", 2, "AVATARS/MALE-2", 300);
    EXPECT_TRUE(l.foundMatch);
    // The announcement stores the id first, and the PREMATCH that follows brings the seed and the
    // slots checked below.
    EXPECT_EQ(Match().latestAndroidEnemy.PlayerId, "acc-9");
    EXPECT_EQ(Match().sharedSeed, Match().localSeed + 300);
    EXPECT_EQ(l.rightFilledSlots, 2);
}

} // namespace
