// The older screen family's calls on the game's server: the player key bound to its device, amounts kept
// and checked by the server, a wheel turn served once per security value, malformed forms refused, the
// same under parallel clients and a flood, and the server program's starting diamonds.
#include "server/LegacyRoutes.h"

#include "engine/net/SplitText.h"
#include "tests/server/ServerFixture.h"
#include "tests/server/ServerProcess.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// The player and device most calls use. The path ends in a slash, so Call can append the script
// name directly.
constexpr const char* kKey = "QWERTYUIOP";
constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";
constexpr const char* kPath = "/game/VELKLING/";

// Builds the forms of the older calls, with default arguments for the usual player, so a test
// names just the value it varies. Replies are plain text with one value per line, which Lines
// splits for comparison.
class LegacyRoutesTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        server::ServerOptions options = Options();
        // Amounts the tests calculate with: 1000 diamonds are too few for 11 silver eggs at 100,
        // but enough for 3 silver and then 2 golden ones at 300. They must be set before the first
        // Profile call, which creates the player with them.
        options.legacy.startingDiamonds = 1000;
        options.legacy.startingGoldenEggs = 1;
        options.legacy.startingSilverEggs = 2;
        RestartServer(options);
    }
    Reply Call(const std::string& name, const Fields& fields) { return Post(kPath + name, fields); }
    static std::vector<std::string> Lines(const Reply& reply) { return engine::SplitText(reply.text, "\n"); }
    Reply Profile(const std::string& key = kKey, const std::string& device = kDevice) {
        return Call("getprofile.php", {{"PLAYERKEY", key}, {"DEVICEKEY", device}, {"PLAYERNAME", "MIRA"}});
    }
    Reply Consume(const std::string& security, const std::string& type = "GOLDEN", const std::string& device = kDevice) {
        return Call("wheelconsume.php",
                    {{"PLAYERKEY", kKey}, {"TYPE", type}, {"SECURITYKEY", security}, {"DEVICEKEY", device}});
    }
    Reply Buy(const std::string& security, const std::string& amount, const std::string& type = "SILVER") {
        return Call("eggbuy.php", {{"PLAYERKEY", kKey},
                                   {"SECURITYKEY", security},
                                   {"TYPE", type},
                                   {"AMOUNT", amount},
                                   {"DEVICEKEY", kDevice}});
    }
    // Takes the expected token from the server's own function. The tests thus show that a reply
    // carries the token of its own security value, not how the token is computed.
    static std::string Token(const std::string& security) {
        return server::LegacyRoutes::ReplyTokenFor(security, "velk-egg-reply");
    }
};

// Follows one key from unknown to bound, then tries it from a second device through several calls
// and again after a restart.
TEST_F(LegacyRoutesTest, AProfileBindsItsKeyToTheDeviceAndNoOtherDeviceGetsIt) {
    EXPECT_EQ(Lines(Call("checkplayer.php", {{"DEVICEKEY", kDevice}})), std::vector<std::string>{"NOTFOUND"});
    const Reply first = Profile();
    ASSERT_EQ(first.status, 200) << first.text;
    // The lines after the name are diamonds, golden eggs and silver eggs.
    EXPECT_EQ(Lines(first), (std::vector<std::string>{"FOUND", "MIRA", "1000", "1", "2"}));
    EXPECT_EQ(Lines(Call("checkplayer.php", {{"DEVICEKEY", kDevice}})), (std::vector<std::string>{"FOUND", "MIRA"}));

    const Reply elsewhere = Profile(kKey, "another-device");
    EXPECT_EQ(elsewhere.status, 403);
    EXPECT_EQ(Lines(elsewhere).front(), "ERROR");
    // The wheel call must check the device too. The profile read next still shows 1 golden egg, so
    // the refused turn spent nothing.
    EXPECT_EQ(Consume("ABCDEFGH01", "GOLDEN", "another-device").status, 403);
    EXPECT_EQ(Lines(Profile()), (std::vector<std::string>{"FOUND", "MIRA", "1000", "1", "2"})) << "nothing changed";

    // createplayer takes a key for its device, and refuses it for another.
    EXPECT_EQ(Lines(Call("createplayer.php", {{"PLAYERNAME", "EVE"}, {"DEVICEKEY", "d2"}, {"PLAYERKEY", "KEYTWO"}})),
              (std::vector<std::string>{"CREATED", "EVE"}));
    EXPECT_EQ(Call("createplayer.php", {{"PLAYERNAME", "EVE"}, {"DEVICEKEY", "d3"}, {"PLAYERKEY", "KEYTWO"}}).status,
              403);

    // A new server instance has no memory of the first one, so the refusal has to come from stored
    // data.
    RestartServer();
    EXPECT_EQ(Profile(kKey, "another-device").status, 403) << "the binding is kept in the database";
}

// The steps build on each other's balances, so their order matters: the wheel uses up the single
// golden egg before the purchases begin.
TEST_F(LegacyRoutesTest, AWheelTurnIsConsumedOnceAndEggsAndDiamondsAreTheServers) {
    ASSERT_EQ(Profile().status, 200);
    // TRUE means an egg was spent: golden goes from 1 to 0 and silver stays at 2. The last line is
    // the token for this turn's security value.
    EXPECT_EQ(Lines(Consume("ABCDEFGH01")),
              (std::vector<std::string>{"FOUND", "TRUE", "0", "2", Token("ABCDEFGH01")}));
    const Reply again = Consume("ABCDEFGH01");
    EXPECT_EQ(again.status, 409) << "the same turn is never consumed twice";
    EXPECT_EQ(Lines(again).front(), "ERROR");
    // A new security value with no golden egg left is answered with FALSE and unchanged counts,
    // not with the error a repeated value gets.
    EXPECT_EQ(Lines(Consume("ABCDEFGH02")), (std::vector<std::string>{"FOUND", "FALSE", "0", "2", Token("ABCDEFGH02")}))
        << "no golden egg left";

    EXPECT_EQ(Lines(Buy("BUYBUYBU01", "11")), (std::vector<std::string>{"ERROR", "NOT ENOUGH DIAMONDS"}))
        << "11 silver eggs cost 1100";
    // Starts from the full 1000, so the refused purchase took nothing: 1000 - 3 * 100 = 700
    // diamonds, and 2 + 3 = 5 silver eggs.
    EXPECT_EQ(Lines(Buy("BUYBUYBU02", "3")), (std::vector<std::string>{"SUCCESS", "700", "5", Token("BUYBUYBU02")}));
    EXPECT_EQ(Buy("BUYBUYBU02", "3").status, 409) << "a purchase is served once";
    // 700 - 2 * 300 = 100 diamonds. The third line counts the type that was bought, here 0 + 2
    // golden eggs and not the 5 silver ones.
    EXPECT_EQ(Lines(Buy("BUYBUYBU03", "2", "GOLDEN")),
              (std::vector<std::string>{"SUCCESS", "100", "2", Token("BUYBUYBU03")}));
    // The profile agrees with the purchase replies, and the repeated purchase left no trace in it.
    EXPECT_EQ(Lines(Profile()), (std::vector<std::string>{"FOUND", "MIRA", "100", "2", "5"}));
}

// Sends forms that are wrong in one place each, then shows that the balances and the security
// value are as they were before.
TEST_F(LegacyRoutesTest, MalformedFormsAreRefusedAndChangeNothing) {
    ASSERT_EQ(Profile().status, 200);
    struct Case {
        const char* name;
        std::string route;
        Fields fields;
    };
    // This form is valid as it stands, so a refusal in a case made from it is due to the one
    // replaced field. Its security value is used for real at the end of the test.
    const Fields good = {{"PLAYERKEY", kKey}, {"TYPE", "GOLDEN"}, {"SECURITYKEY", "ABCDEFGH01"}, {"DEVICEKEY", kDevice}};
    // Returns a changed copy and leaves the good form alone. A name that is not in the form would
    // change nothing, and the case would then send a valid request.
    auto with = [&](const std::string& name, const std::string& value) {
        Fields fields = good;
        for (auto& [key, field] : fields) {
            if (key == name) {
                field = value;
            }
        }
        return fields;
    };
    // The short security key has 9 characters where the accepted ones have 10. The amounts cover
    // zero, a negative number, 100, trailing text and a number too large even for 64 bits. The
    // line breaks matter because replies are split by line: a name "MIRA\nFOUND" would add a line
    // of its own.
    const Case cases[] = {
        {"no player key", "wheelconsume.php", with("PLAYERKEY", "")},
        {"a key with a line break", "wheelconsume.php", with("PLAYERKEY", "QWERTY\nUIOP")},
        {"a key of 65 characters", "wheelconsume.php", with("PLAYERKEY", std::string(65, 'A'))},
        {"no device", "wheelconsume.php", with("DEVICEKEY", "")},
        {"another egg type", "wheelconsume.php", with("TYPE", "golden")},
        {"a short security key", "wheelconsume.php", with("SECURITYKEY", "ABCDEFGH1")},
        {"a security key in lower case", "wheelconsume.php", with("SECURITYKEY", "abcdefgh01")},
        {"an amount of 0", "eggbuy.php", {{"PLAYERKEY", kKey}, {"SECURITYKEY", "ABCDEFGH01"}, {"TYPE", "SILVER"},
                                          {"AMOUNT", "0"}, {"DEVICEKEY", kDevice}}},
        {"an amount of 100", "eggbuy.php", {{"PLAYERKEY", kKey}, {"SECURITYKEY", "ABCDEFGH01"}, {"TYPE", "SILVER"},
                                            {"AMOUNT", "100"}, {"DEVICEKEY", kDevice}}},
        {"a negative amount", "eggbuy.php", {{"PLAYERKEY", kKey}, {"SECURITYKEY", "ABCDEFGH01"}, {"TYPE", "SILVER"},
                                             {"AMOUNT", "-5"}, {"DEVICEKEY", kDevice}}},
        {"an amount with text after it", "eggbuy.php", {{"PLAYERKEY", kKey}, {"SECURITYKEY", "ABCDEFGH01"},
                                                        {"TYPE", "SILVER"}, {"AMOUNT", "2x"}, {"DEVICEKEY", kDevice}}},
        {"an amount past int", "eggbuy.php", {{"PLAYERKEY", kKey}, {"SECURITYKEY", "ABCDEFGH01"}, {"TYPE", "SILVER"},
                                              {"AMOUNT", "99999999999999999999"}, {"DEVICEKEY", kDevice}}},
        {"a name with a line break", "getprofile.php",
         {{"PLAYERKEY", "NEWKEY"}, {"DEVICEKEY", kDevice}, {"PLAYERNAME", "MIRA\nFOUND"}}},
        {"a name that is not UTF-8", "createplayer.php",
         {{"PLAYERKEY", "NEWKEY"}, {"DEVICEKEY", kDevice}, {"PLAYERNAME", "\xff\xfe"}}},
        {"no name to create", "createplayer.php", {{"PLAYERKEY", "NEWKEY"}, {"DEVICEKEY", kDevice}}},
    };
    for (const Case& c : cases) {
        // Puts the case's name into a failure message, since the assertions are the same for the
        // whole table.
        SCOPED_TRACE(c.name);
        const Reply reply = Call(c.route, c.fields);
        EXPECT_EQ(reply.status, 400) << reply.text;
        EXPECT_EQ(Lines(reply).front(), "ERROR");
    }
    // Sent as a raw body, because normal form encoding would escape the percent sign and hide the
    // broken %G1.
    EXPECT_EQ(PostBody(std::string(kPath) + "wheelconsume.php", "PLAYERKEY=%G1").status, 400) << "a broken escape";
    EXPECT_EQ(Lines(Profile()), (std::vector<std::string>{"FOUND", "MIRA", "1000", "1", "2"}));
    // The unchanged security value still works once: a refused form used nothing up.
    EXPECT_EQ(Lines(Consume("ABCDEFGH01"))[1], "TRUE");
}

// Lets 24 clients compete for 10 eggs. Which client wins is open, but the totals are fixed, so the
// test counts outcomes instead of looking at single replies.
TEST_F(LegacyRoutesTest, ParallelClientsConsumeEachEggOnceAndAReplayedTurnOnce) {
    server::ServerOptions options = Options();
    options.legacy.startingGoldenEggs = 10;
    RestartServer(options);
    // The player has to be created after the restart to start with 10 golden eggs.
    ASSERT_EQ(Profile().status, 200);
    constexpr int kClients = 24;
    std::atomic<int> consumed = 0;
    std::atomic<int> empty = 0;
    std::atomic<int> replayRefused = 0;
    std::atomic<int> other = 0;
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&, i] {
            // Distinct turns for the first half; the second half all replay one turn.
            const std::string security = i < kClients / 2 ? "DISTINCT" + std::to_string(10 + i) : "REPLAYED99";
            const Reply reply = Consume(security);
            const std::vector<std::string> lines = Lines(reply);
            // The size is tested before lines[1] is read, so a short or failed reply lands in one
            // of the later branches.
            if (reply.status == 200 && lines.size() == 5 && lines[1] == "TRUE") {
                ++consumed;
            } else if (reply.status == 200 && lines.size() == 5 && lines[1] == "FALSE") {
                ++empty;
            } else if (reply.status == 409) {
                ++replayRefused;
            } else {
                // Catches lost connections and unexpected statuses, which would otherwise just
                // make the other totals fall short.
                ++other;
            }
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    // With nothing here, the three other counters account for the 24 clients: 10 + 3 + 11.
    EXPECT_EQ(other.load(), 0);
    EXPECT_EQ(consumed.load(), 10) << "ten eggs, ten turns";
    EXPECT_EQ(Lines(Profile())[3], "0");
    // 12 distinct turns and the replayed one, served once, competed for 10 eggs; every other replay was
    // refused as used.
    EXPECT_EQ(empty.load(), 3);
    // One of the 12 replays is served, with or without an egg, which leaves 11 refused.
    EXPECT_EQ(replayRefused.load(), kClients / 2 - 1);
}

// Mixes valid and broken requests from 8 threads to show that the broken ones do not disturb the
// answers to the valid ones.
TEST_F(LegacyRoutesTest, AFloodOfProfilesAndMalformedFormsLeavesTheServerAnswering) {
    ASSERT_EQ(Profile().status, 200);
    std::atomic<int> answered = 0;
    std::vector<std::thread> clients;
    for (int c = 0; c < 8; ++c) {
        clients.emplace_back([&] {
            for (int i = 0; i < 40; ++i) {
                // Even turns read the profile. Odd turns send 300 percent signs, none followed by
                // the two hex digits an escape needs, so 400 is the right answer to them.
                const Reply reply = (i % 2 == 0) ? Profile() : PostBody(std::string(kPath) + "eggbuy.php",
                                                                         std::string(300, '%'));
                if (reply.status == (i % 2 == 0 ? 200 : 400)) {
                    ++answered;
                }
            }
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    EXPECT_EQ(answered.load(), 8 * 40);
    // 160 more profile calls have not granted the starting amounts again.
    EXPECT_EQ(Lines(Profile()), (std::vector<std::string>{"FOUND", "MIRA", "1000", "1", "2"}));
}

// The server program on a fresh data folder: a new player starts with the diamonds of the program's
// setting, by default enough for one golden egg, and spends them.
TEST_F(LegacyRoutesTest, ANewPlayerOfTheProgramCanBuyAnEggWithTheStartingDiamonds) {
    // The program under test runs as its own process with its own folders, so the fixture's server
    // is not needed.
    StopServer();
    struct Case {
        std::vector<std::string> arguments;
        std::string type;
        std::vector<std::string> profile;
        std::vector<std::string> bought;
    };
    // By default 300 diamonds buy one golden egg and leave 0. With 250 set, a silver egg at 100
    // leaves 150. No eggs are given at the start in either case, unlike in the fixture's options.
    const Case cases[] = {
        {{}, "GOLDEN", {"FOUND", "MIRA", "300", "0", "0"}, {"SUCCESS", "0", "1", Token("FRESHBUY01")}},
        {{"--legacy-starting-diamonds", "250"},
         "SILVER",
         {"FOUND", "MIRA", "250", "0", "0"},
         {"SUCCESS", "150", "1", Token("FRESHBUY01")}},
    };
    int folder = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        // The counter gives each case its own subfolder, "1" and then "2". In a shared folder the
        // second case would find the player already created, with the first case's balance.
        const ServerProcess program(VELK_SERVER_PROGRAM, dataDir() / std::to_string(++folder), c.arguments);
        ASSERT_TRUE(program.Started());
        httplib::Client client("127.0.0.1", program.Port());
        // Posts to the program's port directly, because the fixture's Post is meant for the
        // fixture's server.
        auto call = [&](const std::string& name, const Fields& fields) {
            return Lines(ReplyOf(client.Post(kPath + name, httplib::Params(fields.begin(), fields.end()))));
        };
        // The player is created first here, so the profile call that follows reads the starting
        // amounts of an existing player.
        EXPECT_EQ(call("createplayer.php", {{"PLAYERNAME", "MIRA"}, {"DEVICEKEY", kDevice}, {"PLAYERKEY", kKey}}),
                  (std::vector<std::string>{"CREATED", "MIRA"}));
        EXPECT_EQ(call("getprofile.php", {{"PLAYERKEY", kKey}, {"DEVICEKEY", kDevice}, {"PLAYERNAME", "MIRA"}}),
                  c.profile);
        const Fields buy = {{"PLAYERKEY", kKey},
                            {"SECURITYKEY", "FRESHBUY01"},
                            {"TYPE", c.type},
                            {"AMOUNT", "1"},
                            {"DEVICEKEY", kDevice}};
        EXPECT_EQ(call("eggbuy.php", buy), c.bought);
        // A new security value, so the refusal comes from the balance and not from a repeated
        // purchase: a golden egg costs 300, and 0 or 150 diamonds are left.
        const Fields again = {{"PLAYERKEY", kKey},
                              {"SECURITYKEY", "FRESHBUY02"},
                              {"TYPE", "GOLDEN"},
                              {"AMOUNT", "1"},
                              {"DEVICEKEY", kDevice}};
        EXPECT_EQ(call("eggbuy.php", again), (std::vector<std::string>{"ERROR", "NOT ENOUGH DIAMONDS"}));
    }
}

} // namespace
