// The online duel's commands and the battle's online text lines, held row by row against copies made by
// hand apart from the code (tests/data/transcriptions): what each command of the opponent does to the
// battle, the keys the local battle sends with it, and which "ui/multiplayer" lines each end shows.
#include "engine/codec/Utf8.h"
#include "services/text/GameStrings.h"
#include "tests/online/OnlineDuelFixture.h"
#include "tests/support/TranscriptionFile.h"

#include <cmath>
#include <functional>
#include <map>

namespace {

// Checks the online duel against hand-made tables by rebuilding each table row from what the
// battle does and comparing it as tab-separated text. Each row gets a duel of its own from
// OpenFreshDuel() and ends with CloseDuel(), so a finish in one row cannot reach the next. The
// command table is used twice: once to build the opponent's commands from its keys, and once to
// hold the locally sent commands to the same keys. Texts on screen are turned back into line
// numbers by LineOf(), so the tables name lines and not wording.
class BattleOnlineTranscriptionTest : public OnlineDuelFixture {
protected:
    // A fresh duel for each row: a finish concludes the match, which forgets the lobby and the party.
    VelkBattle& OpenFreshDuel(float localSpeed, std::vector<std::shared_ptr<Unit>> opponents) {
        match->knownLobby = engine::Ref<VelkMultiplayerLobby>(lobby);
        match->enemyParty = std::make_shared<Party>();
        match->enemyParty->units = std::move(opponents);
        // The local side has a second unit because the switch commands choose party slot 1.
        SetParty({Fighter("GNOB", localSpeed, 500), Fighter("GNOB", 10, 500)});
        VelkBattle& b = OpenDuelPastItsOpening();
        // Each row starts at the beginning of a turn.
        match->turnTimer = match->localPlayerTurn ? 45 : 50;
        return b;
    }
    void CloseDuel(VelkBattle& b) {
        // A finished duel may already have removed the battle, so it is destroyed only while still
        // attached. The frame afterwards lets the removal complete before the next duel opens.
        if (b.IsAttached()) {
            engine::GameObject::Destroy(&b.gameObject());
        }
        RunFrames(1);
    }
    // The keys after "TYPE" of a command's JSON text, in order; a fixed value shows after '='.
    static std::string KeysAfterType(const std::string& text) {
        const engine::Json::ParseResult parsed = engine::Json::Parse(text);
        std::string keys;
        for (const engine::Json::Member& member : parsed.value.Members()) {
            if (member.key == "TYPE") {
                continue;
            }
            // Only FORCED has its value compared, as that depends on the kind of switch. A command
            // with INDEX 1 and FORCED FALSE becomes "INDEX, FORCED=FALSE", and one with nothing
            // but TYPE becomes "-".
            const bool fixed = member.key == "FORCED";
            keys += (keys.empty() ? "" : ", ") + member.key + (fixed ? "=" + member.value.Value() : "");
        }
        return keys.empty() ? "-" : keys;
    }
    // The number of the "ui/multiplayer" line that reads `text`, upper-cased and with "XXX" as `points`.
    static std::string LineOf(const std::string& text, const std::string& points = "") {
        // The lowest matching number wins. A text that matches no line comes back as "none: " with
        // the text, so the failed comparison shows what was on screen.
        for (int line = 1; line <= 60; ++line) {
            std::string candidate = GameStrings::Get("ui/multiplayer", line);
            const std::size_t at = candidate.find("XXX");
            if (at != std::string::npos) {
                candidate.replace(at, 3, points);
            }
            // Both spellings are tried because the finish screen shows its lines in capitals while
            // the turn line keeps its case. Empty lines are skipped, or an empty label would match
            // the first of them.
            if (!candidate.empty() && (candidate == text || engine::Utf8::ToUpper(candidate) == text)) {
                return std::to_string(line);
            }
        }
        return "none: " + text;
    }
};

TEST_F(BattleOnlineTranscriptionTest, OpponentsCommandsDoWhatTheTranscriptionSays) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("online-commands.tsv");
    // Guards the loop: a table that came back empty or cut short would otherwise pass without
    // testing every command.
    EXPECT_EQ(rows.size(), 11u);
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 7u) << "line " << row.line;
        const std::string& type = row.cells[0];
        SCOPED_TRACE(type);
        // The opponent moves first with its unit 0; its unit 1 waits in reserve.
        VelkBattle& b = OpenFreshDuel(10, {Fighter("HOBYN", 50, 500), Fighter("GNOB", 40, 500)});
        ASSERT_FALSE(match->localPlayerTurn);
        // Some commands are only accepted in a certain state: a forced switch needs the active
        // unit fainted, a blocked turn needs a status on it, and taking the turn needs the local
        // time nearly over. The others start from the opponent's fresh turn.
        if (type == "SUMMON_BATTLER_FORCED") {
            b.EnemyUnit()->hp = 0;
        } else if (type == "BLOCKED_BY_STATUS_EFFECT") {
            b.EnemyUnit()->currentStatusEffect = StatusEffect{"SLEEP", 2};
        } else if (type == "TAKE_TURN") {
            match->localPlayerTurn = true;
            match->turnTimer = 4;
        }
        engine::Json command = engine::Json::MakeObject();
        command.Set("TYPE", type);
        const std::map<std::string, std::string> values = {
            {"SKILL_ID", std::to_string(PlainHit())}, {"NONCE", "7"}, {"INDEX", "1"}};
        // Builds the command from the row's key cell. From "INDEX, FORCED=TRUE", INDEX takes its
        // value "1" from the map above, and FORCED takes the "TRUE" written in the cell.
        for (const std::string& key : SplitCells(row.cells[1], ',')) {
            // Drops the space that follows a comma in the cell.
            const std::string name = key.substr(key.find_first_not_of(' '));
            const std::size_t equals = name.find('=');
            if (equals != std::string::npos) {
                command.Set(name.substr(0, equals), name.substr(equals + 1));
            } else if (name != "-") {
                // at() throws for a key that has no value in the map, so a new key in the table
                // fails here and is not left out silently.
                command.Set(name, values.at(name));
            }
        }
        Opponent(command.ToText());

        // Read before any time passes: the 3 s run further down would move the timer and could
        // bring up the boxes.
        const bool finished = Shown(b.onlineFinishScreen);
        // A turn just handed to the local player reads "local 45", the side and its rounded
        // seconds.
        const std::string turn = std::string(match->localPlayerTurn ? "local " : "opponent ") +
                                 std::to_string(std::lround(match->turnTimer));
        std::string finish = "-";
        if (finished) {
            const std::string description = b.onlineFinishDescriptionLabel->text();
            finish =
                b.onlineFinishResultLabel->text() + ", line " + LineOf(description.substr(0, description.find('\n')));
        }
        const std::string boxes = Shown(b.actionsBox) ? "shown" : "hidden";
        const int missed = b.enemyInactiveTurns;
        // The turn, boxes and finish are read as the command is applied; a unit comes on stage within 3 s.
        RunSeconds(3);
        // A cell that says "any" is copied into the rebuilt row, so it always matches and that
        // column is not tested for the row. The unit index is read only now, after the 3 s.
        const std::string code = type + "\t" + row.cells[1] + "\t" + (row.cells[2] == "any" ? "any" : turn) + "\t" +
                                 std::to_string(b.enemyMonsterIndex) + "\t" + (row.cells[4] == "any" ? "any" : boxes) +
                                 "\t" + std::to_string(missed) + "\t" + finish;
        EXPECT_EQ(code, row.text()) << "line " << row.line;
        CloseDuel(b);
    }
}

TEST_F(BattleOnlineTranscriptionTest, TheLocalBattleSendsEachCommandWithTheTranscribedKeys) {
    std::map<std::string, std::string> transcribed;
    for (const TranscriptionRow& row : ReadTranscription("online-commands.tsv")) {
        transcribed[row.cells[0]] = row.cells[1];
    }
    // Each way the local side makes a command, from the local turn of a fresh duel.
    const std::vector<std::pair<std::string, std::function<void(VelkBattle&)>>> makers = {
        {"EXECUTE_SKILL", [](VelkBattle& b) { b.SkillButtonPressed(0); }},
        {"SUMMON_BATTLER_FREE",
         [](VelkBattle& b) {
             // A free switch opens the party from the player's own choice; the forced one below
             // passes true and needs the active unit fainted first.
             b.PartyButtonPressed(false);
             b.PartySlotPressed(1);
         }},
        {"SUMMON_BATTLER_FORCED",
         [](VelkBattle& b) {
             b.PlayerUnit()->hp = 0;
             b.PartyButtonPressed(true);
             b.PartySlotPressed(1);
         }},
        {"RESTING", [](VelkBattle& b) { b.RestingYesPressed(); }},
        {"INACTIVE", [this](VelkBattle&) { match->ApplicationClosing(); }},
    };
    for (const auto& [type, make] : makers) {
        SCOPED_TRACE(type);
        VelkBattle& b = OpenFreshDuel(50, {Fighter("HOBYN", 10, 500)});
        ASSERT_TRUE(RunUntil([&] { return Shown(b.actionsBox); }, 4));
        // Clears whatever was sent before, so that the last text read below comes from the maker.
        sentTexts.clear();
        make(b);
        ASSERT_FALSE(sentTexts.empty());
        const engine::Json::ParseResult parsed = engine::Json::Parse(sentTexts.back());
        // TYPE has to come first in the text as well as be present; KeysAfterType() skips it
        // wherever it stands, so it would not notice.
        EXPECT_EQ(parsed.value.Members().front().key, "TYPE");
        EXPECT_EQ(parsed.value["TYPE"].Value(), type);
        // at() throws when the table has no row for the command.
        EXPECT_EQ(KeysAfterType(sentTexts.back()), transcribed.at(type));
        CloseDuel(b);
    }
}

TEST_F(BattleOnlineTranscriptionTest, EachEndShowsTheTranscribedLines) {
    // How each situation is brought about in a fresh duel that the local player opens.
    const std::map<std::string, std::function<void(VelkBattle&)>> situations = {
        {"the local turn", [](VelkBattle&) {}},
        {"the opponent's turn", [](VelkBattle& b) { b.OnlineOpponentTookTurn(); }},
        {"the opponent stopped playing (INACTIVE arrives)",
         [this](VelkBattle&) { Opponent(R"({"TYPE": "INACTIVE"})"); }},
        {"the local turn ran out twice",
         [this](VelkBattle&) {
             // 46 s outlast the 45 s local turn. RESTING then gives the turn back, so that it can
             // run out a second time.
             RunSeconds(46);
             Opponent(R"({"TYPE": "RESTING"})");
             RunSeconds(46);
         }},
        {"the local turn ran out with the local unit fainted",
         [this](VelkBattle& b) {
             // With the active unit fainted, one timeout is enough to end the duel, where a
             // standing unit allows two.
             b.PlayerUnit()->hp = 0;
             RunSeconds(46);
         }},
        {"the app is left during the duel", [this](VelkBattle&) { match->ApplicationClosing(); }},
        {"the opponent's turn ran out twice",
         [this](VelkBattle& b) {
             b.OnlineOpponentTookTurn();
             // 51 s outlast the 50 s of the opponent's turn. The turn has to be given to the
             // opponent again before its second timeout.
             RunSeconds(51);
             b.OnlineOpponentTookTurn();
             RunSeconds(51);
         }},
        {"the opponent's turn ran out with its unit fainted",
         [this](VelkBattle& b) {
             b.OnlineOpponentTookTurn();
             b.EnemyUnit()->hp = 0;
             RunSeconds(51);
         }},
        {"the opponent did not pick a replacement, the local unit alive",
         [this](VelkBattle&) { Opponent(R"({"TYPE": "WIN_FOR_NOT_CHOOSING_REPLACEMENT"})"); }},
        {"the opponent did not pick a replacement, the local unit fainted",
         [this](VelkBattle& b) {
             b.PlayerUnit()->hp = 0;
             // It comes once the time to choose has run out.
             match->localPlayerTurn = true;
             match->turnTimer = 4;
             Opponent(R"({"TYPE": "WIN_FOR_NOT_CHOOSING_REPLACEMENT"})");
         }},
    };
    const std::vector<TranscriptionRow> rows = ReadTranscription("online-battle-lines.tsv");
    EXPECT_EQ(rows.size(), 11u);
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 7u) << "line " << row.line;
        const std::string& situation = row.cells[0];
        SCOPED_TRACE(situation);
        // Reports an unknown situation with its table line before at() could throw for it.
        ASSERT_EQ(situations.count(situation), 1u) << "line " << row.line;
        // Set before the duel opens and is finished, as the points line depends on it.
        match->rankedMatch = row.cells[1] == "ranked";
        VelkBattle& b = OpenFreshDuel(50, {Fighter("HOBYN", 10, 500)});
        situations.at(situation)(b);
        // A dash stands for what is not on screen: a running duel fills only the turn line, a
        // finished one only the title, reason and points cells.
        std::string turnLine = "-";
        std::string title = "-";
        std::string reason = "-";
        std::string pointsLine = "-";
        std::string points = "-";
        if (Shown(b.onlineFinishScreen)) {
            title = LineOf(b.onlineFinishResultLabel->text());
            const std::string description = b.onlineFinishDescriptionLabel->text();
            const std::size_t lineBreak = description.find('\n');
            if (lineBreak != std::string::npos) {
                reason = LineOf(description.substr(0, lineBreak));
            }
            // The points line follows the line break. A description of one line has no reason, and
            // the whole of it is taken as the points line.
            const std::string last = lineBreak == std::string::npos ? description : description.substr(lineBreak + 1);
            // The points are the one number of the points line.
            const std::size_t digit = last.find_first_of("0123456789");
            // Takes the first run of digits: "YOU LOST 5 RANKED POINTS." gives "5". If the digits
            // end the text, the count is larger than what is left, and substr() stops at the end.
            points = digit == std::string::npos
                         ? "none"
                         : last.substr(digit, last.find_first_not_of("0123456789", digit) - digit);
            // The number just read is put in place of "XXX" in each candidate line, so the line is
            // found whatever the points are; the points have a cell of their own.
            pointsLine = LineOf(last, points);
        } else {
            const std::string shown = b.onlineStatusLabel->text();
            const std::size_t digit = shown.find_first_of("0123456789");
            const std::string seconds = digit == std::string::npos
                                            ? ""
                                            : shown.substr(digit, shown.find_first_not_of("0123456789", digit) - digit);
            // The seconds only serve to find the line: "Your turn: 44 s" is looked up with 44 for
            // "XXX", and the number itself does not enter the row.
            turnLine = LineOf(shown, seconds);
        }
        const std::string code = situation + "\t" + row.cells[1] + "\t" + turnLine + "\t" + title + "\t" + reason +
                                 "\t" + pointsLine + "\t" + points;
        EXPECT_EQ(code, row.text()) << "line " << row.line;
        CloseDuel(b);
    }
}

} // namespace
