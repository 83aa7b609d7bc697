// Names a group of tweens: a text ("CURSOR_MOVE") or an object, so a screen can stop its group at once.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

namespace engine {

class TweenId {
public:
    TweenId() = default;
    TweenId(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
    TweenId(const char* text) : TweenId(std::string(text ? text : "")) {}
    // Objects are keyed by instance id, which is never reused, so a stale id cannot match a newer object.
    TweenId(const Object& object) : kind_(Kind::Object), object_(object.InstanceId()) {}
    TweenId(const Object* object) {
        if (object) {
            *this = TweenId(*object);
        }
    }
    // A handle that already reads as none gives no id.
    template <class T> TweenId(const Ref<T>& ref) : TweenId(static_cast<const Object*>(ref.get())) {}

    bool IsNone() const { return kind_ == Kind::None; }
    bool IsObject() const { return kind_ == Kind::Object; }
    std::uint64_t objectId() const { return object_; }
    const std::string& text() const { return text_; }

    bool operator==(const TweenId&) const = default;

private:
    enum class Kind { None, Text, Object };
    Kind kind_ = Kind::None;
    std::string text_;
    std::uint64_t object_ = 0;
};

} // namespace engine
