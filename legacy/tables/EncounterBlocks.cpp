/*
 * Builds a static table of monster lists by map prefix and block number, then answers lookups by
 * full map name. Building relies on call order: createMap chooses the current map, createBlock
 * adds a block to it and makes that current, and insertMob appends there. The registry must be
 * filled before Load, because insertMob skips species it cannot find. A lookup uses the first
 * three characters, so a map named "004-X" reads the lists of "004".
 */
#include "legacy/tables/EncounterBlocks.h"

#include "content/species/MonsterDatabase.h"
#include "engine/codec/Utf8.h"

std::map<std::string, std::map<int, std::shared_ptr<std::vector<EncounterEntry>>>> EncounterBlocks::data;
std::map<std::string, std::map<int, int>> EncounterBlocks::shakeLimits;
std::string EncounterBlocks::lastMapName;
int EncounterBlocks::lastBlockID = 0;

namespace {

const std::vector<std::int32_t> kLow = {1, 2, 3};
const std::vector<std::int32_t> kHigh = {4, 5, 6};
constexpr int kShakeLimit = 2;

// The map prefix of a name, or none when the name is too short to have one.
bool Prefix(std::string_view mapName, std::string& prefix) {
    // The length is counted in bytes. A name of exactly three is its own prefix, and the text is
    // used as it stands, without trimming or upper-casing.
    if (mapName.size() < 3) {
        return false;
    }
    prefix = std::string(mapName.substr(0, 3));
    return true;
}

} // namespace

void EncounterBlocks::Load() {
    data.clear();
    shakeLimits.clear();
    createMap("004");
    createBlock(1, kShakeLimit);
    insertMob("VULTIC", kLow);
    insertMob("BULIE", kHigh);
    createBlock(2, kShakeLimit);
    insertMob("BEDAM", kLow);
    insertMob("HOLLOWRETCH", kHigh);
    createBlock(3, kShakeLimit);
    insertMob("VULTIC", kLow);
    insertMob("HOLLOWRETCH", kHigh);
    createMap("005");
    createBlock(1, kShakeLimit);
    insertMob("VULTIC", kLow);
    createBlock(2, kShakeLimit);
    insertMob("HOLLOWRETCH", kLow);
    createBlock(3, kShakeLimit);
    insertMob("BEDAM", kLow);
    createMap("006");
    createBlock(1, kShakeLimit);
    insertMob("VULTIC", kLow);
    createMap("007");
    createBlock(1, kShakeLimit);
    insertMob("HOLLOWRETCH", kLow);
}

void EncounterBlocks::createMap(std::string_view name) {
    lastMapName = engine::Utf8::ToUpper(engine::Utf8::Trim(name));
    // Naming an existing map again drops the blocks it had.
    data[lastMapName] = {};
    lastBlockID = 0;
}

void EncounterBlocks::createBlock(int id, int limit) {
    data[lastMapName][id] = std::make_shared<std::vector<EncounterEntry>>();
    shakeLimits[lastMapName][id] = limit;
    lastBlockID = id;
}

void EncounterBlocks::insertMob(std::string_view name, std::vector<std::int32_t> levels) {
    const MonsterDatabaseEntry* monster = MonsterDatabase::get(engine::Utf8::ToUpper(engine::Utf8::Trim(name)));
    if (!monster) {
        return;
    }
    // Indexing creates a missing map or block, the block as a null pointer, so the list is made
    // below when createBlock has not been called for it.
    auto& block = data[lastMapName][lastBlockID];
    if (!block) {
        block = std::make_shared<std::vector<EncounterEntry>>();
    }
    // The entry keeps a pointer to the registry record, so that record must outlive the table.
    block->emplace_back(*monster, std::move(levels));
}

EncounterBlocks::List EncounterBlocks::Get(std::string_view mapName, int blockID) {
    // One shared empty list stands for every miss, so callers can read the result without a null
    // check.
    static const List kEmpty = std::make_shared<const std::vector<EncounterEntry>>();
    std::string prefix;
    if (!Prefix(mapName, prefix)) {
        return kEmpty;
    }
    const auto map = data.find(prefix);
    if (map == data.end()) {
        return kEmpty;
    }
    const auto block = map->second.find(blockID);
    // The caller shares ownership, so a list already handed out stays valid when Load rebuilds the
    // table.
    return block == map->second.end() || !block->second ? kEmpty : block->second;
}

int EncounterBlocks::GetShakeLimit(std::string_view mapName, int blockID) {
    std::string prefix;
    if (!Prefix(mapName, prefix)) {
        return 0;
    }
    const auto map = shakeLimits.find(prefix);
    if (map == shakeLimits.end()) {
        return 0;
    }
    const auto block = map->second.find(blockID);
    return block == map->second.end() ? 0 : block->second;
}
