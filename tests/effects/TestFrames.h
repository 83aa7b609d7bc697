// In-memory frame lists for the animators: numbered sprites of a given size, put into the frame-animation
// cache under a folder name so that the frame player finds them without any files.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "services/cache/VelkCache.h"

#include <memory>
#include <string>
#include <vector>

inline std::shared_ptr<std::vector<std::shared_ptr<engine::Sprite>>> TestFrames(int count, int width = 8,
                                                                                int height = 8) {
    auto frames = std::make_shared<std::vector<std::shared_ptr<engine::Sprite>>>();
    for (int n = 1; n <= count; ++n) {
        auto texture = std::make_shared<engine::Texture>(
            std::to_string(n), width, height,
            std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 255), engine::FilterMode::Point);
        frames->push_back(engine::Sprite::Create(texture, {0.5f, 0.5f}));
    }
    return frames;
}

// Puts `count` frames into the cache under the folder `name` (upper case) and returns them.
inline VelkCache::SpriteListRef CachedTestFrames(const std::string& name, int count, int width = 8, int height = 8) {
    auto frames = TestFrames(count, width, height);
    VelkCache::frameAnimations[name] = frames;
    return frames;
}

// The 1-based number of a test frame, 0 for none.
inline int FrameNumber(const std::shared_ptr<engine::Sprite>& sprite) {
    return sprite ? std::stoi(sprite->GetTexture()->Name()) : 0;
}
