// One item of the catalogue: its use modes, price, group and text line, and how many the player owns.
#pragma once

#include "engine/render/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class InventoryEntry {
public:
    InventoryEntry(std::string id, std::string modes, std::int32_t price, std::int32_t category,
                   std::int32_t localization);

    std::string id;

    std::int32_t amount() const { return amount_; }
    // No lower or upper limit.
    void setAmount(std::int32_t n) { amount_ = n; }
    // Never below 0.
    void consume(std::int32_t n);
    void equip() { equipped_ = 1; }
    void unequip() { equipped_ = 0; }
    bool equipped() const { return equipped_ == 1; }
    std::int32_t category() const { return category_; }
    std::int32_t price() const { return price_; }
    // The modes split at every comma, untrimmed; the empty text gives one empty mode.
    std::vector<std::string> modes() const;
    // Name and description lines of the text table "misc/items" (the description is the line after the name).
    std::string name() const;
    std::string description() const;
    // The sprite "ITEMICONS/" + id, loaded once it exists; none while it is missing.
    std::shared_ptr<engine::Sprite> iconSprite();

private:
    std::string modes_;
    std::int32_t price_;
    std::int32_t category_;
    std::int32_t localization_;
    std::int32_t amount_ = 0;
    std::int32_t equipped_ = 0;
    std::shared_ptr<engine::Sprite> cachedIconSprite;
};
