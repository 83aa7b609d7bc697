// The walking frames of one legacy character, read once per process from the byte resources
// "CHARACTERSPRITES/" + name + "/" + direction folder + "/" + animation + "/" + frame (from 1).
#pragma once

#include "engine/render/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CharacterSpriteData {
public:
    using SpriteRef = std::shared_ptr<engine::Sprite>;
    using Frames = std::vector<SpriteRef>;

    // Trimmed and upper-cased.
    std::string name;
    // Animation -> direction folder -> frames in order.
    std::map<std::string, std::map<std::string, Frames>> sprites;

    // Character name (trimmed, upper case) -> its frames; filled by Core::LoadCharacterSpriteData and never
    // emptied.
    static std::map<std::string, std::shared_ptr<CharacterSpriteData>> cache;

    // Fills the 17 lists: IDLE, WALK and RUN under BACK, FRONT, SIDE, LEFT and RIGHT, ATTACK under FRONT and
    // HIT under BACK; pivots at the middle of the bottom edge.
    void Load(const std::string& characterName);
    // Frames 1, 2, 3 ... up to the first missing one.
    static Frames GetAnimationSprites(const std::string& characterName, const std::string& animation,
                                      const std::string& direction, float pivotX, float pivotY);
    // Null for a negative index, an unknown animation or direction, or an index past the list.
    SpriteRef Get(const std::string& animation, const std::string& direction, int index) const;
    int FrameCountForAnimation(const std::string& animation, const std::string& direction) const;

private:
    const Frames* List(const std::string& animation, const std::string& direction) const;
};
