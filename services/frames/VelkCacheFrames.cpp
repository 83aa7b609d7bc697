// Numbered frame sequences of the cache: walking characters, monster battle frames, battle backgrounds,
// bubbles, grass, running dust, liquids and map effects. Low-memory mode thins the long sequences.
#include "engine/codec/Utf8.h"
#include "engine/core/WorkerPool.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/RelativePath.h"
#include "services/cache/VelkCache.h"
#include "services/cache/VelkCacheContext.h"
#include "services/util/ServiceHooks.h"

#include <algorithm>
#include <array>

namespace {

constexpr engine::Vector2 kBottomCentre{0.5f, 0.0f};
constexpr auto kTrilinear = engine::FilterMode::Trilinear;

// The highest frame number tried, not a count of frames: skipped numbers use up the range too, so
// a monster's 30 with two skipped gives at most 28 sprites.
constexpr int kCharacterFrames = 100;
constexpr int kMonsterFrames = 30;
// Frames that low-memory mode never reads.
constexpr std::array<int, 4> kCharacterLowMemorySkips = {3, 6, 9, 12};
// An idle animation of ten frames becomes 1, 2, 3, 5, 6, 7, 9, 10.
constexpr std::array<int, 2> kMonsterIdleLowMemorySkips = {4, 8};
constexpr std::array<int, 2> kMonsterAttackLowMemorySkips = {3, 6};

// The span points into the array passed in, so that array must outlive it; the constants above do.
// The mode is read when a sequence is loaded, so lists already cached keep the frames they have.
template <std::size_t N> std::span<const int> WhenLowMemory(const std::array<int, N>& skips) {
    if (VelkCacheContext::lowMemoryMode()) {
        return skips;
    }
    return {};
}

// Whether a character's name (from a save or a script) names a folder under the characters' folder; a
// name that would leave it is refused with one line, and its set stays empty.
bool UsableCharacterName(const std::string& name) {
    if (engine::RelativePath::IsSafe(name)) {
        return true;
    }
    engine::Log::Warning("[VelkCache] - refused the character name \"" + engine::Utf8::Escaped(name) + "\"");
    return false;
}

} // namespace

// Appends to the list without clearing it. The one-element span refers to a local, which is enough
// because LoadSequences is done with it on return.
void VelkCache::LoadFrames(SpriteList& list, const std::string& path, int maxFrames, std::span<const int> skipped,
                           engine::Vector2 pivot, engine::FilterMode filter) {
    const FrameSequence sequence{&list, path, maxFrames, skipped, pivot, filter};
    LoadSequences({&sequence, 1});
}

// Works in three passes: find the frames in order, decode them on the worker threads, then append
// them in order. Taking several sequences at once lets the workers share the frames of all of
// them. The caller keeps each list and each skip array alive until the call returns.
void VelkCache::LoadSequences(std::span<const FrameSequence> sequences) {
    // The frames each sequence has, up to its first missing number, found in the resource index.
    struct Frame {
        std::size_t sequence;
        std::string path;
        SpriteRef sprite;
    };
    std::vector<Frame> frames;
    for (std::size_t s = 0; s < sequences.size(); ++s) {
        const FrameSequence& sequence = sequences[s];
        for (int n = 1; n <= sequence.maxFrames; ++n) {
            // Tested before the file lookup, so a skipped number never ends the sequence: with 3
            // skipped and files 1, 2 and 4 present, 1, 2 and 4 are loaded.
            if (std::find(sequence.skipped.begin(), sequence.skipped.end(), n) != sequence.skipped.end()) {
                continue;
            }
            std::string frame = sequence.path + std::to_string(n);
            if (!engine::Resources::Exists(frame, {".png"})) {
                break;
            }
            frames.push_back({s, std::move(frame), nullptr});
        }
    }
    // Reading and decoding are the cost of a sequence, and every frame is independent of the others.
    engine::WorkerPool::ForEach(frames.size(), [&frames, sequences](std::size_t i) {
        // Each job writes only its own element, and the vector does not grow while the jobs run,
        // so no lock is needed.
        Frame& frame = frames[i];
        const FrameSequence& sequence = sequences[frame.sequence];
        if (const auto bytes = engine::Resources::ReadUncached(frame.path, {".png"})) {
            frame.sprite = DecodeArt(*bytes, sequence.pivot, sequence.filter, frame.path);
        }
    });
    // An unreadable or damaged frame (reported by the decoder) ends its sequence as a missing one does.
    std::vector<bool> ended(sequences.size(), false);
    for (Frame& frame : frames) {
        // The flag is kept per sequence, so one damaged frame does not cut the others short. If
        // frame 3 of 4 fails, the list gets 1 and 2, and 4 is dropped although it was decoded.
        if (ended[frame.sequence] || !frame.sprite) {
            ended[frame.sequence] = true;
            continue;
        }
        sequences[frame.sequence].list->push_back(std::move(frame.sprite));
    }
}

template <class Key>
VelkCache::SpriteListRef VelkCache::ScenerySequence(std::map<Key, SpriteListRef>& cache, const Key& key,
                                                    const std::string& path, int maxFrames, engine::Vector2 pivot,
                                                    engine::FilterMode filter) {
    // An empty list counts as found too, so a sequence without files is looked up once and not on
    // every request.
    if (const auto found = cache.find(key); found != cache.end()) {
        return found->second;
    }
    auto list = std::make_shared<SpriteList>();
    cache[key] = list;
    // The empty skip list means that scenery is not thinned in low-memory mode.
    LoadFrames(*list, path, maxFrames, {}, pivot, filter);
    return list;
}

VelkCache::SpriteListRef VelkCache::GetBubbleSprites(const std::string& name) {
    // Unlike the other scenery paths this one has no closing slash, so the number joins the name
    // itself: "a" reads a1, a2 and a3 from the shared folder.
    return ScenerySequence(bubbles, name, std::string(kRoot) + "bubbles-animated/" + name, 3, kBottomCentre,
                           kTrilinear);
}

VelkCache::SpriteListRef VelkCache::GetGrassFrames(int tileCode) {
    return ScenerySequence(grasses, tileCode, std::string(kRoot) + "grasses/" + std::to_string(tileCode) + "/", 10,
                           kBottomCentre, kTrilinear);
}

VelkCache::SpriteListRef VelkCache::GetRunningDustSprites(const std::string& direction) {
    return ScenerySequence(runningDustFrames, direction, std::string(kRoot) + "running-dust/" + direction + "/", 20,
                           kBottomCentre, kTrilinear);
}

VelkCache::SpriteListRef VelkCache::GetLiquidSprites(const std::string& name) {
    // The pivot is the bottom-left corner here, where the other scenery sequences use the bottom
    // centre.
    return ScenerySequence(liquidFrames, name, std::string(kRoot) + "liquids/" + name + "/", 20, {0.0f, 0.0f},
                           kTrilinear);
}

VelkCache::SpriteListRef VelkCache::GetGFXSprites(const std::string& name) {
    return ScenerySequence(gfxFrames, name, std::string(kRoot) + "gfx/" + name + "/", 50, kBottomCentre,
                           engine::FilterMode::Point);
}

// The result holds a plain pointer to the list, so the caller must keep the list alive until the
// sequence has been loaded. The idle animation keeps all its frames in low-memory mode; the
// comparison is case-sensitive.
VelkCache::FrameSequence VelkCache::CharacterAnimation(SpriteList& list, const std::string& name,
                                                       const std::string& direction, const std::string& animation) {
    const std::string path = std::string(kRoot) + "characters/" + name + "/" + direction + "/" + animation + "/";
    const std::span<const int> skipped =
        animation == "IDLE" ? std::span<const int>() : WhenLowMemory(kCharacterLowMemorySkips);
    return {&list, path, kCharacterFrames, skipped, kBottomCentre, kTrilinear};
}

// The first request for a name loads every direction and animation of the character in one batch;
// later ones are lookups only. GetCharacterSpritesMinimal shares the same map but loads just the
// animation asked for.
VelkCache::SpriteListRef VelkCache::GetCharacterSprites(const std::string& name, const std::string& direction,
                                                        const std::string& animation) {
    if (!characters.contains(name)) {
        auto set = std::make_shared<CharacterSet>();
        // Stored before the name is checked, so a refused name is logged once and later calls find
        // its empty set.
        characters[name] = set;
        const std::string body = VelkCacheContext::playerBodyName();
        if (!body.empty() && engine::Utf8::ToUpper(name) == body) {
            cachedPlayer = set;
        }
        if (!UsableCharacterName(name)) {
            return std::make_shared<SpriteList>();
        }
        std::vector<FrameSequence> sequences;
        for (const std::string& dir : directions) {
            auto byAnimation = std::make_shared<AnimationSet>();
            (*set)[dir] = byAnimation;
            for (const std::string& anim : animations) {
                auto list = std::make_shared<SpriteList>();
                (*byAnimation)[anim] = list;
                // The sequence points at a list that the set already owns, so it stays valid after
                // the local reference goes out of scope.
                sequences.push_back(CharacterAnimation(*list, name, dir, anim));
            }
        }
        LoadSequences(sequences);
    }
    const CharacterSet& set = *characters[name];
    if (const auto dir = set.find(direction); dir != set.end()) {
        if (const auto anim = dir->second->find(animation); anim != dir->second->end()) {
            return anim->second;
        }
    }
    // An unknown direction or animation gives a fresh empty list that is not cached, so the caller
    // gets a list and not null.
    return std::make_shared<SpriteList>();
}

VelkCache::SpriteListRef VelkCache::GetCharacterSpritesMinimal(const std::string& name, const std::string& direction,
                                                               const std::string& animation) {
    CharacterSetRef& set = characters[name];
    if (!set) {
        set = std::make_shared<CharacterSet>();
        if (!UsableCharacterName(name)) {
            return std::make_shared<SpriteList>();
        }
    } else if (!engine::RelativePath::IsSafe(name)) {
        return std::make_shared<SpriteList>(); // refused, with its line, when its set was made
    }
    AnimationSetRef& byAnimation = (*set)[direction];
    if (!byAnimation) {
        byAnimation = std::make_shared<AnimationSet>();
    }
    SpriteListRef& list = (*byAnimation)[animation];
    // Only a list not made before is loaded; one that came out empty is not tried again.
    if (!list) {
        list = std::make_shared<SpriteList>();
        const FrameSequence sequence = CharacterAnimation(*list, name, direction, animation);
        LoadSequences({&sequence, 1});
    }
    return list;
}

VelkCache::AnimationSetRef VelkCache::GetMonsterFrames(const std::string& name) {
    if (const auto found = monsters.find(name); found != monsters.end()) {
        return found->second;
    }
    const std::string folder =
        std::string(ServiceHooks::Ask(ServiceHooks::desktopEdition) ? "Monsters-hd/" : "Monsters/") + name;
    auto set = std::make_shared<AnimationSet>();
    // Stores the list under the upper-case key, then fills it from the lower-case subfolder, so a
    // missing subfolder leaves an empty list and not an absent key.
    const auto load = [&](const char* key, const char* subfolder, std::span<const int> skipped) {
        auto list = std::make_shared<SpriteList>();
        (*set)[key] = list;
        LoadFrames(*list, folder + "/" + subfolder + "/", kMonsterFrames, skipped, kBottomCentre, kTrilinear);
    };
    load("IDLE", "idle", WhenLowMemory(kMonsterIdleLowMemorySkips));
    load("ATTACK", "attack", WhenLowMemory(kMonsterAttackLowMemorySkips));
    load("HIT", "hit", {});
    // Stored whatever was found, so a monster without any frames is cached as three empty lists.
    monsters[name] = set;
    return set;
}

VelkCache::SpriteRef VelkCache::LoadLayer(const std::string& path, engine::Vector2 pivot) {
    const auto bytes = engine::Resources::Bytes(path, {".png"});
    if (!bytes) {
        engine::Log::Error("[VelkCache] - no background layer at " + path);
        return nullptr;
    }
    SpriteRef sprite = DecodeArt(*bytes, pivot, kTrilinear, path);
    // Released only after decoding, which still reads these bytes; the sprite is what the caller
    // keeps.
    engine::Resources::Release(path);
    return sprite;
}

VelkCache::BackgroundSetRef VelkCache::GetBackgroundSprites(const std::string& name) {
    if (const auto found = backgrounds.find(name); found != backgrounds.end()) {
        return found->second;
    }
    const std::string folder = std::string(kRoot) +
                               (ServiceHooks::Ask(ServiceHooks::desktopEdition) ? "backgrounds-hd/" : "backgrounds/") +
                               name + "/";
    SpriteRef ground = LoadLayer(folder + "GROUND", {0.5f, 0.5f});
    // Each layer is tried only if the one before it loaded, so the first failure stops the reading
    // and the check on cover alone stands for all three. Nothing is cached then, and the next call
    // tries again.
    SpriteRef sky = ground ? LoadLayer(folder + "SKY", {0.5f, 1.0f}) : nullptr;
    SpriteRef cover = sky ? LoadLayer(folder + "COVER", kBottomCentre) : nullptr;
    if (!cover) {
        return nullptr;
    }
    auto set = std::make_shared<BackgroundSet>(BackgroundSet{{"ground", ground}, {"sky", sky}, {"cover", cover}});
    backgrounds[name] = set;
    // The name matches in any letter case. The extra layers go under lower-cased keys like the
    // main ones, so RAY1 is found as "ray1".
    if (engine::Utf8::ToLower(name) == "abstract") {
        // The main layers stay cached even when an extra one is missing.
        for (const char* layer : {"LINES", "RAY1", "RAY2"}) {
            SpriteRef extra = LoadLayer(folder + layer, {0.0f, 1.0f});
            if (!extra) {
                return nullptr;
            }
            (*set)[engine::Utf8::ToLower(layer)] = extra;
        }
    }
    return set;
}
