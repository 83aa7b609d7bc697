// The keyless scramble of save texts and purchase records: Base64 and reversal layers whose counts travel
// inside the text, ending in "!==".
#include "core/save/VelkSaveData.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Utf8.h"
#include "engine/random/Random.h"

namespace {

// Closes every scrambled text. It is added after the last reversal, so the reader has to cut it
// off before it reverses and decodes.
constexpr std::string_view kEnding = "!==";
// A scrambled text of this many characters or more carries three inserted digits after its fourth.
constexpr std::size_t kInsertFrom = 15;
constexpr std::size_t kInsertAt = 4;
constexpr std::size_t kInsertLength = 3;

// Reverses first and encodes second; Unlayer must undo the two steps in the opposite order.
std::string Layer(std::string text) {
    return VelkSaveData::encode64(VelkSaveData::reverseString(text));
}

std::optional<std::string> Unlayer(const std::string& text) {
    auto decoded = VelkSaveData::decode64(text);
    if (!decoded) {
        return std::nullopt;
    }
    return VelkSaveData::reverseString(*decoded);
}

// The layer count a writer put into the text as one digit; none when the character is no digit.
std::optional<int> LayerCount(char digit) {
    if (digit < '0' || digit > '9') {
        return std::nullopt;
    }
    return digit - '0';
}

} // namespace

std::string VelkSaveData::reverseString(std::string_view text) {
    // Reversal works on whole characters: reversing the bytes of a multi-byte character would give
    // invalid UTF-8, which decode64 would replace on the way back.
    std::u32string characters = engine::Utf8::Decode(text);
    return engine::Utf8::Encode(std::u32string(characters.rbegin(), characters.rend()));
}

std::string VelkSaveData::encode64(std::string_view text) {
    return engine::Base64::Encode(text);
}

std::optional<std::string> VelkSaveData::decode64(std::string_view text) {
    std::string bytes;
    if (!engine::Base64::Decode(text, bytes)) {
        return std::nullopt;
    }
    return engine::Utf8::Sanitize(bytes);
}

std::string VelkSaveData::protectString(std::string_view text) {
    std::string scrambled(text);
    const int inner = engine::Random::Range(1, 3);
    for (int i = 0; i < inner; ++i) {
        scrambled = Layer(std::move(scrambled));
    }
    // The inner count goes at the back, under the outer layers, so it can be read only once those
    // are peeled. With inner 2 the text is now two layers followed by "2".
    scrambled += std::to_string(inner);
    const int outer = engine::Random::Range(1, 3);
    for (int i = 0; i < outer; ++i) {
        scrambled = Layer(std::move(scrambled));
    }
    // The outer count goes in front, beneath just this last encoding, because the reader needs it
    // before it can peel a layer.
    std::string result = reverseString(encode64(std::to_string(outer) + scrambled));
    result += kEnding;
    if (result.size() < kInsertFrom) {
        return result;
    }
    // Both bounds have three digits, matching the fixed kInsertLength that the reader removes:
    // "ABCDEFGH..." with 457 becomes "ABCD457EFGH...".
    result.insert(kInsertAt, std::to_string(engine::Random::Range(200, 800)));
    return result;
}

std::optional<std::string> VelkSaveData::unprotectString(std::string_view text) {
    std::string scrambled(text);
    // The writer's length test works here too: a text left without digits has at most 14
    // characters, one with them at least 18.
    if (scrambled.size() >= kInsertFrom) {
        scrambled.erase(kInsertAt, kInsertLength);
    }
    // Without this check the subtraction below would wrap around for a text under three
    // characters.
    if (scrambled.size() < kEnding.size()) {
        return std::nullopt;
    }
    scrambled.resize(scrambled.size() - kEnding.size());
    auto outerText = decode64(reverseString(scrambled));
    if (!outerText || outerText->empty()) {
        return std::nullopt;
    }
    const auto outer = LayerCount(outerText->front());
    if (!outer) {
        return std::nullopt;
    }
    std::string layered = outerText->substr(1);
    for (int i = 0; i < *outer; ++i) {
        auto next = Unlayer(layered);
        if (!next) {
            return std::nullopt;
        }
        layered = std::move(*next);
    }
    // back() needs at least one character, and the peeled layers may leave none.
    if (layered.empty()) {
        return std::nullopt;
    }
    const auto inner = LayerCount(layered.back());
    if (!inner) {
        return std::nullopt;
    }
    layered.pop_back();
    for (int i = 0; i < *inner; ++i) {
        auto next = Unlayer(layered);
        if (!next) {
            return std::nullopt;
        }
        layered = std::move(*next);
    }
    return layered;
}
