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
#include <iterator>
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

// Builds the tree from SAX events; a friend of Json so that containers are made without a search per member.
// The values of open containers wait on two stacks (elements, members); a closed container takes its own
// from the top of its stack into a vector of the exact size, so each container costs one allocation.
class JsonTreeBuilder {
public:
    JsonTreeBuilder(Json::ParseResult& result, Json::DuplicateKeys duplicates)
        : root_(result.value), result_(result), duplicates_(duplicates) {}

    const std::string& Error() const { return error_; }

    // Scalars are read straight into their place: the text of a new text node, or the pending key.
    void Null() { Slot(Here(), pendingKey_); }
    std::string& Text() {
        Json& node = Slot(Here(), pendingKey_);
        new (&node.text_) std::string();
        node.kind_ = Json::Kind::String;
        return node.text_;
    }
    std::string& Key() {
        pendingKey_.clear();
        return pendingKey_;
    }

    bool start_object() { return Open(Json::Kind::Object); }
    bool start_array() { return Open(Json::Kind::Array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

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

    // Where a value goes, found when the value starts, so that a repeated key is reported where it stands.
    struct Target {
        enum class Way { Root, Element, NewMember, Replace, Drop } way;
        // The place of the member a Replace replaces.
        std::size_t at;
    };

    struct Frame {
        Json::Kind kind;
        // Where the container's values begin on their stack.
        std::size_t first;
        // Where the container itself goes once it is closed, and under which name.
        Target target;
        std::string key;
        // Member positions of an open object with many members, so duplicate keys are found without a
        // linear search.
        std::unordered_map<std::string, std::size_t> memberIndex;
    };

    // The position on the member stack of the open object's member named `key`; none when there is none yet.
    std::optional<std::size_t> FindMember(Frame& frame, const std::string& key) {
        if (members_.size() - frame.first < kIndexedFrom) {
            for (std::size_t i = frame.first; i < members_.size(); ++i) {
                if (members_[i].Is(key)) {
                    return i;
                }
            }
            return std::nullopt;
        }
        if (frame.memberIndex.empty()) {
            for (std::size_t i = frame.first; i < members_.size(); ++i) {
                frame.memberIndex.try_emplace(members_[i].key, i);
            }
        }
        const auto found = frame.memberIndex.find(key);
        return found == frame.memberIndex.end() ? std::nullopt : std::optional<std::size_t>(found->second);
    }

    // Where the value that starts now goes: the root, the next array element or the pending member.
    Target Here() {
        if (stack_.empty()) {
            return {Target::Way::Root, 0};
        }
        Frame& frame = stack_.back();
        if (frame.kind == Json::Kind::Array) {
            return {Target::Way::Element, 0};
        }
        if (const std::optional<std::size_t> existing = FindMember(frame, pendingKey_)) {
            NoteDuplicate();
            return {duplicates_ == Json::DuplicateKeys::LastWins ? Target::Way::Replace : Target::Way::Drop, *existing};
        }
        if (!frame.memberIndex.empty()) {
            frame.memberIndex.try_emplace(pendingKey_, members_.size());
        }
        return {Target::Way::NewMember, 0};
    }

    // A null node at the target, for the value to be made in; a new member takes `key` with it.
    Json& Slot(Target target, std::string& key) {
        switch (target.way) {
        case Target::Way::Root:
            return root_ = Json();
        case Target::Way::Element:
            return items_.emplace_back();
        case Target::Way::NewMember:
            return members_.emplace_back(std::move(key), Json()).value;
        case Target::Way::Replace:
            return members_[target.at].value = Json();
        case Target::Way::Drop:
            break;
        }
        return dropped_ = Json();
    }

    void NoteDuplicate() {
        ++result_.duplicateCount;
        std::vector<std::string>& keys = result_.duplicateKeys;
        if (keys.size() < MaxListedDuplicates && std::find(keys.begin(), keys.end(), pendingKey_) == keys.end()) {
            keys.push_back(pendingKey_);
        }
    }

    bool Open(Json::Kind kind) {
        if (stack_.size() >= MaxDepth) {
            return Fail("nesting deeper than " + std::to_string(MaxDepth) + " levels");
        }
        const Target target = Here();
        const std::size_t first = kind == Json::Kind::Array ? items_.size() : members_.size();
        stack_.push_back({kind, first, target, std::move(pendingKey_), {}});
        return true;
    }

    template <class T> static std::vector<T> TakeFrom(std::vector<T>& stack, std::size_t first) {
        std::vector<T> taken(std::make_move_iterator(stack.begin() + static_cast<std::ptrdiff_t>(first)),
                             std::make_move_iterator(stack.end()));
        stack.resize(first);
        return taken;
    }

    bool Close() {
        Frame& frame = stack_.back();
        Json node;
        if (frame.kind == Json::Kind::Array) {
            new (&node.items_) std::vector<Json>(TakeFrom(items_, frame.first));
        } else {
            new (&node.members_) std::vector<Json::Member>(TakeFrom(members_, frame.first));
        }
        node.kind_ = frame.kind;
        const Target target = frame.target;
        std::string key = std::move(frame.key);
        stack_.pop_back();
        Slot(target, key) = std::move(node);
        return true;
    }

    Json& root_;
    // Where a value under a repeated key that loses is made, to be dropped.
    Json dropped_;
    Json::ParseResult& result_;
    Json::DuplicateKeys duplicates_;
    std::vector<Frame> stack_;
    std::vector<Json> items_;
    std::vector<Json::Member> members_;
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
    bool Fail(const std::string& what) { return builder_.Fail(what + " at byte " + std::to_string(at_ - begin_)); }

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

    // true / false, kept as their text.
    bool Word(std::string_view word) {
        if (!Literal(word)) {
            return false;
        }
        builder_.Text() = word;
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
        case '"':
            return String(builder_.Text());
        case 't':
            return Word("true");
        case 'f':
            return Word("false");
        case 'n':
            if (!Literal("null")) {
                return false;
            }
            builder_.Null();
            return true;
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
        if (at_ == end_ || *at_ != '"') {
            return Fail("expected a member name");
        }
        if (!String(builder_.Key())) {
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
        const std::string_view literal(start, static_cast<std::size_t>(at_ - start));
        if (integer) {
            // Integers are read as 64-bit numbers and written back; one that does not fit is a real number.
            if (negative) {
                std::int64_t value = 0;
                const auto read = std::from_chars(start, at_, value);
                if (read.ec == std::errc()) {
                    builder_.Text() = std::to_string(value);
                    return true;
                }
            } else {
                std::uint64_t value = 0;
                if (std::from_chars(start, at_, value).ec == std::errc()) {
                    builder_.Text() = literal;
                    return true;
                }
            }
        }
        static const locale_t plain = newlocale(LC_ALL_MASK, "C", nullptr);
        if (!std::isfinite(strtod_l(std::string(literal).c_str(), nullptr, plain))) {
            return Fail("number overflow");
        }
        builder_.Text() = literal;
        return true;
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
