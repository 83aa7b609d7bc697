// The cache of monster sprite sets of the older screens, which the live map empties on every transfer.
#pragma once

#include "services/cache/MonsterData.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MonsterSpriteCache {
public:
    using SpriteRef = std::shared_ptr<engine::Sprite>;

    MonsterSpriteCache() = delete;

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
};
