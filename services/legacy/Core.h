// The static hub of the older screen family: the screen stack, the PNG sprite builders and text encoders
// that the live game shares, the cache of monster sprite sets, and the older screens' own game state,
// save, unit factory and text table. It is never instantiated.
//
// One class, defined in the library that has what each part needs: the hub and the sprite sets (called by
// the live map, effects and resource code) are defined here in game_services; the legacy state, save, unit
// factory, checkpoint and text table work on the game's units and items and are defined in game_legacy
// (legacy/state/). Only the older screens, which link game_legacy, call those.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "services/legacy/MonsterData.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class WidgetButton;
}
class CharacterSpriteData;
class InventoryEntry;
class Party;
class Unit;

class Core {
public:
    using SpriteRef = std::shared_ptr<engine::Sprite>;
    // Gains of a level change by "HP", "MP", "ATTACK", "DEFENSE", "LEVEL" (whole numbers) and "SPEED".
    using LevelGains = std::map<std::string, float>;

    Core() = delete;

    // Screen stack (game_services).

    // The open legacy screens, bottom first; the last is the visible one.
    static std::vector<engine::Ref<engine::GameObject>> containerStack;

    // Deactivates every screen on the stack (logging "///" + its name, top first) and pushes `container`.
    static void PushContainer(engine::GameObject* container);
    // Destroys the top screen and activates the one below it; nothing on an empty stack.
    static void PopContainer();
    // Destroys the top screen (when there is one) and pushes `container`, activating nothing.
    static void ReplaceContainer(engine::GameObject* container);
    // Destroys every screen on the stack and empties it.
    static void ClearContainers();

    // Sprites from PNG bytes (game_services).

    // A sprite over the whole picture, 1 pixel per unit, `pivot` as fractions of the size; compressed
    // when both sides are multiples of 4. None, with a log line, when the bytes are not a usable PNG.
    static SpriteRef SpriteFromBytes(std::span<const std::uint8_t> bytes, engine::Vector2 pivot,
                                     engine::FilterMode filterMode);
    static SpriteRef SpriteFromBytes(std::span<const std::uint8_t> bytes, engine::Vector2 pivot);
    // The byte resource at `name`; none when it is missing.
    static SpriteRef SpriteFromBytesResource(const std::string& name, engine::Vector2 pivot);
    // One sprite per resource of `folder`, in the resource listing's order, pivot at the centre; resources
    // that do not decode are left out.
    static std::vector<SpriteRef> LoadSpritesFromFolder(const std::string& folder);

    // Text encoders and small utilities (game_services).

    static std::string Base64Encode(const std::string& plainText);
    static std::string Base64EncodeTwice(const std::string& plainText);
    static std::string Base64EncodeThrice(const std::string& plainText);
    // None, with a log line, when a layer is not Base64; a depth must be decoded with the same depth.
    static std::optional<std::string> Base64Decode(const std::string& base64EncodedData);
    static std::optional<std::string> Base64DecodeTwice(const std::string& base64EncodedData);
    static std::optional<std::string> Base64DecodeThrice(const std::string& base64EncodedData);

    // `size` capital letters, each equally likely; empty for a size of 0 or less. Drawn from the hub's own
    // generator, seeded from the system's entropy and apart from the shared one, so that a key made from it
    // cannot be told from a known game seed.
    static std::string RandomString(int size);
    // Seeds the hub's own generator (for tests).
    static void SeedRandom(std::uint32_t seed);
    // The text as UTF-16 little-endian bytes, without a byte-order mark.
    static std::string GetBytes(const std::string& str);
    // One sprite for every state of a sprite-widget button.
    static void ChangeWidgetButtonSprites(engine::WidgetButton& button, SpriteRef sprite);
    // Copies what the screen last showed into `screenshotTexture` (none when there is no renderer).
    static void TakeScreenshot();
    static bool croppedScreen() { return false; }
    static void PreloadBackgroundSprites() {}

    static std::shared_ptr<engine::Texture> screenshotTexture;

    // Monster sprite sets (game_services, except listOfMissingMonsters).

    // Upper-case species name -> its record; records are never removed.
    static std::map<std::string, std::shared_ptr<MonsterData>> monsterDataCache;
    // Species names whose frames survive ClearAllMonsterSprites.
    static std::vector<std::string> monstersToRetainInMemory;
    static std::vector<SpriteRef> backgroundSpritesToRetainInMemory;

    // The cached record, made on the first request with the frame size and no frames; none (nothing
    // cached) when the species has no idle frame 1.
    static std::shared_ptr<MonsterData> GetMonsterData(const std::string& name);
    // Width and height from the PNG header of idle frame 1; none when it is missing or too short.
    static std::optional<std::array<std::int32_t, 2>> GetMonsterFrameSize(const std::string& name);
    // Drops the frames of every cached record but the retained ones, then releases unused resources.
    static void ClearAllMonsterSprites();
    // The registry's species without frames, in registry order (game_legacy: it reads the registry).
    static std::vector<std::string> listOfMissingMonsters();

    // Legacy state (game_legacy).

    // Written by the language set-ups; nothing reads it (defined in game_services, beside the hub).
    static std::string currentLanguage;

    static std::string key;
    static std::string playerName;
    static Party playerParty;
    static std::vector<std::string> seenVelkling;
    static std::vector<std::string> capturedVelkling;
    static std::vector<std::string> permakilledEvents;
    // Upper-case map name -> upper-case names of the events restricted there.
    static std::map<std::string, std::vector<std::string>> restrictedEvents;
    static std::string currentMapName;
    static std::int32_t currentPlayerX;
    static std::int32_t currentPlayerY;
    static std::string currentPlayerDirection;
    static std::int32_t currentMapID;
    static std::string mapCheckpointName;
    static std::string playerBodyName;
    static std::string defaultPlayerBodyName;
    // World id -> point ids.
    static std::map<std::int32_t, std::vector<std::int32_t>> unlockedWorldMapPoints;
    static std::map<std::int32_t, std::vector<std::int32_t>> tentativeWorldMapPoints;
    static std::int32_t lastVisitedWorldPoint;
    static std::vector<std::string> monstersInCurrentPoint;
    static bool returningFromBattle;
    static std::shared_ptr<Party> battlePlayerParty;
    static std::shared_ptr<Party> battleEnemyParty;
    static bool trainerBattle;
    static std::shared_ptr<Unit> capturedUnit;
    static std::vector<std::int32_t> evolvingMonsters;
    static engine::Ref<engine::GameObject> loadedBattleContainer;
    static std::map<std::string, std::string> battleInfo;
    static std::string inventorySourceScene;
    static std::int32_t ttts;
    static std::int32_t silverEggPrice;
    static std::int32_t goldenEggPrice;
    // Upper-case table name -> its lines in the current language, read from content on first use.
    static std::map<std::string, std::vector<std::string>> gameStrings;

    static std::int32_t GetGold();
    static std::int32_t GetDiamonds();
    static std::int32_t GetGoldenEggs();
    static std::int32_t GetSilverEggs();
    static std::int32_t GetEnergy();
    static std::int32_t GetMaxEnergy();
    static void SetGold(std::int32_t value);
    static void SetDiamonds(std::int32_t value);
    static void SetGoldenEggs(std::int32_t value);
    static void SetSilverEggs(std::int32_t value);
    static void SetEnergy(std::int32_t value);
    static void SetMaxEnergy(std::int32_t value);

    // Resets the legacy state for a new game (the player name stays).
    static void newGame();
    // Writes the legacy save to the preference "DATA" and stores the preferences; false when storing failed.
    static bool saveGame();
    // Reads the legacy save back; false, with a log line, when there is none or it does not read as a save
    // (the chip counts are then 1 and nothing else has changed).
    static bool loadGame();
    static bool SaveDataExists();
    static void DeleteSaveData();
    // Shows the game-saved notice.
    static void SpawnGameSaved();
    // Adds world 0 with no points to both world-map tables; a table that has it already keeps it (logged).
    static void CreateWorldMapData();

    // Legacy unit factory, checkpoint and text (game_legacy).

    // A new unit of a registry species; none, with a log line, for a name the registry lacks.
    static std::shared_ptr<Unit> createUnit(const std::string& name, std::int32_t level);
    // Moves the unit to `level` and gives what changed; empty (unit unchanged) for an unknown species.
    static LevelGains changeUnitLevel(Unit& unit, std::int32_t level);
    // Into the legacy party while it holds fewer than 6 units, otherwise into the storage list; none is refused
    // (logged).
    static void ReceiveUnit(const std::shared_ptr<Unit>& unit);
    // The item rules of the backpacks and party screens (core/model/ItemRules.h): whether an item may be used
    // on a unit, and what it does to it.
    static bool doesUnitNeedItem(const Unit& unit, const InventoryEntry& item);
    static void applyItemOnUnit(Unit& unit, const InventoryEntry& item);
    // Moves the legacy position to the stored checkpoint, when the checkpoint table knows it.
    static void ApplyCheckpoint();
    // The frames of a legacy character, read on its first request and cached for the process
    // (game_legacy: legacy/characters).
    static std::shared_ptr<CharacterSpriteData> LoadCharacterSpriteData(const std::string& name);
    // Line `index` of `type` with "<1>", "<2>", ... and "<PLAYER-NAME>" replaced; empty for an unknown type
    // or a line that the type lacks (logged).
    static std::string getLine(const std::string& type, int index, const std::vector<std::string>& parameters = {});
    static void loadLanguage(const std::string& language);

private:
    static std::int32_t gold;
    static std::int32_t diamonds;
    static std::int32_t goldenEggs;
    static std::int32_t silverEggs;
    static std::int32_t energy;
    static std::int32_t maxEnergy;
};
