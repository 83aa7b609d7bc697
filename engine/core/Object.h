// Base of everything a weak handle can point at (game objects and components).
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

template <class T> class Ref;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False from the moment the object is destroyed, even before its memory is released.
    bool IsAlive() const { return life_->alive; }
    // Unique within the process; never reused.
    std::uint64_t InstanceId() const { return id_; }

protected:
    // Called by the object model when Destroy takes effect; every Ref reads as none from then on.
    void MarkDead() { life_->alive = false; }

private:
    template <class T> friend class Ref;
    struct Life {
        bool alive = true;
    };
    std::shared_ptr<Life> life_;
    std::uint64_t id_;
};

} // namespace engine
