// A bitmap font: a character sheet and its text description (the BMFont text form), laid out as one
// sprite object per character.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class BMFonte {
public:
    struct FontCharacter {
        char16_t c = 0;
        std::int32_t x = 0; // top-left corner on the sheet, y counted down from the sheet's top
        std::int32_t y = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t xOffset = 0; // from the pen to the character's left edge
        std::int32_t yOffset = 0; // from the top of the line down to the character's top edge
        std::int32_t xAdvance = 0;
    };

    // Reads a description: line 2 gives the base (its second value) and every line from the fifth to the
    // second-to-last is a character (code, x, y, width, height, x offset, y offset, x advance). A value
    // starts after "=" and runs to the next space; one without a space after it is not taken.
    class Parser {
    public:
        // Descriptions beyond these are refused rather than read.
        static constexpr std::size_t kMaxBytes = 8u << 20;
        static constexpr std::size_t kMaxValueLength = 10;

        // False, with `error` saying why, when the description is malformed: a value that is not a decimal
        // integer or is longer than ten characters, a line without the values it must give, a repeated
        // character code, a negative size, or a text too large. The tables are then left empty.
        bool Parse(std::string_view description);

        std::int32_t lineBase = 0;
        std::map<char16_t, FontCharacter> fontCharacters;
        std::string error;
    };

    // `fontFile` is the description's resource path; the font stays empty (no characters) when either is
    // missing or the description is malformed, with a log line.
    BMFonte(std::string fontFile, std::shared_ptr<engine::Sprite> bitmapFile);

    // The character's picture (pivot bottom-left, one sheet pixel per unit), cut from the sheet once and
    // kept; none for the space, a character without an entry, or a rectangle outside the sheet.
    // Nothing in the game calls this.
    std::shared_ptr<engine::Sprite> spriteForCharacter(char16_t c);
    // One child object of `parent` per UTF-16 code unit of `text`, placed from the pen, which starts at 0
    // and moves right by each character's advance; the baseline lies at the parent's y = 0.
    // Nothing in the game calls this.
    std::vector<engine::GameObject*> createSprites(std::string_view text, engine::Transform& parent);

    std::string fontFile;
    std::shared_ptr<engine::Sprite> bitmapFile;
    std::map<char16_t, FontCharacter> fontCharacters;
    std::map<char16_t, std::shared_ptr<engine::Texture>> cache;
    std::int32_t lineBase = 0;
};
