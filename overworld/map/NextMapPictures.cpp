#include "overworld/map/NextMapPictures.h"

#include "engine/core/WorkerPool.h"
#include "engine/log/Log.h"

#include <exception>

void NextMapPictures::Prepare(const std::vector<Wanted>& wanted) {
    std::map<std::string, std::shared_ptr<Slot>> kept;
    for (const Wanted& picture : wanted) {
        if (kept.contains(picture.key)) {
            continue;
        }
        if (const auto held = slots_.find(picture.key); held != slots_.end()) {
            kept.emplace(picture.key, held->second);
            continue;
        }
        // The worker fills a result it shares with the slot, so one let go of mid-decode stays valid. The work
        // holds the result and not the slot: the slot holds the work's future, which holds the work.
        auto slot = std::make_shared<Slot>();
        slot->result = std::make_shared<SpriteRef>();
        slot->decoded =
            engine::WorkerPool::Start([result = slot->result, decode = picture.decode] { *result = decode(); }).share();
        kept.emplace(picture.key, std::move(slot));
    }
    slots_ = std::move(kept);
}

void NextMapPictures::Hold(const std::string& key, SpriteRef sprite) {
    auto slot = std::make_shared<Slot>();
    slot->result = std::make_shared<SpriteRef>(std::move(sprite));
    slots_[key] = std::move(slot);
}

NextMapPictures::SpriteRef NextMapPictures::Take(const std::string& key) {
    const auto found = slots_.find(key);
    if (found == slots_.end()) {
        return nullptr;
    }
    const std::shared_ptr<Slot> slot = found->second;
    slots_.erase(found);
    if (slot->decoded.valid()) {
        try {
            slot->decoded.get();
        } catch (const std::exception& error) {
            engine::Log::Error("[VelkMap] The picture " + key + " could not be decoded ahead: " + error.what());
            return nullptr;
        }
    }
    return *slot->result;
}
