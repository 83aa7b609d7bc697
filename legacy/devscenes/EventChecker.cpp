/*
 * Scan goes through the map numbers, parses each event file and keeps the events whose name
 * carries the shadow mark and whose key is a number. FindBattle then takes the warden's name and
 * number from the event's commands. The results collect in two strings, so no output file is
 * touched until Execute has the whole scan. An event that WardenRules calls a duplicate goes into
 * the code listing only, not into the table.
 */
#include "legacy/devscenes/EventChecker.h"

#include "engine/codec/Json.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/net/SplitText.h"
#include "engine/resources/Resources.h"
#include "overworld/wardens/WardenRules.h"

#include <fstream>
#include <optional>

namespace {

constexpr const char* kMapsFolder = "Velk/PROJECT/resources/maps/";
constexpr const char* kShadowMark = "wshadow";

struct WardenBattle {
    std::string name;
    int number = 0;
};

// Serves comparisons only: the warden's name is later cut from the raw text and keeps its case. A
// node that is no string becomes empty text, which matches neither the command type nor the
// prefix.
std::string Normal(const engine::Json& node) {
    return engine::Utf8::Trim(engine::Utf8::ToUpper(node.IsString() ? node.Value() : std::string()));
}

// The first native call of the event's first page that starts a battle, read as "BATTLE,<name>-<number>".
// None when there is no such call or its text is not of that form (logged).
std::optional<WardenBattle> FindBattle(const engine::Json& event, int mapId, const std::string& eventId) {
    // Later pages are not searched, even when the first has no battle.
    for (const engine::Json& command : event["PAGES"][0]["COMMANDS"].Items()) {
        // rfind with position 0 can match only at the start, so this is a "begins with" test.
        if (Normal(command["TYPE"]) != "NATIVE-CALL" || Normal(command["TEXT"]).rfind("BATTLE,", 0) != 0) {
            continue;
        }
        // The prefix test has shown that a comma is present, which field 1 below relies on. Fields
        // after it are ignored.
        const std::string text = command["TEXT"].Value();
        const auto fields = engine::SplitText(text, ",");
        // The number follows the last '-': a warden's name may hold hyphens of its own ("DARINE-CAVE-2").
        const std::string& party = fields.at(1);
        const std::size_t dash = party.rfind('-');
        WardenBattle battle;
        // "DARINE-CAVE-2" has its last '-' at 11, giving the name "DARINE-CAVE" and the number 2.
        // "-2" is refused for its empty name. A malformed call ends the search for this event;
        // later commands are not tried.
        if (dash == std::string::npos || dash == 0 ||
            !engine::NumberText::ParseInt(party.substr(dash + 1), battle.number)) {
            engine::Log::Warning("[EventChecker] Map " + std::to_string(mapId) + " event " + eventId +
                                 ": battle text '" + text + "' is not BATTLE,<name>-<number>; skipped");
            return std::nullopt;
        }
        battle.name = party.substr(0, dash);
        return battle;
    }
    return std::nullopt;
}

// For DARINE, 2, map 12 and event "7" the line is (wardenName:"DARINE", mapID:12, eventID:7,
// orderNumber:2), followed by eight spaces and the comment "DARINE #2".
std::string CodeLine(const WardenBattle& b, int mapId, const std::string& eventId, bool duplicate) {
    return "(wardenName:\"" + b.name + "\", mapID:" + std::to_string(mapId) + ", eventID:" + eventId +
           ", orderNumber:" + std::to_string(b.number) + ")," + std::string(8, ' ') + "// " + b.name + " #" +
           std::to_string(b.number) + (duplicate ? "   (duplicated NPC!)" : "") + "\n";
}

void Write(const char* file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open leaves the stream in a failed state too, so one test covers opening and
    // writing.
    if (!out) {
        engine::Log::Error(std::string("[EventChecker] Cannot write ") + file);
    }
}

} // namespace

void EventChecker::Register() {
    engine::SceneManager::RegisterScene(
        kScene, [] { engine::GameObject::Create("EventChecker")->AddComponent<EventChecker>(); });
}

EventChecker::Output EventChecker::Scan() {
    // Order matters: the table's header first, then the listing's opening brace. A scan that finds
    // nothing still returns both, with the closing brace added at the end.
    Output out{"NAME,MAP-ID,EVENT-ID,WARDEN-NUMBER\n", "{\n"};
    for (int mapId = 1; mapId <= kLastMap; ++mapId) {
        const auto text = engine::Resources::Text(kMapsFolder + std::to_string(mapId) + "/EVENTS", {".json", ".txt"});
        if (!text) {
            continue;
        }
        const engine::Json::ParseResult parsed = engine::Json::Parse(*text);
        if (!parsed.ok) {
            engine::Log::Warning("[EventChecker] Map " + std::to_string(mapId) + ": " + parsed.error);
            continue;
        }
        for (const engine::Json::Member& member : parsed.value.Members()) {
            const engine::Json& event = member.value;
            const std::string name = event["NAME"].IsString() ? event["NAME"].Value() : std::string();
            int eventNumber = 0;
            // The mark is matched with its case as written. The key must be a number because the
            // duplicate test takes the event as an integer; the output uses the key's own text.
            if (name.find(kShadowMark) == std::string::npos || !engine::NumberText::ParseInt(member.key, eventNumber)) {
                continue;
            }
            const std::optional<WardenBattle> battle = FindBattle(event, mapId, member.key);
            if (!battle) {
                continue;
            }
            const std::string place = battle->name + " number " + std::to_string(battle->number) + " on map " +
                                      std::to_string(mapId) + " with event ID " + member.key;
            if (WardenRules::IsEventADuplicatedWardenNPC(mapId, eventNumber)) {
                engine::Log::Info("DUPLICATE Found warden NPC for " + place);
                out.code += CodeLine(*battle, mapId, member.key, true);
            } else {
                engine::Log::Info("Found warden NPC for " + place);
                out.table += battle->name + "," + std::to_string(mapId) + "," + member.key + "," +
                             std::to_string(battle->number) + "\n";
                out.code += CodeLine(*battle, mapId, member.key, false);
            }
        }
    }
    out.code += "}\n";
    return out;
}

void EventChecker::Execute() {
    const Output out = Scan();
    Write(kTableFile, out.table);
    Write(kCodeFile, out.code);
}
