// The whole state of one playthrough, its save text, its story switches and progress records, its
// counters and the device's purchase records. `current` is the live playthrough.
#pragma once

#include "content/species/VelkMonstersMetadata.h"
#include "core/model/Party.h"
#include "core/model/Unit.h"
#include "engine/codec/Json.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VelkSaveData {
public:
    // One overworld character of a warden's shadow: event `eventID` of map `mapID` is shadow `orderNumber`.
    struct WardenNPC {
        std::string wardenName;
        int mapID;
        int eventID;
        int orderNumber;
    };

    // The result of one prize-box opening: the new unit, not yet placed in the party or the storage box.
    struct ZarnBoxResult {
        std::shared_ptr<Unit> unit;
    };

    // A new game. Every construction reseeds the shared random generator and sets every item amount to 0;
    // the first one in the process also runs the start-up content load (`contentLoad`).
    VelkSaveData();
    VelkSaveData(const VelkSaveData&) = delete;
    VelkSaveData& operator=(const VelkSaveData&) = delete;

    // Player and looks.
    std::string playerName;
    std::string playerBodyName;
    std::string petBodyName;
    std::vector<std::string> playerBodies;
    std::vector<std::string> petBodies;

    // Position.
    int playerX = 0;
    int playerY = 0;
    int mapID = 0;
    int lastRespawnX = 15;
    int lastRespawnY = 5;
    int lastRespawnMapID = 1;
    // The ids of the latest map loads, oldest first, at most visitedMapHistoryLength of them.
    static constexpr int visitedMapHistoryLength = 10;
    std::vector<int> visitedMapHistory;

    // Story progress: the switch tree ("ROOT": entries whose "VALUE" is switch id - 1's value), map id
    // text -> removed event id texts, and species name -> "True" for seen and captured species.
    engine::Json globalGameSwitches;
    engine::Json permanentlyKilledEvents;
    engine::Json seenZarnling;
    engine::Json capturedZarnling;
    int temporaryWardenSwitch = 0;
    int victories = 0;
    int expansionDifficulty = -7;

    // Monsters: the party and the storage box.
    Party playerParty;
    std::vector<std::shared_ptr<Unit>> playerHatchery;
    // Stored unit elements that did not read (not an object, or a species the table lacks), as they were
    // stored and with their places in the stored array. The next save writes them back there, so that no
    // stored monster is lost (a build or a species table that can read them finds them again); the party and
    // the storage box hold only readable units.
    struct UnreadableUnit {
        int index = 0;
        engine::Json element;
    };
    std::vector<UnreadableUnit> unreadablePartyUnits;
    std::vector<UnreadableUnit> unreadableHatcheryUnits;

    // Currencies and prize boxes.
    int coins = 0;
    int diamonds = 0;
    int goldenBoxes = 0;
    int silverBoxes = 0;
    int freeGoldenBoxes = 0;
    int freeSilverBoxes = 0;
    int goldenTraps = 0;
    int zarnboxSeed = 0;
    int zarnboxGoldenTurns = 0;
    int zarnboxSilverTurns = 0;
    // "NAME,LEVEL,PRICE" lines of monsters won from paid boxes since the last save; not saved.
    std::vector<std::string> scheduledPremiumZarnlingStrings;

    // Bookkeeping.
    int playtimeSeconds = 0;
    int supportCode = 0;
    std::vector<int> supportIDs;
    int version = 0;
    std::string originDeviceID;
    int timestamp = 0;
    std::string source = "NONE";
    bool facebookShared = false;
    bool facebookLiked = false;
    // Transaction ids of the real-money diamond packs credited to this playthrough, so that a transaction
    // delivered again is never credited twice.
    std::vector<std::string> creditedPurchases;

    // Settings kept in the save.
    float settingsMusicVolume = 0.5f;
    float settingsSFXVolume = 0.5f;
    bool settingsGyroscope = true;
    bool settingsTextSFX = true;
    bool settingsUseIpadBG = true;
    bool settingsSpeedStat = false;
    bool settingsLowFPS = false;

    // The live playthrough; none until a game is started or loaded.
    static std::shared_ptr<VelkSaveData> current;
    // Set by the first construction, before the start-up content load runs; never set back.
    static bool initialized;
    // The start-up content load run once by the first construction. Tests replace it to load only the
    // tables they need.
    static std::function<void()> contentLoad;
    // The game state's own tables (species, skills, items, skill trees, enemy parties, dungeon maps), the
    // default of `contentLoad`; the game's start-up installs its whole content load in place of it.
    static void StartupContentLoad();
    // The fatal message naming the story-switch template when it is missing or is not an object with a "ROOT"
    // array; every new game is made from it, so start-up checks it.
    [[nodiscard]] static std::optional<std::string> CheckSwitchTemplate();
    // The 60 map ids whose non-grass tiles give step encounters, in their fixed order.
    static std::vector<int> DungeonMapList();
    static constexpr int gameLatestVersion = 70001;
    static bool USE_NEW_SAVING_UTILITY;
    // Set when the game over returns to the last checkpoint: the next map load skips its autosave once.
    // Every save clears it.
    static bool blockNextAutosave;
    static bool ALLOW_WARDENS;
    static bool ForceIPHONE;
    static bool ipad;
    static bool iPhoneX;
    static bool android;
    // The low frame-rate setting in effect: set from `settingsLowFPS` by each battle start and map load.
    static bool ultraLowQuality;
    static std::vector<int> dungeonMaps;

    // Warden rule tables: claim switch by warden, shadow switches by warden (shadow n at n - 1), every
    // shadow character ordered by map and event, and the second characters of shadows on two maps.
    static const std::map<std::string, int> WardenClaimSwitches;
    static const std::map<std::string, std::vector<int>> WardenShadowSwitches;
    static const std::vector<WardenNPC> _allWardenNPCs;
    static const std::vector<std::pair<int, int>> _duplicateWardenNPCs;

    // The unit factory under the names the rest of the game calls (see core/model/UnitFactory.h).
    static std::shared_ptr<Unit> CreateUnit(const std::string& name, int level, int rebirth = 0);
    static bool ChangeUnitLevel(Unit& unit, int level, int rebirths);
    // True when every unit of the party has been reborn at least `rebirths` times; true for an empty party.
    bool IsEntirePartyReborn(int rebirths) const;
    // The party holds six units, counting the stored ones that did not read: they keep their places and are
    // written back with the party.
    static constexpr int partyLimit = 6;
    int PartyCount() const;
    // True while one more unit fits in the party; every check of the party's size asks this.
    bool PartyHasRoom() const;
    // Adds a new unit to the party, or restored to the storage box when the party is full, and marks its
    // species seen and captured.
    void ReceiveUnit(const std::shared_ptr<Unit>& unit);

    // Platform queries.
    static bool RunningAndroid();
    static bool RunningIPad();
    static bool RunningIPhoneX();
    static bool LowMemoryMode();
    // Whole seconds since 1970-01-01 UTC; 2147483647 beyond the 32-bit range.
    static int ComputeCurrentTimestamp(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

    // Save text: plain JSON with the Android flag on, else scrambled. Changes nothing in the record.
    std::string GetStringSaveData() const;
    // A new record read from a save text, with defaults and migrations; none (with a log line) when the
    // text is refused, and then neither item amounts nor the random generator have been touched.
    static std::shared_ptr<VelkSaveData> CreateSaveDataFromString(std::string_view content);
    // The JSON tree of a save text (unscrambled when it must be), or none with a log line when the text
    // is refused. Touches nothing else, so it also tells whether a stored copy reads.
    static std::optional<engine::Json> ReadSaveTextTree(std::string_view content);

    // The outcome of a save: `stored` is true when the text was stored and reads back; the desktop edition
    // also sets `first` to it (its menu device reads `first` as the success flag); `second` is never set.
    struct SaveResult {
        bool first = false;
        bool second = false;
        bool stored = false;
    };
    // Clears the autosave block, stores this record's save text (then stamps the record with the time of
    // this save), shows the saved icon, or the not-saved icon when storing failed, and records the queued
    // prize-box purchases.
    // The desktop edition stores the text in its generic file (PCSaveStorage), the phone editions where
    // MobileSavingUtility or the legacy path say.
    // Waits for its store's answer, which it returns; the icon shows before it returns.
    SaveResult PerformDataSave();
    // The same save without waiting: the text is made and the record stamped now, and a file store's write
    // runs on the background writer (engine::BackgroundWrites), behind every earlier save. The icon shows and
    // `done` (may be empty) gets the answer once the write has finished, at the start of a later frame.
    void StartDataSave(std::function<void(SaveResult)> done);
    // Shows the saved icon (the template "GameSavedContainer"), or the same icon telling that the game was
    // not saved.
    static void SpawnGameSaved();
    static void SpawnGameNotSaved();
    // The stored game: whether one reads, a new record read from it (none when none reads), deleting it.
    static bool CheckSaveDataExists();
    // The newest stored copy is there but does not read: what RetrieveSavedData gives is an older copy, or
    // none. That copy stays on the device; the next save or delete moves it aside (see SaveSlot).
    static bool NewestSaveUnreadable();
    static std::shared_ptr<VelkSaveData> RetrieveSavedData();
    static void DeleteSaveData();

    // The keyless scramble and its inverse; none when a layer or a layer digit is damaged.
    static std::string protectString(std::string_view text);
    static std::optional<std::string> unprotectString(std::string_view text);
    // The text's Unicode characters in reverse order.
    static std::string reverseString(std::string_view text);
    static std::string encode64(std::string_view text);
    // The UTF-8 text of the Base64 bytes (invalid sequences become U+FFFD); none when not Base64.
    static std::optional<std::string> decode64(std::string_view text);

    // Story switches. Ids from 1; an id without an entry reads as off, and writing it grows the stored
    // array with "False" entries (up to maxSwitchId).
    static constexpr int maxSwitchId = 10000;
    bool GetGlobalSwitch(int id) const;
    void SetGlobalSwitch(int id, bool value);
    void SetGlobalSwitches(int start, int end, bool value);
    // Nothing in the game calls this.
    void SetGlobalSwitches(const std::vector<int>& ids, bool value);
    // Prize-box draws: the n-th draw of a kind is the n-th value of the sequence seeded by `zarnboxSeed`
    // (an integer in min..max-1); the shared generator carries on as if no draw happened.
    // Nothing in the game calls these two.
    int GenerateGoldenZarnboxRandomNumber(int min, int max);
    int GenerateSilverZarnboxRandomNumber(int min, int max);
    // Opens one box of the kind: a free box first, a rareness roll and a species pick (two draws), the unit
    // at the strongest unit's level, marked seen and captured, a paid result queued for "SPN". None, with
    // nothing changed, when the species table has no species of rareness 1 to 6.
    std::optional<ZarnBoxResult>
    GenerateGoldenZarnBoxMonster(const std::deque<SpeciesEntry>& table = VelkMonstersMetadata::Data());
    std::optional<ZarnBoxResult>
    GenerateSilverZarnBoxMonster(const std::deque<SpeciesEntry>& table = VelkMonstersMetadata::Data());
    // {level 1 to 99, rebirth 0 or 1} for a box unit: the most reborn unit of party and storage, then the
    // highest level among those.
    std::array<int, 2> HighestZarnlingLevelInSaveData() const;
    // Desktop-edition grants: four switches and every avatar and pet body.
    void UpdateSteamSwitches();

    // Map events removed for good, and the fixed events that never stand.
    bool CanCreateEvent(int map, int ev) const;
    void KillEventPermanently(int map, int ev);

    // Species records, by the exact name callers pass (upper case).
    bool HasSeenZarnling(const std::string& name) const;
    void SeeZarnling(const std::string& name);
    bool HasCapturedZarnling(const std::string& name) const;
    void CaptureZarnling(const std::string& name);
    int CountSeenZarnling() const;
    int CountCapturedZarnling() const;

    // Counters; setters store their argument unchecked.
    int GetGold() const { return coins; }
    void SetGold(int value) { coins = value; }
    int GetDiamonds() const { return diamonds; }
    void SetDiamonds(int value) { diamonds = value; }
    int GetGoldenBoxes() const { return goldenBoxes; }
    void SetGoldenBoxes(int amount) { goldenBoxes = amount; }
    int GetSilverBoxes() const { return silverBoxes; }
    void SetSilverBoxes(int amount) { silverBoxes = amount; }
    int GetFreeGoldenBoxes() const { return freeGoldenBoxes; }
    void SetFreeGoldenBoxes(int value) { freeGoldenBoxes = value; }
    int GetFreeSilverBoxes() const { return freeSilverBoxes; }
    void SetFreeSilverBoxes(int value) { freeSilverBoxes = value; }
    int GetGoldenTraps() const { return goldenTraps; }
    void SetGoldenTraps(int amount) { goldenTraps = amount; }
    // Silver traps are the catalogue amount of the item "ZARNTRAP".
    int GetSilverTraps() const;
    void SetSilverTraps(int amount);
    // Golden eggs are not kept.
    int GetGoldenEggs() const { return 0; }
    void SetGoldenEggs(int) {}

    // Purchase records of the device ("SDS": diamonds bought; "SPN": monsters from paid boxes), scrambled
    // in the protected store with the Android flag on, else in the preferences. A damaged record is
    // logged, kept under a backup key and read as 0 (or empty).
    static int SecureDiamondGet();
    static void SecureDiamondAdd(int amount);
    // Adds a bought pack once: the record keeps the ids of the transactions it has counted, so a pack
    // credited again after a stop before its save is not counted twice.
    static void SecureDiamondAddPurchase(int amount, const std::string& transactionId);
    static std::string SecureGetPremiumZarnling();
    static void SecureStorePremiumZarnling(const std::string& premiumZarnlingString);
    static void SecureAddPremiumZarnlingString(const std::string& str);

private:
    // A new game; without `templateSwitches` its switch array starts empty (for a record read from a save
    // text, which brings its own): the template is checked but not copied.
    explicit VelkSaveData(bool templateSwitches);
    // Writes one switch value, growing the array when needed; no achievement check.
    void WriteSwitch(int id, bool value);
    // The stat rebuild of the old-version migrations, on the party and then the storage box.
    void RebuildAllStats();
    // Marks every party and stored species seen and captured.
    void MarkOwnedSpecies();
};
