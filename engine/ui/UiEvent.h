// A list of listeners called in order: button clicks, slider and field changes. A listener bound to a
// component holds it weakly, does nothing once it is gone, and follows node copies to the copy.
#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Guarded.h"
#include "engine/core/Ref.h"

#include <functional>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {

template <class... Args> class UiEvent {
public:
    // A plain callback; whatever it captures is its own business.
    void AddListener(std::function<void(Args...)> callback) {
        listeners_.push_back({Ref<Component>(), Wrap(callback)});
    }

    // `method` of `target`, called with the event's arguments followed by `bound` (copied now), as a
    // template binds a button to VelkBattle::PartySlotPressed(3).
    template <class T, class... Method, class... Bound>
    void AddListener(T& target, void (T::*method)(Method...), Bound... bound) {
        static_assert(sizeof...(Method) == sizeof...(Args) + sizeof...(Bound), "listener arguments do not match");
        listeners_.push_back({Ref<Component>(&target), [method, bound...](Component* self, Args... args) {
                                  (static_cast<T*>(self)->*method)(args..., bound...);
                              }});
    }

    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Calls every listener; one that throws is logged and the others still run. Listeners added while
    // it runs wait for the next call.
    void Invoke(Args... args) const {
        const std::vector<Listener> listeners = listeners_;
        for (const Listener& listener : listeners) {
            Component* target = listener.target.get();
            if (listener.target.key() != nullptr && target == nullptr) {
                continue; // its component is gone
            }
            CallGuarded("UI listener", [&] { listener.call(target, args...); });
        }
    }

    // After a node copy: listeners bound to components of the copied tree call the copies.
    void Remap(const CloneMap& map) {
        for (Listener& listener : listeners_) {
            map.Remap(listener.target);
        }
    }

private:
    struct Listener {
        Ref<Component> target;
        std::function<void(Component*, Args...)> call;
    };
    static std::function<void(Component*, Args...)> Wrap(std::function<void(Args...)> callback) {
        return [callback = std::move(callback)](Component*, Args... args) { callback(args...); };
    }

    std::vector<Listener> listeners_;
};

} // namespace engine
