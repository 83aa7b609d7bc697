/*
 * Reads a character's animation frames from numbered byte resources and hands them out by
 * animation, direction folder and index. Core::LoadCharacterSpriteData is the cached way in: it
 * creates the data on the first request for a name and shares that object afterwards. Names,
 * animations and directions pass through Key on their way in, so callers may vary case and outer
 * spaces. Lookups answer with null or 0 instead of failing.
 */
#include "legacy/characters/CharacterSpriteData.h"

#include "engine/codec/Utf8.h"
#include "engine/resources/Resources.h"
#include "legacy/state/Core.h"

#include <array>
#include <utility>

namespace {

// Gives " hero " and "HERO" the same key, which keeps one character from being loaded twice.
std::string Key(const std::string& text) {
    return engine::Utf8::ToUpper(engine::Utf8::Trim(text));
}

// The lists a character has, in reading order.
constexpr std::array<std::pair<const char*, const char*>, 17> kLists = {{
    {"IDLE", "BACK"},
    {"IDLE", "FRONT"},
    {"IDLE", "SIDE"},
    {"IDLE", "LEFT"},
    {"IDLE", "RIGHT"},
    {"WALK", "BACK"},
    {"WALK", "FRONT"},
    {"WALK", "SIDE"},
    {"WALK", "LEFT"},
    {"WALK", "RIGHT"},
    {"RUN", "BACK"},
    {"RUN", "FRONT"},
    {"RUN", "SIDE"},
    {"RUN", "LEFT"},
    {"RUN", "RIGHT"},
    {"ATTACK", "FRONT"},
    {"HIT", "BACK"},
}};

} // namespace

std::map<std::string, std::shared_ptr<CharacterSpriteData>> CharacterSpriteData::cache;

void CharacterSpriteData::Load(const std::string& characterName) {
    name = Key(characterName);
    for (const auto& [animation, folder] : kLists) {
        // Lists without any resource are stored too, as empty vectors, so a missing animation
        // simply counts 0 frames.
        sprites[animation][folder] = GetAnimationSprites(name, animation, folder, 0.5f, 0.0f);
    }
}

CharacterSpriteData::Frames CharacterSpriteData::GetAnimationSprites(const std::string& characterName,
                                                                     const std::string& animation,
                                                                     const std::string& direction, float pivotX,
                                                                     float pivotY) {
    Frames frames;
    // The direction comes before the animation in the path, the reverse of the map's nesting:
    // frame 1 of WALK, FRONT is "CHARACTERSPRITES/HERO/FRONT/WALK/1".
    const std::string folder = "CHARACTERSPRITES/" + characterName + "/" + direction + "/" + animation + "/";
    for (int n = 1;; ++n) {
        const std::string path = folder + std::to_string(n);
        // The first gap ends the list: with frames 1, 2 and 4 present, only 1 and 2 are read.
        if (!engine::Resources::Exists(path)) {
            return frames;
        }
        frames.push_back(Core::SpriteFromBytesResource(path, {pivotX, pivotY}));
    }
}

const CharacterSpriteData::Frames* CharacterSpriteData::List(const std::string& animation,
                                                             const std::string& direction) const {
    // Uses find rather than operator[], which would insert an empty entry for an unknown name and
    // cannot be called on a const map.
    const auto byAnimation = sprites.find(Key(animation));
    if (byAnimation == sprites.end()) {
        return nullptr;
    }
    const auto byDirection = byAnimation->second.find(Key(direction));
    return byDirection == byAnimation->second.end() ? nullptr : &byDirection->second;
}

CharacterSpriteData::SpriteRef CharacterSpriteData::Get(const std::string& animation, const std::string& direction,
                                                        int index) const {
    const Frames* frames = List(animation, direction);
    // The sign is tested before the cast, because a negative int would become a huge unsigned
    // value.
    if (index < 0 || !frames || static_cast<std::size_t>(index) >= frames->size()) {
        return nullptr;
    }
    return (*frames)[static_cast<std::size_t>(index)];
}

int CharacterSpriteData::FrameCountForAnimation(const std::string& animation, const std::string& direction) const {
    const Frames* frames = List(animation, direction);
    return frames ? static_cast<int>(frames->size()) : 0;
}

std::shared_ptr<CharacterSpriteData> Core::LoadCharacterSpriteData(const std::string& name) {
    const std::string key = Key(name);
    // For a new key operator[] inserts a null pointer, and the reference lets the block below fill
    // that entry in place. A character without any resources is cached as well, so its files are
    // not looked for again.
    auto& cached = CharacterSpriteData::cache[key];
    if (!cached) {
        cached = std::make_shared<CharacterSpriteData>();
        cached->Load(key);
    }
    return cached;
}
