// The single-sprite and clip loaders of the cache.
#include "engine/codec/Utf8.h"
#include "engine/core/WorkerPool.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "services/cache/VelkCache.h"
#include "services/cache/VelkCacheContext.h"
#include "services/util/ServiceHooks.h"

namespace {

// Pivots are fractions of the picture's size: on a picture 64 pixels wide this one lies 32 pixels
// from the left, on the bottom edge.
constexpr engine::Vector2 kBottomCentre{0.5f, 0.0f};
constexpr engine::Vector2 kBottomRight{1.0f, 0.0f};
constexpr auto kTrilinear = engine::FilterMode::Trilinear;

} // namespace

// Touches no map and keeps its state in locals, which is what lets the batch loaders run it on
// several threads at once.
VelkCache::SpriteRef VelkCache::ReadSprite(const std::string& name, const SpriteSource& source,
                                           const std::optional<SpriteSource>& fallback) {
    // Follows the folder that supplied the bytes, so the sprite gets that folder's pivot and
    // filter and not those of the first choice.
    const SpriteSource* used = &source;
    std::string path = kRoot + source.folder + "/" + name;
    auto bytes = engine::Resources::ReadUncached(path, {".png"});
    // The fallback is for a missing picture only. One that is found but damaged gives none from
    // DecodeArt, and the second folder is not tried.
    if (!bytes && fallback) {
        used = &*fallback;
        path = kRoot + fallback->folder + "/" + name;
        bytes = engine::Resources::ReadUncached(path, {".png"});
    }
    if (!bytes) {
        // After a failed fallback `path` names the second folder, so the log line shows the last
        // place tried.
        engine::Log::Error("[VelkCache] - no picture at " + path);
        return nullptr;
    }
    return DecodeArt(*bytes, used->pivot, used->filter, path);
}

// `key` finds the entry and `name` finds the file; they differ in type for skill icons and in
// content for maps. A hit returns before `source` is looked at, so the folder, pivot and filter of
// the first successful load stay until a clear.
template <class Key>
VelkCache::SpriteRef VelkCache::LoadSprite(std::map<Key, SpriteRef>& cache, const Key& key, const std::string& name,
                                           const SpriteSource& source, const std::optional<SpriteSource>& fallback) {
    if (const auto found = cache.find(key); found != cache.end()) {
        return found->second;
    }
    SpriteRef sprite = ReadSprite(name, source, fallback);
    // Keeps null out of the map, since a hit above is returned without a check.
    if (sprite) {
        cache[key] = sprite;
    }
    return sprite;
}

VelkCache::SpriteRef VelkCache::GetElementIconSprite(const std::string& name) {
    return LoadSprite(elementIcons, name, name, {"elements", kBottomCentre, kTrilinear});
}

VelkCache::SpriteRef VelkCache::GetUIPicture(const std::string& name) {
    return LoadSprite(uiPictures, name, name, {"ui", kBottomCentre, kTrilinear});
}

VelkCache::SpriteRef VelkCache::GetItemIconSprite(const std::string& name) {
    return LoadSprite(itemIcons, name, name, {"item-icons", kBottomCentre, kTrilinear});
}

VelkCache::SpriteRef VelkCache::GetStatusIconSprite(const std::string& name) {
    return LoadSprite(statusIcons, name, name, {"status-icons", kBottomCentre, kTrilinear});
}

VelkCache::SpriteRef VelkCache::GetStorySlide(const std::string& name) {
    std::string slide = name;
    // The desktop edition draws its female avatar on a slide of her own.
    const std::string body = VelkCacheContext::playerBodyName();
    // The body name is lower-cased first, so "Female" matches as well as "female". Other slides,
    // and slide "12" for other bodies, keep their own name.
    if (ServiceHooks::Ask(ServiceHooks::desktopEdition) && name == "12" &&
        engine::Utf8::ToLower(body).find("female") != std::string::npos) {
        slide = "13";
    }
    // The slide chosen is both key and file name, so "12" and "13" have separate entries and a
    // change of body cannot bring up the wrong one.
    return LoadSprite(storySlides, slide, slide, {"story-slides", kBottomCentre, kTrilinear});
}

VelkCache::SpriteRef VelkCache::GetFaceSprite(const std::string& name) {
    if (ServiceHooks::Ask(ServiceHooks::desktopEdition)) {
        // Both folders share the key, so a face found only in "faces" is cached like any other and
        // the next request does not try "faces-hd" again.
        return LoadSprite(faces, name, name, {"faces-hd", kBottomCentre, kTrilinear},
                          SpriteSource{"faces", kBottomCentre, kTrilinear});
    }
    return LoadSprite(faces, name, name, {"faces", kBottomCentre, kTrilinear});
}

VelkCache::SpriteRef VelkCache::GetTrainerSprite(const std::string& name) {
    if (ServiceHooks::Ask(ServiceHooks::desktopEdition)) {
        // The two sources differ in more than folder: a picture from "trainers-hd" is anchored
        // bottom right with point filtering, one from "trainers" bottom centre with trilinear.
        return LoadSprite(trainers, name, name, {"trainers-hd", kBottomRight, engine::FilterMode::Point},
                          SpriteSource{"trainers", kBottomCentre, kTrilinear});
    }
    return LoadSprite(trainers, name, name, {"trainers", kBottomRight, engine::FilterMode::Point});
}

VelkCache::SpriteRef VelkCache::GetDatabaseFrameSprite(const std::string& name) {
    // There is no fallback here: on the desktop a frame missing from "database-frames-hd" gives
    // none, even if the other folder has it.
    const char* folder = ServiceHooks::Ask(ServiceHooks::desktopEdition) ? "database-frames-hd" : "database-frames";
    return LoadSprite(databaseFrames, name, name, {folder, kBottomCentre, kTrilinear});
}

VelkCache::SpriteSource VelkCache::MapLayerSource(int id) {
    return {"maps/" + std::to_string(id), kBottomCentre, engine::FilterMode::Point};
}

// The single and the batch loader both build their keys here, so each finds what the other stored.
// Layer "sky" of map 3 becomes "3/sky", apart from the "sky" of every other map.
std::string VelkCache::MapLayerKey(int id, const std::string& name) {
    return std::to_string(id) + "/" + name;
}

VelkCache::SpriteRef VelkCache::GetMapSprite(int id, const std::string& name) {
    return LoadSprite(maps, MapLayerKey(id, name), name, MapLayerSource(id));
}

// Works in three passes: look up, decode in parallel, store. `maps` is touched only in the first
// and last, on the calling thread, because std::map does not allow unsynchronized writes.
std::vector<VelkCache::SpriteRef> VelkCache::GetMapSprites(int id, std::span<const std::string> names) {
    // Sized before the workers start, so each writes to an element of its own and the vector never
    // reallocates under them.
    std::vector<SpriteRef> sprites(names.size());
    std::vector<std::size_t> missing;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (const auto found = maps.find(MapLayerKey(id, names[i])); found != maps.end()) {
            sprites[i] = found->second;
        } else {
            // Keeps positions rather than names, so results land in the order asked for: with
            // three names and only the second cached, `missing` is 0, 2.
            missing.push_back(i);
        }
    }
    const SpriteSource source = MapLayerSource(id);
    engine::WorkerPool::ForEach(missing.size(),
                                [&](std::size_t m) { sprites[missing[m]] = ReadSprite(names[missing[m]], source); });
    for (const std::size_t i : missing) {
        // A picture that failed stays null at its position in the result and is not cached.
        if (sprites[i]) {
            maps[MapLayerKey(id, names[i])] = sprites[i];
        }
    }
    return sprites;
}

VelkCache::SpriteRef VelkCache::GetPictureSprite(const std::string& name) {
    return GetPictureSprite(name, kTrilinear);
}

VelkCache::SpriteRef VelkCache::GetPictureSprite(const std::string& name, engine::FilterMode filter) {
    return LoadSprite(pictures, name, name, {"pictures", kBottomCentre, filter});
}

void VelkCache::PreloadPictures(std::span<const std::string> names) {
    std::vector<std::string> missing;
    for (const std::string& name : names) {
        // A name given twice is queued once, so no two workers decode the same picture.
        if (!pictures.contains(name) && std::find(missing.begin(), missing.end(), name) == missing.end()) {
            missing.push_back(name);
        }
    }
    std::vector<SpriteRef> sprites(missing.size());
    // Slot i belongs to missing[i] alone; the map is filled afterwards on the calling thread.
    engine::WorkerPool::ForEach(missing.size(), [&](std::size_t i) { sprites[i] = ReadPictureSprite(missing[i]); });
    for (std::size_t i = 0; i < missing.size(); ++i) {
        if (sprites[i]) {
            pictures[missing[i]] = sprites[i];
        }
    }
}

VelkCache::SpriteRef VelkCache::ReadPictureSprite(const std::string& name) {
    // Always trilinear, so once such a sprite is in `pictures`, a request for another filter still
    // gets this one.
    return ReadSprite(name, {"pictures", kBottomCentre, kTrilinear});
}

VelkCache::SpriteRef VelkCache::GetSkillIconSprite(int id) {
    // The number is the key and its decimal text the file name: id 7 reads "skill-icons/7".
    return LoadSprite(skillIcons, id, std::to_string(id), {"skill-icons", kBottomCentre, kTrilinear});
}

VelkCache::ClipRef VelkCache::LoadClip(std::map<std::string, ClipRef>& cache, const std::string& folder,
                                       const std::string& name) {
    if (const auto found = cache.find(name); found != cache.end()) {
        return found->second;
    }
    const std::string path = kRoot + folder + "/" + name;
    ClipRef clip = engine::AudioClip::Load(path);
    if (!clip) {
        // An unreadable clip has been reported by the decoder already.
        if (!engine::Resources::Exists(path, {".wav", ".ogg"})) {
            engine::Log::Error("[VelkCache] - no audio clip at " + path);
        }
        return nullptr;
    }
    // Reached only with a loaded clip, so a failure leaves the cache as it was. From here the map
    // holds the clip, and the resource at `path` can be let go.
    cache[name] = clip;
    engine::Resources::Release(path);
    return clip;
}

VelkCache::ClipRef VelkCache::GetBGM(const std::string& name) {
    // Music and effects have separate maps, so the bare name is enough as a key even when both
    // folders hold a clip of that name.
    return LoadClip(bgm, "audio/bgm", name);
}

VelkCache::ClipRef VelkCache::GetSFX(const std::string& name) {
    return LoadClip(sfx, "audio/sfx", name);
}
