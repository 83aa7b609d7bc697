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
#include "engine/codec/JsonObjectText.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "platform/Edition.h"

#include <algorithm>
#include <unordered_set>

namespace {

using engine::Json;

constexpr std::string_view kScrambledEnding = "!==";
constexpr float kDefaultVolume = 0.5f;

Json TextArray(const std::vector<std::string>& texts) {
    Json array = Json::MakeArray();
    for (const std::string& text : texts) {
        array.Add(Json(text));
    }
    return array;
}

Json IntArray(const std::vector<int>& values) {
    Json array = Json::MakeArray();
    for (int value : values) {
        array.Add(Json::FromInt(value));
    }
    return array;
}

Json UnitArray(const std::vector<std::shared_ptr<Unit>>& units) {
    Json array = Json::MakeArray();
    for (const auto& unit : units) {
        array.Add(unit->getJsonData());
    }
    return array;
}

// The readable units with the stored elements that did not read put back at their places.
Json WithUnreadable(Json readable, const std::vector<VelkSaveData::UnreadableUnit>& unreadable) {
    if (unreadable.empty()) {
        return readable;
    }
    Json array = Json::MakeArray();
    int next = 0;
    for (const VelkSaveData::UnreadableUnit& kept : unreadable) {
        while (array.Count() < kept.index && next < readable.Count()) {
            array.Add(readable[next++]);
        }
        array.Add(kept.element);
    }
    while (next < readable.Count()) {
        array.Add(readable[next++]);
    }
    return array;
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
            SaveValueLimits::HoldUnit(*unit, array[index], std::string(key) + " unit " + std::to_string(index + 1));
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
    party = BoundedArray(stored, VelkSaveData::partyLimit, false, "PARTY",
                         "the first six stay in the party, the others go to the storage box");
    hatchery = TakeArray(data, "HATCHERY");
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
    // Written member by member: the large trees (switches, events, catalogue) are not copied.
    engine::JsonObjectText save;
    save.Add("PLAYER_X", Json::FromInt(playerX));
    save.Add("PLAYER_Y", Json::FromInt(playerY));
    save.Add("MAP_ID", Json::FromInt(mapID));
    save.Add("RESPAWN_X", Json::FromInt(lastRespawnX));
    save.Add("RESPAWN_Y", Json::FromInt(lastRespawnY));
    save.Add("RESPAWN_MAP", Json::FromInt(lastRespawnMapID));
    save.Add("DIRECTION", "DOWN");
    save.Add("PLAYER_NAME", playerName);
    save.Add("PLAYER_BODY_NAME", playerBodyName);
    save.Add("PET_BODY_NAME", petBodyName);
    save.Add("SWITCHES", globalGameSwitches);
    save.Add("PERMANENTLY_KILLED_EVENTS", permanentlyKilledEvents);
    save.Add("SEEN_ZARNLING", seenZarnling);
    save.Add("CAPTURED_ZARNLING", capturedZarnling);
    save.Add("PARTY", WithUnreadable(playerParty.getJsonData(), unreadablePartyUnits));
    save.Add("INVENTORY", Inventory::GetJSONData());
    save.Add("COINS", Json::FromInt(coins));
    save.Add("DIAMONDS", Json::FromInt(diamonds));
    save.Add("FREE_GOLDEN_BOXES", Json::FromInt(freeGoldenBoxes));
    save.Add("FREE_SILVER_BOXES", Json::FromInt(freeSilverBoxes));
    save.Add("GOLDEN_BOXES", Json::FromInt(goldenBoxes));
    save.Add("SILVER_BOXES", Json::FromInt(silverBoxes));
    save.Add("GOLDEN_TRAPS", Json::FromInt(goldenTraps));
    save.Add("PLAYTIME", Json::FromInt(playtimeSeconds));
    save.Add("SUPPORT", Json::FromInt(supportCode));
    save.Add("VERSION", Json::FromInt(version));
    save.Add("ZARNBOX_SEED", Json::FromInt(zarnboxSeed));
    save.Add("ZARNBOX_GOLDEN_TURNS", Json::FromInt(zarnboxGoldenTurns));
    save.Add("ZARNBOX_SILVER_TURNS", Json::FromInt(zarnboxSilverTurns));
    save.Add("HATCHERY", WithUnreadable(UnitArray(playerHatchery), unreadableHatcheryUnits));
    save.Add("PLAYER_BODIES", TextArray(playerBodies));
    save.Add("PET_BODIES", TextArray(petBodies));
    save.Add("SUPPORT_IDS", IntArray(supportIDs));
    save.Add("SETTINGS-MUSIC-VOLUME", Json::FromFloat(settingsMusicVolume));
    save.Add("SETTINGS-SFX-VOLUME", Json::FromFloat(settingsSFXVolume));
    save.Add("SETTINGS-GYROSCOPE", Json::FromFlag(settingsGyroscope));
    save.Add("SETTINGS-TEXT-SFX", Json::FromFlag(settingsTextSFX));
    save.Add("SETTINGS-IPAD-BG", Json::FromFlag(settingsUseIpadBG));
    save.Add("SETTINGS-SPEED", Json::FromFlag(settingsSpeedStat));
    save.Add("SETTINGS-LOW-FPS", Json::FromFlag(settingsLowFPS));
    save.Add("FACEBOOK-SHARED", Json::FromFlag(facebookShared));
    save.Add("FACEBOOK-LIKED", Json::FromFlag(facebookLiked));
    save.Add("EXPANSION-DIFFICULTY", Json::FromInt(expansionDifficulty));
    save.Add("VISITED_MAPS", IntArray(visitedMapHistory));
    save.Add("ORIGIN_DEVICE_ID", originDeviceID);
    save.Add("VICTORIES", Json::FromInt(victories));
    save.Add("TIMESTAMP", Json::FromInt(timestamp));
    // Save-format change: the purchase service's credited transactions, last.
    save.Add("CREDITED_PURCHASES", TextArray(creditedPurchases));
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
