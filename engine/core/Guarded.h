// Runs a callback so that an exception it throws is logged instead of leaving the frame.
#pragma once

#include "engine/log/Log.h"

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Returns false when `callback` threw. `describe()` names the callback for the log line; it is only
// called on failure, so hot loops pay nothing for it.
template <class F, class D> bool CallGuardedLazy(F&& callback, D&& describe) {
    try {
        std::forward<F>(callback)();
        return true;
    } catch (const std::exception& error) {
        Log::Error("[Engine] " + std::string(describe()) + " threw: " + error.what());
    } catch (...) {
        Log::Error("[Engine] " + std::string(describe()) + " threw a non-standard exception");
    }
    return false;
}

template <class F> bool CallGuarded(std::string_view context, F&& callback) {
    return CallGuardedLazy(std::forward<F>(callback), [context] { return context; });
}

} // namespace engine
