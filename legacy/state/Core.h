// The static hub of the older screen family: its game state, save, unit factory, text table and encoders.
// It is never instantiated. The screen stack, the PNG sprite builders and the monster sprite sets are
// services the live game shares (ScreenStack, ByteSprites, MonsterSpriteCache); the hub inherits them so
// that the older screens reach everything through `Core`.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "services/cache/ByteSprites.h"
#include "services/cache/MonsterSpriteCache.h"
#include "services/screens/ScreenStack.h"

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

class Core : public ScreenStack, public ByteSprites, public MonsterSpriteCache {
public:
    // Gains of a level change by "HP", "MP", "ATTACK", "DEFENSE", "LEVEL" (whole numbers) and "SPEED".
    using LevelGains = std::map<std::string, float>;

    // The name the older screens use for the builders' sprites.
    using SpriteRef = ByteSprites::SpriteRef;

    Core() = delete;

    // Text encoders and small utilities.

    static std::string Base64Encode(const std::string& plainText);
    // Nothing in the game calls these two.
    static std::string Base64EncodeTwice(const std::string& plainText);
    static std::string Base64EncodeThrice(const std::string& plainText);
    // None, with a log line, when a layer is not Base64; a depth must be decoded with the same depth.
    static std::optional<std::string> Base64Decode(const std::string& base64EncodedData);
    // Nothing in the game calls these two.
    static std::optional<std::string> Base64DecodeTwice(const std::string& base64EncodedData);
    static std::optional<std::string> Base64DecodeThrice(const std::string& base64EncodedData);

    // `size` capital letters, each equally likely; empty for a size of 0 or less. Drawn from the hub's own
    // generator, seeded from the system's entropy and apart from the shared one, so that a key made from it
    // cannot be told from a known game seed.
    static std::string RandomString(int size);
    // Seeds the hub's own generator (for tests).
    static void SeedRandom(std::uint32_t seed);
    // The text as UTF-16 little-endian bytes, without a byte-order mark.
    // Nothing in the game calls this.
    static std::string GetBytes(const std::string& str);
    // One sprite for every state of a sprite-widget button.
    static void ChangeWidgetButtonSprites(engine::WidgetButton& button, SpriteRef sprite);
    // Copies what the screen last showed into `screenshotTexture` (none when there is no renderer).
    // Nothing in the game calls this.
    static void TakeScreenshot();
    static bool croppedScreen() { return false; }
    static void PreloadBackgroundSprites() {}

    static std::shared_ptr<engine::Texture> screenshotTexture;

    // The registry's species without frames, in registry order.
    // Nothing in the game calls this.
    static std::vector<std::string> listOfMissingMonsters();

    // Legacy state.

    // Written by the language set-ups; nothing reads it.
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
    // Nothing in the game calls this.
    static void SetMaxEnergy(std::int32_t value);

    // Resets the legacy state for a new game (the player name stays).
    static void newGame();
    // Writes the legacy save to the preference "DATA" and stores the preferences; false when storing failed.
    static bool saveGame();
    // Reads the legacy save back; false, with a log line, when there is none or it does not read as a save
    // (the chip counts are then 1 and nothing else has changed).
    static bool loadGame();
    // Nothing in the game calls these two.
    static bool SaveDataExists();
    static void DeleteSaveData();
    // Shows the game-saved notice.
    static void SpawnGameSaved();
    // Adds world 0 with no points to both world-map tables; a table that has it already keeps it (logged).
    static void CreateWorldMapData();

    // Legacy unit factory, checkpoint and text.

    // A new unit of a registry species; none, with a log line, for a name the registry lacks.
    static std::shared_ptr<Unit> createUnit(const std::string& name, std::int32_t level);
    // Moves the unit to `level` and gives what changed; empty (unit unchanged) for an unknown species.
    // Nothing in the game calls this.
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
