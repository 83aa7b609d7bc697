// Weak handle to an engine object: reads as none once the object is destroyed.
#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <type_traits>

namespace engine {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : life_(object ? static_cast<const Object*>(object)->life_ : nullptr), ptr_(object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : life_(other.life_), ptr_(other.ptr_) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Identity of the object the handle was made from, alive or not.
    const void* key() const { return ptr_; }
    // Two handles are equal when they were made from the same object, alive or not: handles of two
    // destroyed objects stay apart (both still read as none, and equal nullptr).
    bool operator==(const Ref& other) const { return life_ == other.life_; }
    bool operator==(const T* other) const { return get() == other; }

    template <class U> Ref<U> As() const {
        Ref<U> out;
        if (U* cast = dynamic_cast<U*>(get())) {
            out = Ref<U>(cast);
        }
        return out;
    }

private:
    template <class U> friend class Ref;
    std::shared_ptr<Object::Life> life_;
    T* ptr_ = nullptr;
};

} // namespace engine
