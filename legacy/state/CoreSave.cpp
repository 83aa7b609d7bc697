// The legacy save: the older screens' state as Base64 of its indented JSON text, in the preference "DATA".
#include "core/model/Inventory.h"
#include "core/model/Party.h"
#include "engine/codec/Json.h"
#include "engine/codec/JsonIndentedWriter.h"
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"
#include "legacy/state/ChipStorage.h"
#include "legacy/state/Core.h"
#include "legacy/state/Hatchery.h"
#include "legacy/state/UnitArray.h"
#include "legacy/tables/Emoticonator.h"
#include "legacy/tables/Switches.h"

namespace {

// Saving, loading, the existence check and deletion all go through this one name; changing it
// would leave saves already stored under the old name unread.
constexpr const char* kPreference = "DATA";

// Upper-cases only the copy that is written, so the lists in memory keep their spelling until the
// next load. A list holding "Abc" is stored as "ABC" and comes back from loadGame that way. Order
// and duplicates are kept.
engine::Json UpperCaseArray(const std::vector<std::string>& names) {
    engine::Json array = engine::Json::MakeArray();
    for (const std::string& name : names) {
        array.Add(engine::Json(engine::Utf8::ToUpper(name)));
    }
    return array;
}

// The reverse of the array writers: one text per item, in stored order and with duplicates kept.
// Letter case is left alone, so a caller that needs upper case must convert the result itself.
std::vector<std::string> Texts(const engine::Json& array) {
    std::vector<std::string> texts;
    for (const engine::Json& item : array.Items()) {
        texts.push_back(item.Value());
    }
    return texts;
}

// Gathers the state into one object whose member names must match those loadGame reads; a name
// changed on one side only loses that value. The facing direction, the map ID and the world-map
// tables are not written. loadGame gives the first two fixed values and leaves the tables as they
// are in memory.
engine::Json SaveJson() {
    engine::Json save = engine::Json::MakeObject();
    save.Set("PLAYER_NAME", engine::Json(Core::playerName));
    save.Set("GOLD", engine::Json::FromInt(Core::GetGold()));
    save.Set("DIAMONDS", engine::Json::FromInt(Core::GetDiamonds()));
    save.Set("GOLDENEGGS", engine::Json::FromInt(Core::GetGoldenEggs()));
    save.Set("SILVEREGGS", engine::Json::FromInt(Core::GetSilverEggs()));
    save.Set("ENERGY", engine::Json::FromInt(Core::GetEnergy()));
    save.Set("MAXENERGY", engine::Json::FromInt(Core::GetMaxEnergy()));
    save.Set("PARTY", Core::playerParty.getJsonData());
    save.Set("CURRENT_MAP", engine::Json(Core::currentMapName));
    save.Set("PLAYER_X", engine::Json::FromInt(Core::currentPlayerX));
    save.Set("PLAYER_Y", engine::Json::FromInt(Core::currentPlayerY));
    save.Set("PLAYER_BODY_NAME", engine::Json(Core::playerBodyName));
    save.Set("KEY", engine::Json(Core::key));
    save.Set("INVENTORY", Inventory::GetJSONData());
    save.Set("SWITCHES", Switches::GetJsonData());
    save.Set("EMOTICONATOR", Emoticonator::GetJsonData());
    engine::Json restricted = engine::Json::MakeObject();
    // Each map becomes a member holding an array of its event names. Both are written as they
    // stand, without the upper-casing the three lists below get, because the table's keys and
    // names are meant to be upper case already.
    for (const auto& [map, events] : Core::restrictedEvents) {
        engine::Json names = engine::Json::MakeArray();
        for (const std::string& event : events) {
            names.Add(engine::Json(event));
        }
        restricted.Set(map, std::move(names));
    }
    save.Set("RESTRICTED_EVENTS", std::move(restricted));
    save.Set("SEEN_VELKLING", UpperCaseArray(Core::seenVelkling));
    save.Set("CAPTURED_VELKLING", UpperCaseArray(Core::capturedVelkling));
    save.Set("PERMAKILLED_EVENTS", UpperCaseArray(Core::permakilledEvents));
    save.Set("HATCHERY", Hatchery::GetJSONArray());
    save.Set("CHIPS_REGULAR", engine::Json::FromInt(ChipStorage::GetRegularChips()));
    save.Set("CHIPS_SUPER", engine::Json::FromInt(ChipStorage::GetSuperChips()));
    save.Set("CHIPS_GOLDEN", engine::Json::FromInt(ChipStorage::GetGoldenChips()));
    save.Set("CHECKPOINT", engine::Json(Core::mapCheckpointName));
    return save;
}

// The stored save's object; none when there is none (an ordinary first start, logged as information) or,
// with an error line, when it is not Base64 of an object.
std::optional<engine::Json> StoredSave() {
    if (!engine::Preferences::HasKey(kPreference)) {
        engine::Log::Info("[Core] there is no legacy save");
        return std::nullopt;
    }
    const std::optional<std::string> text = Core::Base64Decode(engine::Preferences::GetString(kPreference));
    if (!text) {
        engine::Log::Error("[Core] the legacy save is not Base64");
        return std::nullopt;
    }
    engine::Json::ParseResult parsed = engine::Json::Parse(*text);
    // Parsing alone is not enough: text such as "[1, 2]" is valid JSON but has no named members to
    // load, so it is refused as well.
    if (!parsed.ok || !parsed.value.IsObject()) {
        engine::Log::Error("[Core] the legacy save is not a JSON object: " + parsed.error);
        return std::nullopt;
    }
    // Returning a member of a local would copy it, so the move is spelled out to avoid duplicating
    // the whole tree.
    return std::move(parsed.value);
}

} // namespace

bool Core::saveGame() {
    // The object becomes indented JSON, then Base64, and replaces the earlier text under the same
    // preference. loadGame undoes these steps in reverse order, decoding one layer of Base64
    // before parsing.
    engine::Preferences::SetString(kPreference, Base64Encode(engine::JsonIndentedWriter::Write(SaveJson())));
    // Preferences reach the disk only when stored; a save that waited for that could be lost on exit.
    if (!engine::Preferences::Save()) {
        engine::Log::Error("[Core] the legacy save could not be stored");
        return false;
    }
    return true;
}

bool Core::loadGame() {
    // Runs before the save is looked at, so that a failed load still leaves one chip of each kind.
    // After a successful read the stored counts replace these ones at the end.
    ChipStorage::Initialize();
    const std::optional<engine::Json> stored = StoredSave();
    if (!stored) {
        return false;
    }
    const engine::Json& data = *stored;
    playerName = data["PLAYER_NAME"].Value();
    // The counters are assigned directly instead of through setters such as SetGold, so loading
    // does not refresh the profile boxes.
    gold = data["GOLD"].AsInt();
    diamonds = data["DIAMONDS"].AsInt();
    goldenEggs = data["GOLDENEGGS"].AsInt();
    silverEggs = data["SILVEREGGS"].AsInt();
    energy = data["ENERGY"].AsInt();
    maxEnergy = data["MAXENERGY"].AsInt();

    currentMapName = data["CURRENT_MAP"].Value();
    currentPlayerX = data["PLAYER_X"].AsInt();
    currentPlayerY = data["PLAYER_Y"].AsInt();
    mapCheckpointName = data["CHECKPOINT"].Value();
    playerBodyName = data["PLAYER_BODY_NAME"].Value();
    // A save with an empty body name gets the default one, "001" unless it was changed, so the
    // player always has a named body after loading.
    if (playerBodyName.empty()) {
        playerBodyName = defaultPlayerBodyName;
    }
    // Neither value is in the save, so a player who saved facing up faces down after loading.
    currentPlayerDirection = "DOWN";
    currentMapID = 0;
    key = data["KEY"].Value();

    // A fresh party comes first, so that nothing else the old one held survives beside the units
    // read from the save.
    playerParty = Party();
    playerParty.units = UnitArray::Read(data["PARTY"]);
    Inventory::LoadFromJSONData(data["INVENTORY"]);

    seenVelkling = Texts(data["SEEN_VELKLING"]);
    capturedVelkling = Texts(data["CAPTURED_VELKLING"]);
    permakilledEvents.clear();
    // Upper-cased again on the way in, so the list is in one letter case even if the stored text
    // was not.
    for (const std::string& event : Texts(data["PERMAKILLED_EVENTS"])) {
        permakilledEvents.push_back(engine::Utf8::ToUpper(event));
    }
    restrictedEvents.clear();
    for (const engine::Json::Member& map : data["RESTRICTED_EVENTS"].Members()) {
        // Indexing creates the entry, so a map stored with an empty list is still present
        // afterwards. Names are appended, so a map met twice would have its lists joined.
        std::vector<std::string>& events = restrictedEvents[map.key];
        // Texts builds a new vector on each call; naming the result makes both iterators below
        // belong to the same one.
        const std::vector<std::string> texts = Texts(map.value);
        events.insert(events.end(), texts.begin(), texts.end());
    }
    Hatchery::Load(data["HATCHERY"]);
    // Cleared before loading so that switches set in the game being left cannot linger in the
    // loaded one.
    Switches::Clear();
    Switches::Load(data["SWITCHES"]);
    Emoticonator::Clear();
    Emoticonator::Load(data["EMOTICONATOR"]);
    ChipStorage::SetRegularChips(data["CHIPS_REGULAR"].AsInt());
    ChipStorage::SetSuperChips(data["CHIPS_SUPER"].AsInt());
    ChipStorage::SetGoldenChips(data["CHIPS_GOLDEN"].AsInt());

    engine::Log::Info("MAP NAME: " + currentMapName);
    engine::Log::Info("LOADED: " + engine::JsonIndentedWriter::Write(data["RESTRICTED_EVENTS"]));
    return true;
}

// Checks only that some text is stored, without decoding it, so loadGame can still return false
// after this returned true.
bool Core::SaveDataExists() {
    return engine::Preferences::HasKey(kPreference) && !engine::Preferences::GetString(kPreference).empty();
}

// Removes the stored text only. The state in memory stays, and a later saveGame would write it out
// again.
void Core::DeleteSaveData() {
    engine::Preferences::DeleteKey(kPreference);
    if (!engine::Preferences::Save()) {
        engine::Log::Error("[Core] the legacy save could not be deleted");
    }
}
