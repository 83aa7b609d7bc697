// The scripts of every built map: each command type is one the interpreter knows, each NATIVE-CALL meets a
// keyword, and every diamond pickup carries an id of the pickup table.
#include "engine/codec/Json.h"
#include "engine/resources/Resources.h"
#include "events/script/FindItemTable.h"
#include "events/script/ScriptCommands.h"
#include "events/script/ScriptKeywords.h"
#include "tests/support/HeadlessFixture.h"

#include <algorithm>
#include <functional>

namespace {

class MapScriptsContentTest : public HeadlessFixture {};

TEST_F(MapScriptsContentTest, EveryScriptUsesKnownCommandsKeywordsAndPickups) {
    const auto types = ScriptCommands::Types();
    int maps = 0;
    int pickups = 0;
    for (int id = 1; id < 1000; ++id) {
        const std::string folder = "Velk/PROJECT/resources/maps/" + std::to_string(id);
        const auto text = engine::Resources::Text(folder + "/EVENTS", {".json"});
        if (!text) {
            continue;
        }
        ++maps;
        const auto parsed = engine::Json::Parse(*text);
        ASSERT_TRUE(parsed.ok) << folder << ": " << parsed.error;
        std::function<void(const engine::Json&, const std::string&)> walk = [&](const engine::Json& block,
                                                                                const std::string& where) {
            for (const engine::Json& command : block.Items()) {
                const std::string type = ScriptKeywords::Normalize(command["TYPE"].Value());
                EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << where << ": " << type;
                if (type == "NATIVE-CALL") {
                    const std::string call = ScriptKeywords::Normalize(command["TEXT"].Value());
                    const auto match = ScriptKeywords::Find(call);
                    EXPECT_TRUE(match.first || match.second) << where << ": " << call;
                    const auto parts = ScriptKeywords::Split(call);
                    if (parts[0] == "FIND_ITEM" && parts.size() >= 4 && parts[1] == "DIAMONDS") {
                        ++pickups;
                        EXPECT_GT(FindItemTable::DiamondsFor(std::stoll(parts[3])), 0) << where << ": " << call;
                    }
                }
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
    EXPECT_GE(maps, 11);
    EXPECT_GE(pickups, 2);
}

} // namespace
