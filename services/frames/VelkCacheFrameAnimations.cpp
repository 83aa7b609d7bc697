// Skill-effect frame animations: numbered frames under "FRAMEANIMATIONS/<folder>/", thinned by the skip
// table, with the opening frames of some animations kept decoded for the whole run.
#include "engine/codec/Utf8.h"
#include "engine/core/WorkerPool.h"
#include "engine/resources/Resources.h"
#include "services/cache/SpriteDecoder.h"
#include "services/cache/VelkCache.h"
#include "services/cache/VelkCacheContext.h"
#include "services/frames/FrameSkipTable.h"
#include "services/util/ServiceHooks.h"

#include <algorithm>
#include <vector>

VelkCache::SpriteRef VelkCache::KeptFrame(const std::string& folder, int number) {
    const auto kept = permanentPartialFrameAnimationFrames.find(folder);
    if (kept == permanentPartialFrameAnimationFrames.end()) {
        return nullptr;
    }
    const auto frame = kept->second.find(number);
    return frame == kept->second.end() ? nullptr : frame->second;
}

VelkCache::SpriteListRef VelkCache::GetFrameAnimationSprites(const std::string& name, int framesToPermaCache, float px,
                                                             float py) {
    const std::string folder = engine::Utf8::Trim(engine::Utf8::ToUpper(name));
    SpriteListRef& cached = frameAnimations[folder];
    if (!cached) {
        cached = std::make_shared<SpriteList>();
    }
    const SpriteListRef list = cached;
    const bool desktop = ServiceHooks::Ask(ServiceHooks::desktopEdition);
    const std::span<const int> skipped = FrameSkipTable::For(folder, desktop);
    // Resource lookup ignores letter case, so the upper-cased desktop folders ("ANIMATIONS-HD") find the
    // files spelled "ANIMATIONS-hd".
    const std::string path =
        "FRAMEANIMATIONS/" + folder + (desktop && VelkCacheContext::isHDAnimation(folder) ? "-hd" : "") + "/";
    const auto isSkipped = [&skipped](int n) { return std::find(skipped.begin(), skipped.end(), n) != skipped.end(); };
    // Frames are found in order and decoded a batch at a time on the worker threads; each batch is then
    // taken in order, so an unreadable or damaged frame still ends the animation where it stands.
    struct Pending {
        int number;
        int position;
        std::string resource;
        SpriteRef sprite;
    };
    const std::size_t batchSize = static_cast<std::size_t>(engine::WorkerPool::Workers() + 1) * 2;
    // n is the frame number, k the number of list positions passed.
    for (int n = 1, k = 0;;) {
        std::vector<Pending> batch;
        bool last = false;
        for (; batch.size() < batchSize; ++n, ++k) {
            while (isSkipped(n)) {
                ++n;
            }
            if (k < static_cast<int>(list->size())) {
                continue;
            }
            if (SpriteRef kept = KeptFrame(folder, n)) {
                batch.push_back({n, k, {}, std::move(kept)});
                continue;
            }
            std::string resource = path + std::to_string(n);
            if (!engine::Resources::Exists(resource, {".png"})) {
                last = true;
                break;
            }
            batch.push_back({n, k, std::move(resource), nullptr});
        }
        engine::WorkerPool::ForEach(batch.size(), [&batch, &folder, px, py](std::size_t i) {
            Pending& frame = batch[i];
            if (frame.sprite) {
                return;
            }
            // Effect frames are always compressed, whatever compressTextures says.
            if (const auto bytes = engine::Resources::ReadUncached(frame.resource, {".png"})) {
                frame.sprite = SpriteDecoder::Decode(SpriteDecoder::View(*bytes), {px, py},
                                                     engine::FilterMode::Trilinear, 1.0f, true,
                                                     folder + "/" + std::to_string(frame.number));
            }
        });
        for (Pending& frame : batch) {
            if (!frame.sprite) {
                return list;
            }
            list->push_back(frame.sprite);
            if (!frame.resource.empty() && framesToPermaCache >= 1 && frame.position + 1 <= framesToPermaCache) {
                auto& kept = permanentPartialFrameAnimationFrames[folder];
                kept[frame.number] = frame.sprite;
                if (static_cast<int>(kept.size()) == framesToPermaCache) {
                    return list;
                }
            }
        }
        if (last) {
            return list;
        }
    }
}

void VelkCache::PreloadOneFrameAnimation(const std::string& name, int frames) {
    frameAnimations[name] = GetFrameAnimationSprites(name, frames, 0.5f, 0.5f);
}

void VelkCache::UnloadOneFrameAnimation(const std::string& name) {
    frameAnimations.erase(name);
}

void VelkCache::PreloadFrameAnimations() {
    struct Preload {
        const char* effect;
        int frames;
    };
    const bool desktop = ServiceHooks::Ask(ServiceHooks::desktopEdition);
    const std::string prefix = desktop ? "ANIMATIONS-hd" : "ANIMATIONS";
    const std::vector<Preload> preloads =
        desktop ? std::vector<Preload>{{"/SUMMON", 30}, {"/TELEPORT", 15}, {"/SUMMONBACK", 30}}
                : std::vector<Preload>{{"/SUMMON", 20}};
    for (const Preload& preload : preloads) {
        const std::string folder = prefix + preload.effect;
        frameAnimations[folder] = GetFrameAnimationSprites(folder, preload.frames, 0.5f, 0.0f);
    }
}
