// The script command types, the two keyword lists of NATIVE-CALL texts and the name lists of the
// trainer-battle opening, held row by row against copies of the tables made by hand apart from the code
// (tests/data/transcriptions), written in the file's own format so that a failure shows the game's row next
// to the file's.
#include "core/model/VelkEnemyParties.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/cutscenes/VelkTrainerOpening.h"
#include "events/script/ScriptCommands.h"
#include "events/script/ScriptKeywords.h"
#include "tests/events/EventsFixture.h"
#include "tests/support/TranscriptionFile.h"

#include <deque>
#include <functional>
#include <map>
#include <set>

namespace {

std::vector<TranscriptionRow> ReadRows(const std::string& name, std::size_t cells) {
    std::vector<TranscriptionRow> rows = ReadTranscription(name);
    for (const TranscriptionRow& row : rows) {
        EXPECT_EQ(row.cells.size(), cells) << name << " line " << row.line;
    }
    return rows;
}

TEST(ScriptTablesTranscriptionTest, CommandTypesAreTheTranscribedOnesInTheirOrder) {
    const std::vector<TranscriptionRow> rows = ReadRows("script-commands.tsv", 2);
    const auto types = ScriptCommands::Types();
    ASSERT_EQ(types.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(types[i], rows[i].cells[0]) << "line " << rows[i].line;
    }
}

TEST(ScriptTablesTranscriptionTest, KeywordListsAreTheTranscribedOnesInTheirOrder) {
    const std::vector<TranscriptionRow> rows = ReadRows("native-call-keywords.tsv", 4);
    const std::span<const ScriptKeywords::Keyword> lists[] = {ScriptKeywords::FirstList(),
                                                              ScriptKeywords::SecondList()};
    std::size_t counted[2] = {0, 0};
    for (const TranscriptionRow& row : rows) {
        const int list = std::stoi(row.cells[0]);
        const std::size_t position = std::stoul(row.cells[1]);
        ASSERT_TRUE(list == 1 || list == 2) << "line " << row.line;
        ++counted[list - 1];
        std::string code = row.cells[0] + "\t" + row.cells[1] + "\tnone\t-";
        if (position >= 1 && position <= lists[list - 1].size()) {
            const ScriptKeywords::Keyword& keyword = lists[list - 1][position - 1];
            code =
                row.cells[0] + "\t" + row.cells[1] + "\t" + keyword.name + "\t" + (keyword.exact ? "exact" : "prefix");
        }
        EXPECT_EQ(code, row.text()) << "line " << row.line;
    }
    EXPECT_EQ(lists[0].size(), counted[0]);
    EXPECT_EQ(lists[1].size(), counted[1]);
}

// The matching the lists give a text, as the interpreter uses it: both hits, by name.
TEST(ScriptTablesTranscriptionTest, EveryTranscribedKeywordIsFoundByItsOwnText) {
    for (const TranscriptionRow& row : ReadRows("native-call-keywords.tsv", 4)) {
        const std::string& name = row.cells[2];
        const ScriptKeywords::Match match = ScriptKeywords::Find(name);
        const ScriptKeywords::Keyword* hit = row.cells[0] == "1" ? match.first : match.second;
        EXPECT_EQ(hit ? std::string(hit->name) : "none", name) << "line " << row.line;
        // An exact keyword does not take a text that goes on; a prefix keyword (or an earlier prefix) does.
        const ScriptKeywords::Match longer = ScriptKeywords::Find(name + ",1");
        const ScriptKeywords::Keyword* longerHit = row.cells[0] == "1" ? longer.first : longer.second;
        if (row.cells[3] == "prefix") {
            EXPECT_TRUE(longerHit) << "line " << row.line;
        } else {
            EXPECT_TRUE(!longerHit || std::string(longerHit->name) != name) << "line " << row.line;
        }
    }
}

// The keys a command reads, shown by what the command does with them. Each probe runs the command on a
// fresh event with every key holding a value of its kind and tells which keys showed their effect; a real
// key gets a fraction and an int key a whole number, so that a key read as the other kind shows as such.
class ScriptCommandKeysTest : public EventsFixture {
public:
    struct Probe {
        const char* type;
        // The keys that showed, in the file's "KEY:kind" form, in the file's order.
        std::function<std::vector<std::string>(ScriptCommandKeysTest&)> keys;
    };

    VelkEvent* Fresh() {
        ++made_;
        return MakeEventWithScript(100 + made_, "FILLERS/1/1", R"([{"TYPE": "STOP-BGM"}])");
    }
    // The command stays alive with the test: events keep pointers into the blocks they were given.
    bool Run(VelkEvent& ev, const std::string& command) {
        return ScriptCommands::Run(ev, commands_.emplace_back(Parse(command)));
    }
    bool Switch(int id) const { return VelkSaveData::current->GetGlobalSwitch(id); }

    // A fade of 0.25 s on the running event: half-way after 6 frames and done after 16; an event the
    // TARGET does not name keeps its alpha.
    std::vector<std::string> FadeKeys(bool in) {
        std::vector<std::string> shown;
        const std::string type = in ? "FADE-IN-EVENT" : "FADE-OUT-EVENT";
        const float from = in ? 0.0f : 1.0f;
        VelkEvent* ev = Fresh();
        VelkEvent* other = Fresh();
        for (VelkEvent* each : {ev, other}) {
            each->GetDisplay()->SetColor({1, 1, 1, from});
        }
        Run(*ev, R"({"TYPE": ")" + type + R"(", "TARGET": -1, "DURATION": 0.25, "WAIT-FOR-COMPLETION": true})");
        Run(*other, R"({"TYPE": ")" + type + R"(", "TARGET": 9999, "DURATION": 0.25, "WAIT-FOR-COMPLETION": true})");
        const bool waits = ev->waitingForMovementCompletion && !other->waitingForMovementCompletion;
        RunFrames(6);
        const float halfWay = ev->GetDisplay()->color().a;
        RunFrames(10);
        const float end = ev->GetDisplay()->color().a;
        if (end == 1.0f - from && other->GetDisplay()->color().a == from) {
            shown.push_back("TARGET:int");
        }
        if (halfWay > 0.2f && halfWay < 0.8f && end == 1.0f - from) {
            shown.push_back("DURATION:real");
        }
        if (waits) {
            shown.push_back("WAIT-FOR-COMPLETION:bool");
        }
        return shown;
    }

    int made_ = 0;
    std::deque<engine::Json> commands_;
};

TEST_F(ScriptCommandKeysTest, CommandsWithoutTheMapReadTheTranscribedKeys) {
    const Probe probes[] = {
        {"DELAY",
         [](ScriptCommandKeysTest& t) {
             VelkEvent* ev = t.Fresh();
             t.Run(*ev, R"({"TYPE": "DELAY", "DURATION": 0.75})");
             return ev->delayTimer == 0.75f ? std::vector<std::string>{"DURATION:real"} : std::vector<std::string>{};
         }},
        {"MOVE-EVENT",
         [](ScriptCommandKeysTest& t) {
             std::vector<std::string> shown;
             VelkEvent* ev = t.Fresh();
             t.Run(*ev, R"({"TYPE": "MOVE-EVENT", "TARGET": -1, "WAIT-FOR-COMPLETION": true,
                            "SEQUENCE": [{"TYPE": "MOVE-LEFT"}, {"TYPE": "MOVE-LEFT"}]})");
             VelkEvent* other = t.Fresh();
             t.Run(*other, R"({"TYPE": "MOVE-EVENT", "TARGET": 9999, "WAIT-FOR-COMPLETION": false,
                               "SEQUENCE": [{"TYPE": "MOVE-LEFT"}]})");
             if (ev->movementQueue.size() == 2) {
                 shown.push_back("SEQUENCE:array");
             }
             if (ev->movementQueue.size() == 2 && other->movementQueue.empty()) {
                 shown.push_back("TARGET:int");
             }
             if (ev->waitingForMovementCompletion && !other->waitingForMovementCompletion) {
                 shown.push_back("WAIT-FOR-COMPLETION:bool");
             }
             return shown;
         }},
        {"FADE-IN-EVENT", [](ScriptCommandKeysTest& t) { return t.FadeKeys(true); }},
        {"FADE-OUT-EVENT", [](ScriptCommandKeysTest& t) { return t.FadeKeys(false); }},
        {"EVENT-POSITION",
         [](ScriptCommandKeysTest& t) {
             std::vector<std::string> shown;
             VelkEvent* ev = t.Fresh();
             VelkEvent* other = t.Fresh();
             t.Run(*ev, R"({"TYPE": "EVENT-POSITION", "TARGET": -1, "X": 7, "Y": 9})");
             t.Run(*other, R"({"TYPE": "EVENT-POSITION", "TARGET": 9999, "X": 7, "Y": 9})");
             if (ev->x == 7 && other->x != 7) {
                 shown.push_back("TARGET:int");
             }
             if (ev->x == 7) {
                 shown.push_back("X:int");
             }
             if (ev->y == 9) {
                 shown.push_back("Y:int");
             }
             return shown;
         }},
        {"CONTROL-SWITCHES",
         [](ScriptCommandKeysTest& t) {
             std::vector<std::string> shown;
             VelkEvent* ev = t.Fresh();
             t.Run(*ev, R"({"TYPE": "CONTROL-SWITCHES", "ID": 77, "VALUE": true})");
             const bool on = t.Switch(77);
             t.Run(*ev, R"({"TYPE": "CONTROL-SWITCHES", "ID": 77, "VALUE": false})");
             if (on) {
                 shown.push_back("ID:int");
             }
             if (on && !t.Switch(77)) {
                 shown.push_back("VALUE:bool");
             }
             return shown;
         }},
        {"CONDITIONAL-BRANCH",
         [](ScriptCommandKeysTest& t) {
             std::vector<std::string> shown;
             const std::string branches = R"("TRUE-ACTIONS": [{"TYPE": "CONTROL-SWITCHES", "ID": 80, "VALUE": true}],
                                            "FALSE-ACTIONS": [{"TYPE": "CONTROL-SWITCHES", "ID": 81, "VALUE": true}])";
             // Switch 10 is off in a new game: the condition fails.
             t.Run(*t.Fresh(), R"({"TYPE": "CONDITIONAL-BRANCH", "ELSE": true,
                                   "CONDITIONS": [{"TYPE": "SWITCH", "ID": 10, "VALUE": true}], )" +
                                   branches + "}");
             const bool failed = !t.Switch(80) && t.Switch(81);
             t.Run(*t.Fresh(), R"({"TYPE": "CONDITIONAL-BRANCH", "ELSE": true, "CONDITIONS": [], )" + branches + "}");
             const bool held = t.Switch(80);
             VelkSaveData::current->SetGlobalSwitch(81, false);
             t.Run(*t.Fresh(), R"({"TYPE": "CONDITIONAL-BRANCH",
                                   "CONDITIONS": [{"TYPE": "SWITCH", "ID": 10, "VALUE": true}], )" +
                                   branches + "}");
             if (failed && held) {
                 shown.push_back("CONDITIONS:array");
             }
             if (failed && !t.Switch(81)) {
                 shown.push_back("ELSE:bool");
             }
             if (held) {
                 shown.push_back("TRUE-ACTIONS:array");
             }
             if (failed) {
                 shown.push_back("FALSE-ACTIONS:array");
             }
             return shown;
         }},
        {"SHOW-CHOICES",
         [](ScriptCommandKeysTest& t) {
             VelkEvent* ev = t.Fresh();
             t.Run(*ev, R"({"TYPE": "SHOW-CHOICES", "BRANCHES": [
                 {"TEXT": "a>1", "ACTIONS": [{"TYPE": "DELAY"}]},
                 {"TEXT": "a>2", "ACTIONS": [{"TYPE": "DELAY"}, {"TYPE": "DELAY"}]}]})");
             const bool read = ev->executionArrayForChoiceYes && ev->executionArrayForChoiceYes->Count() == 1 &&
                               ev->executionArrayForChoiceNo && ev->executionArrayForChoiceNo->Count() == 2;
             return read ? std::vector<std::string>{"BRANCHES:array"} : std::vector<std::string>{};
         }},
        {"NATIVE-CALL",
         [](ScriptCommandKeysTest& t) {
             const int gold = VelkSaveData::current->GetGold();
             t.Run(*t.Fresh(), R"({"TYPE": "NATIVE-CALL", "TEXT": "get_gold,25"})");
             return VelkSaveData::current->GetGold() == gold + 25 ? std::vector<std::string>{"TEXT:text"}
                                                                  : std::vector<std::string>{};
         }},
    };
    std::map<std::string, TranscriptionRow> byType;
    for (const TranscriptionRow& row : ReadTranscription("script-commands.tsv")) {
        byType.emplace(row.cells[0], row);
    }
    for (const Probe& probe : probes) {
        ASSERT_TRUE(byType.contains(probe.type)) << probe.type;
        const TranscriptionRow& row = byType.at(probe.type);
        std::string keys;
        for (const std::string& key : probe.keys(*this)) {
            keys += (keys.empty() ? "" : ",") + key;
        }
        EXPECT_EQ(std::string(probe.type) + "\t" + (keys.empty() ? "-" : keys), row.text()) << "line " << row.line;
    }
}

// The lists of the trainer-battle opening, as Load decides a name: red look, bare picture (no caption,
// ends at x 1417), expansion boss (no caption, ends at x 917). Order and repeats within a list do not show
// in the outcome; every party the game has, and every listed name, must be in exactly the lists the copy
// puts it in.
class TrainerOpeningListsTest : public EventsFixture {};

TEST_F(TrainerOpeningListsTest, NamesFallInTheTranscribedLists) {
    const std::vector<TranscriptionRow> rows = ReadRows("trainer-opening-lists.tsv", 3);
    std::map<std::string, std::set<std::string>> listsOf;
    std::map<std::string, int> counts;
    for (const TranscriptionRow& row : rows) {
        listsOf[row.cells[2]].insert(row.cells[0]);
        ++counts[row.cells[0]];
    }
    EXPECT_EQ(counts["red"], 22);
    EXPECT_EQ(counts["bare"], 12);
    EXPECT_EQ(counts["expansion"], 9);

    const auto gameLists = [](const std::string& name) {
        const VelkTrainerOpening::Outcome outcome = VelkTrainerOpening::Decide(name);
        std::set<std::string> lists;
        if (outcome.red && !outcome.wardenSwitch && outcome.picture == name) {
            lists.insert("red");
        }
        if (!outcome.showCaption && outcome.endX == 1417) {
            lists.insert("bare");
        }
        if (!outcome.showCaption && outcome.endX == 917) {
            lists.insert("expansion");
        }
        return lists;
    };
    // A name in the bare list hides the expansion list behind it.
    const auto fileLists = [&](const std::string& name) {
        std::set<std::string> lists = listsOf.contains(name) ? listsOf.at(name) : std::set<std::string>{};
        if (lists.contains("bare")) {
            lists.erase("expansion");
        }
        return lists;
    };
    const auto joined = [](const std::set<std::string>& lists) {
        std::string text;
        for (const std::string& list : lists) {
            text += (text.empty() ? "" : ",") + list;
        }
        return text.empty() ? std::string("none") : text;
    };
    std::set<std::string> names;
    for (const auto& [name, lists] : listsOf) {
        names.insert(name);
    }
    for (const auto& [name, party] : VelkEnemyParties::Build()) {
        if (!VelkTrainerOpening::Decide(name).wardenSwitch) {
            names.insert(name);
        }
    }
    for (const std::string& name : names) {
        EXPECT_EQ(name + " " + joined(gameLists(name)), name + " " + joined(fileLists(name)));
    }
}

// Each shadow key: its picture and the switches of "<key>-1", "<key>-2" ... as long as the game gives one.
TEST(ScriptTablesTranscriptionTest, ShadowKeysGiveTheTranscribedPicturesAndSwitches) {
    for (const TranscriptionRow& row : ReadRows("trainer-opening-shadows.tsv", 4)) {
        const std::string& key = row.cells[1];
        const VelkTrainerOpening::Outcome first = VelkTrainerOpening::Decide(key + "-1");
        std::string switches;
        int previous = 0;
        int n = 1;
        for (; n <= 50; ++n) {
            const VelkTrainerOpening::Outcome outcome = VelkTrainerOpening::Decide(key + "-" + std::to_string(n));
            if (!outcome.wardenSwitch || !outcome.red || outcome.picture != first.picture) {
                break;
            }
            if (n > 1 && *outcome.wardenSwitch != previous + 1) {
                switches += " then " + std::to_string(*outcome.wardenSwitch);
            }
            previous = *outcome.wardenSwitch;
            if (n == 1) {
                switches = std::to_string(previous);
            }
        }
        const std::string range = n == 1 ? "none" : switches + "-" + std::to_string(previous);
        EXPECT_EQ(row.cells[0] + "\t" + key + "\t" + first.picture + "\t" + range, row.text()) << "line " << row.line;
    }
}

} // namespace
