// Original-to-copy table of one node copy, so components can re-point their fields at the copies.
#pragma once

#include "engine/core/Ref.h"

#include <unordered_map>

namespace engine {

class CloneMap {
public:
    void Add(const Object& original, Object& copy) { copies_[&original] = &copy; }

    // The copy of `original` when it was part of the copied tree, else null.
    Object* CopyOf(const Object* original) const {
        auto it = copies_.find(original);
        return it == copies_.end() ? nullptr : it->second;
    }

    // Re-points `ref` at the copy of its target when the target was copied; leaves it alone otherwise.
    template <class T> void Remap(Ref<T>& ref) const {
        if (T* copy = dynamic_cast<T*>(CopyOf(ref.get()))) {
            ref = Ref<T>(copy);
        }
    }
    template <class T> void Remap(T*& pointer) const {
        if (T* copy = dynamic_cast<T*>(CopyOf(pointer))) {
            pointer = copy;
        }
    }

private:
    std::unordered_map<const Object*, Object*> copies_;
};

} // namespace engine
