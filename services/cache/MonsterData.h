// The sprite set of one species for the older screens: idle, attack and hit frames decoded from the
// species' byte resources on demand, and dropped again when a screen is done with them.
#pragma once

#include "engine/render/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class MonsterData {
public:
    using SpriteRef = std::shared_ptr<engine::Sprite>;
    // Lists are shared with whoever shows them: unLoad empties what an animator was given.
    using SpriteList = std::shared_ptr<std::vector<SpriteRef>>;

    // Frame numbers tried for the idle and attack lists.
    static constexpr int kMaxFrames = 20;

    SpriteList idleSprites = std::make_shared<std::vector<SpriteRef>>();
    SpriteList attackSprites = std::make_shared<std::vector<SpriteRef>>();
    SpriteList hitSprites = std::make_shared<std::vector<SpriteRef>>();
    // Never loaded; cleared by unLoad.
    SpriteRef faceSprite;
    std::int32_t frameWidth = 0;
    std::int32_t frameHeight = 0;
    // The species name as first requested.
    std::string name;

    // Idle frames 1 to 20 (a missing number is skipped), attack frames up to the first missing one and hit
    // frame 1; nothing when the attack frames are loaded already.
    void loadSprites();
    // Idle frame 1 only, when no idle frame is loaded yet.
    void loadFirstIdleSprite();
    // Idle frames up to the first missing one, when at most the still picture is loaded.
    void loadIdleSprites();
    void loadFace() {}
    // Empties the three lists and the face, unless the species is retained; the size stays.
    void unLoad();

private:
    // Appends frame `number` of `animation` to `list`; false when there is no such frame.
    bool AddFrame(std::vector<SpriteRef>& list, const std::string& animation, int number) const;
    // Frames `first`, `first` + 1, ... up to kMaxFrames, stopping at the first missing one.
    void AddFramesUntilMissing(std::vector<SpriteRef>& list, const std::string& animation, int first) const;
};
