// Whole online duels between separate game processes (duel-driver: the real lobby scene headless) and the
// server program on loopback: two players meet through matchmaking, exchange their start-ups and moves
// over the relay and see the same fight; an idle player passes one turn and loses at the second; searches
// of another mode or cap meet bots instead of each other; an opponent played by the test sends hostile
// commands over the real relay, and a third account tries to post into the match.
#include "engine/codec/Base64.h"
#include "engine/codec/Json.h"
#include "tests/support/ChildProcess.h"
#include "tests/server/OnlineRequests.h"
#include "tests/server/ServerProcess.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

// A move list that never runs out in a duel of level-30 units. Such a duel can take many more than twenty
// moves when the shared dice keep putting one unit to sleep: a blocked turn uses up a move too.
const std::string kAlwaysTheFirstSkill = [] {
    std::string moves = "0";
    for (int i = 1; i < 500; ++i) {
        moves += ",0";
    }
    return moves;
}();

class DuelProcessesTest : public ::testing::Test {
protected:
    struct Game {
        std::string name;
        OnlineRequests::Player player;
        std::filesystem::path log;
        std::unique_ptr<ChildProcess> process;
    };
    struct Search {
        std::string mode = "ranked";
        int cap = 30;
        bool android = true;
        // Each unit has one skill, an attack, so no duel turns into an endless chain of statuses.
        std::string party = "GNOB:30:2";
        std::string moves = kAlwaysTheFirstSkill;
    };

    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '-');
        // A folder of its own, so another build running the same test at once neither removes nor shares it.
        std::string folder = (std::filesystem::temp_directory_path() / ("velk-duel-" + name + "-XXXXXX")).string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        dir_ = folder;
        server_ = std::make_unique<ServerProcess>(VELK_SERVER_PROGRAM, dir_ / "server",
                                                  std::vector<std::string>{"--password-iterations", "1000"});
        ASSERT_TRUE(server_->Started());
        api_ = std::make_unique<OnlineRequests>(server_->Port());
    }
    void TearDown() override {
        games_.clear();
        server_.reset();
        if (!HasFailure()) {
            std::filesystem::remove_all(dir_);
        }
    }

    OnlineRequests::Player Register(const std::string& name) { return api_->Register(name + "@example.com"); }
    // Starts a game process of this player, named `name` in its save.
    Game& Start(const std::string& name, const Search& search) {
        Game& game = games_[name];
        game.name = name;
        game.player = Register(name);
        game.log = dir_ / (name + ".log");
        const std::vector<std::string> args = {DUEL_DRIVER_PROGRAM,
                                               "--server",
                                               "http://127.0.0.1:" + std::to_string(server_->Port()),
                                               "--data-dir",
                                               (dir_ / name).string(),
                                               "--session",
                                               game.player.session,
                                               "--log",
                                               game.log.string(),
                                               "--go",
                                               (dir_ / "go").string(),
                                               "--leave",
                                               (dir_ / "leave").string(),
                                               "--name",
                                               name,
                                               "--mode",
                                               search.mode,
                                               "--cap",
                                               std::to_string(search.cap),
                                               "--android",
                                               search.android ? "1" : "0",
                                               "--party",
                                               search.party,
                                               "--moves",
                                               search.moves};
        game.process = std::make_unique<ChildProcess>(args);
        EXPECT_TRUE(game.process->Started());
        return game;
    }
    // Lets the games started so far search, once each is ready to: they search together however slowly
    // each one started, so none waits out its search for a bot while its opponent is still starting.
    void Go() {
        for (const auto& [name, game] : games_) {
            ASSERT_TRUE(WaitForLines(game, "ready", 1)) << name << "'s messages are in " << game.log << ".console";
        }
        std::ofstream go(dir_ / "go");
    }
    // Waits until the game's log holds `count` lines starting with `prefix`, or the game ended; the time
    // limit only catches a hang.
    static bool WaitForLines(const Game& game, const std::string& prefix, std::size_t count) {
        for (int i = 0; i < 3000 && Log(game, prefix).size() < count && game.process->Running(); ++i) {
            std::this_thread::sleep_for(100ms);
        }
        return Log(game, prefix).size() >= count;
    }
    // Lets the games leave their matches once every one has its result, so none leaves while its opponent
    // still plays the last move; then waits for the process to end by itself. The time limits only catch
    // a hang.
    void Finish(Game& game) {
        for (const auto& [name, other] : games_) {
            EXPECT_TRUE(WaitForLines(other, "result", 1) || !other.process->Running()) << name;
        }
        std::ofstream leave(dir_ / "leave");
        EXPECT_EQ(game.process->Wait(300s), std::optional<int>(0))
            << game.name << " did not end cleanly; its messages are in " << game.log << ".console";
    }
    static Lines Log(const Game& game, const std::string& prefix = "") {
        std::ifstream in(game.log);
        Lines lines;
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with(prefix)) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    static std::string Only(const Game& game, const std::string& prefix) {
        const Lines lines = Log(game, prefix + " ");
        EXPECT_EQ(lines.size(), 1u) << game.name << ": " << prefix;
        return lines.empty() ? "" : lines.front().substr(prefix.size() + 1);
    }
    // The relay's messages of a match as (owner, command type), read by one of its players.
    std::vector<std::pair<std::string, std::string>> Relayed(const std::string& match,
                                                             const OnlineRequests::Player& reader) {
        const OnlineRequests::Reply reply = api_->Send({"get_multiplayer_actions", match, "0"}, reader.session);
        EXPECT_TRUE(reply.Ok());
        std::vector<std::pair<std::string, std::string>> messages;
        for (std::size_t i = 1; i < reply.lines.size(); ++i) {
            const std::string& line = reply.lines[i];
            const std::size_t first = line.find("<{|}>");
            const std::size_t second = line.find("<{|}>", first + 5);
            std::string text;
            engine::Base64::Decode(line.substr(second + 5), text);
            messages.emplace_back(line.substr(first + 5, second - first - 5),
                                  engine::Json::Parse(text).value["TYPE"].Value());
        }
        return messages;
    }
    Lines Leaderboard() { return api_->Send({"leaderboards", "0"}).lines; }

    std::filesystem::path dir_;
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<OnlineRequests> api_;
    std::map<std::string, Game> games_;
};

class DuelProcessesFlagTest : public DuelProcessesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DuelProcessesFlagTest, TwoGamesMeetOverTheServerAndSeeTheSameFight) {
    const bool android = GetParam();
    Game& alpha = Start("ALPHA", {.android = android, .party = "GNOB:30:2"});
    Game& bravo = Start("BRAVO", {.android = android, .party = "HOBYN:30:3"});
    Go();
    Finish(alpha);
    Finish(bravo);
    EXPECT_EQ(Only(alpha, "opponent"), bravo.player.id);
    EXPECT_EQ(Only(bravo, "opponent"), alpha.player.id);
    // Each shows the other by the name of its profile, on the prematch page and in the duel.
    EXPECT_EQ(Only(alpha, "names"), "ALPHA | BRAVO | ALPHA | BRAVO");
    EXPECT_EQ(Only(bravo, "names"), "BRAVO | ALPHA | BRAVO | ALPHA");
    const std::string match = Only(alpha, "match");
    EXPECT_EQ(Only(bravo, "match"), match);
    // Every shared draw agrees, in order, with the hit points and statuses as its move began; so does the end.
    EXPECT_GE(Log(alpha, "dice").size(), 3u);
    EXPECT_EQ(Log(alpha, "dice"), Log(bravo, "dice"));
    EXPECT_EQ(Only(alpha, "end"), Only(bravo, "end"));
    // One wins and one loses the same duel; the server takes both results once.
    const std::map<std::string, std::string> finishes = {{Only(alpha, "finish"), alpha.name},
                                                         {Only(bravo, "finish"), bravo.name}};
    ASSERT_EQ(finishes.count("VICTORY | YOU WON 8 RANKED POINTS!"), 1u) << Only(alpha, "finish");
    ASSERT_EQ(finishes.count("DEFEAT | YOU LOST 5 RANKED POINTS."), 1u) << Only(bravo, "finish");
    const std::string winner = finishes.at("VICTORY | YOU WON 8 RANKED POINTS!");
    const std::string loser = finishes.at("DEFEAT | YOU LOST 5 RANKED POINTS.");
    EXPECT_EQ(Only(games_[winner], "result"), "0 score 8");
    EXPECT_EQ(Only(games_[loser], "result"), "0 score -5");
    EXPECT_EQ(Leaderboard(), (Lines{"0", "2", winner + "<{|}>8<{|}>1<{|}>0", loser + "<{|}>-5<{|}>0<{|}>1"}));
    // Only the two players' commands went over the relay.
    for (const auto& [owner, type] : Relayed(match, alpha.player)) {
        EXPECT_TRUE(owner == alpha.player.id || owner == bravo.player.id) << owner << " " << type;
    }
}

INSTANTIATE_TEST_SUITE_P(AndroidFlag, DuelProcessesFlagTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

TEST_F(DuelProcessesTest, AnIdlePlayerPassesItsFirstTurnAndLosesAtTheSecond) {
    // BRAVO's unit is the faster one: it has the first turn, and lets it run out twice.
    Game& alpha = Start("ALPHA", {.party = "GNOB:30:2"});
    Game& bravo = Start("BRAVO", {.party = "HOBYN:30:3", .moves = "idle,idle"});
    Go();
    Finish(alpha);
    Finish(bravo);
    EXPECT_EQ(Only(bravo, "finish"), "DEFEAT | YOU STOPPED PLAYING. / YOU LOST 5 RANKED POINTS.");
    EXPECT_EQ(Only(alpha, "finish"), "VICTORY | YOUR OPPONENT STOPPED PLAYING. / YOU WON 8 RANKED POINTS!");
    std::vector<std::pair<std::string, std::string>> expected = {{alpha.player.id, "STARTUP"},
                                                                 {bravo.player.id, "STARTUP"},
                                                                 {bravo.player.id, "GIVE_TURN"},
                                                                 {alpha.player.id, "EXECUTE_SKILL"},
                                                                 {bravo.player.id, "INACTIVE"}};
    std::vector<std::pair<std::string, std::string>> relayed = Relayed(Only(alpha, "match"), alpha.player);
    // The two start-ups go out at the same moment, in either order.
    if (relayed.size() >= 2 && relayed[0].first == bravo.player.id) {
        std::swap(relayed[0], relayed[1]);
    }
    EXPECT_EQ(relayed, expected);
    EXPECT_EQ(Leaderboard().size(), 4u);
}

TEST_F(DuelProcessesTest, AGameKilledMidDuelLeavesItsOpponentTheWin) {
    // With the Android flag off the real-time service reports the departure: the server drops the
    // killed game's entry once it goes unpolled for 30 s.
    Game& alpha = Start("ALPHA", {.android = false, .party = "GNOB:30:2"});
    // BRAVO's unit is the faster one: it plays its first move, ALPHA answers, and BRAVO's game is killed
    // while its second turn is open, however slowly either process runs.
    Game& bravo = Start("BRAVO", {.android = false, .party = "HOBYN:30:3", .moves = "0,stop"});
    Go();
    ASSERT_TRUE(WaitForLines(bravo, "stopped", 1));
    kill(bravo.process->pid(), SIGKILL);
    EXPECT_EQ(bravo.process->Wait(10s), std::nullopt);
    Finish(alpha);
    EXPECT_EQ(Only(alpha, "finish"), "VICTORY | YOUR OPPONENT STOPPED PLAYING. / YOU WON 8 RANKED POINTS!");
    EXPECT_EQ(Only(alpha, "result"), "0 score 8");
}

TEST_F(DuelProcessesTest, SearchesOfAnotherModeOrCapMeetBotsInsteadOfEachOther) {
    // With the Android flag off a bot comes after 14 s; casual cap 30, ranked cap 30 and ranked cap 50 all
    // meet one, and the casual duel's result changes nothing on the server.
    Game& casual = Start("CASUAL", {.mode = "casual", .android = false});
    Game& ranked = Start("RANKED", {.android = false});
    Game& higher = Start("HIGHER", {.cap = 50, .android = false, .party = "GNOB:50:2"});
    Go();
    for (Game* game : {&casual, &ranked, &higher}) {
        Finish(*game);
        SCOPED_TRACE(game->name);
        EXPECT_TRUE(Only(*game, "opponent").starts_with("G:BOT")) << Only(*game, "opponent");
        EXPECT_EQ(Only(*game, "found"), "14.0");
        EXPECT_EQ(Only(*game, "battle"), "19.5");
        // Nothing went over the relay: the bot's match is not one of the server's.
        EXPECT_FALSE(api_->Send({"get_multiplayer_actions", Only(*game, "match"), "0"}, game->player.session).Ok());
    }
    EXPECT_EQ(Only(casual, "result"), "0 score 0");
    for (const std::string& row : Leaderboard()) {
        EXPECT_FALSE(row.starts_with("CASUAL<{|}>")) << row;
    }
}

// The opponent played by the test over the real relay: found through matchmaking, then its start-up and
// commands posted as the game would post them.
class HostileOpponentTest : public DuelProcessesTest {
protected:
    // Lets the game processes search, joins the ranked cap-30 search and polls until one found it; the
    // match id.
    std::string JoinAndWaitForTheMatch(const OnlineRequests::Player& player) {
        Go();
        httplib::Client client("127.0.0.1", server_->Port());
        const auto post = [&](const std::string& path, httplib::Params fields) {
            fields.emplace("sessionToken", player.session);
            fields.emplace("ticket", "hostile");
            const httplib::Result result = client.Post(path, fields);
            return result ? engine::Json::Parse(result->body).value : engine::Json();
        };
        engine::Json state = post(
            "/online/matchmaking/join",
            {{"group", "32"}, {"ranked", "1"}, {"seed", "1000"}, {"partySize", "1"}, {"avatar", "AVATARS/MALE-1"}});
        for (int i = 0; i < 300 && state["state"].Value() != "found"; ++i) {
            std::this_thread::sleep_for(100ms);
            state = post("/online/matchmaking/poll", {});
        }
        EXPECT_EQ(state["state"].Value(), "found");
        return std::to_string(state["matchId"].AsLong());
    }
    bool Post(const std::string& match, const OnlineRequests::Player& from, const std::string& json) {
        return api_->Send({"multiplayer_action", match, from.id, engine::Base64::Encode(json)}, from.session).Ok();
    }
    static std::string Startup(const std::string& level) {
        return R"({"TYPE": "STARTUP", "PARTY": [{"NAME": "GNOB", "LEVEL": ")" + level +
               R"(", "REBIRTHS": "0", "SKILLS": ["62", "2", "70", "119"]}]})";
    }
};

TEST_F(HostileOpponentTest, CommandsOutsideTheRulesAndAThirdPlayersPostsChangeNothing) {
    // ALPHA's unit is faster: it moves first, then waits for the opponent's turn.
    Game& alpha = Start("ALPHA", {.party = "HOBYN:30", .moves = "0,idle,idle"});
    const OnlineRequests::Player hostile = Register("hostile");
    const OnlineRequests::Player third = Register("third");
    // Its profile's name is markup; a longer name and one with control characters the server refuses.
    ASSERT_TRUE(api_->Send({"get_score", hostile.id, "<color=#151a30>SHADOW</color>"}, hostile.session).Ok());
    EXPECT_FALSE(api_->Send({"get_score", hostile.id, std::string(10000, 'W')}, hostile.session).Ok());
    EXPECT_FALSE(api_->Send({"get_score", hostile.id, "\x1b[2J\n"}, hostile.session).Ok());
    const std::string match = JoinAndWaitForTheMatch(hostile);
    ASSERT_TRUE(Post(match, hostile, Startup("30")));
    // The opening's line and the line after ALPHA's own move.
    ASSERT_TRUE(WaitForLines(alpha, "after", 2));
    const Lines before = Log(alpha, "after");
    for (const std::string& command : {
             std::string(R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": "62", "NONCE": "2147483648"})"),
             std::string(R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": "0", "NONCE": "5"})"),
             std::string(R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": "999", "NONCE": "5"})"),
             std::string(R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": "5", "NONCE": "5"})"),
             std::string(R"({"TYPE": "SUMMON_BATTLER_FREE", "INDEX": "9", "FORCED": "FALSE"})"),
             std::string(R"({"TYPE": "SUMMON_BATTLER_FORCED", "INDEX": "0", "FORCED": "TRUE"})"),
             std::string(R"({"TYPE": "TAKE_TURN"})"),
             std::string(R"({"TYPE": "STARTUP", "PARTY": []})"),
             std::string("not json"),
         }) {
        EXPECT_TRUE(Post(match, hostile, command)) << command;
    }
    // A player outside the match may neither post nor read there.
    EXPECT_FALSE(Post(match, third, R"({"TYPE": "INACTIVE"})"));
    EXPECT_FALSE(api_->Send({"get_multiplayer_actions", match, "0"}, third.session).Ok());
    // The opponent gives up: the game applies everything before it in order, then wins.
    ASSERT_TRUE(Post(match, hostile, R"({"TYPE": "INACTIVE"})"));
    Finish(alpha);
    // The forced switch while its unit stands is a failed move: the turn comes back to ALPHA, and no unit
    // on stage changed.
    const Lines after = Log(alpha, "after");
    ASSERT_GE(after.size(), before.size());
    for (std::size_t i = before.size(); i < after.size(); ++i) {
        EXPECT_EQ(after[i], before.back());
    }
    EXPECT_EQ(Only(alpha, "finish"), "VICTORY | YOUR OPPONENT STOPPED PLAYING. / YOU WON 8 RANKED POINTS!");
    EXPECT_EQ(Only(alpha, "result"), "0 score 8");
    // The name is shown as it stands, cut; its avatar has no pictures, so the default one plays.
    EXPECT_EQ(Only(alpha, "names"), "ALPHA | <color=#151a... | ALPHA | <color=#151a...");
    EXPECT_EQ(Only(alpha, "avatar"), "AVATARS/MALE-DEFAULT");
}

TEST_F(HostileOpponentTest, AStartUpBeyondTheCapEndsTheMatchBeforeItsBattle) {
    Game& alpha = Start("ALPHA", {.party = "HOBYN:30"});
    const OnlineRequests::Player hostile = Register("hostile");
    const std::string match = JoinAndWaitForTheMatch(hostile);
    ASSERT_TRUE(Post(match, hostile, Startup("500")));
    Finish(alpha);
    EXPECT_EQ(Log(alpha, "back to the lobby").size(), 1u);
    EXPECT_TRUE(Log(alpha, "battle").empty());
    EXPECT_TRUE(Log(alpha, "result").empty());
    EXPECT_EQ(Leaderboard(), (Lines{"0", "0"}));
}

} // namespace
