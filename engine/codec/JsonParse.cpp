// Reading JSON text (RFC 8259, UTF-8) straight into the node tree, keeping number literals as written so
// the tree can keep every scalar as text. It accepts and refuses what the JSON library does: a leading byte
// order mark is skipped, text must be valid UTF-8 without raw control characters, escapes are checked
// (surrogates in pairs), numbers that overflow a double are refused, and integers read as the library
// reads them ("-0" is "0").
#include "engine/codec/Json.h"

#include "engine/codec/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <locale.h>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Deeper documents are refused: the tree is freed and written recursively, and no text the game reads
// nests more than a few levels.
constexpr std::size_t MaxDepth = 256;
// Repeated keys named in a parse result; the count covers the rest.
constexpr std::size_t MaxListedDuplicates = 8;

} // namespace

// Builds the tree from SAX events; a friend of Json so that members go in without a search per member.
class JsonTreeBuilder {
public:
    JsonTreeBuilder(Json::ParseResult& result, Json::DuplicateKeys duplicates)
        : root_(result.value), result_(result), duplicates_(duplicates) {}

    const std::string& Error() const { return error_; }

    bool null() {
        Slot();
        return true;
    }
    bool boolean(bool value) { return Text(value ? "true" : "false"); }
    bool number(std::string text) { return Text(std::move(text)); }
    bool string(std::string& value) { return Text(std::move(value)); }

    bool start_object() { return Open(Json::Kind::Object); }
    bool start_array() { return Open(Json::Kind::Array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(std::string& key) {
        pendingKey_ = std::move(key);
        return true;
    }

    bool Fail(std::string message) {
        if (error_.empty()) {
            error_ = std::move(message);
        }
        return false;
    }

private:
    // Objects up to this many members are searched member by member for a repeated key; larger ones get an
    // index, so a large object is still read in linear time.
    static constexpr std::size_t kIndexedFrom = 16;

    struct Frame {
        Json* node;
        // Member positions of an open object with many members, so duplicate keys are found without a
        // linear search.
        std::unordered_map<std::string, std::size_t> memberIndex;
    };

    // The position of the member named `key` of the frame's object; none when there is none yet.
    static std::optional<std::size_t> FindMember(Frame& frame, const std::string& key) {
        const std::vector<Json::Member>& members = frame.node->members_;
        if (members.size() < kIndexedFrom) {
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (members[i].key == key) {
                    return i;
                }
            }
            return std::nullopt;
        }
        if (frame.memberIndex.empty()) {
            for (std::size_t i = 0; i < members.size(); ++i) {
                frame.memberIndex.try_emplace(members[i].key, i);
            }
        }
        const auto found = frame.memberIndex.find(key);
        return found == frame.memberIndex.end() ? std::nullopt : std::optional<std::size_t>(found->second);
    }

    // A new null node where the parser is: the root, the next array element or the pending member. Values
    // are made in their place, so a large tree is not moved node by node on its way in.
    Json& Slot() {
        if (stack_.empty()) {
            root_ = Json();
            return root_;
        }
        Frame& frame = stack_.back();
        if (frame.node->IsArray()) {
            return frame.node->items_.emplace_back();
        }
        std::vector<Json::Member>& members = frame.node->members_;
        if (const std::optional<std::size_t> existing = FindMember(frame, pendingKey_)) {
            NoteDuplicate();
            if (duplicates_ == Json::DuplicateKeys::FirstWins) {
                // Built apart and dropped with the builder; a deque keeps open nodes where they are.
                return dropped_.emplace_back();
            }
            Json& member = members[*existing].value;
            member = Json();
            return member;
        }
        if (!frame.memberIndex.empty()) {
            frame.memberIndex.try_emplace(pendingKey_, members.size());
        }
        // The key is spent: the parser gives the next member its own.
        return members.emplace_back(Json::Member{std::move(pendingKey_), Json()}).value;
    }

    void NoteDuplicate() {
        ++result_.duplicateCount;
        std::vector<std::string>& keys = result_.duplicateKeys;
        if (keys.size() < MaxListedDuplicates && std::find(keys.begin(), keys.end(), pendingKey_) == keys.end()) {
            keys.push_back(pendingKey_);
        }
    }

    bool Text(std::string text) {
        Json& node = Slot();
        node.kind_ = Json::Kind::String;
        node.text_ = std::move(text);
        return true;
    }

    bool Open(Json::Kind kind) {
        if (stack_.size() >= MaxDepth) {
            return Fail("nesting deeper than " + std::to_string(MaxDepth) + " levels");
        }
        Json& node = Slot();
        node.kind_ = kind;
        stack_.push_back({&node, {}});
        return true;
    }

    bool Close() {
        stack_.pop_back();
        return true;
    }

    Json& root_;
    Json::ParseResult& result_;
    Json::DuplicateKeys duplicates_;
    std::deque<Json> dropped_;
    std::vector<Frame> stack_;
    std::string pendingKey_;
    std::string error_;
};

namespace {

// The reader: each value found is handed to the builder as it is read.
class JsonReader {
public:
    JsonReader(std::string_view text, JsonTreeBuilder& builder)
        : at_(text.data()), end_(text.data() + text.size()), begin_(text.data()), builder_(builder) {}

    bool Document() {
        if (end_ - at_ >= 1 && static_cast<unsigned char>(*at_) == 0xEF) {
            if (end_ - at_ < 3 || static_cast<unsigned char>(at_[1]) != 0xBB ||
                static_cast<unsigned char>(at_[2]) != 0xBF) {
                return Fail("invalid byte order mark");
            }
            at_ += 3;
        }
        SkipBlanks();
        if (!Value()) {
            return false;
        }
        SkipBlanks();
        return at_ == end_ || Fail("text after the end of the document");
    }

private:
    bool Fail(const std::string& what) {
        return builder_.Fail(what + " at byte " + std::to_string(at_ - begin_));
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

    bool Value() {
        if (at_ == end_) {
            return Fail("unexpected end of text");
        }
        switch (*at_) {
        case '{':
            return Object();
        case '[':
            return Array();
        case '"': {
            std::string text;
            return String(text) && builder_.string(text);
        }
        case 't':
            return Literal("true") && builder_.boolean(true);
        case 'f':
            return Literal("false") && builder_.boolean(false);
        case 'n':
            return Literal("null") && builder_.null();
        default:
            return Number();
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

    bool Member() {
        std::string key;
        if (at_ == end_ || *at_ != '"') {
            return Fail("expected a member name");
        }
        if (!String(key) || !builder_.key(key)) {
            return false;
        }
        SkipBlanks();
        if (at_ == end_ || *at_ != ':') {
            return Fail("expected ':'");
        }
        ++at_;
        SkipBlanks();
        return Value();
    }

    bool Object() {
        return builder_.start_object() && Items('}', [this] { return Member(); }) && builder_.end_object();
    }

    bool Array() {
        return builder_.start_array() && Items(']', [this] { return Value(); }) && builder_.end_array();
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
            while (at_ < end_ && *at_ != '"' && *at_ != '\\' && static_cast<unsigned char>(*at_) >= 0x20 &&
                   static_cast<unsigned char>(*at_) < 0x80) {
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

    bool Number() {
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
        std::string literal(start, at_);
        if (integer) {
            // Integers are read as 64-bit numbers and written back; one that does not fit is a real number.
            if (negative) {
                std::int64_t value = 0;
                const auto read = std::from_chars(start, at_, value);
                if (read.ec == std::errc()) {
                    return builder_.number(std::to_string(value));
                }
            } else {
                std::uint64_t value = 0;
                if (std::from_chars(start, at_, value).ec == std::errc()) {
                    return builder_.number(std::move(literal));
                }
            }
        }
        static const locale_t plain = newlocale(LC_ALL_MASK, "C", nullptr);
        if (!std::isfinite(strtod_l(literal.c_str(), nullptr, plain))) {
            return Fail("number overflow");
        }
        return builder_.number(std::move(literal));
    }

    const char* at_;
    const char* end_;
    const char* begin_;
    JsonTreeBuilder& builder_;
};

} // namespace

Json::ParseResult Json::Parse(std::string_view text, DuplicateKeys duplicates) {
    ParseResult result;
    JsonTreeBuilder builder(result, duplicates);
    result.ok = JsonReader(text, builder).Document();
    if (!result.ok) {
        result.error = builder.Error().empty() ? "JSON text rejected" : builder.Error();
        result.value = Json();
    }
    return result;
}

} // namespace engine
