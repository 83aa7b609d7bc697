// The save text: one JSON object of 48 keys, every scalar a string, scrambled unless the Android flag is
// on; the reader fills defaults for absent keys and repairs old saves by their version.
#include "core/config/Update2023.h"
#include "core/model/Inventory.h"
#include "core/model/ProtectedStringExtension.h"
#include "core/model/SaveNumbers.h"
#include "core/model/SaveReadLog.h"
#include "core/model/UnitFactory.h"
#include "core/save/SaveValueLimits.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/JsonTextWriter.h"
#include "engine/codec/NumberText.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "platform/Edition.h"

#include <algorithm>
#include <unordered_set>

namespace {

using engine::Json;

constexpr std::string_view kScrambledEnding = "!==";
constexpr float kDefaultVolume = 0.5f;

void WriteTexts(engine::JsonTextWriter& out, const std::vector<std::string>& texts) {
    out.BeginArray();
    for (const std::string& text : texts) {
        out.Text(text);
    }
    out.EndArray();
}

void WriteInts(engine::JsonTextWriter& out, const std::vector<int>& values) {
    out.BeginArray();
    for (int value : values) {
        out.Int(value);
    }
    out.EndArray();
}

// The units written straight to text, with the stored elements that did not read put back at their places.
void WriteUnits(engine::JsonTextWriter& out, const std::vector<std::shared_ptr<Unit>>& units,
                const std::vector<VelkSaveData::UnreadableUnit>& unreadable) {
    out.BeginArray();
    std::size_t next = 0;
    int written = 0;
    for (const VelkSaveData::UnreadableUnit& kept : unreadable) {
        for (; written < kept.index && next < units.size(); ++written) {
            units[next++]->WriteJsonText(out);
        }
        out.Node(kept.element);
        ++written;
    }
    for (; next < units.size(); ++next) {
        units[next]->WriteJsonText(out);
    }
    out.EndArray();
}

void WriteFlag(engine::JsonTextWriter& out, bool value) {
    out.Text(value ? "1" : "0");
}

// An array of the save; a key that holds something else reads as empty, with a log line.
const Json& ArrayOf(const Json& data, std::string_view key) {
    const Json& value = data[key];
    if (!value.IsNull() && !value.IsArray()) {
        engine::Log::Warning("[VelkSaveData] The save's " + std::string(key) + " is not an array; read as empty");
        static const Json none;
        return none;
    }
    return value;
}

// An array of the save moved out of the parsed text; read as ArrayOf reads it.
Json TakeArray(Json& data, std::string_view key) {
    if (!ArrayOf(data, key).IsArray()) {
        return Json();
    }
    return std::move(*data.Find(key));
}

std::vector<std::string> ReadTexts(const Json& array) {
    std::vector<std::string> texts;
    for (const Json& element : array.Items()) {
        texts.push_back(element.Value());
    }
    return texts;
}

std::vector<int> ReadInts(const Json& array) {
    std::vector<int> values;
    for (const Json& element : array.Items()) {
        values.push_back(element.AsInt());
    }
    return values;
}

// One element is damaged, not the save: units that do not read are left out (each with a log line) and kept
// as they were stored, with their places, for the next save to write back.
std::vector<std::shared_ptr<Unit>> ReadUnits(const Json& array, std::vector<VelkSaveData::UnreadableUnit>& unreadable,
                                             std::string_view key) {
    std::vector<std::shared_ptr<Unit>> units;
    for (int index = 0; index < array.Count(); ++index) {
        if (auto unit = Unit::FromJsonData(array[index])) {
            SaveValueLimits::HoldUnit(*unit, array[index], key, index + 1);
            units.push_back(std::move(unit));
        } else {
            unreadable.push_back({index, array[index]});
        }
    }
    return units;
}

// The game holds each body, pet and applied fix once: a repeat in a damaged save is dropped (one log line for
// the list), keeping the first of each in its place.
template <class T> void KeepDistinct(std::vector<T>& list, std::string_view key) {
    std::unordered_set<T> seen;
    const std::size_t stored = list.size();
    std::erase_if(list, [&seen](const T& entry) { return !seen.insert(entry).second; });
    if (list.size() != stored) {
        engine::Log::Warning("[VelkSaveData] The save's " + std::string(key) + " repeats " +
                             std::to_string(stored - list.size()) + " entries; each is kept once");
    }
}

// The first `length` elements of a stored array, or its last ones; the array as it is when it fits. A longer
// one is logged with what becomes of it.
Json BoundedArray(const Json& array, int length, bool keepLast, std::string_view key, std::string_view outcome) {
    if (array.Count() <= length) {
        return array;
    }
    engine::Log::Warning("[VelkSaveData] The save's " + std::string(key) + " holds " + std::to_string(array.Count()) +
                         " entries; " + std::string(outcome));
    Json bounded = Json::MakeArray();
    const int first = keepLast ? array.Count() - length : 0;
    for (int index = first; index < first + length; ++index) {
        bounded.Add(array[index]);
    }
    return bounded;
}

// The party holds six stored elements, readable or not, in their stored order; the ones after the sixth go
// to the end of the storage box, so that a damaged save's oversized party loses no unit.
// Both arrays are taken out of the parsed text, not copied: the storage box is most of a late game's save.
void SplitStoredParty(Json& data, Json& party, Json& hatchery) {
    Json stored = TakeArray(data, "PARTY");
    hatchery = TakeArray(data, "HATCHERY");
    if (stored.Count() <= VelkSaveData::partyLimit) {
        party = std::move(stored);
        return;
    }
    party = BoundedArray(stored, VelkSaveData::partyLimit, false, "PARTY",
                         "the first six stay in the party, the others go to the storage box");
    for (int index = VelkSaveData::partyLimit; index < stored.Count(); ++index) {
        hatchery.Add(std::move(*stored.At(index)));
    }
}

bool ReadFlag(const Json& value) {
    return value.AsInt() == 1;
}

// One of the record's own JSON objects, taken out of the parsed text; a new empty object when the key is
// absent or holds something else.
Json TakeObject(Json& data, std::string_view key) {
    Json* node = data.Find(key);
    if (node == nullptr) {
        return Json::MakeObject();
    }
    if (!node->IsObject()) {
        engine::Log::Warning("[VelkSaveData] The save's " + std::string(key) + " is not an object; read as empty");
        return Json::MakeObject();
    }
    return std::move(*node);
}

} // namespace

std::string VelkSaveData::GetStringSaveData() const {
    // Written straight to text: neither the large trees (switches, events, catalogue) nor the units are copied
    // into a tree first.
    engine::JsonTextWriter save;
    save.BeginObject();
    save.Key("PLAYER_X").Int(playerX);
    save.Key("PLAYER_Y").Int(playerY);
    save.Key("MAP_ID").Int(mapID);
    save.Key("RESPAWN_X").Int(lastRespawnX);
    save.Key("RESPAWN_Y").Int(lastRespawnY);
    save.Key("RESPAWN_MAP").Int(lastRespawnMapID);
    save.Key("DIRECTION").Text("DOWN");
    save.Key("PLAYER_NAME").Text(playerName);
    save.Key("PLAYER_BODY_NAME").Text(playerBodyName);
    save.Key("PET_BODY_NAME").Text(petBodyName);
    save.Key("SWITCHES").Node(globalGameSwitches);
    save.Key("PERMANENTLY_KILLED_EVENTS").Node(permanentlyKilledEvents);
    save.Key("SEEN_ZARNLING").Node(seenZarnling);
    save.Key("CAPTURED_ZARNLING").Node(capturedZarnling);
    WriteUnits(save.Key("PARTY"), playerParty.units, unreadablePartyUnits);
    save.Key("INVENTORY").Node(Inventory::GetJSONData());
    save.Key("COINS").Int(coins);
    save.Key("DIAMONDS").Int(diamonds);
    save.Key("FREE_GOLDEN_BOXES").Int(freeGoldenBoxes);
    save.Key("FREE_SILVER_BOXES").Int(freeSilverBoxes);
    save.Key("GOLDEN_BOXES").Int(goldenBoxes);
    save.Key("SILVER_BOXES").Int(silverBoxes);
    save.Key("GOLDEN_TRAPS").Int(goldenTraps);
    save.Key("PLAYTIME").Int(playtimeSeconds);
    save.Key("SUPPORT").Int(supportCode);
    save.Key("VERSION").Int(version);
    save.Key("ZARNBOX_SEED").Int(zarnboxSeed);
    save.Key("ZARNBOX_GOLDEN_TURNS").Int(zarnboxGoldenTurns);
    save.Key("ZARNBOX_SILVER_TURNS").Int(zarnboxSilverTurns);
    WriteUnits(save.Key("HATCHERY"), playerHatchery, unreadableHatcheryUnits);
    WriteTexts(save.Key("PLAYER_BODIES"), playerBodies);
    WriteTexts(save.Key("PET_BODIES"), petBodies);
    WriteInts(save.Key("SUPPORT_IDS"), supportIDs);
    save.Key("SETTINGS-MUSIC-VOLUME").Text(engine::NumberText::FormatFloat(settingsMusicVolume));
    save.Key("SETTINGS-SFX-VOLUME").Text(engine::NumberText::FormatFloat(settingsSFXVolume));
    WriteFlag(save.Key("SETTINGS-GYROSCOPE"), settingsGyroscope);
    WriteFlag(save.Key("SETTINGS-TEXT-SFX"), settingsTextSFX);
    WriteFlag(save.Key("SETTINGS-IPAD-BG"), settingsUseIpadBG);
    WriteFlag(save.Key("SETTINGS-SPEED"), settingsSpeedStat);
    WriteFlag(save.Key("SETTINGS-LOW-FPS"), settingsLowFPS);
    WriteFlag(save.Key("FACEBOOK-SHARED"), facebookShared);
    WriteFlag(save.Key("FACEBOOK-LIKED"), facebookLiked);
    save.Key("EXPANSION-DIFFICULTY").Int(expansionDifficulty);
    WriteInts(save.Key("VISITED_MAPS"), visitedMapHistory);
    save.Key("ORIGIN_DEVICE_ID").Text(originDeviceID);
    save.Key("VICTORIES").Int(victories);
    save.Key("TIMESTAMP").Int(timestamp);
    // Save-format change: the purchase service's credited transactions, last.
    WriteTexts(save.Key("CREDITED_PURCHASES"), creditedPurchases);
    save.EndObject();
    std::string text = save.Take();
    return android ? text : protectString(text);
}

std::optional<Json> VelkSaveData::ReadSaveTextTree(std::string_view content) {
    std::string text(content);
    if (!android || text.ends_with(kScrambledEnding)) {
        auto plain = unprotectString(text);
        if (!plain) {
            SaveReadLog::Error("[VelkSaveData] The save text does not unscramble; not read", content);
            return std::nullopt;
        }
        text = std::move(*plain);
    }
    // A repeated key keeps its first value: a later one must not empty what the game wrote first.
    auto parsed = Json::Parse(text, Json::DuplicateKeys::FirstWins);
    if (!parsed.ok) {
        SaveReadLog::Error("[VelkSaveData] The save text is not JSON (" + parsed.error + "); not read", content);
        return std::nullopt;
    }
    if (parsed.duplicateCount > 0) {
        std::string keys;
        for (const std::string& key : parsed.duplicateKeys) {
            keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
        }
        SaveReadLog::Warning("[VelkSaveData] The save text repeats " + std::to_string(parsed.duplicateCount) +
                                 " keys (" + keys + "); the first value of each is kept",
                             content);
    }
    if (!parsed.value.IsObject()) {
        SaveReadLog::Error("[VelkSaveData] The save text is not a JSON object; not read", content);
        return std::nullopt;
    }
    // A text without what every game has is no game: it takes the path of a damaged save.
    if (const auto missing = SaveValueLimits::MissingGameKey(parsed.value)) {
        SaveReadLog::Error("[VelkSaveData] The save text has no " + std::string(*missing) + "; not read", content);
        return std::nullopt;
    }
    return std::move(parsed.value);
}

std::shared_ptr<VelkSaveData> VelkSaveData::CreateSaveDataFromString(std::string_view content) {
    // Everything that can refuse the text comes before the construction, which resets the item amounts.
    std::optional<Json> tree = ReadSaveTextTree(content);
    if (!tree) {
        return nullptr;
    }
    Json& data = *tree;

    std::shared_ptr<VelkSaveData> save(new VelkSaveData(false));
    save->playerX = data["PLAYER_X"].AsInt();
    save->playerY = data["PLAYER_Y"].AsInt();
    save->mapID = data["MAP_ID"].AsInt();
    save->lastRespawnX = data["RESPAWN_X"].AsInt();
    save->lastRespawnY = data["RESPAWN_Y"].AsInt();
    save->lastRespawnMapID = data["RESPAWN_MAP"].AsInt();
    save->playerName = data["PLAYER_NAME"].Value();
    save->playerBodyName = data["PLAYER_BODY_NAME"].Value();
    save->petBodyName = data["PET_BODY_NAME"].Value();
    save->globalGameSwitches = TakeObject(data, "SWITCHES");
    if (const Json* root = save->globalGameSwitches.Find("ROOT"); root && root->Count() > maxSwitchId) {
        save->globalGameSwitches.Set("ROOT", BoundedArray(*root, maxSwitchId, false, "SWITCHES",
                                                          "the switches beyond the last one a script can set go"));
    }
    save->permanentlyKilledEvents = TakeObject(data, "PERMANENTLY_KILLED_EVENTS");
    save->seenZarnling = TakeObject(data, "SEEN_ZARNLING");
    save->capturedZarnling = TakeObject(data, "CAPTURED_ZARNLING");

    save->coins = data["COINS"].AsInt();
    save->diamonds = data["DIAMONDS"].AsInt();
    save->goldenBoxes = data["GOLDEN_BOXES"].AsInt();
    save->silverBoxes = data["SILVER_BOXES"].AsInt();
    save->goldenTraps = data["GOLDEN_TRAPS"].AsInt();
    save->playtimeSeconds = data["PLAYTIME"].AsInt();
    save->supportCode = data["SUPPORT"].AsInt();
    save->version = data["VERSION"].AsInt();
    save->zarnboxSeed = data["ZARNBOX_SEED"].AsInt();
    save->zarnboxGoldenTurns = data["ZARNBOX_GOLDEN_TURNS"].AsInt();
    save->zarnboxSilverTurns = data["ZARNBOX_SILVER_TURNS"].AsInt();
    save->victories = data["VICTORIES"].AsInt();
    SaveValueLimits::HoldCounters(*save, data);

    Json party;
    Json hatchery;
    SplitStoredParty(data, party, hatchery);
    save->playerParty.units = ReadUnits(party, save->unreadablePartyUnits, "PARTY");
    save->playerHatchery = ReadUnits(hatchery, save->unreadableHatcheryUnits, "HATCHERY");
    save->playerBodies = ReadTexts(ArrayOf(data, "PLAYER_BODIES"));
    KeepDistinct(save->playerBodies, "PLAYER_BODIES");
    save->petBodies = ReadTexts(ArrayOf(data, "PET_BODIES"));
    KeepDistinct(save->petBodies, "PET_BODIES");
    // Save-format change: "CREDITED_PURCHASES" came with the purchase service; older saves read as none.
    save->creditedPurchases = ReadTexts(ArrayOf(data, "CREDITED_PURCHASES"));
    KeepDistinct(save->creditedPurchases, "CREDITED_PURCHASES");
    if (data.Has("SUPPORT_IDS")) {
        save->supportIDs = ReadInts(ArrayOf(data, "SUPPORT_IDS"));
        KeepDistinct(save->supportIDs, "SUPPORT_IDS");
    } else {
        engine::Log::Info("Didn't find support IDs array");
    }

    // Settings came in two steps; a save without a group takes that group's defaults.
    if (data.Has("SETTINGS-MUSIC-VOLUME")) {
        save->settingsMusicVolume = SaveNumbers::FiniteFloat(data["SETTINGS-MUSIC-VOLUME"], kDefaultVolume);
        save->settingsSFXVolume = SaveNumbers::FiniteFloat(data["SETTINGS-SFX-VOLUME"], kDefaultVolume);
        save->settingsGyroscope = ReadFlag(data["SETTINGS-GYROSCOPE"]);
        save->settingsTextSFX = ReadFlag(data["SETTINGS-TEXT-SFX"]);
    }
    if (data.Has("SETTINGS-IPAD-BG")) {
        save->settingsUseIpadBG = ReadFlag(data["SETTINGS-IPAD-BG"]);
        save->settingsSpeedStat = ReadFlag(data["SETTINGS-SPEED"]);
    }
    save->settingsLowFPS = ReadFlag(data["SETTINGS-LOW-FPS"]);

    save->freeGoldenBoxes = data["FREE_GOLDEN_BOXES"].AsInt();
    save->freeSilverBoxes = data["FREE_SILVER_BOXES"].AsInt();
    if (data.Has("EXPANSION-DIFFICULTY")) {
        save->expansionDifficulty = data["EXPANSION-DIFFICULTY"].AsInt();
    }
    save->visitedMapHistory = ReadInts(BoundedArray(ArrayOf(data, "VISITED_MAPS"), visitedMapHistoryLength, true,
                                                    "VISITED_MAPS", "the latest ten are kept"));
    save->facebookShared = ReadFlag(data["FACEBOOK-SHARED"]);
    save->facebookLiked = ReadFlag(data["FACEBOOK-LIKED"]);

    engine::Time::SetTargetFrameRate(save->settingsLowFPS ? 35 : 60);
    if (data.Has("ORIGIN_DEVICE_ID")) {
        save->originDeviceID = data["ORIGIN_DEVICE_ID"].Value();
    }
    Inventory::LoadFromJSONData(data["INVENTORY"]);
    SaveValueLimits::HoldItemAmounts(data["INVENTORY"]);

    const int savedVersion = save->version;
    // Saves of version 140 and older carry stats of an older formula: rebuilt with the current one.
    if (Update2023::GetBool("system-rebuild-stats", true) && savedVersion <= 140) {
        save->RebuildAllStats();
    }
    // Saves of version 190 and older: rebuilt a second time, under a remote switch of its own.
    if (Update2023::GetBool("system-rebuild-stats-191", true) && savedVersion <= 190) {
        save->RebuildAllStats();
    }
    // Android saves of version 1000 and older: the low frame rate, the Android default, is turned on.
    if (android && savedVersion <= 1000) {
        save->settingsLowFPS = true;
    }

    save->MarkOwnedSpecies();
    for (const char* pet : {"PETS/MONEXUS", "PETS/LUHAVA"}) {
        if (std::find(save->petBodies.begin(), save->petBodies.end(), pet) == save->petBodies.end()) {
            save->petBodies.emplace_back(pet);
        }
    }
    if (ALLOW_WARDENS) {
        save->SetGlobalSwitch(500, true);
    }
    // Desktop saves of version 9099 and older: both volumes go back to 0.5.
    if (Edition::IsDesktop() && savedVersion <= 9099) {
        save->settingsMusicVolume = kDefaultVolume;
        save->settingsSFXVolume = kDefaultVolume;
    }
    save->version = gameLatestVersion;
    save->timestamp = data["TIMESTAMP"].AsInt();
    return save;
}

void VelkSaveData::RebuildAllStats() {
    for (const auto& unit : playerParty.units) {
        UnitFactory::RebuildStats(*unit);
    }
    for (const auto& unit : playerHatchery) {
        UnitFactory::RebuildStats(*unit);
    }
}

void VelkSaveData::MarkOwnedSpecies() {
    const auto mark = [this](const Unit& unit) {
        const std::string species = ProtectedStringExtension::ToUpper(unit.name);
        if (!HasSeenZarnling(species)) {
            SeeZarnling(species);
        }
        if (!HasCapturedZarnling(species)) {
            CaptureZarnling(species);
        }
    };
    for (const auto& unit : playerParty.units) {
        mark(*unit);
    }
    for (const auto& unit : playerHatchery) {
        mark(*unit);
    }
}
