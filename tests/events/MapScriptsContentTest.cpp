// The scripts of every built map: each command type is one the interpreter knows, each NATIVE-CALL meets a
// keyword, every diamond pickup carries an id of the pickup table, and every speaker of a message has a
// name in every language's text tables.
#include "engine/codec/Json.h"
#include "engine/codec/Utf8.h"
#include "engine/resources/Resources.h"
#include "events/script/FindItemTable.h"
#include "events/script/ScriptCommands.h"
#include "events/script/ScriptKeywords.h"
#include "services/text/GameStrings.h"
#include "tests/support/HeadlessFixture.h"

#include <algorithm>
#include <functional>
#include <set>

namespace {

class MapScriptsContentTest : public HeadlessFixture {};

// Speakers are only collected while the maps are walked and are looked up at the end, so each
// language is set up once and each name is checked once per language.
TEST_F(MapScriptsContentTest, EveryScriptUsesKnownCommandsKeywordsPickupsAndNamedSpeakers) {
    const auto types = ScriptCommands::Types();
    std::set<std::string> speakers;
    int maps = 0;
    int pickups = 0;
    // Map ids may have gaps: a number without an EVENTS file is passed over. A map numbered 1000
    // or above would not be looked at.
    for (int id = 1; id < 1000; ++id) {
        const std::string folder = "Velk/PROJECT/resources/maps/" + std::to_string(id);
        const auto text = engine::Resources::Text(folder + "/EVENTS", {".json"});
        if (!text) {
            continue;
        }
        ++maps;
        const auto parsed = engine::Json::Parse(*text);
        // A map that does not parse ends the test here, while the checks inside the walk note a
        // failure and go on.
        ASSERT_TRUE(parsed.ok) << folder << ": " << parsed.error;
        // A std::function because the lambda calls itself for nested blocks. It holds itself and
        // the counters by reference, so it must not outlive this round of the loop.
        std::function<void(const engine::Json&, const std::string&)> walk = [&](const engine::Json& block,
                                                                                const std::string& where) {
            for (const engine::Json& command : block.Items()) {
                const std::string type = ScriptKeywords::Normalize(command["TYPE"].Value());
                EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << where << ": " << type;
                if (type == "SHOW-MESSAGE" && !command["NAME"].Value().empty()) {
                    speakers.insert(command["NAME"].Value());
                }
                if (type == "NATIVE-CALL") {
                    const std::string call = ScriptKeywords::Normalize(command["TEXT"].Value());
                    const auto match = ScriptKeywords::Find(call);
                    EXPECT_TRUE(match.first || match.second) << where << ": " << call;
                    const auto parts = ScriptKeywords::Split(call);
                    // The size is tested before parts[3] is read, so a shorter DIAMONDS call is
                    // not counted as a pickup.
                    if (parts[0] == "FIND_ITEM" && parts.size() >= 4 && parts[1] == "DIAMONDS") {
                        ++pickups;
                        EXPECT_GT(FindItemTable::DiamondsFor(std::stoll(parts[3])), 0) << where << ": " << call;
                    }
                }
                // These keys are asked of every command whatever its type, so the walk relies on
                // an absent one giving no items.
                for (const char* nested : {"TRUE-ACTIONS", "FALSE-ACTIONS"}) {
                    walk(command[nested], where);
                }
                for (const engine::Json& branch : command["BRANCHES"].Items()) {
                    walk(branch["ACTIONS"], where);
                }
            }
        };
        for (const auto& member : parsed.value.Members()) {
            for (const engine::Json& page : member.value["PAGES"].Items()) {
                walk(page["COMMANDS"], folder + " event " + member.key);
            }
        }
    }
    // Without these floors a wrong folder would make every read come back empty, and the map
    // checks would pass with nothing checked.
    EXPECT_GE(maps, 11);
    EXPECT_GE(pickups, 2);
    // The speaker plate shows the name the language gives, found by the speaker's name in lower case.
    EXPECT_TRUE(speakers.contains("MOTHER"));
    for (const std::string_view language : GameStrings::kLanguages) {
        GameStrings::SetupLanguage(std::string(language));
        for (const std::string& speaker : speakers) {
            EXPECT_TRUE(GameStrings::nameMapping.contains(engine::Utf8::ToLower(speaker))) << language << ": " << speaker;
        }
    }
    // The language is shared state, and the loop leaves its last one set up.
    GameStrings::SetupLanguage("ENGLISH");
}

} // namespace
