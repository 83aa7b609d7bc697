// The node tree itself: construction, lenient views and building.
#include "engine/codec/Json.h"

#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"

#include <algorithm>

namespace engine {

namespace {

const Json& EmptyNode() {
    static const Json empty;
    return empty;
}

} // namespace

Json::Json(std::string text) : kind_(Kind::String), text_(std::move(text)) {}

// Out of line: clang needs the complete member type to inline these delegating constructors.
Json::Json(std::string_view text) : Json(std::string(text)) {}

Json::Json(const char* text) : Json(std::string(text)) {}

Json Json::FromInt(std::int64_t value) {
    return Json(std::to_string(value));
}

Json Json::FromFloat(float value) {
    return Json(NumberText::FormatFloat(value));
}

Json Json::FromDouble(double value) {
    return Json(NumberText::FormatDouble(value));
}

Json Json::FromFlag(bool value) {
    return Json(value ? "1" : "0");
}

Json Json::MakeObject() {
    Json node;
    node.kind_ = Kind::Object;
    return node;
}

Json Json::MakeArray() {
    Json node;
    node.kind_ = Kind::Array;
    return node;
}

const std::string& Json::Value() const {
    return text_;
}

std::int32_t Json::AsInt() const {
    std::int32_t value = 0;
    return NumberText::ParseInt(text_, value) ? value : 0;
}

std::int64_t Json::AsLong() const {
    std::int64_t value = 0;
    return NumberText::ParseLong(text_, value) ? value : 0;
}

float Json::AsFloat() const {
    float value = 0;
    return NumberText::ParseFloat(text_, value) ? value : 0.0f;
}

double Json::AsDouble() const {
    double value = 0;
    return NumberText::ParseDouble(text_, value) ? value : 0.0;
}

bool Json::AsBool() const {
    const std::string trimmed = Utf8::Trim(text_);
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

Json* Json::Find(std::string_view key) {
    return const_cast<Json*>(static_cast<const Json*>(this)->Find(key));
}

const Json* Json::Find(std::string_view key) const {
    for (const Member& member : members_) {
        if (member.key == key) {
            return &member.value;
        }
    }
    return nullptr;
}

Json* Json::At(int index) {
    return const_cast<Json*>(static_cast<const Json*>(this)->At(index));
}

const Json* Json::At(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) {
        return nullptr;
    }
    return &items_[static_cast<std::size_t>(index)];
}

Json& Json::Set(std::string_view key, Json value) {
    if (kind_ != Kind::Object) {
        *this = MakeObject();
    }
    if (Json* existing = Find(key)) {
        *existing = std::move(value);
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
    const auto found =
        std::find_if(members_.begin(), members_.end(), [key](const Member& member) { return member.key == key; });
    if (found == members_.end()) {
        return false;
    }
    members_.erase(found);
    return true;
}

bool Json::RemoveAt(int index) {
    if (At(index) == nullptr) {
        return false;
    }
    items_.erase(items_.begin() + index);
    return true;
}

bool operator==(const Json& a, const Json& b) {
    if (a.kind_ != b.kind_ || a.text_ != b.text_ || a.items_ != b.items_ || a.members_.size() != b.members_.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.members_.size(); ++i) {
        if (a.members_[i].key != b.members_[i].key || !(a.members_[i].value == b.members_[i].value)) {
            return false;
        }
    }
    return true;
}

} // namespace engine
