// The node tree itself: construction, lenient views and building.
#include "engine/codec/Json.h"

#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

// One null node shared by the whole program, so a reading chain such as `node["a"][3]["b"]` can
// run through a missing level: each further lookup on the null node finds nothing and lands here
// again.
const Json& EmptyNode() {
    static const Json empty;
    return empty;
}

} // namespace

Json::Json(std::string text) : kind_(Kind::String), text_(std::move(text)) {}

// A deep copy: the vectors copy their elements through this same constructor, level by level.
Json::Json(const Json& other) : kind_(other.kind_) {
    switch (kind_) {
    case Kind::Null:
        break;
    case Kind::String:
        // Placement new because no field of the union is alive yet; a plain assignment would act
        // on a string that was never constructed.
        new (&text_) std::string(other.text_);
        break;
    case Kind::Array:
        new (&items_) std::vector<Json>(other.items_);
        break;
    case Kind::Object:
        new (&members_) std::vector<Member>(other.members_);
        break;
    }
}

// Being noexcept lets a growing vector of nodes move its elements instead of copying whole
// subtrees.
Json::Json(Json&& other) noexcept {
    MoveFrom(std::move(other));
}

// The copy is finished before the old content goes, so a copy that throws leaves this node
// unchanged, and `other` may be one of this node's own descendants.
Json& Json::operator=(const Json& other) {
    if (this != &other) {
        *this = Json(other);
    }
    return *this;
}

Json& Json::operator=(Json&& other) noexcept {
    // Taken out first: `other` may live inside this node's own tree, which the destruction frees.
    Json taken(std::move(other));
    Destroy();
    MoveFrom(std::move(taken));
    return *this;
}

Json::~Json() {
    Destroy();
}

// Frees the subtree recursively, so stack use follows the nesting depth.
void Json::Destroy() noexcept {
    switch (kind_) {
    case Kind::Null:
        break;
    case Kind::String:
        text_.~basic_string();
        break;
    case Kind::Array:
        items_.~vector();
        break;
    case Kind::Object:
        members_.~vector();
        break;
    }
    // Back to null, so that a second call, such as the destructor's, does not destroy the same
    // field twice.
    kind_ = Kind::Null;
}

// Into a node with no live field; `other` keeps its kind with its field emptied.
void Json::MoveFrom(Json&& other) noexcept {
    kind_ = other.kind_;
    switch (kind_) {
    case Kind::Null:
        break;
    case Kind::String:
        new (&text_) std::string(std::move(other.text_));
        break;
    case Kind::Array:
        new (&items_) std::vector<Json>(std::move(other.items_));
        break;
    case Kind::Object:
        new (&members_) std::vector<Member>(std::move(other.members_));
        break;
    }
}

// Out of line: clang needs the complete member type to inline these delegating constructors.
Json::Json(std::string_view text) : Json(std::string(text)) {}

// Without this overload a string literal would convert equally well to the other two text
// constructors and be ambiguous. `text` must not be null.
Json::Json(const char* text) : Json(std::string(text)) {}

Json Json::FromInt(std::int64_t value) {
    return Json(std::to_string(value));
}

Json Json::FromFloat(float value) {
    return Json(NumberText::FormatFloat(value));
}

Json Json::FromFlag(bool value) {
    return Json(value ? "1" : "0");
}

Json Json::MakeObject() {
    Json node;
    new (&node.members_) std::vector<Member>();
    // Set only once the vector exists, since the kind tells the destructor which field to destroy.
    node.kind_ = Kind::Object;
    return node;
}

Json Json::MakeArray() {
    Json node;
    new (&node.items_) std::vector<Json>();
    node.kind_ = Kind::Array;
    return node;
}

const std::string& Json::Value() const {
    static const std::string none;
    return kind_ == Kind::String ? text_ : none;
}

const std::vector<Json::Member>& Json::Members() const {
    static const std::vector<Member> none;
    return kind_ == Kind::Object ? members_ : none;
}

const std::vector<Json>& Json::Items() const {
    static const std::vector<Json> none;
    return kind_ == Kind::Array ? items_ : none;
}

// The result of the parse decides, so whatever a failed parse left in `value` is not returned.
// Null nodes and containers go the same way, with "" as their text.
std::int32_t Json::AsInt() const {
    std::int32_t value = 0;
    return NumberText::ParseInt(Value(), value) ? value : 0;
}

std::int64_t Json::AsLong() const {
    std::int64_t value = 0;
    return NumberText::ParseLong(Value(), value) ? value : 0;
}

float Json::AsFloat() const {
    float value = 0;
    return NumberText::ParseFloat(Value(), value) ? value : 0.0f;
}

double Json::AsDouble() const {
    double value = 0;
    return NumberText::ParseDouble(Value(), value) ? value : 0.0;
}

bool Json::AsBool() const {
    // ASCII text, the flags' own ("True", "False", "1"), is read without decoding or copying it.
    const std::string& text = Value();
    // A single byte of 0x80 or above sends the text to the Unicode trim and lower-casing below.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        const auto first = std::find_if_not(text.begin(), text.end(), blank);
        // The backward search stops at `first`, so a text of blanks only gives `last == first` and
        // reads as false. For " False " the range left is "False".
        const auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), blank).base();
        constexpr std::string_view no = "false";
        // Upper-case ASCII letters lie 32 below their lower-case ones, so 'F' matches 'f'.
        const auto sameLetter = [](char c, char lower) { return c == lower || c == lower - ('a' - 'A'); };
        // Both ends are passed, so lengths must agree too: "falsey" is not "false" and reads as
        // true.
        return first != last && !std::equal(first, last, no.begin(), no.end(), sameLetter);
    }
    const std::string trimmed = Utf8::Trim(Value());
    if (trimmed.empty()) {
        return false;
    }
    return Utf8::ToLower(trimmed) != "false";
}

int Json::Count() const {
    switch (kind_) {
    case Kind::Array:
        return static_cast<int>(items_.size());
    case Kind::Object:
        return static_cast<int>(members_.size());
    default:
        return 0;
    }
}

const Json& Json::operator[](std::string_view key) const {
    const Json* found = Find(key);
    return found != nullptr ? *found : EmptyNode();
}

const Json& Json::operator[](int index) const {
    const Json* found = At(index);
    return found != nullptr ? *found : EmptyNode();
}

bool Json::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

// Casting const away is sound because this overload is only reached on a non-const node. The
// pointer lasts until the member list grows or shrinks.
Json* Json::Find(std::string_view key) {
    return const_cast<Json*>(static_cast<const Json*>(this)->Find(key));
}

const Json* Json::Find(std::string_view key) const {
    for (const Member& member : Members()) {
        if (member.Is(key)) {
            return &member.value;
        }
    }
    return nullptr;
}

Json* Json::At(int index) {
    return const_cast<Json*>(static_cast<const Json*>(this)->At(index));
}

const Json* Json::At(int index) const {
    const std::vector<Json>& items = Items();
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
        return nullptr;
    }
    return &items[static_cast<std::size_t>(index)];
}

// `value` is the function's own node, so it survives even when the old content is dropped here.
// The returned reference holds until the member list next changes.
Json& Json::Set(std::string_view key, Json value) {
    if (kind_ != Kind::Object) {
        *this = MakeObject();
    }
    if (Json* existing = Find(key)) {
        *existing = std::move(value);
        // The member keeps its position: setting "A" in {"A":"1", "B":"2"} leaves it ahead of "B".
        return *existing;
    }
    members_.push_back({std::string(key), std::move(value)});
    return members_.back().value;
}

Json& Json::Add(Json value) {
    if (kind_ != Kind::Array) {
        *this = MakeArray();
    }
    items_.push_back(std::move(value));
    return items_.back();
}

bool Json::Remove(std::string_view key) {
    if (kind_ != Kind::Object) {
        return false;
    }
    const auto found =
        std::find_if(members_.begin(), members_.end(), [key](const Member& member) { return member.Is(key); });
    if (found == members_.end()) {
        return false;
    }
    // Later members move down one place, which keeps their order but makes pointers from an
    // earlier Find to them stale.
    members_.erase(found);
    return true;
}

bool Json::RemoveAt(int index) {
    // At also gives nullptr for a node that is not an array, so past this check `items_` is the
    // live field.
    if (At(index) == nullptr) {
        return false;
    }
    items_.erase(items_.begin() + index);
    return true;
}

// Scalars compare as text, so "1" and "1.0" differ. Member order counts as well: {"A":"1",
// "B":"2"} is not equal to {"B":"2", "A":"1"}.
bool operator==(const Json& a, const Json& b) {
    if (a.kind_ != b.kind_) {
        return false;
    }
    switch (a.kind_) {
    case Json::Kind::Null:
        return true;
    case Json::Kind::String:
        return a.text_ == b.text_;
    case Json::Kind::Array:
        return a.items_ == b.items_;
    case Json::Kind::Object:
        break;
    }
    const auto same = [](const Json::Member& x, const Json::Member& y) { return x.key == y.key && x.value == y.value; };
    // With both ends given, objects of different sizes compare unequal rather than being read past
    // the shorter one.
    return std::equal(a.members_.begin(), a.members_.end(), b.members_.begin(), b.members_.end(), same);
}

} // namespace engine
