/*
 * Turns a font description and its sheet into character textures and laid-out objects. The
 * constructor parses the description once into fontCharacters and lineBase, and a failed load
 * leaves that map empty, so every later lookup misses. createSprites walks the text with a pen and
 * asks spriteForCharacter for each picture, which copies the character's pixels out of the sheet
 * on first use and keeps the texture in cache.
 */
#include "services/fonts/BMFonte.h"

#include "engine/codec/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"

#include <cstring>

namespace {

constexpr char16_t kSpace = 32;
// Must equal BMLabel::kDefaultOrder: the label assumes this order after a rebuild without reading
// it back, and would otherwise skip a needed SetSortingOrder.
constexpr int kCharacterOrder = 200;

// Characters are keyed by UTF-16 code unit, so a code point above 0xFFFF becomes a surrogate pair:
// U+1F600 gives offset 0xF600, then 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
std::u16string CodeUnits(std::string_view text) {
    std::u16string units;
    for (const char32_t point : engine::Utf8::Decode(text)) {
        if (point > 0xFFFF) {
            const char32_t offset = point - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(point));
        }
    }
    return units;
}

} // namespace

BMFonte::BMFonte(std::string fontFile, std::shared_ptr<engine::Sprite> bitmapFile)
    : fontFile(std::move(fontFile)), bitmapFile(std::move(bitmapFile)) {
    const auto description =
        this->fontFile.empty() ? nullptr : engine::Resources::Text(this->fontFile, {".fnt", ".txt"});
    if (!description || !this->bitmapFile) {
        engine::Log::Warning("[BMFonte] - the font " + this->fontFile + " has no description or no sheet");
        return;
    }
    Parser parser;
    if (!parser.Parse(*description)) {
        engine::Log::Error("[BMFonte] - the font " + this->fontFile + " is malformed: " + parser.error);
        return;
    }
    fontCharacters = std::move(parser.fontCharacters);
    lineBase = parser.lineBase;
}

std::shared_ptr<engine::Sprite> BMFonte::spriteForCharacter(char16_t c) {
    const auto entry = fontCharacters.find(c);
    if (c == kSpace || entry == fontCharacters.end()) {
        return nullptr;
    }
    auto cached = cache.find(c);
    if (cached == cache.end()) {
        const FontCharacter& character = entry->second;
        // The check below subtracts the character's size from the sheet's, since x + width could
        // overflow for large parsed values.
        const engine::Texture& sheet = *bitmapFile->GetTexture();
        // x and y name the rectangle's top-left corner with y counted down from the top, as the sheet's rows are.
        if (character.width <= 0 || character.height <= 0 || character.x < 0 || character.y < 0 ||
            character.x > sheet.Width() - character.width || character.y > sheet.Height() - character.height) {
            engine::Log::Warning("[BMFonte] - character " + std::to_string(c) + " of " + fontFile +
                                 " lies outside its sheet");
            return nullptr;
        }
        const auto rowBytes = static_cast<std::size_t>(character.width) * 4;
        std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(character.height));
        for (int row = 0; row < character.height; ++row) {
            // Byte offset of the row's first pixel at four bytes each: on a sheet 256 wide, x =
            // 10, y = 2 and row = 1 give (3 * 256 + 10) * 4 = 3112.
            const std::size_t from =
                (static_cast<std::size_t>(character.y + row) * static_cast<std::size_t>(sheet.Width()) +
                 static_cast<std::size_t>(character.x)) *
                4;
            std::memcpy(pixels.data() + rowBytes * static_cast<std::size_t>(row), sheet.Pixels().data() + from,
                        rowBytes);
        }
        auto texture =
            std::make_shared<engine::Texture>(fontFile + "#" + std::to_string(c), character.width, character.height,
                                              std::move(pixels), engine::FilterMode::Trilinear);
        cached = cache.emplace(c, std::move(texture)).first;
    }
    return engine::Sprite::Create(cached->second, {0.0f, 0.0f});
}

std::vector<engine::GameObject*> BMFonte::createSprites(std::string_view text, engine::Transform& parent) {
    std::vector<engine::GameObject*> objects;
    float pen = 0.0f;
    for (const char16_t ch : CodeUnits(text)) {
        const std::string shown = engine::Utf8::Encode(static_cast<char32_t>(ch));
        engine::GameObject* object = engine::GameObject::Create(shown, &parent);
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(spriteForCharacter(ch));
        renderer->SetSortingOrder(kCharacterOrder);
        objects.push_back(object);
        // The space has no picture but can have an entry, whose advance still moves the pen. A
        // character without an entry keeps its object in the list, unplaced, and the pen stays
        // put.
        const auto entry = fontCharacters.find(ch);
        if (entry == fontCharacters.end()) {
            engine::Log::Warning("FontCharacter not found for character '" + shown + "' using font " + fontFile);
            continue;
        }
        const FontCharacter& character = entry->second;
        // The sprite's pivot is bottom-left, so this y is its lower edge: lineBase 26, height 24
        // and yOffset 8 give -6, a character reaching 6 below the baseline.
        object->transform().SetLocalPosition({pen + static_cast<float>(character.xOffset),
                                              static_cast<float>(lineBase - character.height - character.yOffset),
                                              0.0f});
        pen += static_cast<float>(character.xAdvance);
    }
    return objects;
}
