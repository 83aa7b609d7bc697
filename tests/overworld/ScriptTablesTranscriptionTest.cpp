// The script command types, the two keyword lists of NATIVE-CALL texts and the name lists of the
// trainer-battle opening, held row by row against copies of the tables made by hand apart from the code
// (tests/data/transcriptions), written in the file's own format so that a failure shows the game's row next
// to the file's.
#include "core/model/Party.h"
#include "core/model/UnitFactory.h"
#include "core/model/VelkEnemyParties.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/cutscenes/VelkTrainerOpening.h"
#include "events/script/ScriptCommands.h"
#include "events/script/ScriptKeywords.h"
#include "overworld/OverworldTemplates.h"
#include "overworld/VelkMap.h"
#include "overworld/interface/NotificationEntry.h"
#include "overworld/interface/ShopOpener.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "services/text/GameStrings.h"
#include "tests/overworld/MapEventsFixture.h"
#include "tests/support/TranscriptionFile.h"

#include <deque>
#include <functional>
#include <map>
#include <set>

namespace {

std::vector<TranscriptionRow> ReadRows(const std::string& name, std::size_t cells) {
    std::vector<TranscriptionRow> rows = ReadTranscription(name);
    for (const TranscriptionRow& row : rows) {
        // Reports each row of the wrong width with its line in the file. It cannot be an ASSERT,
        // which needs a function returning void.
        EXPECT_EQ(row.cells.size(), cells) << name << " line " << row.line;
    }
    return rows;
}

TEST(ScriptTablesTranscriptionTest, CommandTypesAreTheTranscribedOnesInTheirOrder) {
    const std::vector<TranscriptionRow> rows = ReadRows("script-commands.tsv", 2);
    const auto types = ScriptCommands::Types();
    // Must be fatal, because the loop uses one index for both lists.
    ASSERT_EQ(types.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(types[i], rows[i].cells[0]) << "line " << rows[i].line;
    }
}

TEST(ScriptTablesTranscriptionTest, KeywordListsAreTheTranscribedOnesInTheirOrder) {
    const std::vector<TranscriptionRow> rows = ReadRows("native-call-keywords.tsv", 4);
    // The file numbers the lists 1 and 2 and their positions from 1, so both are lowered by one
    // when used as an index.
    const std::span<const ScriptKeywords::Keyword> lists[] = {ScriptKeywords::FirstList(),
                                                              ScriptKeywords::SecondList()};
    std::size_t counted[2] = {0, 0};
    for (const TranscriptionRow& row : rows) {
        const int list = std::stoi(row.cells[0]);
        const std::size_t position = std::stoul(row.cells[1]);
        // Stops before a list number other than 1 or 2 could index outside the two-element arrays.
        ASSERT_TRUE(list == 1 || list == 2) << "line " << row.line;
        ++counted[list - 1];
        // Stands for a position the game's list does not reach. With 30 keywords in the first
        // list, a row for position 31 would be compared with "1", "31", "none" and "-", so the
        // failure shows what the game has there.
        std::string code = row.cells[0] + "\t" + row.cells[1] + "\tnone\t-";
        if (position >= 1 && position <= lists[list - 1].size()) {
            const ScriptKeywords::Keyword& keyword = lists[list - 1][position - 1];
            code =
                row.cells[0] + "\t" + row.cells[1] + "\t" + keyword.name + "\t" + (keyword.exact ? "exact" : "prefix");
        }
        EXPECT_EQ(code, row.text()) << "line " << row.line;
    }
    // The loop only visits positions the file names; comparing the sizes catches keywords the game
    // has beyond them.
    EXPECT_EQ(lists[0].size(), counted[0]);
    EXPECT_EQ(lists[1].size(), counted[1]);
}

// The matching the lists give a text, as the interpreter uses it: both hits, by name.
TEST(ScriptTablesTranscriptionTest, EveryTranscribedKeywordIsFoundByItsOwnText) {
    for (const TranscriptionRow& row : ReadRows("native-call-keywords.tsv", 4)) {
        const std::string& name = row.cells[2];
        const ScriptKeywords::Match match = ScriptKeywords::Find(name);
        // Only the hit in the row's own list counts, since a text such as PREPARE_DUZIV meets a
        // keyword in both.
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

// The keys a command reads, shown by what the command does with them. Each probe runs the command with
// every key holding a value of its kind and tells which keys showed their effect; a real key gets a
// fraction, so that one read as a whole number shows.
class ScriptCommandKeysTest : public MapEventsFixture {
public:
    using Shown = std::vector<std::pair<std::string, bool>>;
    // Ties a command type to a function that runs it and reports on its keys. The fixture comes in
    // as an argument, so the lambdas capture nothing; the probes that need the map cast it to the
    // derived fixture.
    struct Probe {
        const char* type;
        // The keys in the file's "KEY:kind" form and order, each with whether it showed.
        std::function<Shown(ScriptCommandKeysTest&)> keys;
    };

    // Each call gives a new id, 101 first, so what one probe did to its event cannot show in the
    // next. The script inside is only a filler: the probes hand their commands to Run directly.
    VelkEvent* Fresh() {
        ++made_;
        return MakeEventWithScript(100 + made_, "FILLERS/1/1", R"([{"TYPE": "STOP-BGM"}])");
    }
    // The command stays alive with the test: events keep pointers into the blocks they were given.
    bool Run(VelkEvent& ev, const std::string& command) {
        // A deque does not move its elements when it grows at the end, so pointers into earlier
        // commands stay valid; a vector would break them.
        return ScriptCommands::Run(ev, commands_.emplace_back(Parse(command)));
    }
    bool Switch(int id) const { return VelkSaveData::current->GetGlobalSwitch(id); }
    void Frames(int frames) { RunFrames(frames); }

    // A fade of 0.25 s on the running event: half-way after 6 frames and done after 16; an event the
    // TARGET does not name keeps its alpha.
    Shown FadeKeys(bool in) {
        Shown shown;
        const std::string type = in ? "FADE-IN-EVENT" : "FADE-OUT-EVENT";
        // Fading in starts from transparent and fading out from opaque, so the end value is always
        // 1 minus this.
        const float from = in ? 0.0f : 1.0f;
        VelkEvent* ev = Fresh();
        VelkEvent* other = Fresh();
        for (VelkEvent* each : {ev, other}) {
            each->GetDisplay()->SetColor({1, 1, 1, from});
        }
        Run(*ev, R"({"TYPE": ")" + type + R"(", "TARGET": -1, "DURATION": 0.25, "WAIT-FOR-COMPLETION": true})");
        // No event has the id 9999, so this run must change nothing. It shows that TARGET is read
        // and that the command does not simply act on the event running it.
        Run(*other, R"({"TYPE": ")" + type + R"(", "TARGET": 9999, "DURATION": 0.25, "WAIT-FOR-COMPLETION": true})");
        const bool waits = ev->waitingForMovementCompletion && !other->waitingForMovementCompletion;
        RunFrames(6);
        const float halfWay = ev->GetDisplay()->color().a;
        RunFrames(10);
        const float end = ev->GetDisplay()->color().a;
        shown.emplace_back("TARGET:int", end == 1.0f - from && other->GetDisplay()->color().a == from);
        // A duration read as a whole number would be 0 and the fade would be over at once, leaving
        // the alpha after 6 frames outside 0.2 to 0.8.
        shown.emplace_back("DURATION:real", halfWay > 0.2f && halfWay < 0.8f && end == 1.0f - from);
        shown.emplace_back("WAIT-FOR-COMPLETION:bool", waits);
        return shown;
    }

    // Each probe's keys as the row of its type in the copy.
    template <std::size_t N> void CheckProbes(const Probe (&probes)[N]) {
        std::map<std::string, TranscriptionRow> byType;
        for (const TranscriptionRow& row : ReadTranscription("script-commands.tsv")) {
            byType.emplace(row.cells[0], row);
        }
        for (const Probe& probe : probes) {
            // Fatal, because the row is fetched with at() right after it.
            ASSERT_TRUE(byType.contains(probe.type)) << probe.type;
            const TranscriptionRow& row = byType.at(probe.type);
            std::string keys;
            // Only keys that showed their effect are joined, in the probe's order. If the game
            // stopped reading DURATION, the text would come out shorter than the file's row and
            // the comparison would name the command.
            for (const auto& [key, showed] : probe.keys(*this)) {
                if (showed) {
                    keys += (keys.empty() ? "" : ",") + key;
                }
            }
            // A command without keys is written as "-" on both sides.
            EXPECT_EQ(std::string(probe.type) + "\t" + (keys.empty() ? "-" : keys), row.text()) << "line " << row.line;
        }
    }

    int made_ = 0;
    std::deque<engine::Json> commands_;
};

TEST_F(ScriptCommandKeysTest, CommandsWithoutTheMapReadTheTranscribedKeys) {
    const Probe probes[] = {
        {"SHOW-BUBBLE",
         [](ScriptCommandKeysTest& t) {
             Shown shown;
             VelkEvent* ev = t.Fresh();
             VelkEvent* other = t.Fresh();
             // This is the tail of both commands and holds the closing brace, so TARGET is the one
             // thing that differs between them.
             const std::string keys = R"("OFFSET-X": 7, "OFFSET-Y": 9, "DURATION": 0.25, "BUBBLE": "EXCLAMATION"})";
             t.Run(*ev, R"({"TYPE": "SHOW-BUBBLE", "TARGET": -1, )" + keys);
             t.Run(*other, R"({"TYPE": "SHOW-BUBBLE", "TARGET": 9999, )" + keys);
             // The reference turns empty once the bubble is destroyed, which the duration check
             // below relies on.
             const engine::Ref<engine::GameObject> bubble = ev->lastBubbleCreated;
             shown.emplace_back("TARGET:int", bubble && !other->lastBubbleCreated);
             shown.emplace_back("OFFSET-X:int", bubble && ev->lastBubbleOffsetX == 7);
             shown.emplace_back("OFFSET-Y:int", bubble && ev->lastBubbleOffsetY == 9);
             const bool named = bubble && bubble->name() == "Bubble EXCLAMATION";
             // 0.25 s is 15 frames: the bubble must still be there after 12 and be gone after 18.
             t.Frames(12);
             const bool stays = bubble.get() != nullptr;
             t.Frames(6);
             shown.emplace_back("DURATION:real", stays && !bubble);
             shown.emplace_back("BUBBLE:text", named);
             return shown;
         }},
        {"DELAY",
         [](ScriptCommandKeysTest& t) {
             VelkEvent* ev = t.Fresh();
             t.Run(*ev, R"({"TYPE": "DELAY", "DURATION": 0.75})");
             // 0.75 is exact in binary, so it can be compared with ==; read as a whole number it
             // would be 0.
             return Shown{{"DURATION:real", ev->delayTimer == 0.75f}};
         }},
        {"MOVE-EVENT",
         [](ScriptCommandKeysTest& t) {
             Shown shown;
             VelkEvent* ev = t.Fresh();
             // Two steps in the sequence show that the whole array is taken, not just its first
             // entry.
             t.Run(*ev, R"({"TYPE": "MOVE-EVENT", "TARGET": -1, "WAIT-FOR-COMPLETION": true,
                            "SEQUENCE": [{"TYPE": "MOVE-LEFT"}, {"TYPE": "MOVE-LEFT"}]})");
             VelkEvent* other = t.Fresh();
             t.Run(*other, R"({"TYPE": "MOVE-EVENT", "TARGET": 9999, "WAIT-FOR-COMPLETION": false,
                               "SEQUENCE": [{"TYPE": "MOVE-LEFT"}]})");
             shown.emplace_back("SEQUENCE:array", ev->movementQueue.size() == 2);
             shown.emplace_back("TARGET:int", ev->movementQueue.size() == 2 && other->movementQueue.empty());
             // One command waits and the other does not, so a flag that was ignored would make the
             // two events alike.
             shown.emplace_back("WAIT-FOR-COMPLETION:bool",
                                ev->waitingForMovementCompletion && !other->waitingForMovementCompletion);
             return shown;
         }},
        {"FADE-IN-EVENT", [](ScriptCommandKeysTest& t) { return t.FadeKeys(true); }},
        {"FADE-OUT-EVENT", [](ScriptCommandKeysTest& t) { return t.FadeKeys(false); }},
        {"EVENT-POSITION",
         [](ScriptCommandKeysTest& t) {
             Shown shown;
             VelkEvent* ev = t.Fresh();
             VelkEvent* other = t.Fresh();
             t.Run(*ev, R"({"TYPE": "EVENT-POSITION", "TARGET": -1, "X": 7, "Y": 9})");
             t.Run(*other, R"({"TYPE": "EVENT-POSITION", "TARGET": 9999, "X": 7, "Y": 9})");
             // The second event must not have moved to 7, which shows that TARGET 9999 was read.
             shown.emplace_back("TARGET:int", ev->x == 7 && other->x != 7);
             shown.emplace_back("X:int", ev->x == 7);
             shown.emplace_back("Y:int", ev->y == 9);
             return shown;
         }},
        {"CONTROL-SWITCHES",
         [](ScriptCommandKeysTest& t) {
             Shown shown;
             VelkEvent* ev = t.Fresh();
             t.Run(*ev, R"({"TYPE": "CONTROL-SWITCHES", "ID": 77, "VALUE": true})");
             const bool on = t.Switch(77);
             t.Run(*ev, R"({"TYPE": "CONTROL-SWITCHES", "ID": 77, "VALUE": false})");
             shown.emplace_back("ID:int", on);
             // VALUE counts as read only if true turned the switch on and false turned it off
             // again; a command that always set it would fail here.
             shown.emplace_back("VALUE:bool", on && !t.Switch(77));
             return shown;
         }},
        {"CONDITIONAL-BRANCH",
         [](ScriptCommandKeysTest& t) {
             Shown shown;
             // Each branch leaves a mark of its own: switch 80 for the true branch, 81 for the
             // false one.
             const std::string branches = R"("TRUE-ACTIONS": [{"TYPE": "CONTROL-SWITCHES", "ID": 80, "VALUE": true}],
                                            "FALSE-ACTIONS": [{"TYPE": "CONTROL-SWITCHES", "ID": 81, "VALUE": true}])";
             // Switch 10 is off in a new game: the condition fails.
             t.Run(*t.Fresh(), R"({"TYPE": "CONDITIONAL-BRANCH", "ELSE": true,
                                   "CONDITIONS": [{"TYPE": "SWITCH", "ID": 10, "VALUE": true}], )" +
                                   branches + "}");
             // The condition fails with ELSE given, so only the false branch may have run.
             const bool failed = !t.Switch(80) && t.Switch(81);
             // An empty list of conditions counts as met, so this run takes the true branch and
             // turns on 80.
             t.Run(*t.Fresh(), R"({"TYPE": "CONDITIONAL-BRANCH", "ELSE": true, "CONDITIONS": [], )" + branches + "}");
             const bool held = t.Switch(80);
             // Cleared so that the next run, which leaves ELSE out, can be judged: its condition
             // fails again, and 81 must now stay off.
             VelkSaveData::current->SetGlobalSwitch(81, false);
             t.Run(*t.Fresh(), R"({"TYPE": "CONDITIONAL-BRANCH",
                                   "CONDITIONS": [{"TYPE": "SWITCH", "ID": 10, "VALUE": true}], )" +
                                   branches + "}");
             shown.emplace_back("CONDITIONS:array", failed && held);
             shown.emplace_back("ELSE:bool", failed && !t.Switch(81));
             shown.emplace_back("TRUE-ACTIONS:array", held);
             shown.emplace_back("FALSE-ACTIONS:array", failed);
             return shown;
         }},
        {"SHOW-CHOICES",
         [](ScriptCommandKeysTest& t) {
             VelkEvent* ev = t.Fresh();
             t.Run(*ev, R"({"TYPE": "SHOW-CHOICES", "BRANCHES": [
                 {"TEXT": "a>1", "ACTIONS": [{"TYPE": "DELAY"}]},
                 {"TEXT": "a>2", "ACTIONS": [{"TYPE": "DELAY"}, {"TYPE": "DELAY"}]}]})");
             // The branches hold one and two actions, so swapping them would show in the counts.
             // The first branch is the yes choice, the second the no choice.
             const bool read = ev->executionArrayForChoiceYes && ev->executionArrayForChoiceYes->Count() == 1 &&
                               ev->executionArrayForChoiceNo && ev->executionArrayForChoiceNo->Count() == 2;
             return Shown{{"BRANCHES:array", read}};
         }},
        {"NATIVE-CALL",
         [](ScriptCommandKeysTest& t) {
             const int gold = VelkSaveData::current->GetGold();
             t.Run(*t.Fresh(), R"({"TYPE": "NATIVE-CALL", "TEXT": "get_gold,25"})");
             // Compared with the gold held before, so the probe does not depend on what a new game
             // starts with.
             return Shown{{"TEXT:text", VelkSaveData::current->GetGold() == gold + 25}};
         }},
    };
    CheckProbes(probes);
}

// The commands that act on the map, probed on a map loaded headless, run by the player's event.
class MapCommandKeysTest : public ScriptCommandKeysTest {
public:
    void SetUp() override {
        ScriptCommandKeysTest::SetUp();
        MusicPlayerTemplate::Register();
        MusicPlayer::Generate();
        GameStrings::SetupLanguage("ENGLISH");
        // Set before the scene loads, so that it is map 1 that comes up; the KILL-EVENT probe
        // later asks the save about events on that map.
        VelkSaveData::current->mapID = 1;
        OverworldTemplates::Register();
        LoadScene(VelkMap::kSceneName);
        RunFrames(2);
        map_ = VelkMap::instance.get();
        ASSERT_TRUE(map_);
        player_ = map_->eventForID(0);
        ASSERT_TRUE(player_);
        // Drops the calls made while the map was loading, so the first Asked sees only what a
        // probe caused.
        engine::Audio::recorder().ClearCalls();
    }
    // Whether the audio device was asked, since the last look, for a call of `kind` on a clip naming `name`.
    bool Asked(engine::AudioCallKind kind, const std::string& name) {
        const auto calls = engine::Audio::recorder().CallsOf(kind);
        // Every look empties the record, so each one covers only the calls since the one before.
        engine::Audio::recorder().ClearCalls();
        return std::any_of(calls.begin(), calls.end(), [&](const engine::AudioCall& call) {
            // The name must appear without a dot behind it: a request for "Open" passes, while one
            // for "Open.ogg" fails, which shows that the extension was taken off.
            return call.clip.find(name) != std::string::npos && call.clip.find(name + ".") == std::string::npos;
        });
    }
    // A sound command given a FILE with its extension: the device plays the sound of that name.
    Shown PlayKeys(const std::string& type, const std::string& sound) {
        Run(*player_, R"({"TYPE": ")" + type + R"(", "FILE": ")" + sound + R"(.ogg"})");
        Frames(1);
        return Shown{{"FILE:text", Asked(engine::AudioCallKind::Play, sound)}};
    }
    float FadeAlpha() const {
        // -1 stands for no fade on the screen. It lies outside both the half-way range and the end
        // value, so it fails either check.
        return map_->fadeObject ? map_->fadeObject->GetComponent<engine::WidgetSprite>()->color().a : -1.0f;
    }

    VelkMap* map_ = nullptr;
    VelkEvent* player_ = nullptr;
};

TEST_F(MapCommandKeysTest, CommandsOnTheMapReadTheTranscribedKeys) {
    const Probe probes[] = {
        {"SHOW-NOTIFICATION",
         [](ScriptCommandKeysTest& base) {
             auto& t = static_cast<MapCommandKeysTest&>(base);
             Shown shown;
             t.Run(*t.player_, R"({"TYPE": "SHOW-NOTIFICATION", "MESSAGE": "npcs-second/000>2", "DURATION": 2.5})");
             // With no notification the result stays empty, the keys read "-" and the comparison
             // fails without touching an empty list.
             if (!t.map_->notificationEntries.empty()) {
                 const NotificationEntry& entry = t.map_->notificationEntries.back();
                 // The part after ">" is the number of the text within its entry, as the two
                 // arguments of Get show.
                 shown.emplace_back("MESSAGE:text", entry.text == GameStrings::Get("npcs-second/000", 2));
                 shown.emplace_back("DURATION:real", entry.duration == 2.5f);
             }
             return shown;
         }},
        {"FADE-OUT-SCREEN",
         [](ScriptCommandKeysTest& base) {
             auto& t = static_cast<MapCommandKeysTest&>(base);
             Shown shown;
             // The three channels differ and are exact in binary, so swapped channels show and ==
             // is enough to compare them.
             t.Run(*t.player_, R"({"TYPE": "FADE-OUT-SCREEN", "R": 0.25, "G": 0.5, "B": 0.75, "DURATION": 0.5})");
             if (!t.map_->fadeObject) {
                 return shown;
             }
             const engine::Color colour = t.map_->fadeObject->GetComponent<engine::WidgetSprite>()->color();
             const float start = colour.a;
             // 0.5 s is 30 frames: 15 is the middle, and the 17 more go two beyond the end.
             t.Frames(15);
             const float halfWay = t.FadeAlpha();
             t.Frames(17);
             const float end = t.FadeAlpha();
             shown.emplace_back("R:real", colour.r == 0.25f);
             shown.emplace_back("G:real", colour.g == 0.5f);
             shown.emplace_back("B:real", colour.b == 0.75f);
             shown.emplace_back("DURATION:real", start == 0 && halfWay > 0.2f && halfWay < 0.8f && end == 1);
             return shown;
         }},
        {"FADE-IN-SCREEN",
         [](ScriptCommandKeysTest& base) {
             auto& t = static_cast<MapCommandKeysTest&>(base);
             // Puts a fade on the screen first, so that the command has one to lift.
             t.map_->FadeOut(0, 0, 0, 1, 0);
             t.Run(*t.player_, R"({"TYPE": "FADE-IN-SCREEN", "DURATION": 0.5})");
             t.Frames(15);
             const float halfWay = t.FadeAlpha();
             t.Frames(17);
             // Fading in ends by removing the fade object, not by leaving it there transparent.
             const bool gone = !t.map_->fadeObject;
             return Shown{{"DURATION:real", halfWay > 0.2f && halfWay < 0.8f && gone}};
         }},
        {"PLAY-SFX",
         [](ScriptCommandKeysTest& base) {
             return static_cast<MapCommandKeysTest&>(base).PlayKeys("PLAY-SFX", "Open");
         }},
        {"PLAY-BGM",
         [](ScriptCommandKeysTest& base) {
             return static_cast<MapCommandKeysTest&>(base).PlayKeys("PLAY-BGM", "X-BATTLE-WILD");
         }},
        {"STOP-BGM",
         [](ScriptCommandKeysTest& base) {
             auto& t = static_cast<MapCommandKeysTest&>(base);
             t.Run(*t.player_, R"({"TYPE": "PLAY-BGM", "FILE": "X-BATTLE-WILD.ogg"})");
             t.Frames(1);
             // The result is dropped on purpose: the call empties the record, so a stop made while
             // the music was being started is not taken for the one the command causes.
             t.Asked(engine::AudioCallKind::Stop, "X-BATTLE-WILD");
             // A bare command stops the music: it needs no key. Anything else shows as a missing effect.
             t.Run(*t.player_, R"({"TYPE": "STOP-BGM"})");
             t.Frames(1);
             return Shown{{"no effect", !(t.Asked(engine::AudioCallKind::Stop, "X-BATTLE-WILD"))}};
         }},
        {"SHOW-MESSAGE",
         [](ScriptCommandKeysTest& base) {
             auto& t = static_cast<MapCommandKeysTest&>(base);
             Shown shown;
             // A script of its own: the command looks at the command after it.
             VelkEvent* ev = t.Fresh();
             t.Run(*ev, R"({"TYPE": "SHOW-MESSAGE", "NAME": "zed", "MESSAGE": "npcs-second/000\n2",
                            "FACE": "PLAYER.png", "SIDE": "LEFT"})");
             // The side that is not named must be hidden, not merely left as it was; the second
             // run below checks the same the other way round.
             const bool left = t.map_->leftPortrait->activeSelf() && !t.map_->rightPortrait->activeSelf();
             // The name is shown in capitals.
             shown.emplace_back("NAME:text", t.map_->messageBoxNameLabel->text() == "ZED");
             // Here a line break parts the entry from its number, where the notification used ">";
             // both lead to the same text.
             shown.emplace_back("MESSAGE:text", t.map_->textNeededForDisplay == GameStrings::Get("npcs-second/000", 2));
             t.Run(*ev, R"({"TYPE": "SHOW-MESSAGE", "NAME": "zed", "MESSAGE": "npcs-second/000\n2",
                            "FACE": "PLAYER.png", "SIDE": "RIGHT"})");
             const bool right = t.map_->rightPortrait->activeSelf() && !t.map_->leftPortrait->activeSelf();
             // The same message without a FACE must hide both portraits. Together with the first
             // run this shows that the face, and not the side alone, brings a portrait up.
             t.Run(*ev, R"({"TYPE": "SHOW-MESSAGE", "NAME": "zed", "MESSAGE": "npcs-second/000\n2", "SIDE": "LEFT"})");
             const bool faceless = !t.map_->rightPortrait->activeSelf() && !t.map_->leftPortrait->activeSelf();
             shown.emplace_back("FACE:text", left && faceless);
             shown.emplace_back("SIDE:text", left && right);
             return shown;
         }},
        {"KILL-EVENT",
         [](ScriptCommandKeysTest& base) {
             auto& t = static_cast<MapCommandKeysTest&>(base);
             std::vector<int> ids = t.map_->events.Ids();
             // The player's event has id 0 and runs these commands, so it must not be one of those
             // killed.
             std::erase(ids, 0);
             if (ids.size() < 2) {
                 // A label that is no key cannot match the file's row, so the failure itself says
                 // why the probe could not run.
                 return Shown{{"map 1 has too few events", true}};
             }
             Shown shown;
             t.Run(*t.player_, R"({"TYPE": "KILL-EVENT", "KILL-TYPE": 1, "TARGET": )" + std::to_string(ids[0]) + "}");
             t.Run(*t.player_, R"({"TYPE": "KILL-EVENT", "KILL-TYPE": 0, "TARGET": )" + std::to_string(ids[1]) + "}");
             const VelkSaveData& save = *VelkSaveData::current;
             // Both kinds take the event off the map, but they differ in the save: after type 1
             // the event can be created again, after type 0 it cannot.
             shown.emplace_back("KILL-TYPE:int", save.CanCreateEvent(1, ids[0]) && !save.CanCreateEvent(1, ids[1]));
             shown.emplace_back("TARGET:int", !t.map_->events.Contains(ids[0]) && !t.map_->events.Contains(ids[1]));
             return shown;
         }},
        {"FLASH-SCREEN",
         [](ScriptCommandKeysTest& base) {
             auto& t = static_cast<MapCommandKeysTest&>(base);
             Shown shown;
             const std::string layerPath = "MapContainer/InterfaceContainer/ColourLayer";
             // A layer left by something earlier would be found by the same path and measured in
             // place of the new one.
             EXPECT_FALSE(engine::GameObject::Find(layerPath)) << "a colour layer is left over";
             t.Run(*t.player_, R"({"TYPE": "FLASH-SCREEN", "R": 0.25, "G": 0.5, "B": 0.75,
                                   "FADE-IN-DURATION": 0.25, "FADE-OUT-DURATION": 0.5})");
             engine::GameObject* layer = engine::GameObject::Find(layerPath);
             if (!layer) {
                 return shown;
             }
             const engine::Ref<engine::GameObject> flash(layer);
             const engine::Color colour = layer->GetComponent<engine::WidgetSprite>()->color();
             int opaque = 0;
             int gone = 0;
             // Notes the first opaque frame and the frame on which the layer is gone. About 15 and
             // 45 are expected, so 90 frames leave ample room and a layer that stays cannot keep
             // the loop running.
             for (int frame = 1; frame <= 90 && !gone; ++frame) {
                 t.Frames(1);
                 if (!flash) {
                     gone = frame;
                 } else if (!opaque && flash->GetComponent<engine::WidgetSprite>()->color().a >= 1.0f) {
                     opaque = frame;
                 }
             }
             shown.emplace_back("R:real", colour.r == 0.25f);
             shown.emplace_back("G:real", colour.g == 0.5f);
             shown.emplace_back("B:real", colour.b == 0.75f);
             // Within two frames of 0.25 s, then of 0.5 s more.
             shown.emplace_back("FADE-IN-DURATION:real", std::abs(opaque - 15) <= 2);
             shown.emplace_back("FADE-OUT-DURATION:real", opaque && std::abs(gone - opaque - 30) <= 2);
             return shown;
         }},
        {"SHAKE-SCREEN",
         [](ScriptCommandKeysTest& base) {
             auto& t = static_cast<MapCommandKeysTest&>(base);
             // The farthest the shaken pictures go, and the frame they come to rest.
             const auto shake = [&t](const std::string& command) {
                 t.Run(*t.player_, command);
                 engine::Transform& shaken = t.map_->shakeContainer->transform();
                 float farthest = 0;
                 int rest = 0;
                 // 100 frames outlast even the shake of 1.5 s, which is 90, so each shake has
                 // ended before the next begins.
                 for (int frame = 1; frame <= 100; ++frame) {
                     t.Frames(1);
                     const engine::Vector3 at = shaken.localPosition();
                     const float away = std::max(std::abs(at.x), std::abs(at.y));
                     farthest = std::max(farthest, away);
                     if (away > 0) {
                         // The last frame on which the pictures were away is followed by the one
                         // where they rest; a shake that never moved them gives 0.
                         rest = frame + 1;
                     }
                 }
                 return std::pair{farthest, rest};
             };
             Shown shown;
             const auto [strong, strongRest] =
                 shake(R"({"TYPE": "SHAKE-SCREEN", "SHAKE-TYPE": 0, "INTENSITY": 12, "DURATION": 0.5})");
             const auto [weak, weakRest] =
                 shake(R"({"TYPE": "SHAKE-SCREEN", "SHAKE-TYPE": 0, "INTENSITY": 3, "DURATION": 0.5})");
             const auto [other, otherRest] =
                 shake(R"({"TYPE": "SHAKE-SCREEN", "SHAKE-TYPE": 1, "INTENSITY": 12, "DURATION": 0.5})");
             // Type 1 leaves this container where it is, so equal intensity and duration with a
             // different outcome can only come from the type.
             shown.emplace_back("SHAKE-TYPE:int", strong > 0 && other == 0);
             // A greater intensity must reach farther, and the distance never goes beyond the
             // number given.
             shown.emplace_back("INTENSITY:int", strong > weak && weak > 0 && strong <= 12);
             // The shake dies down before its end, so it comes to rest a little early: half a second gives
             // well under the second a missing or whole-number duration would, a second and a half well over.
             const auto [longer, longerRest] =
                 shake(R"({"TYPE": "SHAKE-SCREEN", "SHAKE-TYPE": 0, "INTENSITY": 12, "DURATION": 1.5})");
             // Half a second is 30 frames, and rest may come between 18 and 32. A duration of 1.5
             // cut to a whole second would end by about frame 60, below the 66 asked for.
             shown.emplace_back("DURATION:real", strongRest >= 18 && strongRest <= 32 && longerRest > 66);
             return shown;
         }},
        // Bare commands that need no key: the screen or the battle opens.
        {"BEGIN-SHOP",
         [](ScriptCommandKeysTest& base) {
             auto& t = static_cast<MapCommandKeysTest&>(base);
             // The older shop's screen is not built here: a stand-in opener takes the map's request.
             struct StandInShop final : ShopOpener {
                 bool opened = false;
                 bool Open(bool) override {
                     opened = true;
                     return true;
                 }
             } shop;
             ShopOpener* installed = ShopOpener::Current();
             ShopOpener::Install(&shop);
             t.Run(*t.player_, R"({"TYPE": "BEGIN-SHOP"})");
             ShopOpener::Install(installed);
             return Shown{{"no effect", !shop.opened}};
         }},
        {"BEGIN-BATTLE",
         [](ScriptCommandKeysTest& base) {
             auto& t = static_cast<MapCommandKeysTest&>(base);
             // Taken beforehand, so a flag that was already set is not credited to the command.
             const bool before = t.map_->enteringBattleScene;
             // With the enemies a battle keyword sets: without them the command starts no battle.
             t.map_->incomingEnemyPartyForBattle = std::make_shared<Party>();
             t.map_->incomingEnemyPartyForBattle->units.push_back(UnitFactory::CreateUnit("GNOB", 5));
             t.Run(*t.player_, R"({"TYPE": "BEGIN-BATTLE"})");
             return Shown{{"no effect", !(!before && t.map_->enteringBattleScene)}};
         }},
        // Last: the map it leaves is cleared.
        {"TRANSFER",
         [](ScriptCommandKeysTest& base) {
             auto& t = static_cast<MapCommandKeysTest&>(base);
             Shown shown;
             // The direction is given in lower case and must arrive as "LEFT". The id differs from
             // the map the fixture loaded, so it shows that the transfer took place.
             t.Run(*t.player_, R"({"TYPE": "TRANSFER", "ID": 234, "X": 10, "Y": 4, "DIRECTION": "left"})");
             const VelkSaveData& save = *VelkSaveData::current;
             shown.emplace_back("ID:int", save.mapID == 234);
             shown.emplace_back("X:int", save.playerX == 10);
             shown.emplace_back("Y:int", save.playerY == 4);
             shown.emplace_back("DIRECTION:text", t.map_->incomingMapTransferDirection == "LEFT");
             return shown;
         }},
    };
    CheckProbes(probes);
}

// The lists of the trainer-battle opening, as Load decides a name: red look, bare picture (no caption,
// ends at x 1417), expansion boss (no caption, ends at x 917). Order and repeats within a list do not show
// in the outcome; every party the game has, and every listed name, must be in exactly the lists the copy
// puts it in.
class TrainerOpeningListsTest : public MapEventsFixture {};

TEST_F(TrainerOpeningListsTest, NamesFallInTheTranscribedLists) {
    const std::vector<TranscriptionRow> rows = ReadRows("trainer-opening-lists.tsv", 3);
    std::map<std::string, std::set<std::string>> listsOf;
    std::map<std::string, int> counts;
    for (const TranscriptionRow& row : rows) {
        // Keyed by name, with the lists that hold it. The set folds repeats, which is why the rows
        // of each list are counted separately.
        listsOf[row.cells[2]].insert(row.cells[0]);
        ++counts[row.cells[0]];
    }
    EXPECT_EQ(counts["red"], 22);
    EXPECT_EQ(counts["bare"], 12);
    EXPECT_EQ(counts["expansion"], 9);

    // Works back from the outcome of Decide to the lists that must have led to it, since the lists
    // themselves are not read here.
    const auto gameLists = [](const std::string& name) {
        const VelkTrainerOpening::Outcome outcome = VelkTrainerOpening::Decide(name);
        std::set<std::string> lists;
        // Shadow names are red too, but they carry a switch, so that alone keeps them out of the
        // red list. The picture must also be the name itself.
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
        // A name the file does not know gets an empty set and is written as "none", the same as a
        // name the game treats in no special way.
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
    // Names come from both sides: those in the file, so that each listed one is tried, and the
    // game's parties, so that one treated specially without being listed shows up.
    std::set<std::string> names;
    for (const auto& [name, lists] : listsOf) {
        names.insert(name);
    }
    for (const auto& [name, party] : VelkEnemyParties::Build()) {
        // Shadow parties are left out here; the next test checks them.
        if (!VelkTrainerOpening::Decide(name).wardenSwitch) {
            names.insert(name);
        }
    }
    for (const std::string& name : names) {
        // The name stands on both sides only so that a failure says which one it is about.
        EXPECT_EQ(name + " " + joined(gameLists(name)), name + " " + joined(fileLists(name)));
    }
}

// Each shadow key: its picture and the switches of "<key>-1", "<key>-2" ... as long as the game gives one.
TEST(ScriptTablesTranscriptionTest, ShadowKeysGiveTheTranscribedPicturesAndSwitches) {
    for (const TranscriptionRow& row : ReadRows("trainer-opening-shadows.tsv", 4)) {
        const std::string& key = row.cells[1];
        // The picture of "-1" is the one every later number must share to count as part of the
        // same run.
        const VelkTrainerOpening::Outcome first = VelkTrainerOpening::Decide(key + "-1");
        std::string switches;
        int previous = 0;
        int n = 1;
        for (; n <= 50; ++n) {
            const VelkTrainerOpening::Outcome outcome = VelkTrainerOpening::Decide(key + "-" + std::to_string(n));
            // The run ends at the first number that has no switch, is not red or shows another
            // picture. The limit of 50 only keeps the loop finite.
            if (!outcome.wardenSwitch || !outcome.red || outcome.picture != first.picture) {
                break;
            }
            // A jump in the switches is written out. Switches 10, 11, 20, 21 would give "10 then
            // 20-21", where an unbroken 10 to 13 gives "10-13".
            if (n > 1 && *outcome.wardenSwitch != previous + 1) {
                switches += " then " + std::to_string(*outcome.wardenSwitch);
            }
            previous = *outcome.wardenSwitch;
            if (n == 1) {
                switches = std::to_string(previous);
            }
        }
        // n is still 1 only when "-1" itself did not qualify, so there is no range to write.
        const std::string range = n == 1 ? "none" : switches + "-" + std::to_string(previous);
        EXPECT_EQ(row.cells[0] + "\t" + key + "\t" + first.picture + "\t" + range, row.text()) << "line " << row.line;
    }
}

} // namespace
