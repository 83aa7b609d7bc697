// Reading JSON text into the node tree through nlohmann's SAX parser, which reports number literals as
// written, so the tree can keep every scalar as text.
#include "engine/codec/Json.h"

#include <algorithm>
#include <deque>
#include <nlohmann/json.hpp>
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
    using json = nlohmann::json;

    JsonTreeBuilder(Json::ParseResult& result, Json::DuplicateKeys duplicates)
        : root_(result.value), result_(result), duplicates_(duplicates) {}

    const std::string& Error() const { return error_; }

    bool null() { return Place(Json()); }
    bool boolean(bool value) { return Place(Json(value ? "true" : "false")); }
    bool number_integer(json::number_integer_t value) { return Place(Json(std::to_string(value))); }
    bool number_unsigned(json::number_unsigned_t value) { return Place(Json(std::to_string(value))); }
    bool number_float(json::number_float_t, const json::string_t& literal) { return Place(Json(literal)); }
    bool string(json::string_t& value) { return Place(Json(std::move(value))); }
    bool binary(json::binary_t&) { return Fail("binary values are not JSON text"); }

    bool start_object(std::size_t) { return Open(Json::MakeObject()); }
    bool start_array(std::size_t) { return Open(Json::MakeArray()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(json::string_t& key) {
        pendingKey_ = std::move(key);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        return Fail(error.what());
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

    bool Fail(std::string message) {
        if (error_.empty()) {
            error_ = std::move(message);
        }
        return false;
    }

    // Puts `value` where the parser is: the root, the next array element or the pending member.
    Json* Insert(Json value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& frame = stack_.back();
        if (frame.node->IsArray()) {
            return &frame.node->Add(std::move(value));
        }
        std::vector<Json::Member>& members = frame.node->members_;
        if (const std::optional<std::size_t> existing = FindMember(frame, pendingKey_)) {
            NoteDuplicate();
            if (duplicates_ == Json::DuplicateKeys::FirstWins) {
                // Built apart and dropped with the builder; a deque keeps open nodes where they are.
                return &dropped_.emplace_back(std::move(value));
            }
            Json& member = members[*existing].value;
            member = std::move(value);
            return &member;
        }
        if (!frame.memberIndex.empty()) {
            frame.memberIndex.try_emplace(pendingKey_, members.size());
        }
        // The key is spent: the parser gives the next member its own.
        members.push_back({std::move(pendingKey_), std::move(value)});
        return &members.back().value;
    }

    void NoteDuplicate() {
        ++result_.duplicateCount;
        std::vector<std::string>& keys = result_.duplicateKeys;
        if (keys.size() < MaxListedDuplicates && std::find(keys.begin(), keys.end(), pendingKey_) == keys.end()) {
            keys.push_back(pendingKey_);
        }
    }

    bool Place(Json value) {
        Insert(std::move(value));
        return true;
    }

    bool Open(Json container) {
        if (stack_.size() >= MaxDepth) {
            return Fail("nesting deeper than " + std::to_string(MaxDepth) + " levels");
        }
        Json* node = Insert(std::move(container));
        stack_.push_back({node, {}});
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

Json::ParseResult Json::Parse(std::string_view text, DuplicateKeys duplicates) {
    ParseResult result;
    JsonTreeBuilder builder(result, duplicates);
    try {
        result.ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& error) {
        result.ok = false;
        result.error = error.what();
    }
    if (!result.ok) {
        if (result.error.empty()) {
            result.error = builder.Error().empty() ? "JSON text rejected" : builder.Error();
        }
        result.value = Json();
    }
    return result;
}

} // namespace engine
