// The usual base of game components: copying a node copies the component through its copy constructor.
#pragma once

#include "engine/core/Component.h"

#include <type_traits>

namespace engine {

// class VelkThing : public engine::Behaviour<VelkThing> { ... };
// The copy gets every field as the original has it; fields that refer into the copied tree (Ref to a
// child, a child's component) are pointed at the copies by overriding RemapAfterCopy. A component with
// a field that cannot be copied (unique_ptr, ...) is left out of node copies, with a log line.
template <class T> class Behaviour : public Component {
public:
    std::unique_ptr<Component> Clone() const override {
        if constexpr (std::is_copy_constructible_v<T>) {
            return std::make_unique<T>(static_cast<const T&>(*this));
        } else {
            return nullptr;
        }
    }

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) = default;
};

} // namespace engine
