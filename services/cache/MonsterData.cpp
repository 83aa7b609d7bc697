/*
 * Fills and empties a species' frame lists from numbered picture resources. The load methods
 * differ in how far they go, but they add frames through AddFrame, which fetches, decodes and
 * appends one. What the lists already hold decides what is still to load, so a set emptied by
 * unLoad can be loaded again.
 */
#include "services/cache/MonsterData.h"

#include "engine/codec/Utf8.h"
#include "engine/resources/Resources.h"
#include "services/cache/MonsterSpriteCache.h"
#include "services/cache/SpriteDecoder.h"

#include <algorithm>

namespace {

// Frames stand on their bottom centre.
constexpr engine::Vector2 kFramePivot{0.5f, 0.0f};

} // namespace

void MonsterData::loadSprites() {
    if (!attackSprites->empty()) {
        return;
    }
    // The still picture of a list may be loaded already; it stays first.
    const int firstIdle = idleSprites->size() == 1 ? 2 : 1;
    // A gap does not end this loop: with frames 1, 2 and 4 present, an empty list ends up with
    // three, and frame 4 sits at index 2.
    for (int n = firstIdle; n <= kMaxFrames; ++n) {
        AddFrame(*idleSprites, "idle", n);
    }
    AddFramesUntilMissing(*attackSprites, "attack", 1);
    AddFrame(*hitSprites, "hit", 1);
    loadFace();
    engine::Resources::ReleaseUnused();
}

void MonsterData::loadFirstIdleSprite() {
    if (idleSprites->empty()) {
        AddFrame(*idleSprites, "idle", 1);
    }
    engine::Resources::ReleaseUnused();
}

void MonsterData::loadIdleSprites() {
    if (idleSprites->size() > 1) {
        return;
    }
    // After loadFirstIdleSprite the list holds frame 1, so loading goes on at 2 and the still
    // picture is not added twice.
    const int firstIdle = idleSprites->size() == 1 ? 2 : 1;
    AddFramesUntilMissing(*idleSprites, "idle", firstIdle);
    engine::Resources::ReleaseUnused();
}

void MonsterData::unLoad() {
    const std::vector<std::string>& retained = MonsterSpriteCache::monstersToRetainInMemory;
    // Names are compared exactly, case included, with the spelling the record was first requested
    // with.
    if (std::find(retained.begin(), retained.end(), name) != retained.end()) {
        return;
    }
    idleSprites->clear();
    attackSprites->clear();
    hitSprites->clear();
    faceSprite = nullptr;
}

void MonsterData::AddFramesUntilMissing(std::vector<SpriteRef>& list, const std::string& animation, int first) const {
    for (int n = first; n <= kMaxFrames; ++n) {
        if (!AddFrame(list, animation, n)) {
            return;
        }
    }
}

bool MonsterData::AddFrame(std::vector<SpriteRef>& list, const std::string& animation, int number) const {
    // Species "Boar", animation "idle" and number 2 give "Monsters/boar/idle/2".
    const std::string path = "Monsters/" + engine::Utf8::ToLower(name) + "/" + animation + "/" + std::to_string(number);
    const std::shared_ptr<const std::string> bytes = engine::Resources::Bytes(path, {".png"});
    if (!bytes) {
        return false;
    }
    // Species frames are not compressed, and each resource is let go as soon as its texture exists.
    SpriteRef sprite = SpriteDecoder::Decode(SpriteDecoder::View(*bytes), kFramePivot, engine::FilterMode::Trilinear,
                                             1.0f, false, path);
    engine::Resources::Release(path);
    // A picture that does not decode counts as missing, so it also ends AddFramesUntilMissing.
    if (!sprite) {
        return false;
    }
    list.push_back(std::move(sprite));
    return true;
}
