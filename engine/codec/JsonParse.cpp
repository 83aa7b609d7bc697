// Reading JSON text (RFC 8259, UTF-8) straight into the node tree, keeping number literals as written so
// the tree can keep every scalar as text. It accepts and refuses what the JSON library does: a leading byte
// order mark is skipped, text must be valid UTF-8 without raw control characters, escapes are checked
// (surrogates in pairs), numbers that overflow a double are refused, and integers read as the library
// reads them ("-0" is "0").
#include "engine/codec/Json.h"
#include "engine/codec/Utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <locale.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace {

// Deeper documents are refused: the tree is freed and written recursively, and no text the game reads
// nests more than a few levels.
constexpr std::size_t MaxDepth = 256;
// Repeated keys named in a parse result; the count covers the rest.
constexpr std::size_t MaxListedDuplicates = 8;

// The bytes a string takes as they are: ASCII but the quote, the backslash and control characters.
constexpr std::array<bool, 256> kPlainInString = [] {
    std::array<bool, 256> plain{};
    for (int byte = 0x20; byte < 0x80; ++byte) {
        plain[static_cast<std::size_t>(byte)] = byte != '"' && byte != '\\';
    }
    return plain;
}();

} // namespace

// Reads the text by recursive descent, each value made straight in its place in the tree. The members or
// elements of an open container gather in a scratch list kept for its depth, which a closed container takes.
class JsonTreeReader {
public:
    JsonTreeReader(std::string_view text, Json::ParseResult& result, Json::DuplicateKeys duplicates)
        : at_(text.data()), end_(text.data() + text.size()), begin_(text.data()), result_(result),
          duplicates_(duplicates) {
        // Reserved at once: a container holds a reference to its depth's list while deeper ones are added.
        members_.reserve(MaxDepth);
        items_.reserve(MaxDepth);
    }

    const std::string& Error() const { return error_; }

    bool Document(Json& root) {
        if (end_ - at_ >= 1 && static_cast<unsigned char>(*at_) == 0xEF) {
            if (end_ - at_ < 3 || static_cast<unsigned char>(at_[1]) != 0xBB ||
                static_cast<unsigned char>(at_[2]) != 0xBF) {
                return Fail("invalid byte order mark");
            }
            at_ += 3;
        }
        SkipBlanks();
        if (!Value(root)) {
            return false;
        }
        SkipBlanks();
        return at_ == end_ || Fail("text after the end of the document");
    }

private:
    // Objects up to this many members are searched member by member for a repeated key; larger ones get an
    // index, so a large object is still read in linear time.
    static constexpr std::size_t kIndexedFrom = 16;

    bool Fail(const std::string& what) { return Refuse(what + " at byte " + std::to_string(at_ - begin_)); }

    bool Refuse(std::string message) {
        if (error_.empty()) {
            error_ = std::move(message);
        }
        return false;
    }

    void SkipBlanks() {
        while (at_ < end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) {
            ++at_;
        }
    }

    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word) {
            return Fail("invalid literal");
        }
        at_ += word.size();
        return true;
    }

    // `into` is a null node; a text value is read straight into its text.
    static std::string& MakeText(Json& into) {
        new (&into.text_) std::string();
        into.kind_ = Json::Kind::String;
        return into.text_;
    }

    // true / false, kept as their text.
    bool Word(std::string_view word, Json& into) {
        if (!Literal(word)) {
            return false;
        }
        MakeText(into) = word;
        return true;
    }

    // The value at the reading position, made in `into`, a null node.
    bool Value(Json& into) {
        if (at_ == end_) {
            return Fail("unexpected end of text");
        }
        switch (*at_) {
        case '{':
            return Object(into);
        case '[':
            return Array(into);
        case '"':
            return String(MakeText(into));
        case 't':
            return Word("true", into);
        case 'f':
            return Word("false", into);
        case 'n':
            return Literal("null");
        default:
            return Number(into);
        }
    }

    // The members or elements of an object or array, from its opening to its closing character.
    template <class Item> bool Items(char close, const Item& item) {
        ++at_;
        SkipBlanks();
        if (at_ < end_ && *at_ == close) {
            ++at_;
            return true;
        }
        for (;;) {
            if (!item()) {
                return false;
            }
            SkipBlanks();
            if (at_ < end_ && *at_ == ',') {
                ++at_;
                SkipBlanks();
                continue;
            }
            if (at_ < end_ && *at_ == close) {
                ++at_;
                return true;
            }
            return Fail(std::string("expected ',' or '") + close + "'");
        }
    }

    // The scratch list of the container about to open, or none when the document nests too deep.
    template <class T> std::vector<T>* Scratch(std::vector<std::vector<T>>& lists) {
        if (depth_ >= MaxDepth) {
            Refuse("nesting deeper than " + std::to_string(MaxDepth) + " levels");
            return nullptr;
        }
        if (lists.size() <= depth_) {
            lists.resize(depth_ + 1);
        }
        return &lists[depth_];
    }

    // Member positions of an object with many members by the hash of their keys (open addressing, position + 1
    // in a slot, 0 for a free one), so that repeated keys are found without a linear search or a copy of a key.
    using MemberIndex = std::vector<std::size_t>;

    // Where the search for `key` starts; the index's size is a power of two.
    static std::size_t FirstSlot(const MemberIndex& index, std::string_view key) {
        return std::hash<std::string_view>{}(key) & (index.size() - 1);
    }

    static std::size_t NextSlot(const MemberIndex& index, std::size_t slot) { return (slot + 1) & (index.size() - 1); }

    static void AddToIndex(MemberIndex& index, const std::vector<Json::Member>& members, std::size_t position) {
        std::size_t slot = FirstSlot(index, members[position].key);
        while (index[slot] != 0) {
            slot = NextSlot(index, slot);
        }
        index[slot] = position + 1;
    }

    // The index rebuilt for the members before the last one, at most half full once the last one is added.
    static void Reindex(MemberIndex& index, const std::vector<Json::Member>& members) {
        std::size_t slots = 64;
        while (slots < 2 * members.size()) {
            slots *= 2;
        }
        index.assign(slots, 0);
        for (std::size_t i = 0; i + 1 < members.size(); ++i) {
            AddToIndex(index, members, i);
        }
    }

    // The place among `members` of an earlier member named like the last one; none when there is none.
    static std::optional<std::size_t> FindRepeat(const std::vector<Json::Member>& members, MemberIndex& index) {
        const std::string& key = members.back().key;
        const std::size_t earlier = members.size() - 1;
        if (earlier < kIndexedFrom) {
            for (std::size_t i = 0; i < earlier; ++i) {
                if (members[i].Is(key)) {
                    return i;
                }
            }
            return std::nullopt;
        }
        if (index.size() < 2 * members.size()) {
            Reindex(index, members);
        }
        for (std::size_t slot = FirstSlot(index, key); index[slot] != 0; slot = NextSlot(index, slot)) {
            if (members[index[slot] - 1].Is(key)) {
                return index[slot] - 1;
            }
        }
        AddToIndex(index, members, earlier);
        return std::nullopt;
    }

    void NoteDuplicate(const std::string& key) {
        ++result_.duplicateCount;
        std::vector<std::string>& keys = result_.duplicateKeys;
        if (keys.size() < MaxListedDuplicates && std::find(keys.begin(), keys.end(), key) == keys.end()) {
            keys.push_back(key);
        }
    }

    bool Member(std::vector<Json::Member>& members, MemberIndex& index) {
        if (at_ == end_ || *at_ != '"') {
            return Fail("expected a member name");
        }
        members.emplace_back();
        if (!String(members.back().key)) {
            return false;
        }
        SkipBlanks();
        if (at_ == end_ || *at_ != ':') {
            return Fail("expected ':'");
        }
        ++at_;
        SkipBlanks();
        const std::optional<std::size_t> repeat = FindRepeat(members, index);
        if (!repeat) {
            return Value(members.back().value);
        }
        // A repeated key is reported where it stands; its value replaces the earlier one or is dropped.
        NoteDuplicate(members.back().key);
        members.pop_back();
        Json value;
        if (!Value(value)) {
            return false;
        }
        if (duplicates_ == Json::DuplicateKeys::LastWins) {
            members[*repeat].value = std::move(value);
        }
        return true;
    }

    // The closed container's values, in a vector of their exact size. The list itself is handed over when it
    // has that size, and the depth gets a new one made for as many values (up to a bound, so that a huge list
    // is not made twice): the containers at one depth of a save are alike (units, switches), so most are
    // taken without moving a value.
    template <class T> static std::vector<T> TakeAll(std::vector<T>& scratch) {
        constexpr std::size_t kLargestForeseen = 1024;
        const std::size_t size = scratch.size();
        std::vector<T> taken = std::move(scratch);
        if (taken.capacity() != size) {
            taken.shrink_to_fit();
        }
        scratch = std::vector<T>();
        scratch.reserve(std::min(size, kLargestForeseen));
        return taken;
    }

    bool Object(Json& into) {
        std::vector<Json::Member>* members = Scratch(members_);
        if (members == nullptr) {
            return false;
        }
        MemberIndex index;
        ++depth_;
        const bool read = Items('}', [&] { return Member(*members, index); });
        --depth_;
        if (read) {
            new (&into.members_) std::vector<Json::Member>(TakeAll(*members));
            into.kind_ = Json::Kind::Object;
        }
        members->clear();
        return read;
    }

    bool Array(Json& into) {
        std::vector<Json>* items = Scratch(items_);
        if (items == nullptr) {
            return false;
        }
        ++depth_;
        const bool read = Items(']', [&] { return Value(items->emplace_back()); });
        --depth_;
        if (read) {
            new (&into.items_) std::vector<Json>(TakeAll(*items));
            into.kind_ = Json::Kind::Array;
        }
        items->clear();
        return read;
    }

    // Four hex digits of a \\u escape.
    bool Hex(std::uint32_t& value) {
        if (end_ - at_ < 4) {
            return false;
        }
        const auto read = std::from_chars(at_, at_ + 4, value, 16);
        at_ += 4;
        return read.ec == std::errc() && read.ptr == at_;
    }

    bool String(std::string& out) {
        ++at_;
        for (;;) {
            // Plain characters are taken a run at a time.
            const char* run = at_;
            while (at_ < end_ && kPlainInString[static_cast<unsigned char>(*at_)]) {
                ++at_;
            }
            out.append(run, static_cast<std::size_t>(at_ - run));
            if (at_ == end_) {
                return Fail("unterminated string");
            }
            const unsigned char c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) {
                return Fail("control character in a string");
            }
            if (c >= 0x80) {
                const std::size_t length =
                    Utf8::ValidLength(std::string_view(at_, static_cast<std::size_t>(end_ - at_)));
                if (length == 0) {
                    return Fail("invalid UTF-8 in a string");
                }
                out.append(at_, length);
                at_ += length;
                continue;
            }
            if (!Escape(out)) {
                return false;
            }
        }
    }

    bool Escape(std::string& out) {
        ++at_;
        if (at_ == end_) {
            return Fail("unterminated string");
        }
        const char c = *at_++;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return Fail("invalid escape in a string");
        }
        std::uint32_t code = 0;
        if (!Hex(code)) {
            return Fail("invalid \\u escape");
        }
        if (code >= 0xDC00 && code <= 0xDFFF) {
            return Fail("low surrogate without a high one");
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') {
                return Fail("high surrogate without a low one");
            }
            at_ += 2;
            if (!Hex(low) || low < 0xDC00 || low > 0xDFFF) {
                return Fail("high surrogate without a low one");
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        out += Utf8::Encode(static_cast<char32_t>(code));
        return true;
    }

    static bool Digit(const char* at, const char* end) { return at < end && *at >= '0' && *at <= '9'; }

    bool Number(Json& into) {
        const char* start = at_;
        const bool negative = *at_ == '-';
        if (negative) {
            ++at_;
        }
        if (!Digit(at_, end_)) {
            return Fail("invalid value");
        }
        if (*at_ == '0') {
            ++at_;
        } else {
            while (Digit(at_, end_)) {
                ++at_;
            }
        }
        bool integer = true;
        if (at_ < end_ && *at_ == '.') {
            integer = false;
            ++at_;
            if (!Digit(at_, end_)) {
                return Fail("invalid number");
            }
            while (Digit(at_, end_)) {
                ++at_;
            }
        }
        if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
            integer = false;
            ++at_;
            if (at_ < end_ && (*at_ == '+' || *at_ == '-')) {
                ++at_;
            }
            if (!Digit(at_, end_)) {
                return Fail("invalid number");
            }
            while (Digit(at_, end_)) {
                ++at_;
            }
        }
        const std::string_view literal(start, static_cast<std::size_t>(at_ - start));
        if (integer) {
            // Integers are read as 64-bit numbers and written back; one that does not fit is a real number.
            if (negative) {
                std::int64_t value = 0;
                const auto read = std::from_chars(start, at_, value);
                if (read.ec == std::errc()) {
                    MakeText(into) = std::to_string(value);
                    return true;
                }
            } else {
                std::uint64_t value = 0;
                if (std::from_chars(start, at_, value).ec == std::errc()) {
                    MakeText(into) = literal;
                    return true;
                }
            }
        }
        static const locale_t plain = newlocale(LC_ALL_MASK, "C", nullptr);
        if (!std::isfinite(strtod_l(std::string(literal).c_str(), nullptr, plain))) {
            return Fail("number overflow");
        }
        MakeText(into) = literal;
        return true;
    }

    const char* at_;
    const char* end_;
    const char* begin_;
    Json::ParseResult& result_;
    Json::DuplicateKeys duplicates_;
    std::size_t depth_ = 0;
    std::vector<std::vector<Json::Member>> members_;
    std::vector<std::vector<Json>> items_;
    std::string error_;
};

Json::ParseResult Json::Parse(std::string_view text, DuplicateKeys duplicates) {
    ParseResult result;
    JsonTreeReader reader(text, result, duplicates);
    result.ok = reader.Document(result.value);
    if (!result.ok) {
        result.error = reader.Error().empty() ? "JSON text rejected" : reader.Error();
        result.value = Json();
    }
    return result;
}

} // namespace engine
