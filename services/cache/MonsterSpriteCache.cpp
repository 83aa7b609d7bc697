/*
 * Hands out one shared record per species and measures its frame size before any of its frames is
 * decoded. On a miss GetMonsterData asks GetMonsterFrameSize and stores the result; the frames are
 * loaded later through the record's own methods. ClearAllMonsterSprites empties records but leaves
 * them in the map, so pointers handed out earlier still lead to the cached ones.
 */
#include "services/cache/MonsterSpriteCache.h"

#include "engine/codec/Utf8.h"
#include "engine/render/PngHeader.h"
#include "engine/resources/Resources.h"
#include "services/cache/SpriteDecoder.h"

std::map<std::string, std::shared_ptr<MonsterData>> MonsterSpriteCache::monsterDataCache;
std::vector<std::string> MonsterSpriteCache::monstersToRetainInMemory;
std::vector<MonsterSpriteCache::SpriteRef> MonsterSpriteCache::backgroundSpritesToRetainInMemory;

std::shared_ptr<MonsterData> MonsterSpriteCache::GetMonsterData(const std::string& name) {
    // Spellings that differ only in case share one record.
    const std::string key = engine::Utf8::ToUpper(name);
    if (const auto found = monsterDataCache.find(key); found != monsterDataCache.end()) {
        return found->second;
    }
    const std::optional<std::array<std::int32_t, 2>> size = GetMonsterFrameSize(name);
    // The failure is not remembered, so the next request looks for the picture again.
    if (!size) {
        return nullptr;
    }
    auto record = std::make_shared<MonsterData>();
    record->frameWidth = (*size)[0];
    record->frameHeight = (*size)[1];
    // Keeps the caller's spelling, not the key; unLoad compares it with the retained names.
    record->name = name;
    monsterDataCache.emplace(key, record);
    return record;
}

std::optional<std::array<std::int32_t, 2>> MonsterSpriteCache::GetMonsterFrameSize(const std::string& name) {
    const std::string path = "Monsters/" + engine::Utf8::ToUpper(name) + "/idle/1";
    const std::shared_ptr<const std::string> bytes = engine::Resources::Bytes(path, {".png"});
    if (!bytes) {
        return std::nullopt;
    }
    // Only the header's size fields are read; a damaged header counts as no frame.
    const std::optional<engine::PngHeader> header = engine::PngHeader::Read(SpriteDecoder::View(*bytes));
    // Done before the check, so the resource is let go for a damaged header too.
    engine::Resources::Release(path);
    if (!header) {
        return std::nullopt;
    }
    return std::array<std::int32_t, 2>{static_cast<std::int32_t>(header->width),
                                       static_cast<std::int32_t>(header->height)};
}

void MonsterSpriteCache::ClearAllMonsterSprites() {
    for (const auto& [key, record] : monsterDataCache) {
        record->unLoad();
    }
    engine::Resources::ReleaseUnused();
}
