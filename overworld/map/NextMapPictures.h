// The large pictures that the maps the current map leads to show as they load (an under-picture, the final
// battle's backdrop), decoded on a worker thread while the player is still on the current map: entering one of
// those maps finds its pictures ready instead of decoding them in that frame, and waits only for one whose
// decode is still under way.
#pragma once

#include "engine/render/Sprite.h"

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

class NextMapPictures {
public:
    using SpriteRef = std::shared_ptr<engine::Sprite>;
    struct Wanted {
        std::string key;
        // Reads and decodes the picture; it runs on a worker thread, so it touches no cache.
        std::function<SpriteRef()> decode;
    };

    // Keeps the wanted pictures that are held or being decoded, starts decoding the others and lets go of
    // every picture not wanted.
    void Prepare(const std::vector<Wanted>& wanted);
    // Holds a picture decoded already until the next Prepare, which keeps it if it is wanted.
    void Hold(const std::string& key, SpriteRef sprite);
    // Hands the picture over, after waiting for its decode when that is still under way; none when it was
    // neither prepared nor held, or its decode failed.
    SpriteRef Take(const std::string& key);

private:
    struct Slot {
        std::shared_ptr<SpriteRef> result;
        std::shared_future<void> decoded;
    };
    std::map<std::string, std::shared_ptr<Slot>> slots_;
};
