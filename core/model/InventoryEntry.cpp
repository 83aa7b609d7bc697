/*
 * Tracks how many of an item are owned and works out its modes, texts and picture on request.
 * Modes are split and texts looked up afresh at each call, whereas the sprite is kept after its
 * first successful load.
 */
#include "core/model/InventoryEntry.h"

#include "engine/render/Texture.h"
#include "services/text/GameStrings.h"

#include <algorithm>
#include <utility>

InventoryEntry::InventoryEntry(std::string id, std::string modes, std::int32_t price, std::int32_t category,
                               std::int32_t localization)
    : id(std::move(id)), modes_(std::move(modes)), price_(price), category_(category), localization_(localization) {}

void InventoryEntry::consume(std::int32_t n) {
    // The subtraction runs in 64 bits so that it cannot overflow; 3 owned less 5 gives -2, stored
    // as 0.
    amount_ = static_cast<std::int32_t>(std::max<std::int64_t>(static_cast<std::int64_t>(amount_) - n, 0));
}

std::vector<std::string> InventoryEntry::modes() const {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t comma = modes_.find(','); comma != std::string::npos; comma = modes_.find(',', start)) {
        pieces.push_back(modes_.substr(start, comma - start));
        start = comma + 1;
    }
    // What follows the last comma: "HP,MP" yields "HP" in the loop and "MP" here.
    pieces.push_back(modes_.substr(start));
    return pieces;
}

std::string InventoryEntry::name() const {
    return GameStrings::Get("misc/items", localization_);
}

std::string InventoryEntry::description() const {
    return GameStrings::Get("misc/items", localization_ + 1);
}

std::shared_ptr<engine::Sprite> InventoryEntry::iconSprite() {
    if (!cachedIconSprite) {
        // A failed load leaves the cache empty, so the next call tries again.
        if (auto texture = engine::Texture::Load("ITEMICONS/" + id, engine::FilterMode::Bilinear)) {
            cachedIconSprite = engine::Sprite::Create(std::move(texture), {0.5f, 0.5f});
        }
    }
    return cachedIconSprite;
}
