/*
 * Holds the maps that the loaders fill and the screens read, the two routes from PNG bytes to a
 * sprite, and the clears. Both routes end in SpriteDecoder::Decode and touch no map, which lets
 * worker threads decode while the calling thread alone does the storing. A clear empties its maps
 * first, puts the player's set back if characters were among them, and releases unused resources
 * after that. No function here takes a lock.
 */
#include "services/cache/VelkCache.h"

#include "engine/resources/Resources.h"
#include "services/cache/SpriteDecoder.h"
#include "services/cache/VelkCacheContext.h"

std::map<std::string, VelkCache::CharacterSetRef> VelkCache::characters;
std::map<std::string, VelkCache::SpriteListRef> VelkCache::bubbles;
std::map<std::string, VelkCache::SpriteRef> VelkCache::faces;
std::map<std::string, VelkCache::SpriteRef> VelkCache::trainers;
std::map<std::string, VelkCache::SpriteListRef> VelkCache::frameAnimations;
std::map<std::string, std::map<int, VelkCache::SpriteRef>> VelkCache::permanentPartialFrameAnimationFrames;
std::map<int, VelkCache::SpriteListRef> VelkCache::grasses;
std::map<std::string, VelkCache::SpriteListRef> VelkCache::runningDustFrames;
std::map<std::string, VelkCache::SpriteListRef> VelkCache::liquidFrames;
std::map<std::string, VelkCache::SpriteListRef> VelkCache::gfxFrames;
std::map<std::string, VelkCache::SpriteRef> VelkCache::pictures;
std::map<std::string, VelkCache::ClipRef> VelkCache::sfx;
std::map<std::string, VelkCache::ClipRef> VelkCache::bgm;
std::map<std::string, VelkCache::BackgroundSetRef> VelkCache::backgrounds;
std::map<std::string, VelkCache::SpriteRef> VelkCache::maps;
std::map<std::string, VelkCache::AnimationSetRef> VelkCache::monsters;
std::map<int, VelkCache::SpriteRef> VelkCache::skillIcons;
std::map<std::string, VelkCache::SpriteRef> VelkCache::databaseFrames;
std::map<std::string, VelkCache::SpriteRef> VelkCache::elementIcons;
std::map<std::string, VelkCache::SpriteRef> VelkCache::itemIcons;
std::map<std::string, VelkCache::SpriteRef> VelkCache::storySlides;
std::map<std::string, VelkCache::SpriteRef> VelkCache::uiPictures;
std::map<std::string, VelkCache::SpriteRef> VelkCache::statusIcons;
const std::array<std::string, 4> VelkCache::directions = {"UP", "DOWN", "RIGHT", "LEFT"};
const std::array<std::string, 16> VelkCache::animations = {
    "IDLE",          "WALK",        "RUN",    "CLIMB",   "VICTORY",  "CRY",      "DANCE", "JUMP",
    "COBWEB-ACTION", "COBWEB-JUMP", "DEFEAT", "FISHING", "JIGGLING", "IDLE-SIT", "GROWL", "SKATE"};
VelkCache::CharacterSetRef VelkCache::cachedPlayer;
// Read at each decode, on worker threads too, so it must not change while a batch is loading.
// Sprites already cached keep the form they were decoded in.
bool VelkCache::compressTextures = true;

VelkCache::SpriteRef VelkCache::SpriteFromBytes(std::span<const std::uint8_t> bytes, engine::Vector2 pivot,
                                                engine::FilterMode filter, float pixelsPerUnit) {
    return SpriteDecoder::Decode(bytes, pivot, filter, pixelsPerUnit, compressTextures, "");
}

VelkCache::SpriteRef VelkCache::DecodeArt(const std::string& bytes, engine::Vector2 pivot, engine::FilterMode filter,
                                          const std::string& path) {
    // View returns a span, which owns nothing, so `bytes` has to stay alive until Decode returns.
    return SpriteDecoder::Decode(SpriteDecoder::View(bytes), pivot, filter, 1.0f, compressTextures, path);
}

// A new cache map has to be added to this list by hand, or its entries outlive the clear.
// permanentPartialFrameAnimationFrames is the one map left out.
void VelkCache::ClearAll() {
    characters.clear();
    // Has to follow the clear, which would otherwise wipe the entry put back here.
    RestoreCachedPlayer();
    bubbles.clear();
    faces.clear();
    frameAnimations.clear();
    grasses.clear();
    runningDustFrames.clear();
    liquidFrames.clear();
    gfxFrames.clear();
    pictures.clear();
    sfx.clear();
    bgm.clear();
    backgrounds.clear();
    maps.clear();
    monsters.clear();
    skillIcons.clear();
    databaseFrames.clear();
    elementIcons.clear();
    storySlides.clear();
    itemIcons.clear();
    uiPictures.clear();
    trainers.clear();
    statusIcons.clear();
    // Comes after the maps have dropped their references, so that what only they held can count as
    // unused.
    ReleaseUnreferenced();
    VelkCacheContext::refreshDeveloperOverlay();
}

void VelkCache::ClearCharactersCache() {
    characters.clear();
    RestoreCachedPlayer();
    ReleaseUnreferenced();
}

void VelkCache::ClearFrameAnimationCache() {
    frameAnimations.clear();
    // Only the assembled lists go; the permanently kept frames sit in a map of their own and stay.
    ReleaseUnreferenced();
}

void VelkCache::ClearLiquidsCache() {
    liquidFrames.clear();
    ReleaseUnreferenced();
}

void VelkCache::ClearPictures() {
    pictures.clear();
    ReleaseUnreferenced();
}

// Files the set under the body name of this moment, without checking that it was loaded for that
// body. The entry shares the object with cachedPlayer, so nothing is decoded again.
void VelkCache::RestoreCachedPlayer() {
    const std::string body = VelkCacheContext::playerBodyName();
    // With no live save the name is empty, and storing would create an entry under an empty key.
    if (cachedPlayer && !body.empty()) {
        characters[body] = cachedPlayer;
    }
}

void VelkCache::ReleaseUnreferenced() {
    engine::Resources::ReleaseUnused();
}
